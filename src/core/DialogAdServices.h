#pragma once

#include <functional>

// What the hint dialog and the retry screens ask of the ads layer, beside the game manager's AdServices and
// the screens' ScreenAdServices. The ads layer implements it and the app provides it to the world
// (Engine::Provide); a build or a test without it simply has none, and the screen goes on without the ad.

/// The mediation SDK's rewarded video.
class RewardedVideoServices {
public:
    virtual ~RewardedVideoServices() = default;
    /// The action run once a video has been watched to its reward; it replaces the one set before.
    virtual void SetRewardCallback(std::function<void()> callback) = 0;
    /// Shows a rewarded video when one is ready; otherwise logs "Ad not ready" and shows nothing.
    virtual void ShowRewardedAd() = 0;
};
