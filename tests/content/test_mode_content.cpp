// The optional keys of the quiz and diagnosis editions, the pick of a result line, and their bundled documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/RemoteData.h"
#include "engine/assets/Assets.h"
#include "engine/base/AtomicFile.h"
#include "screens/common/ScreenKit.h"
#include "screens/modes/ModeKit.h"
#include "screens/modes/ScoreLayer.h"

namespace {

// Records a test failure with the reason when the text does not read, yet still returns the empty
// optional. Callers must assert on it before using the data.
std::optional<RemoteData> Parse(const std::string& text) {
    JsonReadError error;
    std::optional<RemoteData> data = JsonMapping<RemoteData>::Parse(text, error);
    EXPECT_TRUE(data.has_value()) << error.Text();
    return data;
}

TEST(ModeContent, TheOptionalKeysAreReadWhereGivenAndLeaveEmptyListsWhereNot) {
    // The keys choice_name and choice fill different fields, and the score is given as the text
    // "4" to show that numeric text is converted here too. The second section has a null list of
    // choices and no answers key at all.
    const auto data = Parse(R"({"status": {}, "data": [
        {"stageId": 1, "results": [{"id": 2, "text": "よくできました", "threshold": 1, "image": "r.png"}],
         "section": [
           {"sectionId": 1, "choices": [{"choice_id": 2, "choice_name": "執事"},
                                        {"choice_id": 3, "choice": "東へ", "score": "4"}],
            "answers": [{"answerId": 1, "answer": "観察する", "result": "名探偵", "answerImage": "a.png"}]},
           {"sectionId": 2, "choices": null}]}]})");
    ASSERT_TRUE(data.has_value());
    const StageData& stage = data->Data.at(0);
    ASSERT_EQ(stage.Results.size(), 1u);
    EXPECT_EQ(stage.Results[0].ID, 2);
    EXPECT_EQ(stage.Results[0].Text, "よくできました");
    EXPECT_EQ(stage.Results[0].Threshold, 1);
    EXPECT_EQ(stage.Results[0].Image, "r.png");

    const Section& first = stage.Section.at(0);
    // Lookup goes by id and not by position: the choices have ids 2 and 3, so id 1 finds nothing
    // although the list has a first element.
    ASSERT_NE(first.ChoiceFor(2), nullptr);
    EXPECT_EQ(first.ChoiceFor(2)->ChoiceName, "執事");
    EXPECT_EQ(first.ChoiceFor(3)->Choice, "東へ");
    EXPECT_EQ(first.ChoiceFor(3)->Score, 4);
    EXPECT_EQ(first.ChoiceFor(1), nullptr);
    ASSERT_NE(first.AnswerFor(1), nullptr);
    EXPECT_EQ(first.AnswerFor(1)->Result, "名探偵");
    EXPECT_EQ(first.AnswerFor(1)->AnswerIllust, "a.png");
    EXPECT_EQ(first.AnswerFor(4), nullptr);

    const Section& second = stage.Section.at(1);
    // Null and a missing key both end as an empty list, so code that walks the lists needs no
    // separate case for them.
    EXPECT_TRUE(second.Choices.empty());
    EXPECT_TRUE(second.Answers.empty());

    JsonReadError error;
    // Optional does not mean unchecked: an object where the list belongs, or a threshold that is
    // no number, makes the whole document unreadable.
    EXPECT_FALSE(JsonMapping<RemoteData>::Parse(R"({"data": [{"section": [{"choices": {}}]}]})", error));
    EXPECT_FALSE(JsonMapping<RemoteData>::Parse(R"({"data": [{"results": [{"threshold": "many"}]}]})", error));
}

