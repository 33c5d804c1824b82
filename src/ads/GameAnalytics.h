#pragma once

#include "core/IGameAnalytics.h"
#include "sdk/EventAnalyticsSdk.h"

/// The analytics of a run: the game and event analytics SDKs, and the milestone events of the attribution
/// and install-tracking managers, each sent once per installation (guarded by the preferences
/// "CPE_CLEAR_" + turn and "ADJUST_CLEAR_" + turn, written right after the send).
class GameAnalytics : public IGameAnalytics {
public:
    using DependencyStatus = sdk::EventAnalyticsSdk::DependencyStatus;

    void InitializeGameAnalytics() override;
    void StartEventAnalytics() override;
    void LogEvent(const std::string& name) override;
    void SendClearMilestones(int turn) override;
    void SendInstallMilestone(int turn) override;
    void SendInstallEvent(int turn) override;

    /// The event analytics SDK's dependencies as last checked.
    [[nodiscard]] DependencyStatus dependencyStatus() const { return _dependencyStatus; }

private:
    DependencyStatus _dependencyStatus = DependencyStatus::UnavailableOther;
};
