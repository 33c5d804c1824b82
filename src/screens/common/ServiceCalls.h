#pragma once

#include <functional>
#include <string>

/// What the play and result screens ask of the ad, attribution, install-tracking, share and native-dialog
/// managers. The calls that a manager of this build carries (through the game manager's hooks) go there;
/// the others log a warning naming the call and report that nothing was shown or sent, so a screen never
/// depends on one of them having happened. When those managers arrive, this is the one place to wire them.
namespace ServiceCalls {

/// The rectangle slot for this result: 0 to 2 for the three slots of the first rectangle SDK, 3 to 5 for the
/// second one (GameManager.checkRectangleAdPercent). 0 without an ad manager.
[[nodiscard]] int CheckRectangleAdPercent(bool trapFlag);
/// The rectangle of `slot` before the result buttons (clear and miss screens).
void ShowResultRectangle(int slot);
/// The trap rectangle of `slot` (the trap panel of the clear and miss screens).
void ShowTrapRectangle(int slot);
/// The rectangle of `slot` after the result (next and retry screens).
void ShowAfterResultRectangle(int slot);

void HideBanner();
void ShowInterstitial();
/// Runs `callback` once after the next rewarded video has been watched to its reward.
void SetRewardCallback(const std::function<void()>& callback);
void ShowRewardedAd();

/// The install-tracking milestone of `turn`; true when it was sent.
[[nodiscard]] bool SendEventTenjin(int turn);
/// The first and second attribution milestones; true when sent.
[[nodiscard]] bool SendTrackEvent1st();
[[nodiscard]] bool SendTrackEvent2nd();

void Share(const std::string& text);

/// The native yes/no dialog with three button labels; `result` gets true for "decide", false for "cancel".
/// Without the plugin nothing is shown and `result` never runs.
void ShowSelectDialog(const std::string& message, const std::string& decide, const std::string& cancel,
                      const std::string& close, const std::function<void(bool)>& result);

} // namespace ServiceCalls
