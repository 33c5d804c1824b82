#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentReset.h"
#include "content/RemoteDataManager.h"
#include "engine/Engine.h"
#include "engine/TempDir.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Services.h"

namespace coretest {

/// A world on the virtual clock with a data folder of its own, a preference store in it, and a content
/// document built in memory. A fixture whose members must outlive the world resets `world` first.
class CoreTest : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::unique_ptr<engine::Device> device = std::make_unique<engine::Device>(dir.Path());
    std::unique_ptr<engine::Prefs> prefs = std::make_unique<engine::Prefs>(dir / "prefs.json");
    std::unique_ptr<engine::Engine> world = std::make_unique<engine::Engine>(engine::ClockMode::Virtual);
    engine::Engine& engine = *world;
    contenttest::ContentReset content{engine};

    CoreTest() {
        engine.GetServices().device = device.get();
        engine.GetServices().prefs = prefs.get();
        engine::Log::SetEcho(false);
    }
    ~CoreTest() override { engine::Log::SetEcho(true); }

    /// Loaded content whose stage i (StageId i + 1) has sectionsPerStage[i] sections.
    void SetContent(const std::vector<int>& sectionsPerStage) {
        auto data = std::make_unique<RemoteData>();
        for (std::size_t i = 0; i < sectionsPerStage.size(); ++i) {
            StageData stage;
            stage.StageId = static_cast<int>(i) + 1;
            stage.StageName = "事件" + std::to_string(i + 1);
            for (int s = 0; s < sectionsPerStage[i]; ++s) {
                Section section;
                section.SectionID = s + 1;
                stage.Section.push_back(section);
            }
            data->Data.push_back(std::move(stage));
        }
        data->Status.emplace();
        data->StatusAndroid.emplace();
        content.Set(std::move(data));
    }

    /// Number of log lines containing `text` since the test began.
    static std::size_t LogCount(const std::string& text) { return engine::Log::CountOf(text); }
};

} // namespace coretest
