// The whole standard loop as a player goes through it, from a first launch to the end of the last case, with
// the play screen stood in for: one wrong answer and a retry along the way, the document's own ad cadences,
// the save files at the end and the resume point after a quit in the middle of a case. The scenario leaves
// screenshots of the stage list and the four result screens (in MYSTERY_SCREENSHOTS when it is set).
#include <cstdlib>

#include "e2e/PlayLoopFixture.h"
#include "engine/base/Log.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

class PlayLoopScenario : public PlayLoopTest {
protected:
    std::filesystem::path shots;

    void SetUp() override {
        PlayLoopTest::SetUp();
        const char* dir = std::getenv("MYSTERY_SCREENSHOTS");
        shots = dir && *dir ? std::filesystem::path(dir) : data / "screens";
        std::filesystem::create_directories(shots);
    }

    /// "start" on the top screen, through the opening of a first launch.
    void StartFromTop() {
        STEP(H().Tap("btn_start"));
        for (int i = 0;
             i < 5 && !E().RunUntil([this] { return LayerManager::Find(&E())->LayerNanme() == "PlayLayer"; }, 0.5);
             ++i) {
            if (H().Find("TopLayer/OpeningLayer")) {
                STEP(H().Tap("OpeningLayer"));
            }
        }
        STEP(H().ExpectLayer("PlayLayer"));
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

TEST_F(PlayLoopScenario, EveryCaseFromAFirstLaunchToTheEndWithOneMissAndARetry) {
    ASSERT_NO_FATAL_FAILURE(BootToTop({}, true));
    ASSERT_NO_FATAL_FAILURE(StartFromTop());
    const std::vector<StageData>& stages = Stages();
    ASSERT_GE(stages.size(), 6u);
    bool missed = false;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        for (std::size_t k = 0; k < stages[s].Section.size(); ++k) {
            SCOPED_TRACE("stage " + std::to_string(s) + " section " + std::to_string(k));
            ASSERT_EQ(Play().entries.back().stage, static_cast<int>(s));
            ASSERT_EQ(Play().entries.back().section, static_cast<int>(k));
            const bool wrong = s == 1 && k == 1;
            Play().Judge(!wrong);
            if (wrong) {
                STEP(H().UntilLayer("MissLayer", 2));
                STEP(H().Wait(0.4));
                if (!missed) {
                    ASSERT_NO_FATAL_FAILURE(Shot("miss"));
                }
                ASSERT_NO_FATAL_FAILURE(PassResult(Miss()));
                STEP(H().UntilLayer("RetryLayer", 1));
                STEP(H().Wait(0.6));
                if (!missed) {
                    ASSERT_NO_FATAL_FAILURE(Shot("retry"));
                }
                missed = true;
                STEP(H().Tap("btn_retry"));
                STEP(H().UntilLayer("PlayLayer", 1));
                EXPECT_TRUE(Play().entries.back().isRetry);
                EXPECT_EQ(Play().entries.back().section, static_cast<int>(k));
                Play().Judge(true);
            }
            STEP(H().UntilLayer("ClearLayer", 2));
            STEP(H().Wait(0.5));
            if (s == 0 && k == 0) {
                ASSERT_NO_FATAL_FAILURE(Shot("clear"));
            }
            ASSERT_NO_FATAL_FAILURE(PassResult(Clear()));
            STEP(H().UntilLayer("NextLayer", 1));
            STEP(H().Wait(0.3));
            if (s == 0 && k == 0) {
                ASSERT_NO_FATAL_FAILURE(Shot("next"));
            }
            STEP(H().Tap("btn_next"));
            const bool last = s + 1 == stages.size() && k + 1 == stages[s].Section.size();
            STEP(H().UntilLayer(last ? "StageSelectLayer" : "PlayLayer", 1));
            if (!last) {
                EXPECT_TRUE(Play().entries.back().isNext);
            }
        }
    }
    EXPECT_TRUE(missed);
    EXPECT_EQ(Game().GetFirstCheck(1, 1), std::optional<bool>(false));
    // The document's cadences ran along: a trap every third result, an interstitial every fourth screen.
    EXPECT_GE(engine::Log::CountOf("=== Trap ==="), 6u);
    EXPECT_GE(interstitials, 5);

    STEP(H().Wait(0.5));
    STEP(H().ExpectText("StageSelectLayer/stage_text", "19/19"));
    STEP(H().ExpectVisible("ScrollView/Viewport/Content/0/Button/clear"));
    ASSERT_NO_FATAL_FAILURE(Shot("stage_list"));
    EXPECT_EQ(Game().SelectStageNumber, 0);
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

TEST_F(PlayLoopScenario, AQuitInTheMiddleOfACaseResumesAtTheSavedPoint) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    ASSERT_NO_FATAL_FAILURE(StartFromTop());
    for (int k = 0; k < 2; ++k) {
        Play().Judge(true);
        STEP(H().UntilLayer("ClearLayer", 2));
        ASSERT_NO_FATAL_FAILURE(PassResult(Clear()));
        STEP(H().UntilLayer("NextLayer", 1));
        STEP(H().Tap("btn_next"));
        STEP(H().UntilLayer("PlayLayer", 1));
    }
    EXPECT_EQ(Play().entries.back().section, 2);
    Quit();

    ASSERT_NO_FATAL_FAILURE(BootToTop());
    EXPECT_EQ(Game().LastCompletedLevel, 0);
    EXPECT_EQ(Game().LastCompletedSection, 2);
    EXPECT_EQ(Game().levelSaveDataList[0]->clearLevel, 2);
    ASSERT_NO_FATAL_FAILURE(StartFromTop());
    EXPECT_EQ(Play().entries.back().stage, 0);
    EXPECT_EQ(Play().entries.back().section, 2);
}
