/*
 * Requests the house ad under its registration id, then moves its node to the centre or destroys
 * it. The ids are read when the component awakes, so LoadQZAD must come later. It reaches the
 * AdManager through the layout reference, while showing and closing look it up and do nothing if
 * none is found.
 */
#include "ads/QZADCodeManager.h"

#include <optional>

#include "ads/AdManager.h"
#include "content/AdvertisementData.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"

// AdManager asks for methods by these strings, so a renamed method must keep its string.
COMPONENT_CLASS(QZADCodeManager, b) {
    b.Field("mAdManager", &QZADCodeManager::mAdManager);
    b.Method("LoadQZAD", &QZADCodeManager::LoadQZAD);
    b.Method("ShowQZAD", &QZADCodeManager::ShowQZAD);
    b.Method("CloseQZAD", &QZADCodeManager::CloseQZAD);
}

void QZADCodeManager::AwakeSingleton() {
    if (std::optional<AdvertisementData> data = AdvertisementData::Load(GetServices().assets)) {
        iOS_QZAD_ID = data->IOS.HOUSE;
        Android_QZAD_ID = data->ANDROID.HOUSE;
    }
}

void QZADCodeManager::LoadQZAD() {
    engine::Node* node = mAdManager.Get();
    AdManager* ad = node ? node->GetComponent<AdManager>() : nullptr;
    if (!ad) {
        engine::Log::Warning("QZADCodeManager: no AdManager to ask for the house ad");
        return;
    }
    // Set before the request is sent, as SendAdRequest takes no id itself.
    ad->regId = Android_QZAD_ID;
    ad->SendAdRequest();
}

void QZADCodeManager::ShowQZAD() {
    if (AdManager* ad = AdManager::Find(*this)) ad->GetNode()->SetWorldPosition({0, 0});
}

void QZADCodeManager::CloseQZAD() {
    if (AdManager* ad = AdManager::Find(*this)) ad->GetNode()->Destroy();
}
