// The settings and information dialogs, the case list, the native dialog stand-in and the back key.
#include "dialogs/ClassDialog.h"
#include "dialogs/ClassManager.h"
#include "dialogs/ConfigDialog.h"
#include "dialogs/ListLayer.h"
#include "dialogs/RestartDialog.h"
#include "dialogs/TutorialDialog.h"
#include "e2e/DialogsFixture.h"
#include "engine/widgets/Image.h"
#include "sdk/NativeDialogPlugin.h"
#include "sdk/SharePlugin.h"
#include "ui/SoundManager.h"

// Opens the dialogs as a player would, by header button, play screen or direct call, and checks
// both what they show and what they leave behind in play state, preferences, callbacks and opened
// pages. Many tests set DialogDispTime to zero, so that a dialog is in place after two frames;
// those about the settings let it slide in for half a second. Delayed effects are checked just
// before and just after they are due, which ties the waits here to the delays in the game. Tests
// that loop over cases either reboot or return to a settled state before the next turn.
class SettingsTest : public DialogsTest {
protected:
    // Dereferences both lookups unchecked: the name must be a child of Dialogs that carries a T,
    // in a booted game.
    template <class T> T& Dialog(const std::string& name) { return *Node("Dialogs/" + name)->GetComponent<T>(); }
    /// As the play screens' settings buttons do: play paused, the countdown stopped, the dialog slid in.
    void OpenConfigFromPlay(int stage, int section) {
        // Play() comes first, because the two calls after it stop what it sets going, and `play`
        // is used right away.
        Play(stage, section);
        Game().Flow().SetPlaying(false);
        play->SetGameTimerCount(false);
        UI().DialogDispTime = 0.5f;
        UI().ShowDialog("ConfigDialog");
        STEP(H().Wait(0.55));
    }
    // The path of the picture is the visible sign of the switch, so it can be compared apart from
    // the stored preference.
    std::string MusicPicture() {
        return Node("Dialogs/ConfigDialog/btn_music")->GetComponent<engine::Image>()->picture.path;
    }
};

TEST_F(SettingsTest, ClosingTheSettingsResumesAPausedCountdownAtOnceAndPlayHalfASecondLater) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    ASSERT_NO_FATAL_FAILURE(OpenConfigFromPlay(0, 0));
    ASSERT_FALSE(play->counting);
    STEP(H().Tap("Dialogs/ConfigDialog/btn_close"));
    // The countdown is back within the tap itself, while the play flag is still down.
    EXPECT_TRUE(play->counting);
    EXPECT_FALSE(Game().Flow().IsPlaying());
    // The checks fall at 0.45 s and 0.55 s, on either side of the half second.
    STEP(H().Wait(0.45));
    EXPECT_FALSE(Game().Flow().IsPlaying()) << "taps on the play screen wait for the dialog to slide away";
    STEP(H().Wait(0.1));
    EXPECT_TRUE(Game().Flow().IsPlaying());
}

TEST_F(SettingsTest, TheSoundSwitchMutesEverythingAndIsStored) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    ASSERT_NO_FATAL_FAILURE(OpenConfigFromPlay(0, 0));
    EXPECT_EQ(MusicPicture(), "image/top/btn_music_on");
    // Music must be heard before the tap, or the silence checked afterwards would prove nothing.
    ASSERT_GE(Playing("bgk_music"), 1);

    STEP(H().Tap("Dialogs/ConfigDialog/btn_music"));
    STEP(H().RunFrames(2));
    EXPECT_EQ(Playing("bgk_music"), 0);
    EXPECT_EQ(Pref("SOUND_SETTING"), 0);
    EXPECT_EQ(MusicPicture(), "image/top/btn_music_off");
    // The tap on the switch may have left sounds in the history; clearing it makes sure that a
    // click found below comes from the next line.
    app->GetAudio().ClearHistory();
    SoundManager::Find(&E())->Play("btn_click");
    EXPECT_FALSE(Played("btn_click")) << "effects are off too";

    STEP(H().Tap("Dialogs/ConfigDialog/btn_music"));
    STEP(H().RunFrames(2));
    EXPECT_GE(Playing("bgk_music"), 1);
    EXPECT_EQ(Pref("SOUND_SETTING"), 1);
    EXPECT_EQ(MusicPicture(), "image/top/btn_music_on");
    // One log line for each of the two taps.
    EXPECT_EQ(engine::Log::CountOf("音楽切り替え処理"), 2u);
}

