#pragma once

#include <memory>
#include <string>

#include "core/ScreenAdServices.h"
#include "engine/base/WeakRef.h"

namespace engine {
class Engine;
} // namespace engine

/// One showing's trap ad on a trap screen (clear, miss, cushion, questionnaire), paced with the game
/// manager's counters against the remote status. Begin counts the showing and either schedules the trap
/// ("ShowTrap" after the remote TrapTime, on the screen's component) or shows the ordinary rectangle or the
/// banner; the trap itself shows the screen's panel and a trap rectangle; Close takes it down again. The
/// screen keeps the object while it is shown; once it is dropped, its scheduled steps do nothing.
class TrapAd : public ITrapAd {
public:
    /// Seconds after the trap opens before the clear screen's and the questionnaire's close works.
    static constexpr float READY_SECONDS = 0.5f;
    /// Seconds after the cushion screen shows before its rectangle.
    static constexpr float CUSHION_RECTANGLE_SECONDS = 0.6f;

    TrapAd(ScreenAdServices& ads, engine::Engine& world, const TrapAdScreen& screen);

    void Begin();
    [[nodiscard]] bool BlocksForward() const override { return _state->isTrap; }
    [[nodiscard]] bool IsOpen() const override { return _state->open; }
    bool Close() override;
    /// The trap itself (run by the scheduled "ShowTrap").
    void ShowTrap();

private:
    struct State {
        bool isTrap = false;    // due or open
        bool readyTrap = false; // may be closed
        bool open = false;      // the panel is up
    };

    ScreenAdServices& _ads;
    engine::Engine& _world;
    TrapScreen _kind;
    engine::WeakRef<engine::Component> _screen;
    engine::WeakRef<engine::Node> _panel;
    engine::WeakRef<engine::Node> _frame;
    std::string _logName;
    bool _trapAllowed;
    /// Scheduled steps hold it weakly: once this object is gone they find it expired and do nothing.
    std::shared_ptr<State> _state = std::make_shared<State>();

    void BeginResult();
    void BeginCushion();
    void BeginAnswer();
    void ScheduleTrap();
    void Schedule(const std::string& method, float seconds, void (TrapAd::*step)());
    void SetPanel(bool shown);
    void SetFrame(bool shown);
    void MarkReady();
    void ShowCushionRectangle();
    /// The questionnaire's fresh rectangle.
    void ShowAnswerRectangle();
};
