// The word-entry editions as a player goes through them: every bundled case from a first launch to the stage
// select after the last one, each word composed from the tiles, one wrong word and a retry, the save holding
// every stage cleared; the confirmation judging once; and the paged stage select with many stages.
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/GameServices.h"
#include "dialogs/MojiSelectionDialog.h"
#include "e2e/CountingAds.h"
#include "e2e/PlayFixture.h"
#include "engine/base/Utf8.h"
#include "screens/common/ResultLayerBase.h"
#include "screens/common/WordController.h"
#include "screens/play/MojiireLayer.h"
#include "screens/play/StageSelectPageLayer.h"
#include "support/Files.h"
#include "ui/DialogBase.h"

namespace {

using testsupport::ReadAll;

// Shared steps for the word-entry tests: boot an edition, enter play, compose a word and leave a
// result screen. The helpers that hold fatal assertions return void, as GoogleTest requires, and
// such an assertion ends only the helper itself. Callers therefore wrap them in
// ASSERT_NO_FATAL_FAILURE to stop the test as well.
class WordEditions : public PlayTest {
protected:
    // The engine is handed plain pointers to these two, so the fixture owns them while the game
    // runs.
    QuietAds quiet;
    std::unique_ptr<CountingAds> counting;

    void BootEdition(const std::string& edition, const std::string& content = {}) {
        engine::RunOptions options;
        options.edition = edition;
        options.content = content;
        ASSERT_NO_FATAL_FAILURE(Boot(options));
        E().Provide<AdServices>(&quiet);
        // Built anew at each boot because it is tied to the current engine; a test that boots
        // several times would otherwise keep one made for an engine already gone.
        counting = std::make_unique<CountingAds>(E());
        E().Provide<ScreenAdServices>(counting.get());
        STEP(H().UntilLayer("TopLayer", 10));
        STEP(H().Wait(0.5));
    }
    // The layer must be on screen and be a T, since the cast result is dereferenced at once. Wait
    // with UntilLayer before calling.
    template <class T> [[nodiscard]] T& Shown(const std::string& name) {
        return *dynamic_cast<T*>(Layers().GetLayer(name));
    }
    [[nodiscard]] PlayScreenBase& PlayScreen() { return Shown<PlayScreenBase>("PlayLayer"); }

    void OpenPlay() { PlayTest::OpenPlay(8); }

    /// Taps, for each character of `word`, a free tile carrying it; `wrongLast` takes a tile carrying something
    /// else for the last one.
    void Compose(const std::string& word, bool wrongLast) {
        // Decoded to code points, so that a Japanese character of three UTF-8 bytes counts as one
        // tile.
        const std::u32string chars = engine::Utf8::Decode(word);
        // Ids already tapped in this word. A character that occurs twice needs two different
        // tiles.
        std::set<int> used;
        for (std::size_t c = 0; c < chars.size(); ++c) {
            const std::string wanted = engine::Utf8::Encode(chars.substr(c, 1));
            const bool wrong = wrongLast && c + 1 == chars.size();
            // Tile ids start at 1, so 0 can stand for "none found" and also keeps the search loop
            // going.
            int pick = 0;
            for (int id = 1; id <= MojiireLayer::WORDS && pick == 0; ++id) {
                engine::Node* tile = H().Find("Mojiire/SelectWord/Word_" + std::to_string(id));
                const auto* words = tile ? tile->GetComponent<WordController>() : nullptr;
                if (!words || !tile->ActiveInHierarchy() || words->IsOff() || used.count(id)) continue;
                // The comparison works as an exclusive or: normally a tile is taken when its
                // character matches, and for the wrong last one when it differs.
                if ((words->GetWord() == wanted) != wrong) pick = id;
            }
            ASSERT_NE(pick, 0) << "no tile for " << wanted;
            used.insert(pick);
            STEP(H().Tap("Mojiire/SelectWord/Word_" + std::to_string(pick)));
        }
        // No button is tapped here: the confirmation has to open by itself after the last
        // character. The wait that follows lets it settle before a caller taps in it.
        STEP(H().UntilDialog("MojiSelectionDialog", 2));
        STEP(H().Wait(0.6));
    }

