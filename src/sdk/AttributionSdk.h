#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/SdkOverlay.h"

namespace sdk {

/// What the attribution SDK reports about a tracked event or a session.
struct AttributionEventSuccess {
    std::optional<std::string> message, timestamp, adid, eventToken, callbackId, jsonResponse;
};
struct AttributionEventFailure : AttributionEventSuccess {
    bool willRetry = false;
};
struct AttributionSessionSuccess {
    std::optional<std::string> message, timestamp, adid, jsonResponse;
};
struct AttributionSessionFailure : AttributionSessionSuccess {
    bool willRetry = false;
};
struct AttributionInfo {
    std::optional<std::string> trackerName, trackerToken, network, campaign, adgroup, creative, clickLabel, adid;
};

/// How the attribution SDK is started.
struct AttributionConfig {
    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

    std::string appToken;
    Environment environment = Environment::Sandbox;
    LogLevel logLevel = LogLevel::Info;
    /// Receives the SDK's own log messages; without one they go nowhere.
    std::function<void(const std::string&)> logDelegate;
    std::function<void(const AttributionEventSuccess&)> eventSuccess;
    std::function<void(const AttributionEventFailure&)> eventFailure;
    std::function<void(const AttributionSessionSuccess&)> sessionSuccess;
    std::function<void(const AttributionSessionFailure&)> sessionFailure;
    /// The link, or nothing when there is none.
    std::function<void(const std::optional<std::string>&)> deferredDeeplink;
    std::function<void(const AttributionInfo&)> attributionChanged;

    [[nodiscard]] static const char* EnvironmentName(Environment e) {
        return e == Environment::Production ? "production" : "sandbox";
    }
};

/// Stand-in for the attribution SDK: started with an app token, it tracks a session and events by token.
/// A tracked event is recorded in events.jsonl ("attribution", its token) and reported on a later frame;
/// with `attribution.outcome failure` sessions and events fail instead and nothing is recorded. The app
/// token is checked (12 lower-case letters and digits) but never written anywhere.
class AttributionSdk : public StandIn<AttributionSdk> {
public:
    static constexpr float REPORT_SECONDS = 0.2f;

    // The component's own start stays callable beside the SDK's.
    using StandIn<AttributionSdk>::Start;
    void Start(AttributionConfig config);
    void TrackEvent(const std::string& eventToken);

    [[nodiscard]] bool IsStarted() const { return _started; }

private:
    AttributionConfig _config;
    bool _started = false;
    bool _attributed = false;

    void Say(AttributionConfig::LogLevel level, const std::string& text) const;
};

} // namespace sdk
