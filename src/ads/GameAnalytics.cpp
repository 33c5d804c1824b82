/*
 * Starts two analytics SDKs and sends milestone events to the install-tracking and attribution
 * managers, at most once per turn thanks to markers in the preferences. SendClearMilestones is the
 * wide entry: it runs SendInstallMilestone and then its own attribution check, both compared with
 * the stage ids of the remote status. SendInstallEvent and SendAttributionEvent send without
 * looking at a marker, so a direct caller gets no such guard. SDKs and managers are looked up at
 * each call, and a missing one makes that call do nothing.
 */
#include "ads/GameAnalytics.h"

#include "ads/AdjustManager.h"
#include "ads/TenjinManager.h"
#include "content/RemoteDataManager.h"
#include "core/GameProgress.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Services.h"
#include "sdk/GameAnalyticsSdk.h"

using engine::Log;
using sdk::EventAnalyticsSdk;

// Absent counts as not sent.
bool GameAnalytics::NotSent(const std::string& key) const {
    // Without preferences the answer is false, as if already sent: no marker could be kept, so the
    // event is held back rather than repeated. A stored value other than 0 counts as sent.
    const engine::Prefs* prefs = _world.GetServices().prefs;
    return prefs && prefs->GetInt(key, 0) == 0;
}

void GameAnalytics::MarkSent(const std::string& key) const {
    if (engine::Prefs* prefs = _world.GetServices().prefs) {
        prefs->SetInt(key, 1);
        prefs->Flush();
    }
}

void GameAnalytics::InitializeGameAnalytics() {
    if (sdk::GameAnalyticsSdk* ga = sdk::GameAnalyticsSdk::Instance(&_world)) ga->Initialize();
}

void GameAnalytics::StartEventAnalytics() {
    EventAnalyticsSdk* analytics = EventAnalyticsSdk::Instance(&_world);
    if (!analytics) return;
    analytics->SetAnalyticsCollectionEnabled(true);
    // The callback looks the SDK up anew instead of keeping the pointer from above, and stops when
    // there is none.
    analytics->CheckAndFixDependenciesAsync([this](DependencyStatus status) {
        EventAnalyticsSdk* sdk = EventAnalyticsSdk::Find(&_world);
        if (!sdk) return;
        if (status == DependencyStatus::Available) {
            sdk->LogEvent(EventAnalyticsSdk::EVENT_APP_OPEN);
            sdk->LogEvent("Top");
            Log::Info("### Firebase Analytics Log Event : Top ###");
        } else {
            Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       EventAnalyticsSdk::StatusName(status));
        }
    });
    // This direct check fills _dependencyStatus; the callback above only logs its own status and
    // leaves the field alone.
    _dependencyStatus = analytics->CheckDependencies();
    if (_dependencyStatus == DependencyStatus::Available) {
        analytics->SetAnalyticsCollectionEnabled(true);
        return;
    }
    analytics->FixDependenciesAsync([this] {
        EventAnalyticsSdk* sdk = EventAnalyticsSdk::Find(&_world);
        if (!sdk) return;
        // Read again after the repair, so dependencyStatus() tells its outcome, and collection is
        // enabled only if it succeeded.
        _dependencyStatus = sdk->CheckDependencies();
        if (_dependencyStatus == DependencyStatus::Available) sdk->SetAnalyticsCollectionEnabled(true);
    });
}

void GameAnalytics::LogEvent(const std::string& name) {
    if (EventAnalyticsSdk* analytics = EventAnalyticsSdk::Instance(&_world)) analytics->LogEvent(name);
}

void GameAnalytics::SendInstallEvent(int turn) {
    if (TenjinManager* tenjin = TenjinManager::Instance(&_world)) tenjin->SendEventTenjin(turn);
}

void GameAnalytics::SendAttributionEvent(bool first) {
    AdjustManager* adjust = AdjustManager::Instance(&_world);
    if (!adjust) return;
    if (first) {
        adjust->SendTrackEvent1st();
    } else {
        adjust->SendTrackEvent2nd();
    }
}

void GameAnalytics::SendInstallMilestone(int turn) {
    const Status& status = RemoteDataManager::GetStatus(&_world);
    // With a TenjinStageId of 5 only turn 5 goes on; turns 4 and 6 end here, and a missed turn is
    // not made up later.
    if (static_cast<std::int32_t>(status.TenjinStageId) != turn) return;
    Log::Info("### Tenjin Same ID");
    const std::string key = GameProgress::CPE_CLEAR_PREFIX + std::to_string(turn);
    if (!NotSent(key)) return;
    Log::Info("### Tenjin Not Saved");
    // The marker is on disk before the event leaves: a kill in between costs the event, never sends it twice.
    MarkSent(key);
    SendInstallEvent(turn);
    Log::Info("### Tenjin Sended = " + key);
}

void GameAnalytics::SendClearMilestones(int turn) {
    const Status& status = RemoteDataManager::GetStatus(&_world);
    Log::Info("### Tenjin Ready");
    Log::Info("### Tenjin TurnID :" + std::to_string(turn) +
              " Tenjin Stage Id : " + std::to_string(status.TenjinStageId));
    SendInstallMilestone(turn);
    Log::Info("### Tenjin Done");
    Log::Info("### Adjust Ready");
    // With ids 3 and 10, turn 3 sends the first event and turn 10 the second. If both ids are the
    // same turn, the first wins, and the one marker per turn blocks the second.
    const bool first = status.AdjustStageId1st == turn;
    const std::string key = GameProgress::ADJUST_CLEAR_PREFIX + std::to_string(turn);
    if ((first || status.AdjustStageId2nd == turn) && NotSent(key)) {
        MarkSent(key);
        SendAttributionEvent(first);
    }
    Log::Info("### Adjust Done");
}
