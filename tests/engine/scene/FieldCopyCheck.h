#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace enginetest {

/// Compares a tree with its copy, node by node: every component of the original has a copy of the same class,
/// enabled flag and value of every field its class (and its bases) registered. Each field must also differ
/// from what a new instance holds, so that a fixture that forgets a field shows up instead of passing.
inline void ExpectEveryFieldCopied(const engine::Node& original, const engine::Node& copy) {
    const auto& registry = engine::ComponentRegistry::Get();
    ASSERT_EQ(copy.Components().size(), original.Components().size()) << original.Path();
    for (std::size_t i = 0; i < original.Components().size(); ++i) {
        const engine::Component& from = *original.Components()[i];
        const engine::Component& to = *copy.Components()[i];
        const std::string where = original.Path() + " " + from.ClassName();
        const auto* info = registry.Find(from.ClassName());
        ASSERT_NE(info, nullptr) << where;
        ASSERT_EQ(typeid(to), typeid(from)) << where;
        EXPECT_EQ(to.ClassName(), from.ClassName()) << where;
        EXPECT_EQ(to.Enabled(), from.Enabled()) << where;
        const std::unique_ptr<engine::Component> fresh = registry.Create(from.ClassName());
        for (const auto* c = info; c; c = c->base) {
            for (const auto& field : c->fields) {
                SCOPED_TRACE(where + "." + field.name);
                EXPECT_NE(field.get(from), field.get(*fresh)) << "the fixture leaves the field at its default";
                EXPECT_EQ(field.get(to), field.get(from));
            }
        }
    }
    ASSERT_EQ(copy.ChildCount(), original.ChildCount()) << original.Path();
    for (std::size_t i = 0; i < original.ChildCount(); ++i)
        ExpectEveryFieldCopied(*original.Child(i), *copy.Child(i));
}

} // namespace enginetest
