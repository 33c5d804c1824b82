#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/GameAds.h"
#include "content/RemoteDataManager.h"
#include "core/DialogAdServices.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "e2e/GameFixture.h"
#include "e2e/PlayStandIn.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "screens/play/StageSelectLayer.h"
#include "screens/results/ClearLayer.h"
#include "screens/results/MissLayer.h"
#include "screens/results/NextLayer.h"
#include "screens/results/RetryLayer.h"
#include "sdk/MediationSdk.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

/// The analytics, the game manager's banner and the rewarded video of the scenarios: what the game asks of
/// them is recorded. A rewarded video, once shown, is rewarded by the test calling `reward`. The slot draw
/// of the screens' ads gives `slot`; `interstitials` counts those the mediation stand-in displayed.
class RecordingAds : public AdServices, public RewardedVideoServices {
public:
    std::vector<std::string> events;
    int interstitials = 0;
    int banners = 0;
    int slot = 0;
    /// "position slot" of every rectangle shown ("BeforeResult 2"), "trap slot" for the trap ones.
    std::vector<std::string> rectangles;
    int videos = 0;
    std::function<void()> reward;

    void LogAnalyticsEvent(const std::string& event) override { events.push_back(event); }
    void ShowBanner() override { ++banners; }
    void SetRewardCallback(std::function<void()> callback) override { reward = std::move(callback); }
    void ShowRewardedAd() override { ++videos; }
};

/// The screens' ads of the world, with their own cadences, over the recording: the slot draw gives the
/// recording's slot, and the rectangles and the banner are written down where they would be shown. The
/// interstitial goes to the mediation manager and its stand-in, as in the app.
class RecordingScreenAds : public GameAds {
public:
    RecordingScreenAds(engine::Engine& world, RecordingAds& record) : GameAds(world, 1), _record(record) {}

    int CheckRectangleAdPercent(bool) override { return _record.slot; }
    void ShowRectangle(int s, RectanglePosition position, engine::Node*) override {
        static constexpr const char* POSITIONS[] = {"AfterResult", "BeforeResult", "QandA"};
        _record.rectangles.push_back(POSITIONS[static_cast<int>(position)] + std::string(" ") + std::to_string(s));
    }
    void ShowTrapRectangle(int s) override { _record.rectangles.push_back("trap " + std::to_string(s)); }
    void ShowBanner() override { ++_record.banners; }

private:
    RecordingAds& _record;
};

/// The standard edition booted headless with a stand-in play screen, for the stage list and the result
/// screens. Analytics events, interstitials and banners are counted by `ads`.
class PlayLoopTest : public GameFixture {
protected:
    RecordingAds ads;
    std::unique_ptr<RecordingScreenAds> screenAds;
    std::vector<std::string>& events = ads.events;
    int& interstitials = ads.interstitials;
    int& banners = ads.banners;

    [[nodiscard]] engine::Node* Node(const std::string& path) const { return app->Canvas()->Find(path); }
    [[nodiscard]] GameManager& Game() { return *GameManager::Find(&E()); }
    [[nodiscard]] LayerManager& Layers() { return *LayerManager::Find(&E()); }
    [[nodiscard]] UIManager& UI() { return *UIManager::Find(&E()); }
    template <class T> [[nodiscard]] T& Screen(const std::string& name) const {
        return *Node("Layers/" + name)->GetComponent<T>();
    }
    [[nodiscard]] StageSelectLayer& List() const { return Screen<StageSelectLayer>("StageSelectLayer"); }
    [[nodiscard]] ClearLayer& Clear() const { return Screen<ClearLayer>("ClearLayer"); }
    [[nodiscard]] MissLayer& Miss() const { return Screen<MissLayer>("MissLayer"); }
    [[nodiscard]] NextLayer& Next() const { return Screen<NextLayer>("NextLayer"); }
    [[nodiscard]] RetryLayer& Retry() const { return Screen<RetryLayer>("RetryLayer"); }
    [[nodiscard]] PlayStandIn& Play() const {
        return *static_cast<PlayStandIn*>(Node("Layers/PlayLayer")->GetComponent("PlayLayer"));
    }
    /// The remote status record every screen reads (status_android of the document).
    [[nodiscard]] Status& RemoteStatus() { return *RemoteDataManager::Content(E()).remoteData->StatusAndroid; }
    /// The content's stages, to change for a test.
    [[nodiscard]] std::vector<StageData>& Stages() { return *RemoteDataManager::NumberedStages(E()); }
    [[nodiscard]] int Pref(const std::string& key) { return app->GetPrefs().GetInt(key, 0); }
    [[nodiscard]] double Now() { return E().GetClock().Time(); }

