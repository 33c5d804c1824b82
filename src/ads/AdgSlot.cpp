/*
 * Drives one ad view of the second rectangle SDK through a bridge held by weak reference. SetupADG
 * finds or creates the bridge, configures it hidden and initialises it; showing, hiding and
 * loading then act on that bridge and leave the SDK alone while there is none. An arriving ad
 * pauses the bridge, so loading resumes it before asking for another. The init flag, shared by
 * showing and receiving, settles whether the first show initialises again.
 */
#include "ads/AdgSlot.h"

#include <optional>

#include "content/AdvertisementData.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Services.h"
#include "sdk/AdgSdk.h"

void AdgSlot::Say(const std::string& text) const { engine::Log::Info(_profile.tag + text); }

// Without the advertisement data both ids keep the values they had.
void AdgSlot::ReadIdentifiers(const engine::Component& owner) {
    if (std::optional<AdvertisementData> data = AdvertisementData::Load(owner.GetServices().assets)) {
        iOSAdgUnitId = data->IOS.ADGENE_RECTANGLE;
        AndroidAdgUnitId = data->ANDROID.ADGENE_RECTANGLE;
    }
}

sdk::AdgBridge* AdgSlot::Bridge() const { return static_cast<sdk::AdgBridge*>(_bridge.Get()); }

// A live bridge is reused, so a second set-up configures the same one again. Null means that the
// SDK itself is missing.
sdk::AdgBridge* AdgSlot::EnsureBridge(const engine::Component& owner) {
    if (sdk::AdgBridge* bridge = Bridge()) return bridge;
    sdk::AdgSdk* adg = sdk::AdgSdk::Instance(owner);
    if (!adg) return nullptr;
    sdk::AdgBridge& bridge = adg->CreateBridge(_profile.receiver);
    _bridge = bridge.Ref();
    return &bridge;
}

void AdgSlot::SetupADG(const engine::Component& owner, bool testMode) {
    Say(" Setup ADG Rectangle");
    sdk::AdgBridge* bridge = EnsureBridge(owner);
    if (!bridge) return;
    sdk::AdgConfig config;
    config.iosLocationId = iOSAdgUnitId;
    config.androidLocationId = AndroidAdgUnitId;
    Say(" iOSAdgUnitId:" + iOSAdgUnitId);
    Say(" AndroidAdgUnitId:" + AndroidAdgUnitId);
    config.adType = "RECT";
    config.margins = {0, 10, 0, -25};
    config.horizontal = "CENTER";
    config.vertical = _profile.vertical;
    config.receiver = _profile.receiver;
    config.hidden = true;
    config.testMode = testMode;
    bridge->Configure(config);
    Say(" Init ADG Rectangle Ready ###");
    bridge->Initialize();
}

void AdgSlot::ShowADGRectangle(int type) {
    Say(" : Show ADG Rectangle Type : " + std::to_string(type));
    // A slot never set up stays unloaded, and its show requests do nothing.
    sdk::AdgBridge* bridge = Bridge();
    if (!bridge) return;
    bridge->SetEasyPosition(true);
    // Only the first show initialises, and not even that one if an ad arrived before it and set
    // the flag.
    if (!adg_init_flag) {
        Say(" : Init ADG Rectangle");
        adg_init_flag = true;
        bridge->Initialize();
    } else {
        Say(" : Show ADG Rectangle Pause");
        Say(" : Show ADG Rectangle");
    }
    // A trap view is placed anew on every show, because the previous one may have asked for the
    // other position. For an ordinary profile the type is only logged.
    if (_profile.trap) {
        if (type != 0) {
            Say(" : Show ADG Rectangle Trap");
            bridge->Move("CENTER", "CENTER");
        } else {
            Say(" : Show ADG Rectangle Normal");
            bridge->Move("CENTER", "BOTTOM");
        }
    }
    bridge->Show();
}

void AdgSlot::HideADGRectangle() {
    if (sdk::AdgBridge* bridge = Bridge()) bridge->Hide();
}

void AdgSlot::LoadADGRectangle() {
    sdk::AdgBridge* bridge = Bridge();
    Say(" : Show ADG Rectangle Resume");
    if (bridge) bridge->Resume();
    Say(" : Show ADG Rectangle Load");
    if (bridge) bridge->Load();
}

void AdgSlot::ADGReceiveAd(const std::string& msg) {
    Say(" : ADGReceiveAd msg = " + msg);
    sdk::AdgBridge* bridge = Bridge();
    // An ad that arrives before the first show must not appear by itself, so the view is hidden
    // here.
    if (!adg_init_flag) {
        if (bridge) bridge->Hide();
        adg_init_flag = true;
    }
    if (bridge) bridge->Pause();
}

// The slot is a member of the manager passed as owner, and the call is scheduled on that manager,
// so the captured pointer stays valid while the manager lives.
void AdgSlot::Retry(engine::Component& owner) {
    owner.Invoke("LoadADGRectangle", RETRY_SECONDS, [this] { LoadADGRectangle(); });
}

void AdgSlot::ADGFailedToReceiveAd(engine::Component& owner, const std::string& msg) {
    Say(" : ADGFailedToReceiveAd msg = " + msg);
    Retry(owner);
}

void AdgSlot::ADGNeedConnection(engine::Component& owner, const std::string& msg) {
    Say(" : ADGNeedConnection msg = " + msg);
    Retry(owner);
}

void AdgSlot::ADGExceedErrorLimit(const std::string& msg) { Say(" : ADGExceedErrorLimit msg = " + msg); }
