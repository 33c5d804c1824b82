#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

/// Handler registration shared by screens and dialogs: the child is found by path under `owner`.
namespace PointerWiring {

enum class MissingChild { Log, Skip };

/// Registers `action` for the click of the child at `name`, with the default press animation.
void SetPointerClick(engine::Node& owner, const std::string& name, std::function<void()> action, MissingChild missing);
void SetPointerDown(engine::Node& owner, const std::string& name, std::function<void()> action);
void SetPointerUp(engine::Node& owner, const std::string& name, std::function<void()> action);
/// Adds `action` to the click listeners of the button on the child at `name`.
void SetButtonOnClickEvent(engine::Node& owner, const std::string& name, std::function<void()> action);

} // namespace PointerWiring