TEST(ModeContent, AResultLineIsTheOneWithTheHighestThresholdNotAboveTheCount) {
    // Two lines share the threshold 1, and the earlier one in the list must win. The second stands
    // at the very end, so the list is not sorted by threshold and the pick has to look through all
    // of it.
    const std::vector<QuizResult> lines = {
        {1, "perfect", 0, ""}, {2, "good", 1, ""}, {3, "slow", 3, ""}, {4, "lost", 7, ""}, {5, "good too", 1, ""}};
    struct Case {
        int count;
        const char* text;
    };
    // For a count of 6 the thresholds 0, 1, 1 and 3 qualify and 7 does not, so the line with 3 is
    // picked: "slow".
    for (const Case c :
         {Case{0, "perfect"}, {1, "good"}, {2, "good"}, {3, "slow"}, {6, "slow"}, {7, "lost"}, {100, "lost"}}) {
        SCOPED_TRACE(c.count);
        const QuizResult* picked = QuizResult::Pick(lines, c.count);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->Text, c.text);
    }
    // Nothing qualifies when the count is below the lowest threshold or the list is empty. Callers
    // get null then and must be ready for it.
    EXPECT_EQ(QuizResult::Pick(lines, -1), nullptr);
    EXPECT_EQ(QuizResult::Pick({}, 3), nullptr);
}

// An icon goes out at the 1st, 3rd, 5th and 7th miss, and the target then stays at 0, so one icon
// is always left. A count of -1 is treated like no misses.
TEST(ModeContent, TheScoreIconsLitForTheMissesOfAStage) {
    // The last icon lit, counted from 0: 0 misses light five, 7 or more one.
    const std::pair<int, int> cases[] = {{-1, 4}, {0, 4}, {1, 3}, {2, 3}, {3, 2},
                                         {4, 2},  {5, 1}, {6, 1}, {7, 0}, {40, 0}};
    for (const auto& [misses, last] : cases)
        EXPECT_EQ(ScoreLayer::IconTarget(misses), last) << misses;
}

TEST(ModeContent, ADiagnosisStageAsksEverySectionUnlessTheRemoteCountCapsIt) {
    // A positive count is an upper limit, so 5 cuts 8 sections to 5 but leaves 3 as they are. Zero
    // and negative counts mean no limit.
    const struct {
        int sections;
        long long stageCount;
        int questions;
    } cases[] = {{8, 5, 5}, {8, 0, 8}, {8, -3, 8}, {3, 5, 3}, {5, 5, 5}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ModeKit::QuestionCount(c.sections, c.stageCount), c.questions) << c.sections << " " << c.stageCount;
}

bool PictureExists(const std::string& folder, const std::string& name) {
    // The documents name pictures as .png while the bundled files are looked up with .svg added to
    // the path that PicturePath gives. Only the file's existence is checked, not its content.
    const std::filesystem::path path = engine::Assets::BundledRoot() / (ScreenKit::PicturePath(folder, name) + ".svg");
    return std::filesystem::exists(path);
}

std::optional<RemoteData> Bundled(const std::string& edition) {
    const auto text = engine::ReadFile(engine::Assets::BundledRoot() / ("content/" + edition + ".json"));
    // A file that cannot be read gives an empty optional without recording a failure, so the
    // caller's ASSERT is what reports it.
    if (!text) return std::nullopt;
    return Parse(*text);
}

