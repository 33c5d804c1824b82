/*
 * Keeps a scheduled and a delivered list in memory and rewrites both to a JSON file after
 * registering, cancelling or delivering. Initialize loads the file once; Register and CancelAll
 * run it themselves if needed, so the stored entries are read before anything is written over
 * them. Update moves entries from the first list to the second as the game clock reaches their due
 * time. Without a data directory the lists work in memory alone.
 */
#include "sdk/LocalNotificationSdk.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/AtomicFile.h"
#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"

namespace sdk {
namespace {

constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

// The due time is left out because it belongs to this run's game clock; ReadList works it out
// again from the delay.
nlohmann::json ToJson(const LocalNotificationSdk::Notification& n) {
    return {{"delay", n.delay}, {"text", n.text}, {"title", n.title}};
}

// Entries that do not read as a notification are skipped; the file is ours, so this only guards against
// a hand edit or a broken disk.
std::vector<LocalNotificationSdk::Notification> ReadList(const nlohmann::json& list, std::size_t limit, double now) {
    std::vector<LocalNotificationSdk::Notification> out;
    if (!list.is_array()) return out;
    for (const nlohmann::json& entry : list) {
        // Counts accepted entries only, so skipped ones do not use up the limit.
        if (out.size() >= limit) break;
        if (!entry.is_object()) continue;
        auto delay = entry.find("delay");
        auto text = entry.find("text");
        auto title = entry.find("title");
        // Each end() test must stand before the dereference of the same iterator.
        if (delay == entry.end() || !delay->is_number() || text == entry.end() || !text->is_string() ||
            title == entry.end() || !title->is_string()) {
            continue;
        }
        // Negative delays become 0. With now at 10, a delay of 30 is due at 40 and one of -5 at
        // 10, which the next Update delivers.
        const double d = std::max(0.0, delay->get<double>());
        out.push_back({d, text->get<std::string>(), title->get<std::string>(), now + d});
    }
    return out;
}

} // namespace

std::filesystem::path LocalNotificationSdk::File() const {
    SdkOverlay* overlay = Overlay();
    // An empty path means there is nowhere to store; Initialize and Write test for it and return.
    if (!overlay || overlay->DataDirectory().empty()) return {};
    return overlay->DataDirectory() / FILE_NAME;
}

void LocalNotificationSdk::Initialize() {
    if (_initialized) return;
    // Set before reading, so a missing or unreadable file also counts as initialised and is not
    // tried again.
    _initialized = true;
    const std::filesystem::path file = File();
    if (file.empty()) return;
    engine::RemoveStaleTemporaries(file);
    std::optional<std::string> text = engine::ReadFile(file);
    if (!text) return; // nothing scheduled yet
    nlohmann::json document;
    std::string error;
    engine::JsonLimits limits;
    limits.maxBytes = MAX_FILE_BYTES;
    if (!engine::ParseJson(*text, document, error, limits) || !document.is_object()) {
        // Moved out of the way because the next Write would otherwise replace its contents.
        std::optional<std::filesystem::path> aside = engine::MoveAside(file);
        engine::Log::Warning("[LocalNotificationSdk] " + file.string() + " is unreadable (" +
                             (error.empty() ? "not an object" : error) + "); kept as " +
                             (aside ? aside->string() : std::string("it is")) + " and starting empty");
        return;
    }
    const double now = Now();
    _scheduled = ReadList(document.value("scheduled", nlohmann::json::array()), MAX_SCHEDULED, now);
    _delivered = ReadList(document.value("delivered", nlohmann::json::array()), MAX_DELIVERED, now);
}

void LocalNotificationSdk::Register(double delaySeconds, const std::string& text, const std::string& title) {
    if (!_initialized) {
        // Read first: the file may hold what an earlier launch scheduled.
        engine::Log::Warning("[LocalNotificationSdk] registered before Initialize");
        // Has to run before the push_back below, since loading assigns _scheduled and would
        // discard the new entry.
        Initialize();
    }
    if (_scheduled.size() >= MAX_SCHEDULED) {
        engine::Log::Warning("[LocalNotificationSdk] too many scheduled notifications; \"" + title + "\" refused");
        return;
    }
    const double delay = std::max(0.0, delaySeconds);
    _scheduled.push_back({delay, text, title, Now() + delay});
    // The cast cuts off the fraction: a delay of 1.9 is logged as 1 s but kept in full.
    engine::Log::Info("[LocalNotificationSdk] scheduled \"" + title + "\" in " +
                      std::to_string(static_cast<long long>(delay)) + " s");
    Write();
}

void LocalNotificationSdk::CancelAll() {
    if (!_initialized) Initialize();
    // With nothing scheduled the file is left untouched.
    if (_scheduled.empty()) return;
    engine::Log::Info("[LocalNotificationSdk] cancelled " + std::to_string(_scheduled.size()) + " notifications");
    _scheduled.clear();
    Write();
}

void LocalNotificationSdk::Update() {
    const double now = Now();
    bool changed = false;
    for (auto it = _scheduled.begin(); it != _scheduled.end();) {
        // An entry due exactly now is delivered.
        if (it->due > now) {
            ++it;
            continue;
        }
        engine::Log::Info("[LocalNotificationSdk] delivered \"" + it->title + "\": " + it->text);
        // Copied before the erase, which destroys the entry; erase then returns the next position,
        // so the loop does not advance by itself here.
        _delivered.push_back(*it);
        it = _scheduled.erase(it);
        changed = true;
    }
    if (_delivered.size() > MAX_DELIVERED) {
        // Drops the oldest from the front: with 34 entries the first two go and the newest 32
        // stay.
        _delivered.erase(_delivered.begin(), _delivered.end() - static_cast<std::ptrdiff_t>(MAX_DELIVERED));
    }
    if (changed) Write();
}

void LocalNotificationSdk::Write() const {
    const std::filesystem::path file = File();
    if (file.empty()) return;
    nlohmann::json scheduled = nlohmann::json::array();
    for (const Notification& n : _scheduled)
        scheduled.push_back(ToJson(n));
    nlohmann::json delivered = nlohmann::json::array();
    for (const Notification& n : _delivered)
        delivered.push_back(ToJson(n));
    nlohmann::json document = {{"scheduled", scheduled}, {"delivered", delivered}};
    // A failed write is only logged. The lists stay as they are, and the next Write saves them in
    // full.
    if (!engine::WriteFileAtomic(file, document.dump(2) + "\n")) {
        engine::Log::Warning("[LocalNotificationSdk] could not write " + file.string());
    }
}

} // namespace sdk
