#pragma once

#include <filesystem>
#include <string>

namespace sdk {

/// Where the tracking stand-ins deliver what they are sent: "events.jsonl" in the data directory, one JSON
/// object a line, appended, {"service": ..., "name": ... or "token": ..., "time": game seconds}. Without a
/// directory nothing is written.
class EventLog {
public:
    static constexpr const char* FILE_NAME = "events.jsonl";
    // The services as they appear in the file.
    static constexpr const char* EVENT_ANALYTICS = "event_analytics";
    static constexpr const char* ATTRIBUTION = "attribution";
    static constexpr const char* INSTALL_TRACKING = "install_tracking";

    EventLog() = default;
    explicit EventLog(std::filesystem::path directory) : _directory(std::move(directory)) {}

    /// An event by name (event analytics, install tracking).
    void Named(const std::string& service, const std::string& name, double time) const;
    /// An event by token (attribution).
    void Token(const std::string& service, const std::string& token, double time) const;

    [[nodiscard]] std::filesystem::path File() const {
        return _directory.empty() ? std::filesystem::path() : _directory / FILE_NAME;
    }

private:
    std::filesystem::path _directory;

    void Append(const std::string& service, const char* key, const std::string& value, double time) const;
};

} // namespace sdk
