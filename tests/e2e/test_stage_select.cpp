// The stage list: rows and their markers, taps on open and locked rows, the transition to the play screen,
// the ways back, and the rows in view only.
#include "e2e/PlayLoopFixture.h"
#include "engine/base/Log.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"

namespace {

// Drives the list of a booted app by node paths and simulated input, then reads the outcome from
// the nodes on screen, the records in memory and the entries the play screen collected. Rows,
// stages and sections count from zero in paths and state but from one in texts, thumbnails and
// event names, so row 0 starts "Play_1_1". A row's path ends at its button, whose children are the
// markers, texts and thumbnail. Tests that need particular statuses set them on the top screen,
// before the list is shown. Loops that boot again end each pass with Quit.
std::string RowPath(int index) { return "ScrollView/Viewport/Content/" + std::to_string(index) + "/Button"; }

} // namespace

TEST_F(PlayLoopTest, EachRowShowsItsStageAndTheMarkerOfItsRecord) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    struct Case {
        // Written to the record before the list opens. Values other than 0, 1 and 2 count as
        // locked, and showing the list rewrites them: 3 and 7 both end as 1.
        int status;
        const char* shown;     // the one marker shown
        int statusAfter;       // in memory once the list was shown
        engine::Color idColor; // the layout's colour of the number
    };
    const engine::Color open = engine::Color::FromBytes(0xff, 0xf6, 0xe0);
    const engine::Color cleared = engine::Color::FromBytes(0xf6, 0xd9, 0x8a);
    const engine::Color locked = engine::Color::FromBytes(0x9a, 0xa0, 0xad);
    const Case cases[] = {
        {0, "open_icon", 0, open}, {2, "clear", 2, cleared}, {1, "lock", 1, locked},
        {3, "lock", 1, locked},    {7, "lock", 1, locked},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        Game().levelSaveDataList[i]->status = cases[i].status;
    STEP(H().Tap("TopLayer/btn_list"));
    STEP(H().UntilLayer("StageSelectLayer", 2));
    // Five rows are compared, so six frames leave one to spare before the texture paths are read.
    STEP(H().RunFrames(6)); // a thumbnail a frame

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("status " + std::to_string(c.status));
        const std::string row = RowPath(static_cast<int>(i));
        // All three markers are checked on each row, so a row showing its right marker plus a
        // second one still fails.
        for (const char* marker : {"open_icon", "clear", "lock"}) {
            STEP(std::string(marker) == c.shown ? H().ExpectVisible(row + "/" + marker)
                                                : H().ExpectHidden(row + "/" + marker));
        }
        EXPECT_EQ(Game().levelSaveDataList[i]->status, c.statusAfter);
        STEP(H().ExpectText(row + "/stage_text", std::to_string(i + 1)));
        STEP(H().ExpectText(row + "/title_text", Stages()[i].StageName));
        auto* number = Node("Layers/StageSelectLayer/" + row + "/stage_text")->GetComponent<engine::Text>();
        // One byte step of a colour is about 0.0039, so this tolerance absorbs float rounding yet
        // still tells neighbouring byte values apart.
        EXPECT_NEAR(number->GetColor().r, c.idColor.r, 1e-3);
        EXPECT_NEAR(number->GetColor().g, c.idColor.g, 1e-3);
        EXPECT_NEAR(number->GetColor().b, c.idColor.b, 1e-3);
        auto* thumb = Node("Layers/StageSelectLayer/" + row + "/Image")->GetComponent<engine::RawImage>();
        EXPECT_EQ(thumb->texture.path, "illust/stage/stage" + std::to_string(i + 1));
    }
    STEP(H().ExpectText("StageSelectLayer/stage_text", "0/36"));
}

TEST_F(PlayLoopTest, AnOpenRowStartsItsStageAtSectionZeroAfterTheTransition) {
    ASSERT_NO_FATAL_FAILURE(BootToList());
    // Leaves a stale section and a retry entry behind, so the later checks for section 0 and no
    // retry hold only if the tap on the row resets both.
    Game().Flow().SelectSection(2);
    Game().Flow().SetEntry(PlayFlow::Entry::Retry);
    const double tapped = Now();
    STEP(H().Tap(RowPath(0)));
    EXPECT_TRUE(List().OnClicked());
    STEP(H().UntilLayer("PlayLayer", 2));
    ASSERT_EQ(Play().entries.size(), 1u);
    EXPECT_NEAR(Play().entries[0].at - tapped, 0.7, 0.05);
    ASSERT_EQ(Play().preInitializedAt.size(), 1u);
    // The play screen is prepared about 0.1 s before it is entered, which puts the preparation
    // roughly 0.6 s after the tap.
    EXPECT_NEAR(Play().entries[0].at - Play().preInitializedAt[0], 0.1, 0.02);
    EXPECT_FALSE(Play().entries[0].isRetry);
    EXPECT_EQ(Play().entries[0].stage, 0);
    EXPECT_EQ(Play().entries[0].section, 0);
    EXPECT_EQ(Game().Flow().StageName(), "0");
    // The flag raised by the tap must be down again by the time play is reached, or the list would
    // come back still marked as clicked.
    EXPECT_FALSE(List().OnClicked());
    EXPECT_EQ(events, std::vector<std::string>{"Play_1_1"});
    EXPECT_TRUE(engine::Log::Contains("### Firebase Analytics Log Event : Play ### 1_1"));
}