TEST_F(SettingsTest, TheShareMessageNamesTheStageAndTheSectionBeingPlayed) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    // Both indices count from zero: stage 2 is the third entry of Stages(), and section 2 appears
    // in the message as question 3.
    ASSERT_NO_FATAL_FAILURE(OpenConfigFromPlay(2, 2));
    const std::string expected =
        "事件「" + Stages()[2].StageName + "」の第3問、きみはこの謎が解けるかな？ #推理ミステリー";
    // The text is already complete when the dialog has opened; the share button only passes it on.
    EXPECT_EQ(Dialog<ConfigDialog>("ConfigDialog")._shareText, expected);
    STEP(H().Tap("Dialogs/ConfigDialog/btn_share"));
    EXPECT_TRUE(engine::Log::Contains("シェアボタンが押された時の処理."));
    // The share goes out after a second, so 1.1 s is enough to find it recorded.
    STEP(H().Wait(1.1));
    ASSERT_EQ(SharePlugin::Find(&E())->History().size(), 1u);
    EXPECT_EQ(SharePlugin::Find(&E())->History()[0].text, expected);
}

TEST_F(SettingsTest, TheLinkButtonsOpenTheirPagesThroughTheDevice) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    ASSERT_NO_FATAL_FAILURE(OpenConfigFromPlay(0, 0));
    STEP(H().Tap("Dialogs/ConfigDialog/btn_review"));
    STEP(H().Tap("Dialogs/ConfigDialog/btn_recruit"));
    STEP(H().Tap("Dialogs/ConfigDialog/btn_PP"));
    // Comparing the whole list also checks the order and that no tap opened a page twice. The
    // review button leads to the same link that is used for sharing.
    EXPECT_EQ(Opened(), (std::vector<std::string>{Remote().ShareLink, "https://mystery-studio.example/recruit",
                                                  "https://mystery-studio.example/privacy"}));
    EXPECT_TRUE(engine::Log::Contains("レビューボタンが押された時の処理."));
    EXPECT_TRUE(engine::Log::Contains("Recruitが押された時の処理."));
}

TEST_F(SettingsTest, TheHeaderLeadsToTheSettingsAndToTheCaseListAndBack) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    Remote().InterstitialCount = 100; // an interstitial would take the back key (the ads' own test)
    STEP(H().Tap("Header/btn_config"));
    STEP(H().UntilDialog("ConfigDialog", 1));
    STEP(H().Wait(0.5));
    STEP(H().KeyBack());
    EXPECT_FALSE(DialogUp("ConfigDialog"));
    // Gives the closing dialog time to leave before the header is tapped again.
    STEP(H().Wait(0.6));

    // The header button and the back key must both lead out of the list. A turn ends on the top
    // layer, where the next one begins.
    for (const char* back : {"header", "key"}) {
        SCOPED_TRACE(back);
        STEP(H().Tap("Header/btn_list"));
        STEP(H().UntilLayer("ListLayer", 1));
        // A second tap on the list button must not trap the player in the list.
        STEP(H().Tap("Header/btn_list"));
        // The wait comes before the check, so that a layer change set off late by the second tap
        // would be noticed.
        STEP(H().Wait(0.6));
        STEP(H().ExpectLayer("ListLayer"));
        if (std::string(back) == "header") {
            STEP(H().Tap("Header/btn_back"));
        } else {
            STEP(H().KeyBack());
        }
        STEP(H().ExpectLayer("TopLayer"));
        STEP(H().Wait(0.6));
    }
}

