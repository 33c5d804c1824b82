/*
 * Checks that a typed weak reference gives back its component while that lives, and null once the
 * component is removed or its node destroyed. References converted to a base type must follow the
 * same lifetime and point at the right part of the object.
 */
#include "engine/base/WeakRef.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"

namespace {

using engine::Node;
using engine::WeakRef;

/// A component whose Component part does not start the object, so a reference that took the
/// Component's address for the whole would point into the wrong place.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
// Tagged is named first, so it takes the start of the object and the Component part lies behind
// it.
class TaggedComponent : public Tagged, public engine::Component {};

TEST(WeakRefTyped, AReferenceToAComponentReadsItsOwnTypeUntilItGoes) {
    Node node("N");
    auto* image = node.AddComponent<engine::Image>();
    const WeakRef<engine::Image> ref(image);
    EXPECT_EQ(ref.Get(), image);
    EXPECT_EQ(WeakRef(image), ref) << "the type follows the pointer";

    const WeakRef<engine::Graphic> graphic = ref;
    const WeakRef<engine::Component> component = ref;
    EXPECT_EQ(graphic.Get(), image);
    EXPECT_EQ(component, image->Ref()) << "the same referent as the one its Component base hands out";

    // Only the component goes; the node lives on, so the references cannot be relying on the
    // node's end.
    node.RemoveComponent(image);
    EXPECT_EQ(ref.Get(), nullptr) << "a removed component reads null at once";
    EXPECT_FALSE(graphic.Alive());
    EXPECT_FALSE(component.Alive());
}

TEST(WeakRefTyped, AReferenceDiesWithItsNode) {
    WeakRef<engine::Image> ref;
    EXPECT_EQ(ref.Get(), nullptr);
    {
        // The inner scope destroys the node while the reference outlives it.
        Node node("N");
        ref = WeakRef(node.AddComponent<engine::Image>());
        EXPECT_TRUE(ref.Alive());
    }
    EXPECT_FALSE(ref.Alive());
    EXPECT_EQ(WeakRef<engine::Image>(nullptr).Get(), nullptr);
}

TEST(WeakRefTyped, AComponentAfterAnotherBaseIsReadAtItsOwnAddress) {
    Node node("N");
    auto* tagged = node.AddComponent<TaggedComponent>();
    const WeakRef<TaggedComponent> ref(tagged);
    ASSERT_EQ(ref.Get(), tagged);
    EXPECT_EQ(ref->tag, 7);
    const WeakRef<engine::Component> base = ref;
    EXPECT_EQ(base.Get(), static_cast<engine::Component*>(tagged));
    // Tagged is no Component itself, yet the reference still learns of the removal below.
    const WeakRef<Tagged> other = ref;
    EXPECT_EQ(other.Get(), static_cast<Tagged*>(tagged));
    node.RemoveComponent(tagged);
    EXPECT_EQ(other.Get(), nullptr);
}

} // namespace
