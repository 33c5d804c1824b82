/*
 * Holds the content that ships with the game to its rules: the standard document must parse into
 * ten stages whose answer rectangles lie inside the picture and are large enough to tap, and the
 * settings and advertisement records must load with the expected values. The last test lays
 * altered settings files over the bundled one through an overlay directory and checks which are
 * read and which are refused. Its cases share the engine log, so each looks only at entries added
 * since it began.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/AdvertisementData.h"
#include "content/ContentReset.h"
#include "content/EditorSettingData.h"
#include "content/RemoteData.h"
#include "engine/HostileJson.h"
#include "engine/TempDir.h"
#include "engine/assets/Assets.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/scene/Services.h"

namespace {

// The pictures the illustrator draws for this document are this size.
constexpr int ILLUST_WIDTH = 750;
constexpr int ILLUST_HEIGHT = 1000;

TEST(BundledContent, TheStandardEditionIsTenPlayableCases) {
    const auto text = engine::ReadFile(engine::Assets::BundledRoot() / "content/standard.json");
    ASSERT_TRUE(text.has_value());
    JsonReadError error;
    const auto data = JsonMapping<RemoteData>::Parse(*text, error);
    ASSERT_TRUE(data.has_value()) << error.Text();
    ASSERT_TRUE(data->Status.has_value());
    ASSERT_TRUE(data->StatusAndroid.has_value());
    EXPECT_FALSE(data->Status->ShareLink.empty());
    EXPECT_EQ(data->Status->HintReview, 0) << "no hint is a reward for a store review";
    ASSERT_TRUE(data->StatusAndroid.has_value());
    EXPECT_EQ(data->StatusAndroid->HintReview, 0);

    ASSERT_EQ(data->Data.size(), 10u);
    // Illustrations and answer pictures go into one set, so no picture may serve twice, not even
    // once as a question and once as an answer.
    std::set<std::string> pictures;
    for (std::size_t s = 0; s < data->Data.size(); ++s) {
        const StageData& stage = data->Data[s];
        SCOPED_TRACE(stage.StageName);
        // Ids count from 1 in document order: the stage at index 0 has id 1 and the tenth has id
        // 10. The sections below follow the same rule within their stage.
        EXPECT_EQ(stage.StageId, static_cast<int>(s) + 1);
        EXPECT_FALSE(stage.StageName.empty());
        EXPECT_GE(stage.Section.size(), 2u);
        EXPECT_LE(stage.Section.size(), 5u);
        for (std::size_t i = 0; i < stage.Section.size(); ++i) {
            const Section& section = stage.Section[i];
            SCOPED_TRACE(section.Illust);
            EXPECT_EQ(section.SectionID, static_cast<int>(i) + 1);
            EXPECT_FALSE(section.Question.empty());
            EXPECT_FALSE(section.Hint.empty());
            EXPECT_FALSE(section.Answer.empty());
            EXPECT_TRUE(section.Correct.empty()) << "every case of this edition is answered by tapping";
            EXPECT_TRUE(pictures.insert(section.Illust).second) << "each section has its own illustration";
            EXPECT_TRUE(pictures.insert(section.AnswerImage).second);
            // AnswerX and AnswerY are the rectangle's centre. With x 375 and width 160 the two
            // checks compare 295 with 0 and 455 with 750. The halves are whole numbers, so an odd
            // width of 161 counts as 80 on each side.
            EXPECT_GE(section.AnswerX - section.AnswerW / 2, 0);
            EXPECT_LE(section.AnswerX + section.AnswerW / 2, ILLUST_WIDTH);
            EXPECT_GE(section.AnswerY - section.AnswerH / 2, 0);
            EXPECT_LE(section.AnswerY + section.AnswerH / 2, ILLUST_HEIGHT);
            EXPECT_GE(section.AnswerW, 88) << "a spot a finger can hit";
            EXPECT_GE(section.AnswerH, 88);
        }
    }
}

TEST(BundledContent, SettingsRecordsOfTheStandardEdition) {
    const auto settings = EditorSettingData::Load();
    ASSERT_TRUE(settings.has_value());
    // Names the same document the first test reads from under the bundled root.
    EXPECT_EQ(settings->REMOTE_URL, "file:content/standard.json");
    EXPECT_NE(settings->SHARE_TEXT.find("{0}"), std::string::npos);
    EXPECT_NE(settings->SHARE_TEXT.find("{1}"), std::string::npos);
    EXPECT_TRUE(settings->PRIVACY_POLICY.starts_with("https://"));
    EXPECT_TRUE(settings->RECRUIT_URL.starts_with("https://"));
    for (const std::string* text : {&settings->REVIEW_DEFAULT_TEXT, &settings->REVIEW_HINT_TEXT,
                                    &settings->PUSH_TEXT_48H, &settings->PUSH_TEXT_168H}) {
        EXPECT_FALSE(text->empty());
    }

    const auto ads = AdvertisementData::Load();
    ASSERT_TRUE(ads.has_value());
    EXPECT_FALSE(ads->ANDROID.HOUSE.empty());
    EXPECT_FALSE(ads->ANDROID.ADMOB_RECTANGLE.empty());
    EXPECT_TRUE(ads->ANDROID.GA_SECRET_KEY.empty()) << "no secret ships with the build";
    EXPECT_TRUE(ads->IOS.GA_SECRET_KEY.empty());
}

TEST(BundledContent, ASettingsRecordReadsWhatConvertsAndRefusesWhatDoesNot) {
    engine::Log::Clear();
    enginetest::TempDir overlay;
    // Overlay files take the place of bundled ones at the same path, so writing
    // settings/EditorSettingData.json changes what Load sees and leaves the shipped file alone.
    engine::Assets assets(engine::Assets::BundledRoot(), overlay.Path());
    struct Case {
        const char* name;
        std::string text;
        bool readable;
    };
    // The readable cases give one or two keys, so absent keys are no reason to refuse a record; a
    // value that cannot be converted is.
    std::vector<Case> cases = {
        {"a numeric text for a number", R"({"TARGET_DIRECTORY_NUMBER": "3", "REMOTE_URL": "file:x.json"})", true},
        {"a number for a text", R"({"SHARE_TEXT": 12})", true},
        {"a non-numeric text for a number", R"({"TARGET_DIRECTORY_NUMBER": "one"})", false},
        {"an object for a text", R"({"REMOTE_URL": {}})", false},
        {"a list for the record", "[]", false},
    };
    for (const enginetest::HostileJson& hostile : enginetest::HostileJsonTexts())
        cases.push_back({hostile.name, hostile.text, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        overlay.Write("settings/EditorSettingData.json", c.text);
        // Remembers the log's length, so a complaint from an earlier case cannot satisfy this one.
        const std::size_t from = engine::Log::Count();
        const std::optional<EditorSettingData> settings = EditorSettingData::Load(&assets);
        EXPECT_EQ(settings.has_value(), c.readable);
        if (!c.readable) {
            EXPECT_TRUE(engine::Log::Contains("EditorSettingData", from));
        }
    }
    // Looks at the converted values, not just at whether the record loads: the spaces around the
    // digit are dropped and the number 12 becomes the text "12".
    overlay.Write("settings/EditorSettingData.json", R"({"TARGET_DIRECTORY_NUMBER": " 3 ", "SHARE_TEXT": 12})");
    const std::optional<EditorSettingData> converted = EditorSettingData::Load(&assets);
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(converted->TARGET_DIRECTORY_NUMBER, 3);
    EXPECT_EQ(converted->SHARE_TEXT, "12");
}

} // namespace
