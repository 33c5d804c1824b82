#include "sdk/SdkOverlay.h"

#include "engine/Engine.h"
#include "engine/platform/Device.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/widgets/Canvas.h"
#include "sdk/AdgSdk.h"
#include "sdk/AttributionSdk.h"
#include "sdk/EventAnalyticsSdk.h"
#include "sdk/GameAnalyticsSdk.h"
#include "sdk/InstallTrackingSdk.h"
#include "sdk/LocalNotificationSdk.h"
#include "sdk/MediationSdk.h"
#include "sdk/RectangleAdSdk.h"

namespace sdk {

SdkOverlay& SdkOverlay::Create(engine::Node& scene, const StandInSettings& settings,
                               const std::filesystem::path& dataDirectory) {
    engine::Node* node = scene.CreateChild(NODE_NAME);
    auto* canvas = node->AddComponent<engine::Canvas>();
    canvas->sortingOrder = SORTING_ORDER;
    auto* overlay = node->AddComponent<SdkOverlay>();
    overlay->_settings = settings;
    overlay->_dataDirectory = dataDirectory;
    overlay->_events = EventLog(dataDirectory);
    node->AddComponent<MediationSdk>();
    node->AddComponent<RectangleAdSdk>();
    node->AddComponent<AdgSdk>();
    node->AddComponent<AttributionSdk>();
    node->AddComponent<InstallTrackingSdk>();
    node->AddComponent<EventAnalyticsSdk>();
    node->AddComponent<GameAnalyticsSdk>();
    node->AddComponent<LocalNotificationSdk>();
    return *overlay;
}

engine::Node& SdkOverlay::Of(engine::Node& anyNode) {
    engine::Node* root = anyNode.Root();
    if (engine::Node* existing = root->Find(NODE_NAME)) return *existing;
    engine::Node* node = root->CreateChild(NODE_NAME);
    node->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    node->AddComponent<SdkOverlay>();
    return *node;
}

bool SdkOverlay::TakeBackKey(engine::Node& anyNode) {
    engine::Node* overlay = anyNode.Root()->Find(NODE_NAME);
    auto* mediation = overlay ? overlay->GetComponent<MediationSdk>() : nullptr;
    return mediation && mediation->TakeBackKey();
}

void SdkOverlay::CoverRectangles(engine::Node& anyNode, bool covered) {
    engine::Node* overlay = anyNode.Root()->Find(NODE_NAME);
    if (!overlay) return;
    if (auto* rectangles = overlay->GetComponent<RectangleAdSdk>()) rectangles->SetCovered(covered);
    if (auto* adg = overlay->GetComponent<AdgSdk>()) adg->SetCovered(covered);
}

bool SdkOverlay::Online(const engine::Component& from) {
    const engine::Device* device = from.GetServices().device;
    return !device || device->IsNetworkReachable();
}

double SdkOverlay::Now(const engine::Component& from) {
    engine::Engine* world = from.GetWorld();
    return world ? world->GetClock().Time() : 0;
}

} // namespace sdk
