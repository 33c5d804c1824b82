// Playing a whole case the way a player does, by tapping the illustration, and starting again where the last
// run stopped.
#include <fstream>

#include <nlohmann/json.hpp>

#include "e2e/PlayFixture.h"
#include "engine/base/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace {

// A missing node or one without a Text gives "<no text>" instead of a null dereference, so a
// changed path shows up as a readable mismatch in the EXPECT_EQ.
std::string TextAt(engine::Node* node) {
    const auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<no text>";
}

} // namespace

// Each pass plays one section and leaves the flow on the next, which the check at the top of the
// following pass confirms. The wrong tap comes in the second pass, so that check also proves a
// retry neither skips nor repeats a section.
TEST_F(PlayTest, TheFirstCasePlayedByTappingWithOneWrongTapThenTheSecondCaseOpensWithItsTitle) {
    ASSERT_NO_FATAL_FAILURE(BootPlayable());
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    const auto& first = Stages()[0];
    for (int section = 0; section < static_cast<int>(first.Section.size()); ++section) {
        SCOPED_TRACE(section);
        ASSERT_EQ(Game().Flow().Section(), section);
        ASSERT_NO_FATAL_FAILURE(CloseQuestion());
        if (section == 1) {
            STEP(TapWrong());
            STEP(H().ExpectLog("wrong"));
            // The two waits straddle the delay: 1.1 s after the tap is still too early, 1.1 + 0.15
            // = 1.25 s is just past it. Lengthening either one loosens the check.
            STEP(H().Wait(1.1));
            STEP(H().ExpectLayer("PlayLayer")); // the result follows 1.2 s after the tap
            STEP(H().Wait(0.15));
            STEP(H().ExpectLayer("MissLayer"));
            STEP(H().Screenshot(data / "miss_before.png"));
            ASSERT_NO_FATAL_FAILURE(RetryAsTheRetryScreenDoes());
            // The retry asks the same question at once, without the title.
            STEP(H().UntilDialog("QuestionDialog", 1));
            EXPECT_FALSE(Shown("Layers/PlayLayer/Title"));
            // The miss had already judged this question; the retry must clear that, or the right
            // tap below would not count.
            EXPECT_FALSE(Play().AnswerChecked());
            ASSERT_NO_FATAL_FAILURE(CloseQuestion());
        }
        STEP(TapAnswer());
        EXPECT_TRUE(Play().AnswerChecked());
        EXPECT_TRUE(Shown("Layers/PlayLayer/AnswerIcon"));
        STEP(H().ExpectLog("correct"));
        // Taps after the judgement are not judged again.
        const std::size_t judged = engine::Log::CountOf("$$$ answer at");
        // A wrong tap on purpose: it must neither log a judgement nor turn the pending clear into
        // a miss.
        STEP(TapWrong());
        EXPECT_EQ(engine::Log::CountOf("$$$ answer at"), judged);
        STEP(H().Screenshot(data / ("play_" + std::to_string(section + 1) + ".png")));
        STEP(H().UntilLayer("ClearLayer", 1.3));
        EXPECT_FALSE(Shown("Layers/PlayLayer/AnswerIcon") && Node("Layers/PlayLayer/AnswerIcon")->ActiveSelf());
        ASSERT_NO_FATAL_FAILURE(NextAsTheNextScreenDoes());
        // The last section is left out because the flow then moves to the second case, which opens
        // with its title and is checked after the loop.
        if (section + 1 < static_cast<int>(first.Section.size())) {
            // The next section's question comes at once.
            STEP(H().UntilDialog("QuestionDialog", 1));
            // Counts the sections cleared so far: after the pass with section 0 it reads "1/36".
            // The total is a literal, so content with another total needs it changed here.
            EXPECT_EQ(TextAt(Node("Layers/PlayLayer/stage_clear/clear_text")), std::to_string(section + 1) + "/36");
        }
    }
    // The second case opens with its title over its first picture.
    EXPECT_EQ(Game().Flow().Stage(), 1);
    EXPECT_EQ(Game().Flow().Section(), 0);
    STEP(H().Wait(1));
    EXPECT_TRUE(Shown("Layers/PlayLayer/Title"));
    EXPECT_EQ(TextAt(Node("Layers/PlayLayer/StageText")), "CASE 2");
    EXPECT_EQ(Play().StageImageNode()->GetComponent<engine::Image>()->picture.path, "illust/stage/s2_1");
    STEP(H().UntilDialog("QuestionDialog", 4));
    EXPECT_EQ(Game().levelSaveDataList[0]->status, LevelSaveData::STATUS_CLEAR);
    EXPECT_EQ(Game().levelSaveDataList[1]->status, LevelSaveData::STATUS_OPEN);
}

