// The quiz edition played as a player plays it: from a first launch through every case to the stage select,
// with misses along the way; what the quiz and score screens show and what the save holds at the end.
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "e2e/GameFixture.h"
#include "engine/widgets/Text.h"
#include "screens/modes/QuizPlayLayer.h"
#include "screens/modes/ScoreLayer.h"
#include "ui/LayerManager.h"

namespace {

class QuizEditionTest : public GameFixture {
protected:
    int reviewPrompts = 0;

    void BootQuiz() {
        engine::RunOptions options;
        options.edition = "quiz";
        ASSERT_NO_FATAL_FAILURE(Boot(options));
    }

    QuizPlayLayer& Quiz() {
        auto* layer = dynamic_cast<QuizPlayLayer*>(LayerManager::Find(&E())->GetLayer("PlayLayer"));
        EXPECT_NE(layer, nullptr);
        return *layer;
    }

    ScoreLayer& Score() { return *dynamic_cast<ScoreLayer*>(LayerManager::Find(&E())->GetLayer("ScoreLayer")); }
    GameManager& Game() { return *GameManager::Find(&E()); }

    /// Waits for the four choices to have popped in after the question is typed.
    void AwaitChoices() {
        const std::string question = Quiz().CurrentSectionData().Question;
        STEP(H().Wait(0.1));
        for (int i = 0; i < 400; ++i) {
            auto* text = app->Canvas()->FindComponentOrNull<engine::Text>("Layers/PlayLayer/question/questionText");
            if (text && text->GetText() == question) break;
            STEP(H().RunFrames(6));
        }
        STEP(H().Wait(0.6));
        // Every fifth question shown asks for a review first.
        if (H().ExpectDialog("ReviewDialog").ok) {
            ++reviewPrompts;
            STEP(H().Tap("btn_close"));
            STEP(H().Wait(0.8));
        }
    }

    /// Closes the full-screen ad when the screen just shown brought one.
    void CloseInterstitial() {
        if (H().ExpectVisible("SdkOverlay/Interstitial").ok) {
            STEP(H().Tap("SdkOverlay/Interstitial/btn_close"));
            STEP(H().Wait(0.5));
        }
    }

    /// Answers the shown question with `choice`; the result screen, its "next" and the screen after it.
    void Answer(int choice, bool correct) {
        ASSERT_NO_FATAL_FAILURE(AwaitChoices());
        STEP(H().Tap("choice/choice" + std::to_string(choice)));
        STEP(H().UntilLayer(correct ? "ClearLayer" : "MissLayer", 3));
        STEP(H().Wait(2.5)); // past a trap that may be due
        if (H().ExpectVisible(std::string(correct ? "ClearLayer" : "MissLayer") + "/Trap").ok) {
            STEP(H().Wait(0.6));
            STEP(H().Tap("Trap/btn_close"));
        }
        STEP(H().Tap("btn_next"));
        if (!correct) {
            STEP(H().UntilLayer("RetryLayer", 3));
            STEP(H().Wait(1));
            ASSERT_NO_FATAL_FAILURE(CloseInterstitial());
            STEP(H().Tap("btn_retry"));
            STEP(H().UntilLayer("PlayLayer", 3));
        }
    }
};

TEST_F(QuizEditionTest, EveryCaseIsPlayedToTheStageSelectWithTheScoreTheMissesEarn) {
    ASSERT_NO_FATAL_FAILURE(BootQuiz());
    STEP(H().UntilLayer("TopLayer", 10));
    STEP(H().Tap("btn_start"));
    STEP(H().Wait(0.3));
    STEP(H().Tap("OpeningLayer"));
    STEP(H().UntilLayer("PlayLayer", 3));
    STEP(H().UntilDialog("TutorialDialog", 3));
    STEP(H().Wait(0.6));
    STEP(H().Tap("btn_close"));

    // Misses per case: none, two, and five; each miss is retried until the right choice.
    const std::vector<int> missesPerCase = {0, 2, 5};
    const std::vector<int> litIcons = {5, 4, 2};
    const std::vector<std::string> lines = {"一度も間違えずに解き明かした。まさに名探偵の推理だ！",
                                            "少し迷ったが、見事に真相へたどり着いた。",
                                            "回り道をしたけれど、最後まであきらめなかった。次は一直線に！"};
    const auto& stages = RemoteDataManager::GetData(&E());
    ASSERT_EQ(stages.size(), 3u);
    for (std::size_t s = 0; s < stages.size(); ++s) {
        SCOPED_TRACE("case " + std::to_string(s + 1));
        int misses = missesPerCase[s];
        for (std::size_t q = 0; q < stages[s].Section.size(); ++q) {
            SCOPED_TRACE("question " + std::to_string(q + 1));
            STEP(H().ExpectLayer("PlayLayer"));
            STEP(H().ExpectText("stage_clear/clear_text",
                                std::to_string(q + 1) + "/" + std::to_string(stages[s].Section.size())));
            const int correct = stages[s].Section[q].CorrectId;
            while (misses > 0 && (q == 0 || misses > 1)) {
                ASSERT_NO_FATAL_FAILURE(Answer(correct % 4 + 1, false));
                --misses;
            }
            ASSERT_NO_FATAL_FAILURE(Answer(correct, true));
            STEP(H().UntilLayer("NextLayer", 3));
            STEP(H().Wait(1.5));
            ASSERT_NO_FATAL_FAILURE(CloseInterstitial());
            STEP(H().Tap("btn_next"));
            if (q + 1 < stages[s].Section.size()) {
                STEP(H().UntilLayer("PlayLayer", 3));
            }
        }
        STEP(H().UntilLayer("ScoreLayer", 3));
        STEP(H().Wait(2));
        EXPECT_EQ(Score().LitIcons(), litIcons[s]);
        STEP(H().ExpectText("resultText", lines[s]));
        if (const char* dir = std::getenv("MYSTERY_SCREENSHOTS"); dir && s == 1) {
            STEP(H().Screenshot(std::string(dir) + "/quiz_score.png"));
        }
        STEP(H().Tap("btn_next"));
        STEP(H().UntilLayer(s + 1 < stages.size() ? "PlayLayer" : "StageSelectLayer", 3));
    }
    EXPECT_EQ(Game().StageMissCount, 0);
    Quit();
    // Saves of an edition live in its own folder where the build keeps them apart, else in the data folder.
    std::ifstream file(data.Path() / "quiz" / "save.json");
    if (!file) file.open(data.Path() / "save.json");
    ASSERT_TRUE(file) << "a save file";
    const nlohmann::json save = nlohmann::json::parse(file);
    const nlohmann::json& records = save["game_manager"]["level_save_data"];
    ASSERT_EQ(records.size(), 3u);
    for (const nlohmann::json& record : records)
        EXPECT_EQ(record["status"], 2) << record.dump();
}

} // namespace
