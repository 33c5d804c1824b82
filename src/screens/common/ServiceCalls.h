#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
} // namespace engine

/// What the result screens ask of the rewarded video, the share manager and the native-dialog plugin of the
/// world of `from` (the calling screen). A call that nothing in the world carries logs a warning naming it
/// and reports that nothing was shown, so a screen never depends on one of them having happened. The ads'
/// cadences are the world's ScreenAdServices, the milestones its MilestoneServices.
namespace ServiceCalls {

/// Runs `callback` once after the next rewarded video has been watched to its reward.
void SetRewardCallback(const engine::Component& from, const std::function<void()>& callback);
void ShowRewardedAd(const engine::Component& from);

void Share(const engine::Component& from, const std::string& text);

/// The native yes/no dialog with three button labels; `result` gets true for "decide", false for "cancel".
/// Without the plugin nothing is shown and `result` never runs.
void ShowSelectDialog(const engine::Component& from, const std::string& message, const std::string& decide,
                      const std::string& cancel, const std::string& close, const std::function<void(bool)>& result);

} // namespace ServiceCalls