    /// Boots with the stand-in play screen and runs until the top screen has settled. No trap, rectangle or
    /// interstitial unless a test asks for one, or keepStatus keeps the document's own.
    void BootToTop(engine::RunOptions options = {}, bool keepStatus = false) {
        Boot(std::move(options));
        E().Provide<AdServices>(&ads);
        E().Provide<RewardedVideoServices>(&ads);
        screenAds = std::make_unique<RecordingScreenAds>(E(), ads);
        E().Provide<ScreenAdServices>(screenAds.get());
        if (sdk::MediationSdk* mediation = sdk::MediationSdk::Find(&E()))
            mediation->InterstitialDisplayed.Add(*mediation, [this](const std::string&) { ++ads.interstitials; });
        AddPlayStandIn();
        STEP(H().UntilLayer("TopLayer", 10));
        STEP(H().Wait(0.5));
        events.clear();
        if (keepStatus) return;
        RemoteStatus().TrapOn = 0;
        RemoteStatus().RectangleOn = 0;
        RemoteStatus().InterstitialCount = 1000;
    }

    /// Boots and shows the stage list (from the top screen's list button).
    void BootToList(engine::RunOptions options = {}) {
        ASSERT_NO_FATAL_FAILURE(BootToTop(std::move(options)));
        STEP(H().Tap("TopLayer/btn_list"));
        STEP(H().UntilLayer("StageSelectLayer", 2));
        STEP(H().Wait(0.3));
    }

    /// Shows a result screen of stage, section as the play screen would, and lets it settle.
    void ShowResult(int stage, int section, bool correct) {
        Game().Flow().Select(stage, section);
        Game().Flow().BeginResult();
        Layers().SetLayer(correct ? "ClearLayer" : "MissLayer");
        STEP(H().RunFrames(2));
    }

    /// A content document of `stages` stages of `sections` sections each, pictures from the bundled ones.
    [[nodiscard]] std::string WriteContent(int stages, int sections) {
        std::ifstream in(std::string(MYSTERY_ASSET_ROOT) + "/content/standard.json", std::ios::binary);
        nlohmann::json doc = nlohmann::json::parse(in);
        nlohmann::json first = doc["data"][0];
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < stages; ++i) {
            nlohmann::json stage = first;
            stage["stageId"] = i + 1;
            stage["stageName"] = "事件 " + std::to_string(i + 1);
            stage["illust"] = "stage" + std::to_string(i % 6 + 1) + ".png";
            nlohmann::json parts = nlohmann::json::array();
            for (int k = 0; k < sections; ++k)
                parts.push_back(first["section"][static_cast<std::size_t>(k % 3)]);
            stage["section"] = parts;
            list.push_back(stage);
        }
        doc["data"] = list;
        const std::filesystem::path file = data / ("content_" + std::to_string(stages) + ".json");
        std::ofstream(file) << doc.dump();
        return "file://" + file.string();
    }

private:
    /// Before the first frame: the stand-in under the name "PlayLayer", in place of the layout's play screen,
    /// so that the result screens are shown and left exactly when a test says.
    void AddPlayStandIn() {
        engine::Node* layers = Node("Layers");
        LayerManager* manager = LayerManager::Find(&E());
        if (engine::Node* real = layers->Find("PlayLayer")) {
            std::erase_if(manager->_layers,
                          [real](const engine::WeakRef<engine::Node>& ref) { return ref.Get() == real; });
            real->SetName("PlayLayerReplaced");
            real->Destroy();
        }
        engine::Node* node = layers->CreateChild("PlayLayer");
        node->Rect().anchorMin = {0, 0};
        node->Rect().anchorMax = {1, 1};
        std::unique_ptr<engine::Component> screen = engine::ComponentRegistry::Get().Create("PlayStandIn");
        engine::ComponentRegistry::SetClassName(*screen, "PlayLayer");
        node->AttachComponent(std::move(screen));
        manager->_layers.push_back(node->Ref());
    }
};
