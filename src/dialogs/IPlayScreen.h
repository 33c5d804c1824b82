#pragma once

#include "engine/base/Math.h"

namespace engine {
class Component;
class Node;
} // namespace engine

/// What the dialogs over a play screen (and the scripts that tap it) ask of it beyond its time limit
/// (LayerBase::SetGameTimerCount): to open the question, the fade-in of a new section's picture, and the
/// illustration the player taps. Every play screen implements it; dialogs reach the one shown now through
/// Find, without knowing its class or its name.
class IPlayScreen {
public:
    virtual ~IPlayScreen() = default;

    virtual void ShowQuestion() = 0;
    [[nodiscard]] virtual bool IsFadeStageImage() const = 0;
    virtual void FadeStageImage() = 0;

    /// The picture widget a tap is measured on now (of two, the one shown); null when the screen has none.
    [[nodiscard]] virtual engine::Node* IllustrationNode() const = 0;
    /// The size in pixels of the picture that widget shows.
    [[nodiscard]] virtual engine::Vec2 IllustrationPixelSize() const = 0;

    /// The shown layer of the world of `from` when it is a play screen; null (and no log line) otherwise,
    /// so that nothing opens a question over another screen.
    [[nodiscard]] static IPlayScreen* Find(const engine::Component& from);
};
