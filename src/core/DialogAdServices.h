#pragma once

#include <functional>
#include <string>

// What the hint and questionnaire dialogs ask of the ads layer, beside the game manager's AdServices. The
// ads layer implements these and the app provides them to the world (Engine::Provide); a build or a test
// without them simply has none, and the dialogs go on without the ad.

/// The mediation SDK's rewarded video.
class RewardedVideoServices {
public:
    virtual ~RewardedVideoServices() = default;
    /// The action run once a video has been watched to its reward; it replaces the one set before.
    virtual void SetRewardCallback(std::function<void()> callback) = 0;
    /// Shows a rewarded video when one is ready; otherwise logs "Ad not ready" and shows nothing.
    virtual void ShowRewardedAd() = 0;
};

/// The rectangle ad slots under dialogs and result screens.
class RectangleAdServices {
public:
    virtual ~RectangleAdServices() = default;
    /// The weighted slot draw: 0, 1, 2 = rectangle slots 1 to 3, 3 to 5 = the second SDK's slot.
    [[nodiscard]] virtual int CheckRectangleAdPercent(bool isTrap) = 0;
    /// Shows the ordinary rectangle of a drawn slot at a placement ("QandA").
    virtual void ShowRectangle(int slot, const std::string& placement) = 0;
    /// Shows the trap rectangle of a drawn slot at a placement.
    virtual void ShowTrapRectangle(int slot, const std::string& placement) = 0;
};
