/*
 * Configures and starts the attribution SDK once the component starts, and sends two milestone
 * events on request. Awake has to come first, because it fills in the app token that Start passes
 * on. The callbacks do nothing but log, through shared templates that cope with the fields
 * differing between event and session reports. Event tokens are not kept here: they are looked up
 * in the remote status when an event is sent.
 */
#include "ads/AdjustManager.h"

#include <optional>

#include "content/RemoteDataManager.h"
#include "content/SdkSettingData.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Services.h"
#include "sdk/AttributionSdk.h"

COMPONENT_CLASS(AdjustManager, b) {
    b.Field("isProduction", &AdjustManager::isProduction);
    b.Method("SendTrackEvent1st", &AdjustManager::SendTrackEvent1st);
    b.Method("SendTrackEvent2nd", &AdjustManager::SendTrackEvent2nd);
}

using engine::Log;

namespace {

// Optional fields the SDK left out produce no line at all, rather than an empty one.
void Field(const char* label, const std::optional<std::string>& value) {
    if (value) Log::Info(std::string(label) + *value);
}

/// The lines of a tracking callback, in the SDK's order; only events carry a token and a callback id.
template <class Report> void Fields(const Report& r) {
    Field("AdjustManager = Message: ", r.message);
    Field("AdjustManager = Timestamp: ", r.timestamp);
    Field("AdjustManager = Adid: ", r.adid);
    // Decided at compile time by whether the report type has the member, so session reports
    // compile without event fields. Both lines hang on eventToken alone: a report type that has it
    // must have callbackId too.
    if constexpr (requires { r.eventToken; }) {
        Field("AdjustManager = EventToken: ", r.eventToken);
        Field("AdjustManager = CallbackId: ", r.callbackId);
    }
    Field("AdjustManager = JsonResponse: ", r.jsonResponse);
}

// The retry line comes last, after the shared fields, since only failure reports have willRetry.
template <class Report> void Failure(const char* what, const Report& r) {
    Log::Info(what);
    Fields(r);
    Log::Info(std::string("AdjustManager = WillRetry: ") + (r.willRetry ? "True" : "False"));
}

} // namespace

// Both platform fields take the same key. If the settings can't be loaded, they keep their earlier
// values.
void AdjustManager::AwakeSingleton() {
    if (std::optional<SdkSettingData> keys = SdkSettingData::Load(GetServices().assets)) {
        iOSAppToken = keys->ADJUST_APP_TOKEN;
        AndroidAppToken = keys->ADJUST_APP_TOKEN;
    }
}

void AdjustManager::Start() {
    using Config = sdk::AttributionConfig;
    const Config::Environment environment =
        isProduction ? Config::Environment::Production : Config::Environment::Sandbox;
    // Logged before the SDK is looked up, so the chosen environment shows in the log even where
    // there is no SDK to start.
    Log::Info(std::string("AdjustManager AdjustEnvironment = ") + Config::EnvironmentName(environment));
    sdk::AttributionSdk* attribution = sdk::AttributionSdk::Instance(*this);
    if (!attribution) return;

    Config config;
    // Either token field would do here, as Awake gives both the same value.
    config.appToken = AndroidAppToken;
    config.environment = environment;
    config.logLevel = Config::LogLevel::Verbose;
    // None of the callbacks set from here on captures anything, so the SDK may call them even
    // after this component is gone. A callback that needs the manager would have to deal with its
    // lifetime.
    config.logDelegate = [](const std::string& message) { Log::Info(message); };
    config.eventSuccess = [](const sdk::AttributionEventSuccess& e) {
        Log::Info("AdjustManager Event tracked successfully!");
        Fields(e);
    };
    config.eventFailure = [](const sdk::AttributionEventFailure& e) {
        Failure("AdjustManager Event tracking failed!", e);
    };
    config.sessionSuccess = [](const sdk::AttributionSessionSuccess& s) {
        Log::Info("AdjustManager Session tracked successfully!");
        Fields(s);
    };
    config.sessionFailure = [](const sdk::AttributionSessionFailure& s) {
        Failure("AdjustManager Session tracking failed!", s);
    };
    // Only logged: a deferred link opens nothing.
    config.deferredDeeplink = [](const std::optional<std::string>& link) {
        Log::Info("AdjustManager Deferred deeplink reported!");
        Log::Info(link ? "Deeplink URL: " + *link : std::string("Deeplink URL is null!"));
    };
    config.attributionChanged = [](const sdk::AttributionInfo& a) {
        Log::Info("AdjustManager Attribution changed!");
        Field("Tracker name: ", a.trackerName);
        Field("Tracker token: ", a.trackerToken);
        Field("Network: ", a.network);
        Field("Campaign: ", a.campaign);
        Field("Adgroup: ", a.adgroup);
        Field("Creative: ", a.creative);
        Field("Click label: ", a.clickLabel);
        Field("ADID: ", a.adid);
    };
    // The configuration is moved away, so everything has to be set before this call.
    attribution->Start(std::move(config));
}

// The token and its label are logged whether or not the SDK is present, so these two lines alone
// do not prove that an event was sent. The label goes to the log only.
void AdjustManager::Track(const std::string& token, const std::string& label) const {
    if (sdk::AttributionSdk* attribution = sdk::AttributionSdk::Instance(*this)) attribution->TrackEvent(token);
    Log::Info("### Adjust Token = " + token);
    Log::Info("### Adjust String = " + label);
}

// The status is read on each call, so an event sent after the remote data has changed uses the new
// token.
void AdjustManager::SendTrackEvent1st() {
    const Status& status = RemoteDataManager::GetStatus(GetWorld());
    Track(status.AdjustEventToken1st, status.AdjustEventString1st);
}

void AdjustManager::SendTrackEvent2nd() {
    const Status& status = RemoteDataManager::GetStatus(GetWorld());
    Track(status.AdjustEventToken2nd, status.AdjustEventString2nd);
}
