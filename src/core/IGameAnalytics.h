#pragma once

#include <string>

/// The analytics and attribution services as the game manager and the screens use them. Implemented by the
/// ads layer and handed to the game manager at start-up; without one nothing is reported.
class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;

    /// Early in the start-up sequence.
    virtual void InitializeGameAnalytics() = 0;
    /// Near its end: event collection and the check of the event analytics SDK's dependencies.
    virtual void StartEventAnalytics() = 0;
    /// A named event without parameters.
    virtual void LogEvent(const std::string& name) = 0;
    /// A section with this turn was cleared (the next screens): its install-tracking and attribution
    /// milestones, each at most once per installation.
    virtual void SendClearMilestones(int turn) = 0;
    /// The install-tracking milestone alone, without the log lines around it (the cushion screen).
    virtual void SendInstallMilestone(int turn) = 0;
    /// The install-tracking event of a turn, unguarded (the hidden test trigger).
    virtual void SendInstallEvent(int turn) = 0;
};
