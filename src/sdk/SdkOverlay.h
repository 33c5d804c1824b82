#pragma once

namespace engine {
class Node;
} // namespace engine

/// The canvas the SDK stand-ins draw on: a top-level canvas named "SdkOverlay" under the world root, drawn
/// (and hit) after every canvas of the game, so what a stand-in shows sits over the screens and dialogs the
/// way a system view sits over the app.
class SdkOverlay {
public:
    static constexpr const char* NAME = "SdkOverlay";
    static constexpr int SORTING_ORDER = 1000;

    /// The overlay of the live tree that holds `anyNode`, made on first use.
    static engine::Node& Of(engine::Node& anyNode);
};
