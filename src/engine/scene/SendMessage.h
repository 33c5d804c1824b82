#pragma once

#include <string_view>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

class Node;

/// Calls a registered method by name on every component of the first node called `nodeName` under `root`
/// (root itself included) that has one, the way plugins and loosely coupled managers reach a receiver
/// they only know by name. Returns how many components took the call; none is an error line naming the
/// node and the method.
int SendMessage(Node& root, std::string_view nodeName, std::string_view method, const MethodArg& arg = {});

} // namespace engine