TEST_F(SettingsTest, TheCaseListShowsTheChosenCategory) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    // Three different states feed the expected texts: the first stage is solved with three
    // questions answered and hints one and three used, the second is open, and the third is left
    // as the boot made it.
    Game().GetLevelSaveData(0)->status = LevelSaveData::STATUS_CLEAR;
    Game().GetLevelSaveData(0)->clearLevel = 3;
    Game().GetLevelSaveData(0)->hints = "1,0,1,0,0,0,0,0,0,0";
    Game().GetLevelSaveData(1)->status = LevelSaveData::STATUS_OPEN;
    // Agrees with the two markers set above, so the hint total in the last tab is 2.
    Game().HintCount = 2;
    Layers().SetLayer("ListLayer");
    const std::string& first = Stages()[0].StageName;
    const std::string& second = Stages()[1].StageName;
    struct Case {
        const char* tab;
        const char* title;
        std::vector<std::string> lines; // the first lines of the panel
    };
    // The values follow from the progress set above. The first stage gives 3 / 3 questions and 2 /
    // 3 hints, the second 0 / 3 in both; the totals are one solved case and three solved
    // questions. A locked stage shows question marks in place of its name.
    const Case cases[] = {
        {"CaseList",
         "事件ファイル",
         {"File.1　" + first + "　解決済み", "File.2　" + second + "　捜査中", "File.3　？？？？　未開放"}},
        {"SiteList", "捜査の進み具合", {"File.1　" + first + "　3 / 3 問", "File.2　" + second + "　0 / 3 問"}},
        {"SuspectList", "使ったヒント", {"File.1　" + first + "　2 / 3", "File.2　" + second + "　0 / 3"}},
        {"SpecialList", "探偵の記録", {"解決した事件　1 / 10", "解いた問題　3 / 36", "使ったヒント　2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        STEP(H().Tap(std::string("Layers/ListLayer/tabs/") + c.tab));
        EXPECT_EQ(TextAt("Layers/ListLayer/panel/title"), c.title);
        const std::string body = TextAt("Layers/ListLayer/panel/body");
        // Joins the lines with breaks between them and none at the start.
        std::string expected;
        for (const std::string& line : c.lines)
            expected += (expected.empty() ? "" : "\n") + line;
        // Only the beginning is compared, since further lines may follow. A body shorter than
        // expected gives a shorter substring and fails the comparison without an exception.
        EXPECT_EQ(body.substr(0, expected.size()), expected);
        // The tab just tapped has to be drawn in plain white, which marks it as the chosen one.
        EXPECT_EQ(Node(std::string("Layers/ListLayer/tabs/") + c.tab)->GetComponent<engine::Image>()->GetColor(),
                  engine::Color::White());
    }
}

TEST_F(SettingsTest, TheTutorialRunsItsCallbackOnceTheDimmingHasFaded) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    int calls = 0;
    Dialog<TutorialDialog>("TutorialDialog").callback = [&calls] { ++calls; };
    // Play is stopped by hand, so that the check at the end shows that closing the tutorial starts
    // it.
    Game().Flow().SetPlaying(false);
    UI().DialogDispTime = 0;
    UI().ShowDialog("TutorialDialog");
    STEP(H().RunFrames(2));
    STEP(H().Tap("Dialogs/TutorialDialog/btn_close"));
    // The callback is due between 0.25 s and 0.35 s after the tap. Play follows later, between
    // 0.35 s and 0.55 s, so the callback still runs with play stopped.
    STEP(H().Wait(0.25));
    EXPECT_EQ(calls, 0);
    STEP(H().Wait(0.1));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(UI().OverFadeImage()->Enabled());
    EXPECT_FALSE(Game().Flow().IsPlaying());
    STEP(H().Wait(0.2));
    EXPECT_TRUE(Game().Flow().IsPlaying());
}

// The close button is the third case: it runs neither callback, and the remembered choice is not
// checked for it.
TEST_F(SettingsTest, TheRestartDialogRunsTheChosenCallbackAndRemembersTheChoice) {
    struct Case {
        const char* button;
        bool playContinue;
        int continues, restarts;
    };
    for (const Case& c :
         {Case{"btn_continue", true, 1, 0}, Case{"btn_redo", false, 0, 1}, Case{"btn_close", false, 0, 0}}) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(BootDialogs());
        int continues = 0, restarts = 0;
        auto& restart = Dialog<RestartDialog>("RestartDialog");
        // The callbacks hold references to counters that live for one turn; the game is quit
        // before those go out of scope.
        restart.continueCallback = [&continues] { ++continues; };
        restart.restartCallback = [&restarts] { ++restarts; };
        // Starts from the opposite value, so a button that leaves the flag untouched fails.
        Game().PlayContinue = !c.playContinue;
        UI().DialogDispTime = 0;
        UI().ShowDialog("RestartDialog");
        STEP(H().RunFrames(2));
        STEP(H().Tap(std::string("Dialogs/RestartDialog/") + c.button));
        EXPECT_FALSE(DialogUp("RestartDialog"));
        EXPECT_EQ(continues, c.continues);
        EXPECT_EQ(restarts, c.restarts);
        if (c.continues + c.restarts > 0) {
            EXPECT_EQ(Game().PlayContinue, c.playContinue);
        }
        Quit();
    }
}

TEST_F(SettingsTest, TheIllustrationDialogShowsTheFirstPictureOfTheSelectedStage) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    // Stage 3 counts from zero and its pictures are named s4. The selected section is the third,
    // yet the picture must be number 1, so the section has no influence.
    Play(3, 2);
    UI().DialogDispTime = 0;
    UI().ShowDialog("PoraDialog");
    STEP(H().RunFrames(2));
    auto* image = Node("Dialogs/PoraDialog/frame/stage_image")->GetComponent<engine::Image>();
    EXPECT_EQ(image->picture.path, "illust/stage/s4_1");
}

