#pragma once

namespace engine {
class Component;
}

/// What the dialogs over a play screen ask of it beyond its time limit (LayerBase::SetGameTimerCount): to
/// open the question, and the fade-in of a new section's picture. The play screens implement it; dialogs reach the one
/// registered as "PlayLayer" through Find, without knowing its class.
class IPlayScreen {
public:
    virtual ~IPlayScreen() = default;

    virtual void ShowQuestion() = 0;
    [[nodiscard]] virtual bool IsFadeStageImage() const = 0;
    virtual void FadeStageImage() = 0;

    /// The layer registered as "PlayLayer" in the world of `from` when it is a play screen and shown now;
    /// null (and no log line) otherwise, so that nothing opens a question over another screen.
    [[nodiscard]] static IPlayScreen* Find(const engine::Component& from);
};
