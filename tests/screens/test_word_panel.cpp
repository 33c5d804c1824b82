// The word panel of the play screens: slots for each character of the answer, tiles moved in and given back,
// the confirmation's moment, a fresh panel for every section, and the sections it cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Section.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/WordController.h"
#include "screens/common/WordPanel.h"
#include "ui/UiFixture.h"

namespace {

// Drives a word panel built from plain nodes through whole rounds: a section is prepared, tiles
// are selected into slots, and words are given back singly or by cancelling. The builder here
// makes a section with the right answer and its words. A test builds the panel before it prepares
// a section, and prepares one before it taps, since preparing decides which slots and tiles are in
// use. The last tests cover tile numbering by node name and the layout errors that follow from it.
Section WordSection(std::string correct, std::vector<std::string> words) {
    Section s;
    s.SectionID = 1;
    s.Correct = std::move(correct);
    // The fourteen word fields are separate members, so a table of pointers lets the loop fill
    // them by index; words beyond the fourteenth are dropped.
    std::string* fields[] = {&s.W1, &s.W2, &s.W3,  &s.W4,  &s.W5,  &s.W6,  &s.W7,
                             &s.W8, &s.W9, &s.W10, &s.W11, &s.W12, &s.W13, &s.W14};
    for (std::size_t i = 0; i < words.size() && i < std::size(fields); ++i)
        *fields[i] = words[i];
    return s;
}

// Holds one panel and counts in `filled` how often it reports a full row, which lets the tests
// tell one report from a repeated one.
class WordPanelTest : public UiFixture {
protected:
    WordPanel* panel = nullptr;
    int filled = 0;