TEST(ModeContent, TheQuizEditionIsThreeCasesOfFourChoiceQuestions) {
    const auto data = Bundled("quiz");
    ASSERT_TRUE(data.has_value());
    ASSERT_TRUE(data->StatusAndroid.has_value());
    ASSERT_GE(data->Data.size(), 3u);
    // Declared outside both loops, so an answer picture may be used only once in the whole
    // edition. The set of labels below starts empty for each question, as the same label may
    // return in another one.
    std::set<std::string> pictures;
    for (const StageData& stage : data->Data) {
        SCOPED_TRACE(stage.StageName);
        EXPECT_GE(stage.Section.size(), 3u);
        EXPECT_LE(stage.Section.size(), 5u);
        EXPECT_TRUE(PictureExists("illust/stage/", stage.Illust));
        EXPECT_NE(QuizResult::Pick(stage.Results, 0), nullptr) << "a line for a case without a miss";
        for (const Section& section : stage.Section) {
            SCOPED_TRACE(section.Question);
            ASSERT_EQ(section.Choices.size(), 4u);
            std::set<std::string> labels;
            for (int id = 1; id <= 4; ++id) {
                // Four choices in all and one found for each id from 1 to 4 means that every id
                // occurs exactly once, so a CorrectId in that range points to a single choice.
                ASSERT_NE(section.ChoiceFor(id), nullptr);
                EXPECT_TRUE(labels.insert(section.ChoiceFor(id)->ChoiceName).second);
            }
            EXPECT_GE(section.CorrectId, 1);
            EXPECT_LE(section.CorrectId, 4);
            EXPECT_FALSE(section.Hint.empty());
            EXPECT_FALSE(section.Answer.empty());
            EXPECT_TRUE(PictureExists("illust/answer/", section.AnswerImage));
            EXPECT_TRUE(pictures.insert(section.AnswerImage).second);
        }
    }
}

TEST(ModeContent, TheDiagnosisEditionHasOneSingleQuestionAndOneLongDiagnosisWithPictures) {
    const auto data = Bundled("diagnosis");
    ASSERT_TRUE(data.has_value());
    ASSERT_TRUE(data->StatusAndroid.has_value());
    // Follows the rule of ModeKit::QuestionCount, where a count of zero or less sets no limit.
    EXPECT_LE(data->StatusAndroid->StageCount, 0) << "no cap: every question of a diagnosis is asked";
    ASSERT_EQ(data->Data.size(), 2u);

    const StageData& single = data->Data[0];
    // The first stage is the single question: each answer carries its own result text and picture,
    // and no score is added up.
    ASSERT_EQ(single.Section.size(), 1u);
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        const ShindanAnswer* answer = single.Section[0].AnswerFor(id);
        ASSERT_NE(answer, nullptr);
        EXPECT_FALSE(answer->Answer.empty());
        // size() counts bytes, not characters. Hiragana and common kanji take three bytes each in
        // UTF-8, so 60 bytes are about 20 characters.
        EXPECT_GE(answer->Result.size(), 60u) << "a result worth reading";
        EXPECT_TRUE(PictureExists("illust/result/", answer->AnswerIllust));
    }

    const StageData& multi = data->Data[1];
    ASSERT_GE(multi.Section.size(), 5u);
    int lowest = 0;
    int highest = 0;
    for (const Section& section : multi.Section) {
        SCOPED_TRACE(section.Question);
        EXPECT_TRUE(section.Answers.empty());
        ASSERT_EQ(section.Choices.size(), 4u);
        // Starts far above the scores in use, so the first choice replaces it. high starts at 0,
        // which assumes that scores are not negative.
        int low = 1 << 20;
        int high = 0;
        for (int id = 1; id <= 4; ++id) {
            ASSERT_NE(section.ChoiceFor(id), nullptr);
            EXPECT_FALSE(section.ChoiceFor(id)->Choice.empty());
            low = std::min(low, section.ChoiceFor(id)->Score);
            high = std::max(high, section.ChoiceFor(id)->Score);
        }
        // Adding up the smallest and the largest score of each question gives the range of
        // possible totals. Five questions scored 0 to 3 would give 0 to 15.
        lowest += low;
        highest += high;
    }
    // Every score a player can reach has a result, and every result can be reached.
    for (int score = lowest; score <= highest; ++score)
        EXPECT_NE(QuizResult::Pick(multi.Results, score), nullptr);
    for (const QuizResult& result : multi.Results) {
        // A threshold above the highest total could never be met, and its result would never be
        // shown.
        EXPECT_LE(result.Threshold, highest);
        EXPECT_TRUE(PictureExists("illust/result/", result.Image));
        EXPECT_GE(result.Text.size(), 60u);
    }
}

} // namespace
