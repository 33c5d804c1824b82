/*
 * Attaches actions to a child looked up by name under a node. Click, down and up go through a
 * CustomClickEvent on that child, added on first use, while SetButtonOnClickEvent needs a Button
 * to be there already. When the lookup fails, the action is dropped and the caller gets no result
 * to check.
 */
#include "ui/PointerWiring.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "ui/CustomClickEvent.h"

namespace PointerWiring {
namespace {

CustomClickEvent* ClickEventOf(engine::Node& child) {
    // Reusing the component keeps the click, down and up handlers of one child together.
    if (auto* existing = child.GetComponent<CustomClickEvent>()) return existing;
    return child.AddComponent<CustomClickEvent>();
}

void Register(engine::Node& owner, const std::string& name, CustomClickEvent::CallbackType type,
              std::function<void()> action) {
    engine::Node* child = owner.Find(name);
    if (!child) {
        engine::Log::Error("no child \"" + name + "\" under " + owner.Path() + " for a pointer handler");
        return;
    }
    ClickEventOf(*child)->RegisterCallback(type, std::move(action), CustomClickEvent::Animation::Default);
}

} // namespace

void SetPointerClick(engine::Node& owner, const std::string& name, std::function<void()> action, MissingChild missing) {
    engine::Node* child = owner.Find(name);
    if (!child) {
        // Skip is for children a layout may leave out; even Log writes only an information line,
        // where Register reports an error.
        if (missing == MissingChild::Log) engine::Log::Info("対象のUIが見つかりません.:" + name);
        return;
    }
    ClickEventOf(*child)->RegisterCallback(CustomClickEvent::CallbackType::PointerClick, std::move(action),
                                           CustomClickEvent::Animation::Default);
}

void SetPointerDown(engine::Node& owner, const std::string& name, std::function<void()> action) {
    Register(owner, name, CustomClickEvent::CallbackType::PointerDown, std::move(action));
}

void SetPointerUp(engine::Node& owner, const std::string& name, std::function<void()> action) {
    Register(owner, name, CustomClickEvent::CallbackType::PointerUp, std::move(action));
}

void SetButtonOnClickEvent(engine::Node& owner, const std::string& name, std::function<void()> action) {
    // Without a Button nothing is logged. Each call adds a listener, so wiring that repeats on
    // every showing would pile them up.
    if (auto* button = owner.FindComponent<engine::Button>(name)) button->Clicked().Add(std::move(action));
}

} // namespace PointerWiring