    /// A panel of `tiles` select tiles and `slots` answer slots, named as the layouts name them.
    void Build(int tiles, int slots) {
        engine::Node* root = canvas->CreateChild("Mojiire");
        panel = root->AddComponent<WordPanel>();
        panel->OnFilled = [this] { ++filled; };
        root->CreateChild("summary")->AddComponent<engine::Image>();
        for (const auto& [row, count] : {std::pair{"SelectWord", tiles}, std::pair{"AnswerWord", slots}}) {
            engine::Node* parent = root->CreateChild(row);
            for (int i = 1; i <= count; ++i) {
                engine::Node* tile = parent->CreateChild("Word_" + std::to_string(i));
                tile->AddComponent<engine::Image>();
                tile->AddComponent<WordController>();
                tile->CreateChild("Text")->AddComponent<engine::Text>();
            }
        }
        Frames(1);
    }
    WordController& Tile(int id) { return *Find("SelectWord", id); }
    WordController& Slot(int id) { return *Find("AnswerWord", id); }
    // Looks the tile up by its path on each call and uses the result directly, so the number must
    // belong to a tile the test has built.
    WordController* Find(const std::string& row, int id) {
        return canvas->Find("Mojiire/" + row + "/Word_" + std::to_string(id))->GetComponent<WordController>();
    }
    bool Shown(WordController& tile) { return tile.GetNode()->ActiveInHierarchy(); }
    // Brackets keep empty slots visible: two words in three slots read as [ま][ど][].
    std::string SlotTexts(int count) {
        std::string all;
        for (int i = 1; i <= count; ++i)
            all += "[" + Slot(i).GetNode()->FindComponentOrNull<engine::Text>("Text")->text + "]";
        return all;
    }
};

// Slot j of n stands at (j - (n + 1) / 2) * 90, so four slots begin at -1.5 * 90 = -135. The words
// offered need not be able to spell the answer for the panel to accept the section.
TEST_F(WordPanelTest, OneSlotPerCharacterCentredNinetyApart) {
    Build(10, 6);
    struct Case {
        const char* correct;
        std::vector<float> xs;
    } cases[] = {
        {"し", {0}},
        {"しし", {-45, 45}},
        {"ししゃ", {-90, 0, 90}},
        {"ABCD", {-135, -45, 45, 135}},
    };
    // One panel serves all cases, so slots hidden for a short answer must be shown again for a
    // longer one.
    for (const Case& c : cases) {
        ASSERT_TRUE(panel->Prepare(WordSection(c.correct, {"し", "ゃ"}), {"し", "ゃ"}, "illust/stage/w1_1"));
        EXPECT_EQ(panel->UsedSlots(), static_cast<int>(c.xs.size())) << c.correct;
        for (int j = 1; j <= 6; ++j) {
            const bool used = j <= static_cast<int>(c.xs.size());
            EXPECT_EQ(Shown(Slot(j)), used) << c.correct << " slot " << j;
            if (used) {
                EXPECT_FLOAT_EQ(Slot(j).GetNode()->Rect().anchoredPosition.x, c.xs[j - 1]) << c.correct;
            }
        }
    }
    EXPECT_EQ(canvas->FindComponentOrNull<engine::Image>("Mojiire/summary")->picture.path, "illust/stage/w1_1");
}

// The tile numbers follow the word list: 3, 4 and 5 spell the answer, while 6 in place of 5 gives
// a wrong but full row.
TEST_F(WordPanelTest, TilesFillTheFirstEmptySlotAndTheFullRowAsksOnce) {
    Build(6, 6);
    const std::vector<std::string> words{"こ", "し", "ま", "ど", "か", "い"};
    ASSERT_TRUE(panel->Prepare(WordSection("まどか", words), words, ""));
    panel->Select(Tile(3));
    panel->Select(Tile(4));
    EXPECT_EQ(filled, 0);
    EXPECT_TRUE(Tile(3).IsOff());
    // Without the refusal one tile could fill two slots, and a single give-back could not restore
    // both.
    panel->Select(Tile(3)); // a used tile refuses
    EXPECT_EQ(SlotTexts(3), "[ま][ど][]");
    panel->Select(Tile(5));
    EXPECT_EQ(filled, 1);
    EXPECT_TRUE(panel->IsFull());
    EXPECT_TRUE(panel->IsCorrect());

    // A fourth tap before the answer is ignored: the tile stays free and the row unchanged.
    panel->Select(Tile(1));
    EXPECT_FALSE(Tile(1).IsOff());
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(panel->Composed(), "まどか");

    // The confirmation's close gives back only the last word.
    panel->Cancel();
    EXPECT_EQ(SlotTexts(3), "[ま][ど][]");
    EXPECT_FALSE(Tile(5).IsOff());
    EXPECT_TRUE(Tile(3).IsOff() && Tile(4).IsOff());
    panel->Select(Tile(6));
    // The full row is reported again after a cancel, and for a wrong word too: the report says
    // that the row is full, and the judgement is asked for separately.
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(panel->Composed(), "まどい");
    EXPECT_FALSE(panel->IsCorrect());
}

// A slot remembers the number of its tile, not just the text. Here slot 1 holds tile 3 and slot 2
// holds tile 1, both with the same word; a search by text could free tile 1 and leave its slot
// filled.
TEST_F(WordPanelTest, TwoTilesWithTheSameWordAreGivenBackByTheirNumber) {
    Build(4, 4);
    const std::vector<std::string> words{"し", "ゃ", "し", "か"};
    ASSERT_TRUE(panel->Prepare(WordSection("しし", words), words, ""));
    panel->Select(Tile(3));
    panel->Select(Tile(1));
    EXPECT_EQ(Slot(1).GetSelectId(), 3);
    panel->GiveBack(Slot(1));
    EXPECT_FALSE(Tile(3).IsOff());
    EXPECT_TRUE(Tile(1).IsOff());
    // A slot may be emptied in any order; the next tile fills the first empty one from the left.
    panel->Select(Tile(3));
    EXPECT_EQ(Slot(1).GetSelectId(), 3);
    panel->GiveBack(Slot(4)); // an empty slot: nothing
    EXPECT_TRUE(Tile(1).IsOff() && Tile(3).IsOff());
}

// The second section is prepared while the first one's row is still full. The count goes from 1 to
// 2, so preparing reports nothing itself and the new row is free to report once more.
TEST_F(WordPanelTest, EveryPreparedSectionStartsWithAllTilesFree) {
    Build(4, 4);
    const std::vector<std::string> first{"い", "ぬ", "ね", "こ"};
    ASSERT_TRUE(panel->Prepare(WordSection("いぬ", first), first, ""));
    panel->Select(Tile(1));
    panel->Select(Tile(2));
    ASSERT_EQ(filled, 1);
    const std::vector<std::string> second{"ね", "こ", "い", "ぬ"};
    ASSERT_TRUE(panel->Prepare(WordSection("ねこ", second), second, ""));
    for (int id = 1; id <= 4; ++id)
        EXPECT_FALSE(Tile(id).IsOff()) << id;
    panel->Select(Tile(1));
    panel->Select(Tile(2));
    EXPECT_EQ(filled, 2);
    EXPECT_TRUE(panel->IsCorrect());
}

// Words keep their positions, gaps included: with the first and fourteenth set, tiles 1 and 14
// stay in use and nothing moves up. Asking for 20 words still gives 14, and asking for 10 ends on
// an empty one.
TEST_F(WordPanelTest, TilesWithoutAWordAreHiddenAndFourteenAtMost) {
    Build(14, 4);
    std::vector<std::string> words(14);
    words[0] = "あ";
    words[13] = "ん";
    const Section section = WordSection("あん", words);
    ASSERT_EQ(WordPanel::Words(section, 14).size(), 14u);
    EXPECT_EQ(WordPanel::Words(section, 20).size(), 14u);
    EXPECT_EQ(WordPanel::Words(section, 10).back(), "");
    ASSERT_TRUE(panel->Prepare(section, WordPanel::Words(section, 14), ""));
    for (int id = 1; id <= 14; ++id)
        EXPECT_EQ(Shown(Tile(id)), id == 1 || id == 14) << id;
    panel->Select(Tile(2)); // hidden and empty: it cannot fill a slot
    // Zero is the select number of an empty slot.
    EXPECT_EQ(Slot(1).GetSelectId(), 0);
}

// The length is counted in characters and not in UTF-8 bytes; by bytes the three-character answer
// would need nine slots and be refused.
TEST_F(WordPanelTest, ASectionThePanelCannotHoldIsAContentErrorAnsweredByTapping) {
    Build(4, 3);
    struct Case {
        const char* correct;
        bool held;
    } cases[] = {
        {"", false},         // a tap section
        {"ししゃ", true},    // nine bytes, three characters
        {"たんてい", false}, // four characters, three slots
    };
    for (const Case& c : cases) {
        // The log is emptied for each case so that an earlier content error is not found again.
        engine::Log::Clear();
        EXPECT_EQ(panel->Prepare(WordSection(c.correct, {"し", "ゃ"}), {"し", "ゃ"}, ""), c.held) << c.correct;
        EXPECT_EQ(panel->GetNode()->ActiveSelf(), c.held) << c.correct;
        // A section without an answer word is refused silently, so the second condition limits the
        // expected error to answers that are too long.
        EXPECT_EQ(engine::Log::Contains("content error"), !c.held && *c.correct) << c.correct;
    }
}

// The whole rest of the name after the prefix must be a positive number; a sign, a trailing letter
// or a missing number gives 0, the same value an empty slot reports, so 0 cannot serve as a tile
// number.
TEST(WordController, TilesAreNumberedFromOneByTheirNodeNames) {
    struct Case {
        const char* name;
        int id;
    } cases[] = {{"Word_1", 1}, {"Word_14", 14}, {"Word_0", 0},  {"Word_", 0},
                 {"Word_x", 0}, {"Word_-2", 0},  {"Word_3a", 0}, {"Tile_3", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(WordController::IdOfName(c.name), c.id) << c.name;
}

// Word_0 yields no usable number, and two tiles called Word_1 share one, so a give-back by number
// could not tell them apart. The Word_1 under AnswerWord is a slot in its own row and does not
// clash with them.
TEST_F(WordPanelTest, ATileThatCannotBeGivenBackIsALayoutError) {
    engine::Node* root = canvas->CreateChild("Mojiire");
    panel = root->AddComponent<WordPanel>();
    engine::Node* select = root->CreateChild("SelectWord");
    select->CreateChild("Word_0")->AddComponent<WordController>();
    select->CreateChild("Word_1")->AddComponent<WordController>();
    select->CreateChild("Word_1")->AddComponent<WordController>();
    root->CreateChild("AnswerWord")->CreateChild("Word_1")->AddComponent<WordController>();
    Frames(1);
    engine::Log::Clear();
    // The list itself is not needed; the call is made for the errors it logs, and the log was
    // cleared just before so that they can be tied to it.
    [[maybe_unused]] const auto& tiles = panel->SelectList();
    EXPECT_TRUE(engine::Log::Contains("SelectWord/Word_0 needs a word tile"));
    EXPECT_TRUE(engine::Log::Contains("SelectWord/Word_1 needs a word tile"));
}

} // namespace
