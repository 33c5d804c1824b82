#pragma once

#include <string>

#include "core/MilestoneServices.h"
#include "sdk/EventAnalyticsSdk.h"

namespace engine {
class Engine;
} // namespace engine

/// The analytics of one world: the game and event analytics SDKs, and the milestone events of the
/// attribution and install-tracking managers, each sent once per installation (guarded by the preferences
/// "CPE_CLEAR_" + turn and "ADJUST_CLEAR_" + turn, written right after the send). The world owns it
/// (AdsWiring provides it).
class GameAnalytics : public MilestoneServices {
public:
    using DependencyStatus = sdk::EventAnalyticsSdk::DependencyStatus;

    explicit GameAnalytics(engine::Engine& world) : _world(world) {}

    /// Early in the game manager's start-up.
    void InitializeGameAnalytics();
    /// Near its end: event collection and the check of the event analytics SDK's dependencies.
    void StartEventAnalytics();
    /// A named event without parameters.
    void LogEvent(const std::string& name);

    void SendClearMilestones(int turn) override;
    void SendInstallMilestone(int turn) override;
    void SendInstallEvent(int turn) override;
    void SendAttributionEvent(bool first) override;

    /// The event analytics SDK's dependencies as last checked.
    [[nodiscard]] DependencyStatus dependencyStatus() const { return _dependencyStatus; }

private:
    engine::Engine& _world;
    DependencyStatus _dependencyStatus = DependencyStatus::UnavailableOther;

    [[nodiscard]] bool NotSent(const std::string& key) const;
    void MarkSent(const std::string& key) const;
};
