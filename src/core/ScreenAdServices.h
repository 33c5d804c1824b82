#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Component;
class Node;
} // namespace engine

/// Where a rectangle ad of the first slot goes; each use has its own preloaded view.
enum class RectanglePosition { AfterResult = 0, BeforeResult = 1, QandA = 2, Count = 3 };

/// The screens that pace a trap ad, which differ in what they count and when the trap's close control works.
enum class TrapScreen {
    Clear,         // counts results; close works 0.5 s after the trap opens; forward waits for the close
    Miss,          // counts results; close works at once; forward works once the trap is shown
    Cushion,       // counts towards the interstitial first, then results; close works at once
    Questionnaire, // counts answers; close works after 0.5 s and brings the rectangle back
};

/// What a screen that shows a trap ad hands the ads when it is shown (or, for the questionnaire, when an
/// answer is given). The nodes are the screen's own; any of them may be missing.
struct TrapAdScreen {
    TrapScreen kind = TrapScreen::Clear;
    /// The trap's timers run on it, and end with it.
    engine::Component* screen = nullptr;
    /// `_trapBg`: the trap panel, shown while the trap is open.
    engine::Node* trapPanel = nullptr;
    /// `_AD`: the frame of the rectangle ad.
    engine::Node* adFrame = nullptr;
    /// Names the screen in the log lines ("### Clear TrapTime = 1.500000").
    std::string logName = "Clear";
    /// The questionnaire's sixth question never gets a trap.
    bool trapAllowed = true;
};

/// One showing's trap ad, kept by its screen while it is shown (dropping it ends its timers).
class ITrapAd {
public:
    virtual ~ITrapAd() = default;
    /// A trap is due or open: the screen's forward button does nothing.
    [[nodiscard]] virtual bool BlocksForward() const = 0;
    /// The trap panel is up.
    [[nodiscard]] virtual bool IsOpen() const = 0;
    /// The panel's close control; false when the press is refused (too early, or no trap is open).
    virtual bool Close() = 0;
};

/// The ads as the header, the screens and the dialogs use them: the banner, the rectangle slots and their
/// weighted draw, the cadences of interstitials and traps, and the rewarded video (the game manager's own
/// calls are AdServices, in GameServices.h). The ads layer implements it and the app provides it to the
/// world (Engine::Provide); without it every screen goes on as if no ad were due.
class ScreenAdServices {
public:
    virtual ~ScreenAdServices() = default;

    // --- banner ---
    /// The banner is wanted again and shows once loaded.
    virtual void ShowBanner() = 0;
    /// The banner is not wanted; it stays hidden until ShowBanner.
    virtual void HideBanner() = 0;
    /// Whether the banner is wanted now (shown, or shown once loaded): what a dialog over a screen puts back.
    [[nodiscard]] virtual bool IsBannerWanted() const = 0;

    // --- rectangles ---
    /// The weighted draw of a slot: 0 to 2 the rectangle SDK's slots, 3 to 5 the second SDK's.
    [[nodiscard]] virtual int CheckRectangleAdPercent(bool trapFlag) = 0;
    /// Shows the ordinary rectangle of a draw result, over the screen's ad frame when one is given (else at the
    /// SDK's own place, the bottom of the screen).
    virtual void ShowRectangle(int slot, RectanglePosition position, engine::Node* adFrame) = 0;
    /// Shows the trap rectangle of a draw result.
    virtual void ShowTrapRectangle(int slot) = 0;
    /// Hides every ordinary rectangle (each reloads for its next showing).
    virtual void HideRectangle() = 0;
    virtual void HideTrapRectangle() = 0;
    /// The rectangle of a screen after a result, in the after-result position and the screen's frame: the slot
    /// last drawn, or a new draw when `newDraw`.
    virtual void ShowResultRectangle(bool newDraw, engine::Node* adFrame) = 0;
    /// A new draw shown at `position` over the frame when the remote rectangles are on; otherwise the frame
    /// is hidden.
    virtual void ShowFreshRectangle(RectanglePosition position, engine::Node* adFrame) = 0;

    // --- cadences ---
    /// A trap screen is shown (or a questionnaire answer given): counts towards its trap and shows the trap
    /// in time, else the rectangle or the banner.
    [[nodiscard]] virtual std::unique_ptr<ITrapAd> TrapScreenShown(const TrapAdScreen& screen) = 0;
    /// Counts one screen event towards the interstitial (next and retry screens, the header's list
    /// button); shows one when due and returns true then.
    virtual bool CountInterstitial() = 0;
    /// The next screens on entry: with the remote rectangles on, the screen's rectangle (`useRectangle`, in
    /// its frame) or the banner; then the interstitial count.
    virtual void NextScreenShown(bool useRectangle, engine::Node* adFrame, bool newDraw) = 0;
    /// The retry screens on entry: the interstitial count, else the rectangle in its frame 0.5 s later.
    /// `ready` runs once the screen's buttons may be used (at once, or with the rectangle).
    virtual void RetryScreenShown(engine::Component& screen, engine::Node* adFrame, bool newDraw,
                                  std::function<void()> ready) = 0;

    // --- full-screen ads ---
    virtual void ShowInterstitial() = 0;
    [[nodiscard]] virtual bool IsRewardedMovieReady() = 0;
    /// What runs when the next rewarded video grants its reward; the last one set wins.
    virtual void SetRewardCallback(std::function<void()> callback) = 0;
    /// Shows the rewarded video when one is ready ("Ad not ready" otherwise).
    virtual void ShowRewardedAd() = 0;
};
