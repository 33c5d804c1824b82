#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
}

/// What the play and result screens ask of the ad, attribution, install-tracking, share and native-dialog
/// managers of the world of `from` (the calling screen): the world's AdServices, RectangleAdServices and
/// RewardedVideoServices, the share manager and the native dialog plugin. A call that nothing in the world
/// carries logs a warning naming it and reports that nothing was shown or sent, so a screen never depends on
/// one of them having happened; the install-tracking and attribution milestones have no carrier yet. When
/// those managers arrive, this is the one place to wire them.
namespace ServiceCalls {

/// The rectangle slot for this result: 0 to 2 for the three slots of the first rectangle SDK, 3 to 5 for the
/// second one (GameManager.checkRectangleAdPercent). 0 without an ad manager.
[[nodiscard]] int CheckRectangleAdPercent(const engine::Component& from, bool trapFlag);
/// The rectangle of `slot` before the result buttons (clear and miss screens).
void ShowResultRectangle(const engine::Component& from, int slot);
/// The trap rectangle of `slot` (the trap panel of the clear and miss screens).
void ShowTrapRectangle(const engine::Component& from, int slot);
/// The rectangle of `slot` after the result (next and retry screens).
void ShowAfterResultRectangle(const engine::Component& from, int slot);

void HideBanner(const engine::Component& from);
void ShowInterstitial(const engine::Component& from);
/// Runs `callback` once after the next rewarded video has been watched to its reward.
void SetRewardCallback(const engine::Component& from, const std::function<void()>& callback);
void ShowRewardedAd(const engine::Component& from);

/// The install-tracking milestone of `turn`; true when it was sent.
[[nodiscard]] bool SendEventTenjin(const engine::Component& from, int turn);
/// The first and second attribution milestones; true when sent.
[[nodiscard]] bool SendTrackEvent1st(const engine::Component& from);
[[nodiscard]] bool SendTrackEvent2nd(const engine::Component& from);

void Share(const engine::Component& from, const std::string& text);

/// The native yes/no dialog with three button labels; `result` gets true for "decide", false for "cancel".
/// Without the plugin nothing is shown and `result` never runs.
void ShowSelectDialog(const engine::Component& from, const std::string& message, const std::string& decide,
                      const std::string& cancel, const std::string& close, const std::function<void(bool)>& result);

} // namespace ServiceCalls
