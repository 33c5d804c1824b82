// The words a player reads: Japanese sentences end in full-width marks, and the small labels of the ads fit.
#include <string>
#include <vector>

#include "dialogs/HintDialog.h"
#include "dialogs/QandADialog.h"
#include "e2e/FrontFixture.h"
#include "engine/render/TextLayout.h"
#include "engine/widgets/Text.h"
#include "screens/results/RetryLayer.h"
#include "sdk/AdViews.h"

namespace {

/// The first half-width "?" or "!" that follows a Japanese character, with what comes before it; empty
/// when there is none.
std::string HalfWidthMarkInJapanese(const std::string& text) {
    const std::u32string chars = engine::TextLayout::DecodeUtf8(text);
    for (std::size_t i = 1; i < chars.size(); ++i) {
        if ((chars[i] == U'?' || chars[i] == U'!') && chars[i - 1] >= 0x3000)
            return engine::TextLayout::EncodeUtf8(chars.substr(0, i + 1));
    }
    return {};
}

void CollectTexts(const engine::Node& node, std::vector<std::pair<std::string, std::string>>& out) {
    if (const auto* text = node.GetComponent<engine::Text>()) out.emplace_back(node.Path(), text->GetText());
    for (const auto& child : node.Children())
        CollectTexts(*child, out);
}

} // namespace

TEST_F(FrontTest, JapaneseSentencesEndInFullWidthMarks) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    // What the code writes into the dialogs, and every text the layout and its prefabs hold.
    std::vector<std::pair<std::string, std::string>> texts = {
        {"hint prompt", HintDialog::PROMPT_FREE},
        {"hint prompt, review", HintDialog::PROMPT_REVIEW},
        {"hint prompt, video", HintDialog::PROMPT_VIDEO},
        {"hint prompt, questionnaire", HintDialog::PROMPT_QUESTIONNAIRE},
        {"retry video question", RetryLayer::VIDEO_MESSAGE},
        {"questionnaire, next", QandADialog::OPTION_NEXT},
        {"questionnaire, thanks", QandADialog::OPTION_THANKS},
    };
    CollectTexts(*app->Canvas(), texts);
    for (const auto& [where, text] : texts)
        EXPECT_EQ(HalfWidthMarkInJapanese(text), "") << where;
    // One asks to answer a question: 質問に, not 質問を.
    EXPECT_EQ(std::string(QandADialog::OPTION_NEXT), "次の質問にお答えください！");
}

TEST_F(FrontTest, TheAdBadgeStaysOnOneLine) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    engine::Node* ad = sdk::views::RectangleAd(*app->Canvas(), "TestRectangle", sdk::ViewPlace::Center, {600, 500},
                                               engine::Color::White(), "広告", "unit");
    const auto* badge = ad->Find("content/badge/label")->GetComponent<engine::Text>();
    EXPECT_EQ(badge->Lines(), std::vector<std::string>{"AD"});
}
