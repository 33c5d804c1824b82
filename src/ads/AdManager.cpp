/*
 * Asks a server for a house ad, downloads the picture it names and fades it in over the scene,
 * then hides it again on a tap or a close. AwakeSingleton has to come first, as it makes the
 * network machine and finds the nodes. A request then moves forward only through Update, and its
 * answer either starts ShowAd, which ends by starting the fade-in, or tells the code manager to
 * close. The fades share the canvas group's alpha as their only progress, and adClicked stops
 * them.
 */
#include "ads/AdManager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "content/JsonUtility_QZ.h"
#include "content/NetworkManager.h"
#include "content/SdkSettingData.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SendMessage.h"
#include "engine/scene/Services.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"

COMPONENT_CLASS(AdManager, b) {
    b.Field("baseUrl", &AdManager::baseUrl);
    b.Field("funcId", &AdManager::funcId);
    b.Field("fadeInSpeed", &AdManager::fadeInSpeed);
    b.Field("fadeOutSpeed", &AdManager::fadeOutSpeed);
    b.Method("SendAdRequest", &AdManager::SendAdRequest);
    b.Method("OpenAdUrl", &AdManager::OpenAdUrl);
    b.Method("CloseAd", &AdManager::CloseAd);
    b.Method("FadeIn", &AdManager::FadeIn);
    b.Method("FadeOut", &AdManager::FadeOut);
}

using engine::Log;

namespace {

constexpr std::size_t MAX_ANSWER_DEPTH = 16;

/// One fade step: the frame time over (1 - speed) seconds; a speed of 1 or more is a jump.
float FadeStep(float deltaTime, float speed) {
    // A speed of 0.5 leaves a span of 0.5 seconds, so a frame of 0.1 seconds moves alpha by 0.2
    // and a full fade takes five such frames. The infinite step is cut to 0 or 1 by the clamp in
    // SetGroupAlpha.
    const float span = 1 - speed;
    return span <= 0 ? std::numeric_limits<float>::infinity() : deltaTime / span;
}

float DeltaTime(const engine::Component& from) {
    engine::Engine* world = from.GetWorld();
    return world ? world->GetClock().DeltaTime() : 0;
}

} // namespace

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

// Copies the settings only. The network machine, the node references and the state of a running ad
// are left out, so a copy needs its own AwakeSingleton before it can send or show anything.
AdManager::AdManager(const AdManager& other)
    : SingletonComponent(other), baseUrl(other.baseUrl), funcId(other.funcId), regId(other.regId),
      fadeInSpeed(other.fadeInSpeed), fadeOutSpeed(other.fadeOutSpeed) {}

void AdManager::AwakeSingleton() {
    // The nodes of a layout stay for the whole run: nothing to do to survive screen changes.
    if (baseUrl.empty()) {
        // An address already set on the component wins; the settings file only fills an empty one.
        if (std::optional<SdkSettingData> settings = SdkSettingData::Load(GetServices().assets))
            baseUrl = settings->HOUSE_AD_URL;
    }
    if (engine::Engine* world = GetWorld()) {
        netManagerInstance = std::make_unique<NetworkManager>(world->GetServices().http, world->GetClock());
    }
    engine::Node* node = GetNode();
    // References are kept instead of pointers, and each use checks what Get returns, so a node
    // that has gone away is skipped.
    if (engine::Node* image = node->Find("AdCanvas/AdImage")) adImageGO = image->Ref();
    if (engine::Node* bg = node->Find("AdCanvas/AdBG")) adBGGO = bg->Ref();
}

void AdManager::Start() { SetAdNodesActive(false); }

void AdManager::Update() {
    if (netManagerInstance) netManagerInstance->update();
}