TEST_F(PlayLoopTest, TwoQuickTapsOnTwoRowsStartOnlyTheFirstStage) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    // Row 1 is opened and tapped first, so the winning stage differs from stage 0, which an
    // untouched selection could also give.
    Game().levelSaveDataList[1]->status = 0;
    STEP(H().Tap("TopLayer/btn_list"));
    STEP(H().UntilLayer("StageSelectLayer", 2));
    STEP(H().Wait(0.3));

    STEP(H().Tap(RowPath(1)));
    STEP(H().Tap(RowPath(0)));
    STEP(H().UntilLayer("PlayLayer", 2));
    // Longer than the 0.7 s transition, so a start caused by the second tap would have been
    // recorded by now.
    STEP(H().Wait(1));
    ASSERT_EQ(Play().entries.size(), 1u);
    EXPECT_EQ(Play().entries[0].stage, 1);
    EXPECT_EQ(Game().Flow().Stage(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"Play_2_1"});
}

TEST_F(PlayLoopTest, ALockedRowDoesNothingAndInDebugModeOpensItsStage) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug mode" : "normal");
        ASSERT_NO_FATAL_FAILURE(BootToList());
        Game().isDebugMode = debug;
        // Forgets sounds played on the way to the list, so the click found below belongs to the
        // tap on the locked row.
        app->GetAudio().ClearHistory();
        STEP(H().Tap(RowPath(3)));
        EXPECT_TRUE(app->GetAudio().WasPlayed("btn_click"));
        STEP(H().Wait(1));
        STEP(H().ExpectLayer("StageSelectLayer"));
        EXPECT_TRUE(Play().entries.empty());
        // The debug tap only unlocks: the status goes from 1 to 0 and the marker changes, but no
        // play entry appears.
        EXPECT_EQ(Game().levelSaveDataList[3]->status, debug ? 0 : 1);
        STEP(debug ? H().ExpectVisible(RowPath(3) + "/open_icon") : H().ExpectVisible(RowPath(3) + "/lock"));
        Quit();
    }
}