    // Leaves a result screen by its next button. If the screen has a trap, that must have appeared
    // and been closed first, so the helper waits for it before tapping.
    void PassResult(const std::string& name) {
        auto& screen = Shown<ResultLayerBase>(name);
        if (screen.IsTrap()) {
            ASSERT_TRUE(E().RunUntil([&screen] { return screen.TrapShown(); }, 5));
            STEP(H().Wait(0.6));
            STEP(H().Tap("Trap/btn_close"));
        }
        STEP(H().Tap("btn_next"));
    }

    void EnterFromTop() {
        STEP(H().Tap("btn_start"));
        STEP(H().Wait(0.3));
        // The opening layer is tapped away only when the top screen has an opening copy; otherwise
        // start leads straight to play.
        if (Top().OpeningCopy()) STEP(H().Tap("OpeningLayer"));
        STEP(H().UntilLayer("PlayLayer", 2));
    }
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class EveryBundledEdition : public WordEditions, public ::testing::WithParamInterface<const char*> {};

// Plays the sections in order and checks the flow's stage and section before each, so a skipped or
// repeated section is caught where it happens. A section with an empty Correct is answered by a
// tap on the picture, any other by composing the word. The first word section is missed once on
// purpose and then retried.
TEST_P(EveryBundledEdition, EveryCaseFromAFirstLaunchToTheEndWithOneWrongWordAndARetry) {
    ASSERT_NO_FATAL_FAILURE(BootEdition(GetParam()));
    ASSERT_NO_FATAL_FAILURE(EnterFromTop());
    const std::vector<StageData>& stages = Stages();
    ASSERT_GE(stages.size(), 2u);
    bool missed = false;
    int words = 0;
    int taps = 0;
    for (std::size_t s = 0; s < stages.size(); ++s) {
        for (std::size_t k = 0; k < stages[s].Section.size(); ++k) {
            SCOPED_TRACE("stage " + std::to_string(s) + " section " + std::to_string(k));
            ASSERT_EQ(Game().Flow().Stage(), static_cast<int>(s));
            ASSERT_EQ(Game().Flow().Section(), static_cast<int>(k));
            ASSERT_NO_FATAL_FAILURE(OpenPlay());
            const Section& section = stages[s].Section[k];
            if (section.Correct.empty()) {
                ++taps;
                STEP(H().ExpectHidden("Mojiire"));
                STEP(TapAnswer());
            } else {
                ++words;
                STEP(H().ExpectHidden("StageImage"));
                if (!missed) {
                    ASSERT_NO_FATAL_FAILURE(Compose(section.Correct, true));
                    STEP(H().Tap("btn_ok"));
                    STEP(H().UntilLayer("MissLayer", 2));
                    STEP(H().Wait(0.4));
                    ASSERT_NO_FATAL_FAILURE(PassResult("MissLayer"));
                    STEP(H().UntilLayer("RetryLayer", 1));
                    STEP(H().Wait(0.6));
                    STEP(H().Tap("btn_retry"));
                    STEP(H().UntilLayer("PlayLayer", 1));
                    ASSERT_NO_FATAL_FAILURE(OpenPlay());
                    missed = true;
                }
                // Runs for every word section, including the one just missed: after the retry the
                // same section is open again and still has to be solved.
                ASSERT_NO_FATAL_FAILURE(Compose(section.Correct, false));
                STEP(H().ExpectText("summary/word", "「" + section.Correct + "」"));
                STEP(H().Tap("btn_ok"));
            }
            STEP(H().UntilLayer("ClearLayer", 2));
            STEP(H().Wait(0.5));
            ASSERT_NO_FATAL_FAILURE(PassResult("ClearLayer"));
            STEP(H().UntilLayer("NextLayer", 1));
            STEP(H().Wait(0.3));
            STEP(H().Tap("btn_next"));
            // True for the final section of the final stage alone. With 3 stages of 2 sections
            // that is s = 2, k = 1; after s = 2, k = 0 play must go on.
            const bool last = s + 1 == stages.size() && k + 1 == stages[s].Section.size();
            STEP(H().UntilLayer(last ? "StageSelectLayer" : "PlayLayer", 1));
        }
    }
    // These three guard the test itself: content without a word section or without a tap section
    // would otherwise pass with half of the loop never run.
    EXPECT_TRUE(missed);
    EXPECT_GT(words, 0);
    EXPECT_GT(taps, 0);

    // The game is paused before the save file is read from disk.
    STEP(H().Pause());
    // An edition's saves may live in a folder of its name below the data folder.
    const std::filesystem::path own = data / GetParam() / "save.json";
    const std::string save = ReadAll(std::filesystem::exists(own) ? own : data / "save.json");
    // With exceptions turned off, broken JSON gives a discarded value, which fails the next check
    // and prints the text instead of throwing.
    const nlohmann::json record = nlohmann::json::parse(save, nullptr, false);
    ASSERT_TRUE(record.is_object()) << save;
    const nlohmann::json& levels = record["game_manager"]["level_save_data"];
    ASSERT_EQ(levels.size(), stages.size());
    for (std::size_t s = 0; s < stages.size(); ++s)
        EXPECT_EQ(levels[s]["status"], 2) << s;
}

INSTANTIATE_TEST_SUITE_P(WordEntry, EveryBundledEdition, ::testing::Values("word", "mixed"));

TEST_F(WordEditions, TheConfirmationJudgesOncePerShowingAndLeavesPlayStoppedOverTheResult) {
    ASSERT_NO_FATAL_FAILURE(BootEdition("word"));
    ASSERT_NO_FATAL_FAILURE(EnterFromTop());
    ASSERT_NO_FATAL_FAILURE(OpenPlay());
    ASSERT_NO_FATAL_FAILURE(Compose(Current().Correct, false));
    EXPECT_FALSE(Game().Flow().IsPlaying()); // the confirmation pauses play
    // Taken after the word is composed and before it is judged, so the difference below belongs to
    // the judgement.
    const int traps = Game().TrapCount;
    auto* dialog = dynamic_cast<MojiSelectionDialog*>(UI().GetDialog("MojiSelectionDialog"));
    ASSERT_NE(dialog, nullptr);
    // The handlers are called directly and back to back, with no frame in between, which taps
    // through the harness could not do. The first OK must win; the second OK and the close must
    // have no effect.
    dialog->OnPointerClickBtnOk();
    dialog->OnPointerClickBtnOk();
    dialog->OnPointerClickBtnClose();
    STEP(H().UntilLayer("ClearLayer", 2));
    // The long wait gives a late second judgement or a late close time to show itself before the
    // layer, the count and the play state are checked.
    STEP(H().Wait(2));
    STEP(H().ExpectLayer("ClearLayer"));
    EXPECT_EQ(Game().TrapCount, traps + 1);
    EXPECT_FALSE(Game().Flow().IsPlaying());
    // No play to pause: the header offers no hint over the result.
    if (H().Find("Header/btn_hint")) {
        // A hidden button is the expected outcome, so the harness result is inspected here rather
        // than passed to STEP, which is for steps that must succeed.
        EXPECT_FALSE(H().ExpectVisible("Header/btn_hint").ok);
    }
    STEP(H().Wait(0.6));
    EXPECT_TRUE(UI().ShownDialogs().empty());
}

TEST_F(WordEditions, ClosingTheConfirmationGivesBackTheLastWordAndPlayGoesOn) {
    ASSERT_NO_FATAL_FAILURE(BootEdition("word"));
    ASSERT_NO_FATAL_FAILURE(EnterFromTop());
    ASSERT_NO_FATAL_FAILURE(OpenPlay());
    const std::string correct = Current().Correct;
    ASSERT_NO_FATAL_FAILURE(Compose(correct, true));
    STEP(H().KeyBack()); // the back key is the close control
    STEP(H().Wait(0.7));
    EXPECT_TRUE(UI().ShownDialogs().empty());
    EXPECT_TRUE(Game().Flow().IsPlaying());
    // The third slot is taken as the last one filled, so this check fits a three-character word.
    // It must be empty again while the first slot keeps its character.
    STEP(H().ExpectText("Mojiire/AnswerWord/Word_3", ""));
    STEP(H().ExpectText("Mojiire/AnswerWord/Word_1", engine::Utf8::Encode(engine::Utf8::Decode(correct).substr(0, 1))));
    STEP(H().ExpectLayer("PlayLayer"));
}

TEST_F(WordEditions, TheWordScreenMeasuresItsPictureAndPlacesFourMarkersAsItsLayoutWants) {
    // A document whose first case has four sections, the second of them answered by a tap.
    std::ifstream in(std::string(MYSTERY_ASSET_ROOT) + "/content/word.json", std::ios::binary);
    nlohmann::json doc = nlohmann::json::parse(in);
    nlohmann::json& sections = doc["data"][0]["section"];
    // A copy of the first section goes to the end, so the tap section keeps its place as the
    // second.
    sections.push_back(sections[0]);
    const std::filesystem::path file = data / "four.json";
    std::ofstream(file) << doc.dump();
    ASSERT_NO_FATAL_FAILURE(BootEdition("word", "file://" + file.string()));
    ASSERT_NO_FATAL_FAILURE(EnterFromTop());
    ASSERT_NO_FATAL_FAILURE(OpenPlay());
    // Neighbouring markers are 125 apart: -189 + 125 = -64, then 61, then 186.
    const float xs[] = {-189, -64, 61, 186};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(Node("Layers/MojiireLayer/Progress/" + std::to_string(i + 1))->Rect().anchoredPosition.x,
                        xs[i]);
    STEP(H().ExpectHidden("Layers/MojiireLayer/Progress/5"));
    // The illustration is measured as on the standard screen, so a tap section can be answered.
    EXPECT_FLOAT_EQ(PlayScreen().OriginalTextureSize().x, 750);
    EXPECT_GT(PlayScreen().SpriteMagnification(), 0);
}

/// The word edition with `stages` one-section cases, each answered by a tap.
class PagedSelect : public WordEditions {
protected:
    // Clones the first bundled case and keeps just its second section, the one answered by a tap,
    // so no word has to be composed. Stage ids are numbered from 1. The stage count is part of the
    // file name, so documents of different lengths do not overwrite one another.
    std::string WriteStages(int stages) {
        std::ifstream in(std::string(MYSTERY_ASSET_ROOT) + "/content/word.json", std::ios::binary);
        nlohmann::json doc = nlohmann::json::parse(in);
        nlohmann::json stage = doc["data"][0];
        stage["section"] = nlohmann::json::array({stage["section"][1]});
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < stages; ++i) {
            stage["stageId"] = i + 1;
            list.push_back(stage);
        }
        doc["data"] = list;
        const std::filesystem::path file = data / ("stages_" + std::to_string(stages) + ".json");
        std::ofstream(file) << doc.dump();
        return "file://" + file.string();
    }
    void BootToSelect(int stages) {
        ASSERT_NO_FATAL_FAILURE(BootEdition("word", WriteStages(stages)));
        STEP(H().Tap("TopLayer/btn_list"));
        STEP(H().UntilLayer("StageSelectLayer", 2));
        STEP(H().Wait(0.3));
    }
    StageSelectPageLayer& Select() { return Shown<StageSelectPageLayer>("StageSelectLayer"); }
    // Both numbers start at 0, and the stage number runs on across pages: the first tile of the
    // second page is page 1, stage 30, not stage 0.
    static std::string TilePath(int page, int stage) {
        return "StageItemPage/Content/Page" + std::to_string(page) + "/" + std::to_string(stage) + "/Button";
    }
    // The strip moves left as pages advance, so this goes down by 750 for each page.
    float StripX() { return H().Find("StageItemPage/Content")->Rect().anchoredPosition.x; }
};

TEST_F(PagedSelect, PagesRoundUpAndTheButtonsReachEveryOne) {
    struct Case {
        // A page holds 30 tiles, and a started page counts as a whole one: 30 fit on one, 31 need
        // two, and 100 fill three and put 10 on a fourth.
        int stages, pages;
    } cases[] = {{30, 1}, {31, 2}, {100, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stages) + " stages");
        ASSERT_NO_FATAL_FAILURE(BootToSelect(c.stages));
        EXPECT_EQ(Select().PagesMade(), c.pages);
        // The last stage of a full page sits at its bottom right, the grid centred on the page.
        const float px = Select().offsetX + StageSelectPageLayer::TILE_PITCH;
        const float py = Select().offsetY + StageSelectPageLayer::TILE_PITCH;
        // TilePath ends at the button, while the grid position belongs to the tile, its parent.
        const engine::Node* thirtieth = H().Find(TilePath(0, 29))->Parent();
        // The grid is 6 columns by 5 rows around (0, 50). Index 29 is column 5, row 4, so it lies
        // 5 - 2.5 = 2.5 pitches to the right and 2 pitches below the centre row.
        EXPECT_FLOAT_EQ(thirtieth->Rect().anchoredPosition.x, px * 2.5f);
        EXPECT_FLOAT_EQ(thirtieth->Rect().anchoredPosition.y, 50 - py * 2);
        EXPECT_EQ(H().Find("btn_next_page")->ActiveSelf(), c.pages > 1);
        STEP(H().ExpectHidden("btn_back_page"));
        // Walks to the last page. With 4 pages the strip passes -750 and -1500 and ends at -2250;
        // with one page the loop does not run and the next button must be hidden from the start.
        for (int page = 1; page < c.pages; ++page) {
            STEP(H().Tap("btn_next_page"));
            STEP(H().Wait(0.7));
            EXPECT_FLOAT_EQ(StripX(), -750.0f * static_cast<float>(page));
            STEP(H().ExpectVisible("btn_back_page"));
        }
        STEP(H().ExpectHidden("btn_next_page"));
        if (c.pages > 1) {
            // The first stage of the next page is that page's top-left tile.
            const engine::Node* next = H().Find(TilePath(1, 30))->Parent();
            EXPECT_FLOAT_EQ(next->Rect().anchoredPosition.x, -px * 2.5f);
            EXPECT_FLOAT_EQ(next->Rect().anchoredPosition.y, 50 + py * 2);
            STEP(H().Tap("btn_back_page"));
            STEP(H().Wait(0.7));
            // One step back from the last page, whose index is pages - 1: with 4 pages that is
            // index 2, at -1500.
            EXPECT_FLOAT_EQ(StripX(), -750.0f * static_cast<float>(c.pages - 2));
            STEP(H().ExpectVisible("btn_next_page"));
        }
        // Ends this run so that the next case can boot in the same test.
        Quit();
    }
}

