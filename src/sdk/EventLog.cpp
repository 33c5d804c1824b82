#include "sdk/EventLog.h"

#include <nlohmann/json.hpp>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"

namespace sdk {

void EventLog::Named(const std::string& service, const std::string& name, double time) const {
    Append(service, "name", name, time);
}

void EventLog::Token(const std::string& service, const std::string& token, double time) const {
    Append(service, "token", token, time);
}

void EventLog::Append(const std::string& service, const char* key, const std::string& value, double time) const {
    if (_directory.empty()) return;
    nlohmann::ordered_json line = {{"service", service}, {key, value}, {"time", time}};
    // Appending only: lines of earlier runs stay as they were, so the file reads as the installation's history.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (std::string error; !engine::AppendToFile(File(), text, error)) {
        engine::Log::Warning("could not append to " + File().string() + ": " + error);
    }
}

} // namespace sdk