TEST_F(PlayTest, StartResumesAtTheSavedPointAndASavedRecordWithStatusThreeIsLeftAsItIs) {
    ASSERT_NO_FATAL_FAILURE(BootPlayable());
    // The first boot only produces a save file; the game is closed before the edit so that it
    // cannot write over it.
    Quit();
    // A run that stopped in the third case's second question, with that stage's record never classified.
    const std::filesystem::path save = data / "save.json";
    nlohmann::json saved = nlohmann::json::parse(std::ifstream(save));
    auto& records = saved["game_manager"]["level_save_data"];
    // Indexing a missing key yields null, and the loop below would then silently change nothing.
    ASSERT_TRUE(records.is_array()) << saved.dump();
    for (auto& record : records) {
        // Stage ids count from 1, so id 3 is the record at index 2 checked at the end.
        if (record["stage_id"] == 3) record["status"] = LevelSaveData::STATUS_NONE;
    }
    std::ofstream(save) << saved.dump();
    // The backup gets the same edit, so neither file still holds the old status.
    std::ofstream(data / "save_backup.json") << saved.dump();

    ASSERT_NO_FATAL_FAILURE(BootPlayable());
    // Both values count from 0: 2 and 1 mean the third case's second question. They are set after
    // the boot, hence the explicit loads that follow.
    app->GetPrefs().SetInt("LAST_PLAYED_STAGE", 2);
    app->GetPrefs().SetInt("LAST_PLAYED_SECTION", 1);
    Game().LoadLastStage();
    Game().LoadLastSection();
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    EXPECT_EQ(Game().Flow().Stage(), 2);
    EXPECT_EQ(Game().Flow().Section(), 1);
    EXPECT_EQ(TextAt(Node("Layers/PlayLayer/StageText")), "CASE 3");
    EXPECT_EQ(Node("Layers/PlayLayer/Progress/2")->GetComponent<engine::Image>()->picture, Play()._progresOnImage);
    STEP(H().UntilDialog("QuestionDialog", 5));
    STEP(H().ExpectText("explane/Text", Stages()[2].Section[1].Question));
    // Entering the stage must not have reclassified the record.
    EXPECT_EQ(Game().levelSaveDataList[2]->status, LevelSaveData::STATUS_NONE);
}

TEST_F(PlayTest, AResumePointTheContentLacksPlaysTheFirstCase) {
    ASSERT_NO_FATAL_FAILURE(BootPlayable());
    // Set in memory, past the saved preferences. The section falls back to 0 along with the stage.
    Game().LastCompletedLevel = 99;
    Game().LastCompletedSection = 7;
    ASSERT_NO_FATAL_FAILURE(EnterPlay());
    EXPECT_EQ(Game().Flow().Stage(), 0);
    EXPECT_EQ(Game().Flow().Section(), 0);
    EXPECT_TRUE(engine::Log::Contains("the content has no stage 99"));
    STEP(H().UntilDialog("QuestionDialog", 5));
    STEP(H().ExpectText("explane/Text", Stages()[0].Section[0].Question));
}
