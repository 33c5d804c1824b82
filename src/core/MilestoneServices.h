#pragma once

/// The milestone events of the attribution and install-tracking services, as the next and cushion screens
/// and the game manager's hidden test trigger send them. The ads layer implements it and the app provides
/// it to the world (Engine::Provide); without it nothing is reported.
class MilestoneServices {
public:
    virtual ~MilestoneServices() = default;

    /// A section with this turn was cleared (the next screens): its install-tracking and attribution
    /// milestones, each at most once per installation.
    virtual void SendClearMilestones(int turn) = 0;
    /// The install-tracking milestone alone, without the log lines around it (the cushion screen).
    virtual void SendInstallMilestone(int turn) = 0;
    /// The install-tracking event of a turn, unguarded (the hidden test trigger, or a caller that keeps the
    /// once-only marker itself).
    virtual void SendInstallEvent(int turn) = 0;
    /// The first or second attribution milestone event, unguarded.
    virtual void SendAttributionEvent(bool first) = 0;
};
