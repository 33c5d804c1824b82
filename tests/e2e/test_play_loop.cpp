// The whole standard game as a player goes through it, from a first launch to the end of the last case, on the
// real play screen: every section answered by tapping its answer, one wrong tap and a retry along the way, the
// document's own ad cadences, the epilogue after the last case, the save files at the end and the resume point
// after a quit in the middle of a case. The scenario leaves screenshots of the stage list, the play screen, the
// four result screens and the epilogue (in MYSTERY_SCREENSHOTS when it is set).
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/GameServices.h"
#include "core/SaveManager.h"
#include "e2e/CountingAds.h"
#include "e2e/PlayFixture.h"
#include "engine/base/Log.h"
#include "screens/common/ResultLayerBase.h"
#include "screens/results/ClearLayer.h"
#include "screens/results/MissLayer.h"
#include "support/Files.h"

using testsupport::ReadAll;

class WholeGame : public PlayTest {
protected:
    QuietAds quiet;
    std::unique_ptr<CountingAds> counting;
    std::filesystem::path shots;
    bool everySection = false; // asked for screenshots: every section's play screen too, to look the cases over

    void SetUp() override {
        const char* dir = std::getenv("MYSTERY_SCREENSHOTS");
        everySection = dir && *dir;
        shots = everySection ? std::filesystem::path(dir) : data / "screens";
        std::filesystem::create_directories(shots);
    }

    void BootGame() {
        ASSERT_NO_FATAL_FAILURE(BootPlayable());
        E().Provide<AdServices>(&quiet);
        counting = std::make_unique<CountingAds>(E());
        E().Provide<ScreenAdServices>(counting.get());
    }
    template <class T> [[nodiscard]] T& Screen(const std::string& name) const {
        return *Node("Layers/" + name)->GetComponent<T>();
    }

    /// Leaves a result screen as a player does: a trap is waited for and closed, then "next".
    void PassResult(ResultLayerBase& screen) {
        if (screen.IsTrap()) {
            ASSERT_TRUE(E().RunUntil([&screen] { return screen.TrapShown(); }, 5));
            STEP(H().Wait(0.6));
            STEP(H().Tap("Trap/btn_close"));
        }
        STEP(H().Tap("btn_next"));
    }

    void Shot(const std::string& name) {
        STEP(H().Screenshot(shots / (name + ".png")));
        EXPECT_GT(std::filesystem::file_size(shots / (name + ".png")), 20000u) << name;
    }
};

TEST_F(WholeGame, EveryCaseFromAFirstLaunchToTheEndWithOneMissAndARetry) {
    ASSERT_NO_FATAL_FAILURE(BootGame());
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    const std::vector<StageData>& stages = Stages();
    ASSERT_GE(stages.size(), 6u);
    bool missed = false;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        for (std::size_t k = 0; k < stages[s].Section.size(); ++k) {
            SCOPED_TRACE("stage " + std::to_string(s) + " section " + std::to_string(k));
            ASSERT_EQ(Game().Flow().Stage(), static_cast<int>(s));
            ASSERT_EQ(Game().Flow().Section(), static_cast<int>(k));
            ASSERT_NO_FATAL_FAILURE(OpenPlay());
            if (s == 1 && k == 1) {
                STEP(TapWrong());
                STEP(H().UntilLayer("MissLayer", 2));
                STEP(H().Wait(0.4));
                ASSERT_NO_FATAL_FAILURE(Shot("miss"));
                ASSERT_NO_FATAL_FAILURE(PassResult(Screen<MissLayer>("MissLayer")));
                STEP(H().UntilLayer("RetryLayer", 1));
                STEP(H().Wait(0.6));
                ASSERT_NO_FATAL_FAILURE(Shot("retry"));
                STEP(H().Tap("btn_retry"));
                STEP(H().UntilLayer("PlayLayer", 1));
                EXPECT_EQ(Game().Flow().Section(), static_cast<int>(k));
                ASSERT_NO_FATAL_FAILURE(OpenPlay());
                missed = true;
            }
            if (everySection) {
                ASSERT_NO_FATAL_FAILURE(Shot("play_" + std::to_string(s + 1) + "_" + std::to_string(k + 1)));
            }
            STEP(TapAnswer());
            if (s == 0 && k == 0) {
                ASSERT_NO_FATAL_FAILURE(Shot("play"));
            }
            STEP(H().UntilLayer("ClearLayer", 2));
            STEP(H().Wait(0.5));
            if (s == 0 && k == 0) {
                ASSERT_NO_FATAL_FAILURE(Shot("clear"));
            }
            ASSERT_NO_FATAL_FAILURE(PassResult(Screen<ClearLayer>("ClearLayer")));
            STEP(H().UntilLayer("NextLayer", 1));
            STEP(H().Wait(0.3));
            if (s == 0 && k == 0) {
                ASSERT_NO_FATAL_FAILURE(Shot("next"));
            }
            STEP(H().Tap("btn_next"));
            const bool last = s + 1 == stages.size() && k + 1 == stages[s].Section.size();
            if (last) {
                // The ending, read on the same screen, before the case list.
                STEP(H().Wait(0.3));
                STEP(H().ExpectLayer("NextLayer"));
                STEP(H().ExpectText("NextLayer/title", "エピローグ"));
                ASSERT_NO_FATAL_FAILURE(Shot("epilogue"));
                STEP(H().Tap("btn_next"));
            }
            STEP(H().UntilLayer(last ? "StageSelectLayer" : "PlayLayer", 1));
        }
    }
    EXPECT_TRUE(missed);
    EXPECT_EQ(Game().GetFirstCheck(1, 1), std::optional<bool>(false));
    // The document's cadences ran along: a trap every third result, an interstitial every fourth screen.
    EXPECT_GE(counting->traps, 6);
    EXPECT_GE(counting->rectangles, 12);
    EXPECT_GE(counting->interstitials, 5);

    STEP(H().Wait(0.5));
    STEP(H().ExpectText("StageSelectLayer/stage_text", "36/36"));
    STEP(H().ExpectVisible("ScrollView/Viewport/Content/0/Button/clear"));
    ASSERT_NO_FATAL_FAILURE(Shot("stage_list"));
    EXPECT_EQ(Game().Flow().Stage(), 0);
    EXPECT_EQ(Pref("LAST_PLAYED_STAGE"), 0);
    EXPECT_EQ(Pref("LAST_PLAYED_SECTION"), 0);

    STEP(H().Pause());
    const std::string save = ReadAll(data / "save.json");
    EXPECT_EQ(save, ReadAll(data / "save_backup.json"));
    const nlohmann::json record = nlohmann::json::parse(save, nullptr, false);
    ASSERT_TRUE(record.is_object()) << save;
    const nlohmann::json& levels = record["game_manager"]["level_save_data"];
    ASSERT_EQ(levels.size(), stages.size());
    for (std::size_t s = 0; s < stages.size(); ++s) {
        EXPECT_EQ(levels[s]["status"], 2) << s;
        EXPECT_EQ(levels[s]["clearLevel"], static_cast<int>(stages[s].Section.size())) << s;
    }
}

