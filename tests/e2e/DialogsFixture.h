#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/GameAds.h"
#include "content/RemoteDataManager.h"
#include "core/DialogAdServices.h"
#include "core/GameManager.h"
#include "core/GameServices.h"
#include "e2e/FrontFixture.h"
#include "engine/platform/Device.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/Text.h"
#include "ui/LayerBase.h"

namespace dialogtest {

/// A play screen reduced to what the dialogs touch: its countdown switch.
class CountdownPlayLayer : public LayerBase {
public:
    bool counting = true;
    int switches = 0;
    void SetGameTimerCount(bool isCount) override {
        counting = isCount;
        ++switches;
    }
};

/// The analytics events the game sends, in order.
class EventRecorder : public AdServices {
public:
    explicit EventRecorder(std::vector<std::string>& events) : _events(events) {}
    void LogAnalyticsEvent(const std::string& event) override { _events.push_back(event); }

private:
    std::vector<std::string>& _events;
};

/// The ads layer's rewarded video and the world's ads (with their own cadences) as the dialogs see them:
/// the slot draw is fixed and the rectangles are written down in place of being shown. A video is watched
/// to its reward only when the test says so.
class FakeAds : public GameAds, public RewardedVideoServices {
public:
    bool ready = true;
    int videosShown = 0;
    std::vector<std::string> shown; // "rect 2 QandA", "trap 4"
    std::function<void()> reward;

    explicit FakeAds(engine::Engine& world) : GameAds(world, 1) {}

    void SetRewardCallback(std::function<void()> callback) override { reward = std::move(callback); }
    void ShowRewardedAd() override {
        if (!ready) {
            engine::Log::Info("Ad not ready");
            return;
        }
        ++videosShown;
    }
    /// The player watches the video to its end.
    void Watch() {
        if (reward) reward();
    }
    int CheckRectangleAdPercent(bool isTrap) override { return isTrap ? 4 : 2; }
    void ShowRectangle(int slot, RectanglePosition position, engine::Node*) override {
        static constexpr const char* POSITIONS[] = {"AfterResult", "BeforeResult", "QandA"};
        shown.push_back("rect " + std::to_string(slot) + " " + POSITIONS[static_cast<int>(position)]);
    }
    void ShowTrapRectangle(int slot) override { shown.push_back("trap " + std::to_string(slot)); }
};

} // namespace dialogtest

/// The standard edition at its top screen, with a stand-in play screen that has a countdown and a record
/// of the analytics events; helpers to open a dialog over a section of the bundled content.
class DialogsTest : public FrontTest {
protected:
    std::vector<std::string> events;
    dialogtest::EventRecorder recorder{events};
    dialogtest::CountdownPlayLayer* play = nullptr;
    std::vector<std::unique_ptr<dialogtest::FakeAds>> adLayers;
    std::vector<std::unique_ptr<enginetest::TempDir>> installs;

    /// Boots with the stand-in play screen, runs to the top screen and records analytics events;
    /// `beforeFirstFrame` may change the layout before any screen or dialog is built.
    void BootDialogs(engine::RunOptions options = {}, const std::function<void()>& beforeFirstFrame = {}) {
        Boot(std::move(options));
        if (beforeFirstFrame) beforeFirstFrame();
        engine::Node* layers = Node("Layers");
        engine::Node* node = layers->CreateChild("PlayLayer");
        node->Rect().anchorMin = {0, 0};
        node->Rect().anchorMax = {1, 1};
        std::unique_ptr<engine::Component> screen = engine::ComponentRegistry::Get().Create("CountdownPlayLayer");
        engine::ComponentRegistry::SetClassName(*screen, "PlayLayer");
        play = static_cast<dialogtest::CountdownPlayLayer*>(node->AttachComponent(std::move(screen)));
        LayerManager::Find(&E())->_layers.push_back(node->Ref());
        E().Provide<AdServices>(&recorder);
        // The dialogs see a rewarded video only through AddAds; without it the build has none. The world's
        // own ads pace the questionnaire until AddAds replaces them.
        E().Provide<RewardedVideoServices>(nullptr);
        STEP(H().UntilLayer("TopLayer", 10));
        STEP(H().Wait(0.5));
        app->GetDevice().SetLaunchBrowser(false);
        events.clear(); // the launch's own events
    }

    /// BootDialogs on a data folder of its own: a first launch even when the test booted before.
    void BootFreshInstall(engine::RunOptions options = {}) {
        Quit();
        installs.push_back(std::make_unique<enginetest::TempDir>());
        options.dataDir = installs.back()->Path().string();
        BootDialogs(std::move(options));
    }

    /// The ads layer's video and the recording ads, provided to the world.
    dialogtest::FakeAds& AddAds() {
        adLayers.push_back(std::make_unique<dialogtest::FakeAds>(E()));
        E().Provide<RewardedVideoServices>(adLayers.back().get());
        E().Provide<ScreenAdServices>(adLayers.back().get());
        return *adLayers.back();
    }

    /// The play screen is shown and live on (stage, section), as a play screen leaves it before its hint
    /// button opens the hint dialog.
    void Play(int stage, int section) {
        Layers().SetLayer("PlayLayer");
        Game().Flow().Select(stage, section);
        Game().Flow().SetPlaying(true);
        play->counting = true;
    }

    /// The header's hint button on (stage, section), then the frames the dialog needs to be up.
    void OpenHint(int stage, int section) {
        Play(stage, section);
        STEP(H().RunFrames(1)); // the header shows its hint button once play is live
        STEP(H().Tap("Header/btn_hint"));
        STEP(H().RunFrames(2));
        STEP(H().ExpectDialog("HintDialog"));
    }

    // The loaded content, open to the changes a test makes before it acts.
    [[nodiscard]] Status& Remote() { return *RemoteDataManager::Content(E()).remoteData->StatusAndroid; }
    [[nodiscard]] Status& RemoteReview() { return *RemoteDataManager::Content(E()).remoteData->Status; }
    [[nodiscard]] std::vector<StageData>& Stages() { return RemoteDataManager::Content(E()).remoteData->Data; }

    /// Paths from the layout's canvas ("Dialogs/HintDialog/cover"), or from the world root for what is
    /// outside it ("SdkOverlay/NativeDialog").
    [[nodiscard]] engine::Node* At(const std::string& path) const {
        engine::Node* node = Node(path);
        return node ? node : app->GetEngine().Scene().Find(path);
    }
    [[nodiscard]] std::string TextAt(const std::string& path) const {
        engine::Node* node = At(path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text at " + path + ">";
    }
    /// Active in the hierarchy; a missing node fails the test.
    [[nodiscard]] bool Shown(const std::string& path) const {
        engine::Node* node = At(path);
        EXPECT_NE(node, nullptr) << "no node " << path;
        return node && node->ActiveInHierarchy();
    }
    [[nodiscard]] std::string Markers(int stage) { return Game().GetLevelSaveData(stage)->hints; }
    [[nodiscard]] bool DialogUp(const std::string& name) {
        const auto shown = UI().ShownDialogs();
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }
    [[nodiscard]] const std::vector<std::string>& Opened() { return app->GetDevice().OpenedURLs(); }
};
