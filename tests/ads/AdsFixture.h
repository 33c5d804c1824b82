#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdsWiring.h"
#include "ads/GameAds.h"
#include "ads/GameAnalytics.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/TempDir.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "sdk/SdkOverlay.h"
#include "sdk/StandInSettings.h"

namespace adstest {

/// A world of its own for the ads: the platform services over a fresh data folder, the SDK stand-ins, the
/// world's ads and analytics (as the app wires them), a content document made in memory, and a "Managers"
/// node for the managers a test adds. World() starts a world, again as a new launch on the same data
/// folder when one runs; the content and the settings given before carry over.
class AdsTest : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    engine::Assets assets;
    engine::Audio audio{assets};
    engine::Http http;
    std::unique_ptr<engine::Device> device;
    std::unique_ptr<engine::Prefs> prefs;
    sdk::StandInSettings settings;
    std::unique_ptr<engine::Engine> eng;
    engine::Node* managers = nullptr;
    sdk::SdkOverlay* overlay = nullptr;

    AdsTest() {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        SetContent({3, 2});
    }
    ~AdsTest() override {
        eng.reset();
        engine::Log::SetEcho(true);
    }

    /// Loaded content whose stage i has sectionsPerStage[i] sections; the status is all zero.
    void SetContent(const std::vector<int>& sectionsPerStage) {
        auto data = std::make_unique<RemoteData>();
        for (std::size_t i = 0; i < sectionsPerStage.size(); ++i) {
            StageData stage;
            stage.StageId = static_cast<int>(i) + 1;
            for (int s = 0; s < sectionsPerStage[i]; ++s) {
                Section section;
                section.SectionID = s + 1;
                stage.Section.push_back(section);
            }
            data->Data.push_back(std::move(stage));
        }
        data->Status.emplace();
        data->StatusAndroid.emplace();
        if (eng) {
            RemoteDataManager::Content(*eng).remoteData = std::move(data);
        } else {
            _content = std::move(data);
        }
    }
    /// The remote status of the running world (of the next one before the first).
    [[nodiscard]] Status& RemoteStatus() {
        RemoteData* data = eng ? RemoteDataManager::Content(*eng).remoteData.get() : _content.get();
        return *data->StatusAndroid;
    }

    void World() {
        std::unique_ptr<RemoteData> content =
            eng ? std::move(RemoteDataManager::Content(*eng).remoteData) : std::move(_content);
        eng.reset();
        device = std::make_unique<engine::Device>(dir.Path());
        device->SetAssumeOnline(true); // whatever the machine: the ads' tests take their own network down
        prefs = std::make_unique<engine::Prefs>(dir / "prefs.json");
        eng = std::make_unique<engine::Engine>(engine::ClockMode::Virtual);
        eng->GetServices() = {&assets, &audio, device.get(), &http, prefs.get()};
        eng->SetServicesStage([this] {
            http.Poll();
            audio.Update(eng->GetClock().DeltaTime());
        });
        RemoteDataManager::Content(*eng).remoteData = std::move(content);
        RemoteDataManager::Content(*eng).done = true;
        AdsWiring::Provide(*eng);
        overlay = &sdk::SdkOverlay::Create(eng->Scene(), settings, dir.Path());
        managers = eng->Scene().CreateChild("Canvas")->CreateChild("Managers");
    }
    [[nodiscard]] GameAds& Ads() const { return *AdsWiring::Ads(*eng); }
    [[nodiscard]] GameAnalytics& Analytics() const { return *AdsWiring::Analytics(*eng); }
    [[nodiscard]] engine::AppLifecycle& Lifecycle() const { return eng->GetLifecycle(); }

    /// A manager on a node of its class's name under "Managers".
    template <class T> T* Add(const std::string& name) { return managers->CreateChild(name)->AddComponent<T>(); }
    /// The game manager; it starts on the next frame.
    GameManager* AddGame() { return Add<GameManager>("GameManager"); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            eng->RunFrame();
    }
    void Seconds(double s) { eng->RunFor(s); }
    [[nodiscard]] double Now() const { return eng->GetClock().Time(); }

    /// The overlay's node at a path ("Rewarded/btn_close"), or null.
    [[nodiscard]] engine::Node* OverlayNode(const std::string& path) const { return overlay->GetNode()->Find(path); }
    [[nodiscard]] bool Visible(const std::string& path) const {
        engine::Node* node = OverlayNode(path);
        return node && node->ActiveInHierarchy() && !node->IsPendingDestroy();
    }

    /// The lines of events.jsonl as "service name-or-token".
    [[nodiscard]] std::vector<std::string> Events() const {
        std::vector<std::string> out;
        std::ifstream in(dir / "events.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            const nlohmann::json event = nlohmann::json::parse(line);
            out.push_back(event["service"].get<std::string>() + " " +
                          (event.contains("name") ? event["name"] : event["token"]).get<std::string>());
        }
        return out;
    }
    static std::size_t LogCount(const std::string& text) { return engine::Log::CountOf(text); }

private:
    std::unique_ptr<RemoteData> _content;
};

} // namespace adstest