TEST_F(WholeGame, AQuitInTheMiddleOfACaseResumesAtTheSavedPoint) {
    ASSERT_NO_FATAL_FAILURE(BootGame());
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    for (int k = 0; k < 2; ++k) {
        ASSERT_NO_FATAL_FAILURE(OpenPlay());
        STEP(TapAnswer());
        STEP(H().UntilLayer("ClearLayer", 2));
        ASSERT_NO_FATAL_FAILURE(PassResult(Screen<ClearLayer>("ClearLayer")));
        STEP(H().UntilLayer("NextLayer", 1));
        STEP(H().Tap("btn_next"));
        STEP(H().UntilLayer("PlayLayer", 1));
    }
    EXPECT_EQ(Game().Flow().Section(), 2);
    Quit();

    ASSERT_NO_FATAL_FAILURE(BootGame());
    EXPECT_EQ(Game().LastCompletedLevel, 0);
    EXPECT_EQ(Game().LastCompletedSection, 2);
    EXPECT_EQ(Game().levelSaveDataList[0]->clearLevel, 2);
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    EXPECT_EQ(Game().Flow().Stage(), 0);
    EXPECT_EQ(Game().Flow().Section(), 2);
    ASSERT_NO_FATAL_FAILURE(OpenPlay());
}

// A run killed after a clear (no pause, no quit) finds the clear in both save files at the next start.
TEST_F(WholeGame, EachClearIsInTheSaveFilesBeforeTheNextSectionIsShown) {
    ASSERT_NO_FATAL_FAILURE(BootGame());
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    ASSERT_NO_FATAL_FAILURE(OpenPlay());
    STEP(TapAnswer());
    STEP(H().UntilLayer("ClearLayer", 2));
    ASSERT_NO_FATAL_FAILURE(PassResult(Screen<ClearLayer>("ClearLayer")));
    STEP(H().UntilLayer("NextLayer", 1));
    STEP(H().Wait(0.1));
    SaveManager* saves = SaveManager::Find(&E());
    ASSERT_NE(saves, nullptr);
    ASSERT_TRUE(saves->Flush());
    const std::string save = ReadAll(data / "save.json");
    EXPECT_EQ(save, ReadAll(data / "save_backup.json"));
    const nlohmann::json record = nlohmann::json::parse(save, nullptr, false);
    ASSERT_TRUE(record.is_object()) << save;
    EXPECT_EQ(record["game_manager"]["level_save_data"][0]["clearLevel"], 1);
    EXPECT_EQ(record["game_manager"]["last_section_completed"], 1);
}