engine::Image* AdManager::adImage() const {
    engine::Node* node = adImageGO.Get();
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

void AdManager::SetAdNodesActive(bool active) {
    if (engine::Node* image = adImageGO.Get()) image->SetActive(active);
    if (engine::Node* bg = adBGGO.Get()) bg->SetActive(active);
}

void AdManager::SendToCodeManager(const char* method) {
    if (engine::Node* root = GetNode()->Root()) engine::SendMessage(*root, CODE_MANAGER, method);
}

float AdManager::GroupAlpha() const {
    engine::Node* image = adImageGO.Get();
    const auto* group = image ? image->GetComponentInParent<engine::CanvasGroup>() : nullptr;
    return group ? group->alpha : 1;
}

void AdManager::SetGroupAlpha(float alpha) {
    engine::Node* image = adImageGO.Get();
    if (auto* group = image ? image->GetComponentInParent<engine::CanvasGroup>() : nullptr) {
        // The clamp lets a fade land exactly on 0 or 1, the values at which the loops in DoFadeIn
        // and DoFadeOut stop.
        group->alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

// --- request and answer ---

void AdManager::SendAdRequest() {
    if (!netManagerInstance) return;
    NetworkManager::WWWParam param;
    param.baseUrl = baseUrl;
    param.funcId = funcId;
    param.regId = regId;
    // The machine sends nothing without an entry; this one is never put on the wire.
    param.pList.emplace_back("none", "none", NetworkManager::KeyValue::VALUE_TYPE_STRING);
    // The answer may come after this component is gone, so the callback holds a reference and
    // drops the answer when that yields null. Capturing this would leave a dangling pointer.
    param.callback = [ref = Ref()](std::int32_t errorID, const std::string& text) {
        if (auto* self = static_cast<AdManager*>(ref.Get())) self->AdRequestCompletedCallback(errorID, text);
    };
    netManagerInstance->connect(std::move(param));
}

bool AdManager::GetData(const nlohmann::json& data, const std::string& key, std::string& value) {
    return JsonUtility_QZ::IsKeyData(data, key) && JsonUtility_QZ::GetData(data, key, value);
}

void AdManager::DumpLog(const nlohmann::json& data) { JsonUtility_QZ::DumpLog(data, ""); }

void AdManager::AdRequestCompletedCallback(std::int32_t errorID, const std::string& responseText) {
    // Once an answer has been accepted the flag stays set, so a later callback can neither restart
    // the ad nor send a close for it.
    if (success) {
        Log::Info("AdRequestCompletedCallback: a second answer after a success; ignored");
        return;
    }
    bool ok = false;
    switch (static_cast<NetworkManager::NetStatusID>(errorID)) {
    case NetworkManager::NetStatusID::TIME_OUT:
        Log::Warning("AdRequestCompletedCallback: Connection time out!");
        break;
    case NetworkManager::NetStatusID::CONNECT:
        if (responseText.empty()) {
            Log::Info("connecting.....");
        } else {
            Log::Warning("AdRequestCompletedCallback: Server error code =[" + responseText + "]");
        }
        break;
    case NetworkManager::NetStatusID::SUCCESS: {
        if (responseText.empty()) {
            Log::Warning("AdRequestCompletedCallback: Empty response from server");
            break;
        }
        nlohmann::json data;
        std::string error;
        engine::JsonLimits limits;
        limits.maxDepth = MAX_ANSWER_DEPTH;
        if (!engine::ParseJson(responseText, data, error, limits)) {
            Log::Warning("AdRequestCompletedCallback: JSON Decode Failed text =[" + responseText + "]");
            break;
        }
        // Set before the fields are checked and taken back below if one is unusable, so that a
        // later answer can still be accepted.
        success = true;
        const bool hasApp = GetData(data, "app_url", interstitialAdAppUrl);
        if (!hasApp) Log::Warning("AdRequestCompletedCallback app url not found");
        const bool hasImage = GetData(data, "image_url", interstitialAdImageUrl);
        if (!hasImage) Log::Warning("AdRequestCompletedCallback image url not found");
        // Only a picture the browser could show is fetched: a server's answer never reads local files.
        const bool fetchable = hasImage && engine::Device::IsBrowsableURL(interstitialAdImageUrl);
        if (hasImage && !fetchable) {
            Log::Warning("AdRequestCompletedCallback image url is not http or https: " + interstitialAdImageUrl);
        }
        // Both addresses are needed: the picture to show and the page that OpenAdUrl opens.
        if (!hasApp || !fetchable) {
            DumpLog(data);
            success = false;
            break;
        }
        ok = true;
        break;
    }
    default:
        break;
    }
    if (!ok) {
        SendToCodeManager("CloseQZAD");
        return;
    }
    SetAdNodesActive(true);
    StartRoutine("ShowAd", ShowAd());
    SendToCodeManager("ShowQZAD");
}

// --- showing ---

engine::Routine AdManager::ShowAd() {
    // Clears the tap on an earlier ad; left set, it would end the new fade-in before its first
    // step.
    adClicked = false;
    // Transparent until the picture is there, so the player never sees an empty frame.
    SetGroupAlpha(0);
    engine::Http* http = GetServices().http;
    if (!http) co_return;
    engine::HttpOptions options;
    options.maxBodyBytes = MAX_PICTURE_BYTES;
    _download = http->Get(interstitialAdImageUrl, options);
    co_await engine::WaitUntil([this] { return _download->IsDone(); });
    // The local takes over the request, so the result reference below stays valid until the
    // routine ends, whatever happens to the member.
    std::shared_ptr<engine::HttpRequest> download = std::move(_download);
    engine::Image* picture = adImage();
    if (!picture) co_return;
    const engine::HttpResult& result = download->Result();
    // An HTTP failure such as 404 comes without a network error text, so its status is logged
    // instead.
    if (!result.Ok())
        Log::Warning("house-ad picture " + interstitialAdImageUrl + ": " +
                     (result.networkError.empty() ? "HTTP " + std::to_string(result.status) : result.networkError));
    picture->SetPicture(engine::Assets::DecodePictureBytes(result.body, interstitialAdImageUrl, PictureBudget()));
    // The native size comes from the picture, so it has to be set first.
    picture->SetNativeSize();
    if (engine::Node* bg = adBGGO.Get()) {
        if (engine::Node* canvas = GetNode()->Find("AdCanvas")) bg->SetSize(canvas->Size());
    }
    // Started last, so that nothing becomes visible before the picture and the background have
    // their sizes.
    StartRoutine("DoFadeIn", DoFadeIn());
}

std::uint64_t AdManager::PictureBudget() const {
    // Shown at its own size in the frame: twice the frame's resolution either way is as sharp as it gets.
    const engine::Node* canvas = GetNode()->Find("AdCanvas");
    // A canvas of 750 x 1334 gives 1,000,500 x 4 = 4,002,000 pixels before the clamp. A missing
    // canvas or a negative side counts as zero and yields the minimum.
    const engine::Vec2 frame = canvas ? canvas->Size() : engine::Vec2{};
    const auto pixels = static_cast<std::uint64_t>(std::max(0.0f, frame.x) * std::max(0.0f, frame.y) * 4);
    return std::clamp<std::uint64_t>(pixels, MIN_PICTURE_PIXELS, engine::MAX_PICTURE_PIXELS);
}

engine::Routine AdManager::DoFadeIn() {
    // Each step starts from the group's current alpha, so a fade begun halfway goes on from there
    // instead of jumping back to 0.
    while (GroupAlpha() < 1 && !adClicked) {
        SetGroupAlpha(GroupAlpha() + FadeStep(DeltaTime(*this), fadeInSpeed));
        if (GroupAlpha() >= 1) break;
        co_await engine::NextFrame();
    }
}

engine::Routine AdManager::DoFadeOut() {
    while (GroupAlpha() > 0 && !adClicked) {
        SetGroupAlpha(GroupAlpha() - FadeStep(DeltaTime(*this), fadeOutSpeed));
        if (GroupAlpha() <= 0) break;
        co_await engine::NextFrame();
    }
    // Also reached when a tap ends the loop early, so the nodes are hidden whatever alpha is left.
    SetAdNodesActive(false);
}

void AdManager::FadeIn() { StartRoutine("DoFadeIn", DoFadeIn()); }

void AdManager::FadeOut() { StartRoutine("DoFadeOut", DoFadeOut()); }

void AdManager::OpenAdUrl() {
    // Set before alpha is cleared: a fade-in still waiting for its next frame then stops instead
    // of raising alpha again.
    adClicked = true;
    if (engine::Device* device = GetServices().device) device->OpenURL(interstitialAdAppUrl);
    SetGroupAlpha(0);
    SetAdNodesActive(false);
    SendToCodeManager("CloseQZAD");
}

void AdManager::CloseAd() {
    if (!adImage()) return;
    // Sent before the fade starts, so the code manager hears of the close while the ad is still
    // fading. Without an image no message goes out at all.
    SendToCodeManager("CloseQZAD");
    StartRoutine("DoFadeOut", DoFadeOut());
}
