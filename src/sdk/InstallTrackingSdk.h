#pragma once

#include <map>
#include <memory>
#include <string>

#include "sdk/SdkOverlay.h"

namespace sdk {

class InstallTrackingSdk;

/// The install-tracking SDK's instance for one API key: it connects and sends named events. Its printable
/// form names the instance, never the key.
class InstallTracker {
public:
    void Connect();
    void SendEvent(const std::string& name);

    [[nodiscard]] const std::string& Describe() const { return _name; }
    [[nodiscard]] int Connections() const { return _connections; }

private:
    friend class InstallTrackingSdk;
    InstallTracker(InstallTrackingSdk& sdk, std::string name) : _sdk(&sdk), _name(std::move(name)) {}

    InstallTrackingSdk* _sdk;
    std::string _name;
    int _connections = 0;
};

/// Stand-in for the install-tracking SDK. Sent events are recorded in events.jsonl ("install_tracking",
/// their name). The API key is checked (32 upper-case letters and digits) but never written anywhere.
class InstallTrackingSdk : public StandIn<InstallTrackingSdk> {
public:
    /// The instance for the key, the same one every time.
    InstallTracker& GetInstance(const std::string& apiKey);

private:
    friend class InstallTracker;
    std::map<std::string, std::unique_ptr<InstallTracker>> _instances;

    void Record(const std::string& name) const;
};

} // namespace sdk
