#pragma once

#include <string_view>

namespace engine {
class Node;
} // namespace engine

/// Node and logging helpers. The colour-log helpers are kept for call sites that trace in development
/// builds; they write nothing.
class ExUtils {
public:
    /// Deactivates `node` and destroys it with its whole subtree. Nothing for a null or inactive node.
    static void KillGo(engine::Node* node);
    /// One log line.
    static void DeviceLog(std::string_view msg);
    static void DebugLog(std::string_view) {}
    static void DebugRed(std::string_view) {}
    static void DebugCyan(std::string_view) {}
    static void DebugYellow(std::string_view) {}
    static void DebugBlue(std::string_view) {}
    /// Mirrors the node's world position about the vertical axis. Nodes turn only about z, so the
    /// rotation never needs mirroring; `withRotation` is accepted for the callers that pass it.
    static void FlipPosition(engine::Node* node, bool withRotation);
    static void EditPause() {}
};
