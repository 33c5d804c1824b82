#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/WeakRef.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SingletonComponent.h"

class NetworkManager;
namespace engine {
class HttpRequest;
class Image;
class Node;
} // namespace engine

/// The house ad: once per launch it asks the house-ad server (SdkSettingData's HOUSE_AD_URL, with the
/// function id and the registration id in the query) for one full-screen advertisement, a picture and the
/// store address of another app. With both, the picture is downloaded and faded in over everything
/// ("AdCanvas/AdImage" over "AdCanvas/AdBG"); a tap on it opens the address, the close control removes it.
/// Any failure removes the house-ad node ("CloseQZAD" to the QZADCodeManager node) and the game goes on.
/// An empty address (the standard edition) sends nothing and shows nothing.
class AdManager : public SingletonComponent<AdManager> {
public:
    static constexpr const char* NODE_NAME = "AdManager";
    static constexpr const char* CODE_MANAGER = "QZADCodeManager";
    /// Largest picture downloaded.
    static constexpr std::size_t MAX_PICTURE_BYTES = std::size_t{8} << 20;
    /// The fewest pixels the picture may declare whatever its frame (a frame not laid out yet has no size).
    static constexpr std::uint64_t MIN_PICTURE_PIXELS = std::uint64_t{1} << 20;

    // Layout settings.
    std::string baseUrl;
    std::int32_t funcId = 1;
    std::string regId;
    float fadeInSpeed = 1;
    float fadeOutSpeed = 1;

    bool adClicked = false;
    bool success = false;
    std::string interstitialAdImageUrl;
    std::string interstitialAdAppUrl;

    AdManager();
    ~AdManager() override;
    /// A copy keeps the settings, never the request machine or a download.
    AdManager(const AdManager& other);

    [[nodiscard]] const std::string& AdRegistrationId() const { return regId; }
    void SetAdRegistrationId(std::string id) { regId = std::move(id); }

    /// Queues this launch's request.
    void SendAdRequest();
    /// Bound to the picture: opens the app's address and removes the house ad.
    void OpenAdUrl();
    /// Bound to the close control.
    void CloseAd();
    void FadeIn();
    void FadeOut();
    /// The answer of the request machine (status, text).
    void AdRequestCompletedCallback(std::int32_t errorID, const std::string& responseText);

    /// A string member of a decoded answer; true when present.
    static bool GetData(const nlohmann::json& data, const std::string& key, std::string& value);
    static void DumpLog(const nlohmann::json& data);

    [[nodiscard]] NetworkManager* Network() const { return netManagerInstance.get(); }

    void Start() override;
    void Update() override;

protected:
    void AwakeSingleton() override;

private:
    std::unique_ptr<NetworkManager> netManagerInstance;
    engine::WeakRef<engine::Node> adImageGO, adBGGO;
    std::shared_ptr<engine::HttpRequest> _download;

    [[nodiscard]] engine::Image* adImage() const;
    engine::Routine ShowAd();
    /// The most pixels the picture may declare: it is shown in the "AdCanvas" frame.
    [[nodiscard]] std::uint64_t PictureBudget() const;
    engine::Routine DoFadeIn();
    engine::Routine DoFadeOut();
    void SetAdNodesActive(bool active);
    void SendToCodeManager(const char* method);
    [[nodiscard]] float GroupAlpha() const;
    void SetGroupAlpha(float alpha);
};
