#pragma once

#include <string>
#include <vector>

namespace engine {
class CommandLine;
} // namespace engine

namespace sdk {

/// How one kind of ad unit of the stand-ins behaves: which loads fill, how long they take, how they fail.
struct AdBehaviour {
    /// Share of loads that fill, 0 to 1, spread evenly: 0.5 fills every second load, 0 never.
    double fill = 1;
    /// The next N loads fail, whatever the fill rate.
    int failNext = 0;
    /// Error code a failed load reports.
    int errorCode = 204;
    /// A load completes this many seconds after it was asked for (at least on the next frame).
    double loadSeconds = 0.5;
    /// Showing a loaded ad fails to display.
    bool displayFails = false;

    /// Decides the outcome of one load and counts it.
    bool TakeLoad();
    /// A new fill rate, counted afresh from the next load.
    void SetFill(double rate) {
        fill = rate;
        _credit = 0;
    }

private:
    double _credit = 0;
};

/// What the second rectangle SDK reports when a load does not fill.
enum class AdgFailure { FailedToReceive, NeedConnection, ExceedErrorLimit };

/// What the event analytics SDK's dependency check finds.
enum class DependencyOutcome {
    Available, // available at once
    Missing,   // unavailable at first; the asynchronous fix makes them available
    Broken,    // unavailable, and the fix does not help
};

/// The behaviour of the SDK stand-ins for one run, set from the command line (`--sdk NAME=VALUE`) and from
/// scripts (`sdk NAME VALUE`). Option names are "<unit>.<what>" for the ad units banner, interstitial,
/// rewarded, rectangle and adg (fill, fail-next, error, delay, display), plus rewarded.length, adg.failure,
/// analytics.dependencies and attribution.outcome; Options() lists them with their help.
struct StandInSettings {
    AdBehaviour banner;
    AdBehaviour interstitial;
    AdBehaviour rewarded;
    AdBehaviour rectangle;
    AdBehaviour adg;
    /// Seconds a rewarded video plays before it grants its reward.
    double rewardedSeconds = 5;
    AdgFailure adgFailure = AdgFailure::FailedToReceive;
    DependencyOutcome analyticsDependencies = DependencyOutcome::Available;
    /// The attribution SDK reports its sessions and events as failed.
    bool attributionFails = false;

    struct Option {
        std::string name;  // "rewarded.fill"
        std::string value; // "RATE"
        std::string help;
    };
    [[nodiscard]] static const std::vector<Option>& Options();

    /// Applies one option; an error text, "" when accepted.
    std::string Set(const std::string& name, const std::string& value);
    /// What Set would answer, changing nothing.
    [[nodiscard]] std::string Check(const std::string& name, const std::string& value) const;
    /// "NAME=VALUE", as the command line gives it.
    std::string SetAssignment(const std::string& assignment);

    /// Adds the repeatable `--sdk NAME=VALUE` option, which writes into this object.
    void AddCommandLineOptions(engine::CommandLine& commandLine);
};

} // namespace sdk
