/*
 * Simulates a tracked session and token events, answering through the configuration's callbacks
 * after REPORT_SECONDS. Start keeps the first configuration it is given and schedules the session
 * report; TrackEvent works only after that, records the event at once and schedules a report of
 * its own. Timestamps hold the time of the call, not of the report. The attributionFails setting
 * sends both down their failure paths.
 */
#include "sdk/AttributionSdk.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/base/Log.h"

namespace sdk {
namespace {

constexpr std::size_t APP_TOKEN_LENGTH = 12;
constexpr const char* ADID = "00000000-0000-4000-8000-000000000000";

// The lambda takes unsigned char because the cctype functions are undefined for negative char
// values.
bool WellFormedToken(const std::string& token) {
    return token.size() == APP_TOKEN_LENGTH && std::all_of(token.begin(), token.end(), [](unsigned char c) {
               return std::islower(c) != 0 || std::isdigit(c) != 0;
           });
}

std::string Timestamp(double time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", time);
    return text;
}

} // namespace

void AttributionSdk::Say(AttributionConfig::LogLevel level, const std::string& text) const {
    // Relies on the levels being declared from least to most severe: at Info, Verbose is dropped
    // and Warn passes, while Suppress lies above Error and so drops all the messages sent here.
    if (level < _config.logLevel || !_config.logDelegate) return;
    // Indexed by the level's value, so the order must match the enum: Info is 2 and gives "i".
    static constexpr const char* TAGS[] = {"v", "d", "i", "w", "e", ""};
    _config.logDelegate(std::string("[Attribution]") + TAGS[static_cast<int>(level)] + ": " + text);
}

void AttributionSdk::Start(AttributionConfig config) {
    // A second call leaves the first configuration and its callbacks in place.
    if (_started) {
        Say(AttributionConfig::LogLevel::Warn, "already started");
        return;
    }
    _config = std::move(config);
    _started = true;
    using Level = AttributionConfig::LogLevel;
    // A malformed token only causes a warning; the session goes ahead.
    if (!WellFormedToken(_config.appToken)) {
        // The token itself stays out of every log.
        engine::Log::Warning("[AttributionSdk] the app token is missing or malformed");
    }
    Say(Level::Info,
        std::string("started in the ") + AttributionConfig::EnvironmentName(_config.environment) + " environment");
    const double started = Now();
    Invoke("Session", REPORT_SECONDS, [this, started] {
        // Read when the report is due, so a change of the setting during the delay still counts
        // for the session.
        if (Settings().attributionFails) {
            Say(Level::Error, "session failed");
            AttributionSessionFailure failure;
            failure.message = "session failed";
            failure.timestamp = Timestamp(started);
            failure.willRetry = true;
            if (_config.sessionFailure) _config.sessionFailure(failure);
            return;
        }
        Say(Level::Verbose, "session tracked");
        AttributionSessionSuccess success;
        success.message = "session tracked";
        success.timestamp = Timestamp(started);
        success.adid = ADID;
        if (_config.sessionSuccess) _config.sessionSuccess(success);
        // Attribution is reported at most once, and after the session's own success callback.
        if (!_attributed) {
            _attributed = true;
            AttributionInfo info;
            info.trackerName = "Organic";
            info.trackerToken = "organic";
            info.network = "Organic";
            info.adid = ADID;
            if (_config.attributionChanged) _config.attributionChanged(info);
        }
    });
}

void AttributionSdk::TrackEvent(const std::string& eventToken) {
    using Level = AttributionConfig::LogLevel;
    if (!_started) {
        engine::Log::Warning("[AttributionSdk] event " + eventToken + " tracked before the SDK was started; dropped");
        return;
    }
    const double now = Now();
    // Fixed at the time of the call, unlike the session's outcome, so that the recorded event and
    // its later report agree.
    const bool fails = Settings().attributionFails;
    if (!fails) Events().Token(EventLog::ATTRIBUTION, eventToken, now);
    Say(Level::Verbose, "event " + eventToken + " queued");
    // The token is captured by value because the caller's string may be gone when the timer fires.
    Invoke("Event", REPORT_SECONDS, [this, eventToken, now, fails] {
        if (fails) {
            Say(Level::Error, "event " + eventToken + " failed");
            AttributionEventFailure failure;
            failure.message = "event failed";
            failure.timestamp = Timestamp(now);
            failure.eventToken = eventToken;
            failure.willRetry = false;
            if (_config.eventFailure) _config.eventFailure(failure);
            return;
        }
        AttributionEventSuccess success;
        success.message = "event tracked";
        success.timestamp = Timestamp(now);
        success.adid = ADID;
        success.eventToken = eventToken;
        if (_config.eventSuccess) _config.eventSuccess(success);
    });
}

} // namespace sdk