TEST_F(SettingsTest, TheClassNoticeComesOnlyWhenTheClassChanges) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    ClassManager& classes = *ClassManager::Find(&E());
    // The fourth name is read below, so a shorter list has to stop the test here.
    ASSERT_GE(classes._className.size(), 4u);
    UI().DialogDispTime = 0;
    classes.SetClass(true);
    STEP(H().RunFrames(2));
    STEP(H().ExpectDialog("ClassDialog"));
    // The name is found at index 3 while its picture is numbered 4: names count from zero, these
    // pictures from one.
    EXPECT_EQ(classes.NowClass, classes._className[3]);
    EXPECT_EQ(Node("Dialogs/ClassDialog/bg")->GetComponent<engine::Image>()->picture.path, "image/dialog/class_bg_0");
    EXPECT_EQ(Node("Dialogs/ClassDialog/class")->GetComponent<engine::Image>()->picture.path, "image/dialog/class_4");
    STEP(H().Tap("Dialogs/ClassDialog/btn_close"));
    STEP(H().Wait(0.6));

    // Nothing has changed since the first call, so the same class comes out and no notice may
    // appear. The wait above keeps the closed notice from being mistaken for a new one.
    classes.SetClass(true);
    STEP(H().RunFrames(2));
    EXPECT_FALSE(DialogUp("ClassDialog"));
}

TEST_F(SettingsTest, TheTrapNoticeLeavesPlayAlone) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    Game().Flow().SetPlaying(false);
    UI().DialogDispTime = 0;
    UI().ShowDialog("TrapDialog");
    STEP(H().RunFrames(2));
    STEP(H().Tap("Dialogs/TrapDialog/btn_close"));
    // Closing the settings or the tutorial brings play back within about half a second; waiting a
    // full second would show a late resume here too.
    STEP(H().Wait(1));
    EXPECT_FALSE(DialogUp("TrapDialog"));
    EXPECT_FALSE(Game().Flow().IsPlaying());
}

TEST_F(SettingsTest, EveryDialogClosesWithTheBackKey) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    // The names come from the UI's own collection, so a dialog added there is tested without a
    // change here.
    for (const auto& [name, node] : UI().Dialogs()) {
        SCOPED_TRACE(name);
        UI().DialogDispTime = 0;
        UI().ShowDialog(name);
        STEP(H().RunFrames(2));
        // Makes sure the dialog really is up and in front; otherwise the empty list after the back
        // key would prove nothing.
        ASSERT_EQ(UI().ShownDialogs().front(), name);
        STEP(H().KeyBack());
        STEP(H().RunFrames(2));
        EXPECT_TRUE(UI().ShownDialogs().empty());
        STEP(H().Wait(1.2)); // the offline dialog's retry settles
    }
    STEP(H().ExpectLayer("TopLayer"));
}

TEST_F(SettingsTest, TheNativeDialogShowsTheThreeLabelsAndAnswersByPath) {
    ASSERT_NO_FATAL_FAILURE(BootDialogs());
    NativeDialogPlugin& native = *NativeDialogPlugin::Find(&E());
    // Set once for both kinds of dialog: the select dialog uses the first two labels, the submit
    // dialog the third.
    native.SetLabel("はい", "いいえ", "閉じる");
    std::vector<bool> answers;
    // Tap() is given the path below SdkOverlay, while the text lookups use the path that includes
    // it.
    for (const char* button : {"NativeDialog/panel/btn_decide", "NativeDialog/panel/btn_cancel"}) {
        native.ShowSelectDialog("動画を再生すると答えを見ることができます。動画をみますか？",
                                [&answers](bool decided) { answers.push_back(decided); });
        STEP(H().RunFrames(1));
        EXPECT_EQ(TextAt("SdkOverlay/NativeDialog/panel/btn_decide/label"), "はい");
        EXPECT_EQ(TextAt("SdkOverlay/NativeDialog/panel/btn_cancel/label"), "いいえ");
        // A choice must be answered with one of the two buttons, so the close button stays hidden.
        EXPECT_FALSE(Shown("SdkOverlay/NativeDialog/panel/btn_close"));
        STEP(H().Tap(button));
        EXPECT_FALSE(native.IsShown());
    }
    // Decide answers true and cancel false. The exact list also shows that neither tap answered
    // twice.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    // Over a game dialog, the back key answers the system dialog first.
    UI().DialogDispTime = 0;
    UI().ShowDialog("TrapDialog");
    int closed = 0;
    native.ShowSubmitDialog("お知らせ", "通信に失敗しました", [&closed] { ++closed; });
    STEP(H().RunFrames(1));
    EXPECT_EQ(TextAt("SdkOverlay/NativeDialog/panel/btn_close/label"), "閉じる");
    // The first press runs the callback of the system dialog and leaves the game dialog standing;
    // the second press then closes that one.
    STEP(H().KeyBack());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(DialogUp("TrapDialog"));
    STEP(H().KeyBack());
    EXPECT_FALSE(DialogUp("TrapDialog"));
}