TEST_F(PlayLoopTest, TheContinuePointIsTheFirstUnplayedSectionButNeverTheLast) {
    struct Case {
        const char* name;
        int sections;
        // With three sections and {0, 1} played, the first unplayed is 2, the last one, so the
        // start falls back to 0. With four and {0, 2}, the gap at 1 is chosen.
        std::vector<int> played; // sections marked as played
        bool startContinue;
        int expected;
    };
    const Case cases[] = {
        {"nothing played", 3, {}, true, 0},
        {"the first played", 3, {0}, true, 1},
        {"all but the last played", 3, {0, 1}, true, 0},
        {"a gap", 4, {0, 2}, true, 1},
        {"one section", 1, {0}, true, 0},
        {"continue off", 3, {0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RunOptions options;
        options.content = WriteContent(2, c.sections);
        ASSERT_NO_FATAL_FAILURE(BootToList(options));
        List()._startContinue = c.startContinue;
        // Must come before the marks are set, since those of the previous case would otherwise
        // shift the expected section.
        Game().DeletePlayStageIdAndSectionId(0); // the cases share one data folder
        for (int k : c.played)
            Game().SetPlayStageIdAndSectionId(0, k);
        // Set to true so that a reset is visible: it survives a start with the continue point on,
        // even at section 0, and turns false with it off.
        Game().IsTutorialPlayed = true;
        STEP(H().Tap(RowPath(0)));
        STEP(H().UntilLayer("PlayLayer", 2));
        EXPECT_EQ(Play().entries.back().section, c.expected);
        // Without the continue point every start is a fresh one.
        EXPECT_EQ(Game().IsTutorialPlayed, c.startContinue);
        Quit();
    }
}

// Every way back from the list reaches a top screen with its header, as the top screen always has.
TEST_F(PlayLoopTest, TheListLeadsBackToTheTopScreenWithItsHeader) {
    for (const char* how : {"btn_back", "Header/btn_back", "key back"}) {
        SCOPED_TRACE(how);
        ASSERT_NO_FATAL_FAILURE(BootToList());
        STEP(std::string(how) == "key back" ? H().KeyBack() : H().Tap(how));
        STEP(H().UntilLayer("TopLayer", 1));
        STEP(H().Wait(0.3));
        // The comparison allows only rounding error, so a header still on its way would fail;
        // hence the wait before it.
        EXPECT_FLOAT_EQ(Node("Header")->Rect().anchoredPosition.y, UIManager::HEADER_SHOWN_Y);
        Quit();
    }
}

TEST_F(PlayLoopTest, TheSettingsButtonOpensTheSettingsOverTheListAndTheBackKeyClosesThem) {
    ASSERT_NO_FATAL_FAILURE(BootToList());
    STEP(H().Tap("btn_setting"));
    STEP(H().UntilDialog("ConfigDialog", 1));
    STEP(H().Wait(0.6));
    STEP(H().KeyBack());
    STEP(H().Wait(0.6));
    EXPECT_TRUE(UI().ShownDialogs().empty());
    // The back key is spent on the dialog alone; the list under it must not also go back to the
    // top.
    STEP(H().ExpectLayer("StageSelectLayer"));
}

TEST_F(PlayLoopTest, OnlyTheRowsInViewAreMadeAndActiveAndTheirThumbnailsLoadOneAFrame) {
    engine::RunOptions options;
    options.content = WriteContent(40, 2);
    ASSERT_NO_FATAL_FAILURE(BootToList(options));
    const StageListView& view = List().ListView();
    ASSERT_EQ(view.RowCount(), 40);
    auto made = [&view](int i) { return view.Row(i) != nullptr; };
    auto active = [&view](int i) { return view.Row(i) && view.Row(i)->ActiveInHierarchy(); };
    // Gives an empty string both for a row not made yet and for one whose texture has not loaded.
    auto thumbnail = [&view](int i) {
        engine::Node* image = view.Row(i) ? view.Row(i)->Find("Button/Image") : nullptr;
        return image ? image->GetComponent<engine::RawImage>()->texture.path : std::string();
    };
    // The viewport is 800 tall and rows are 156 apart from 12 below its top: rows 0 to 5 overlap it.
    EXPECT_EQ(view.FirstVisible(), 0);
    // One past the last row in view: row 5 starts at 12 + 5 * 156 = 792, inside the 800, and row 6
    // at 948.
    EXPECT_EQ(view.LastVisible(), 6);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(made(i), i < 6) << i;
        EXPECT_EQ(active(i), i < 6) << i;
        EXPECT_EQ(thumbnail(i).empty(), i >= 6) << i;
    }
    EXPECT_EQ(thumbnail(0), "illust/stage/stage1");

    auto* scroll = Node("Layers/StageSelectLayer/ScrollView")->GetComponent<engine::ScrollView>();
    scroll->SetVerticalNormalizedPosition(0); // the bottom
    // Exactly one frame, so that only the first of the six new rows has its thumbnail when the
    // checks below look.
    STEP(H().RunFrames(1));
    EXPECT_EQ(view.FirstVisible(), 34);
    EXPECT_EQ(view.LastVisible(), 40);
    for (int i = 0; i < 40; ++i) {
        // Rows are kept once made: 0 to 5 still exist after the jump to the bottom but are
        // inactive.
        EXPECT_EQ(made(i), i < 6 || i >= 34) << i;
        EXPECT_EQ(active(i), i >= 34) << i;
    }
    STEP(H().ExpectText(RowPath(39) + "/title_text", "事件 40"));
    // One thumbnail a frame, in the order the rows came into view.
    EXPECT_FALSE(thumbnail(34).empty());
    EXPECT_TRUE(thumbnail(35).empty());
    // Covers the five thumbnails still due, for rows 35 to 39.
    STEP(H().RunFrames(5));
    for (int i = 34; i < 40; ++i)
        EXPECT_FALSE(thumbnail(i).empty()) << i;

    // A drag scrolls the list; it is no tap on the row it started on.
    scroll->SetVerticalNormalizedPosition(1);
    STEP(H().RunFrames(1));
    STEP(H().Drag({0, -300}, {0, 200}, 0.3));
    // Outlasts the transition to play, so a drag mistaken for a tap would show up in the checks
    // that follow.
    STEP(H().Wait(1));
    EXPECT_GT(view.FirstVisible(), 0);
    STEP(H().ExpectLayer("StageSelectLayer"));
    EXPECT_TRUE(Play().entries.empty());
}
