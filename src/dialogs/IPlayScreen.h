#pragma once

class Timer;
namespace engine {
class Component;
}

/// What the dialogs over a play screen ask of it: to open the question, its time limit, and the fade-in of
/// a new section's picture. The play screens implement it; dialogs reach the one registered as "PlayLayer"
/// through Find, without knowing its class.
class IPlayScreen {
public:
    virtual ~IPlayScreen() = default;

    virtual void ShowQuestion() = 0;
    /// The time-limit bar on the screen's node, or null when it has none.
    [[nodiscard]] virtual Timer* GameTimer() const = 0;
    [[nodiscard]] virtual bool IsFadeStageImage() const = 0;
    virtual void FadeStageImage() = 0;

    /// The layer registered as "PlayLayer" in the world of `from` when it is a play screen; null (and no
    /// log line) otherwise.
    [[nodiscard]] static IPlayScreen* Find(const engine::Component& from);
};
