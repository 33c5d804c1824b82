/*
 * Hands out one tracker per API key, created on first request and owned by the map. Trackers log
 * their events and pass them to Record, which adds the current time and writes to the event log.
 * They point back to the SDK component, so they must not be used after it is gone.
 */
#include "sdk/InstallTrackingSdk.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"

namespace sdk {
namespace {

constexpr std::size_t API_KEY_LENGTH = 32;

bool WellFormedKey(const std::string& key) {
    return key.size() == API_KEY_LENGTH && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isupper(c) != 0 || std::isdigit(c) != 0;
           });
}

} // namespace

InstallTracker& InstallTrackingSdk::GetInstance(const std::string& apiKey) {
    auto it = _instances.find(apiKey);
    if (it != _instances.end()) return *it->second;
    // A malformed key still gets a tracker, and since later calls find that one, it is warned
    // about once.
    if (!WellFormedKey(apiKey)) engine::Log::Warning("[InstallTrackingSdk] the API key is missing or malformed");
    const std::string name = "InstallTracker#" + std::to_string(_instances.size() + 1);
    auto& slot = _instances[apiKey];
    slot.reset(new InstallTracker(*this, name));
    return *slot;
}

void InstallTrackingSdk::Record(const std::string& name) const {
    Events().Named(EventLog::INSTALL_TRACKING, name, Now());
}

void InstallTracker::Connect() {
    ++_connections;
    engine::Log::Info("[InstallTrackingSdk] " + _name + " connected");
}

void InstallTracker::SendEvent(const std::string& name) {
    engine::Log::Info("[InstallTrackingSdk] " + _name + " event " + name);
    _sdk->Record(name);
}

} // namespace sdk