TEST_F(PagedSelect, TilesAreNumberedInTwoDigitsAndALockedOneShowsOnlyItsLock) {
    ASSERT_NO_FATAL_FAILURE(BootToSelect(12));
    STEP(H().ExpectText(TilePath(0, 0) + "/stage_id", "01"));
    STEP(H().ExpectText(TilePath(0, 1) + "/stage_id", "02"));
    STEP(H().ExpectText(TilePath(0, 9) + "/stage_id", "10"));
    STEP(H().ExpectText(TilePath(0, 10) + "/stage_id", "11"));
    STEP(H().ExpectVisible(TilePath(0, 0) + "/stage_id"));
    STEP(H().ExpectVisible(TilePath(0, 0) + "/clear"));
    // After a first launch the second stage is still locked, so its number and both clear marks
    // must be hidden.
    for (const char* hidden : {"/stage_id", "/clear", "/icon_clear"})
        STEP(H().ExpectHidden(TilePath(0, 1) + hidden));
    STEP(H().ExpectVisible(TilePath(0, 1) + "/lock"));
}

TEST_F(PagedSelect, ALockedTileIsRefusedUnlessDebugModeOpensItAndOneTapStartsOneStage) {
    ASSERT_NO_FATAL_FAILURE(BootToSelect(12));
    STEP(H().Tap(TilePath(0, 1)));
    STEP(H().Wait(1));
    STEP(H().ExpectLayer("StageSelectLayer"));
    // Switched on while the select screen is already showing, so the tile has to consult the flag
    // when tapped, not when it was built.
    Game().isDebugMode = true;
    STEP(H().Tap(TilePath(0, 1)));
    STEP(H().Wait(0.3));
    STEP(H().ExpectVisible(TilePath(0, 1) + "/clear"));
    // The tile now looks open, but the saved status stays 0: debug mode must not write progress.
    EXPECT_EQ(Game().levelSaveDataList[1]->status, 0);
    // Two quick taps on two open tiles start only the first stage, 0.4 s after the tap.
    STEP(H().Tap(TilePath(0, 1)));
    const double tapped = Now();
    STEP(H().Tap(TilePath(0, 0)));
    STEP(H().UntilLayer("PlayLayer", 2));
    // Measured from the first tap. The second tap must neither restart the delay nor replace the
    // choice, so the flow ends on stage 1, the index of the first tile tapped, and not on 0.
    EXPECT_NEAR(Now() - tapped, 0.4, 0.1);
    EXPECT_EQ(Game().Flow().Stage(), 1);
    EXPECT_EQ(Game().Flow().Section(), 0);
}

} // namespace
