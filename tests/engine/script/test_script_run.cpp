/*
 * Drives scripts and single harness steps against a small hand-built scene and checks the effect
 * on nodes, clock, log, files and exit codes. The fixture wires an engine, an input stage and a
 * fake host to one harness; steps such as waits and taps run frames of that engine, and recorder
 * components append the pointer events they get to a shared list. The host answers questions about
 * the shown screens, while the node tree decides what a press hits, so tests switch the two
 * separately. Time is the engine's clock, not the wall clock, so waits end at repeatable moments.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/script/Harness.h"
#include "engine/script/ScriptRunner.h"
#include "engine/test_pointer_kit.h"
#include "engine/widgets/Text.h"

using engine::Harness;
using engine::Node;
using engine::Script;
using engine::ScriptRunner;
using engine::Vec2;
using pointer_kit::Box;
using pointer_kit::Recorder;
using Events = std::vector<std::string>;

namespace {

// Carries a fixed text without the real Text widget, showing that a text check needs only the
// ITextSource interface.
class FakeText : public engine::Component, public engine::ITextSource {
public:
    explicit FakeText(std::string text) : _text(std::move(text)) {}
    [[nodiscard]] const std::string& GetText() const override { return _text; }

private:
    std::string _text;
};

/// A hit area that a clipping parent has cut away.
class NeverHit : public engine::Component, public engine::IRaycastTarget {
public:
    // The node still has a centre to aim at, but a press there falls through to whatever lies
    // behind.
    [[nodiscard]] bool RaycastHit(Vec2) const override { return false; }
};

/// Screens and dialogs as plain nodes the test switches by hand.
class FakeHost : public engine::ScriptHost {
public:
    engine::ShownScreen layer;
    std::vector<engine::ShownScreen> dialogs; // topmost first
    // Empty while no illustration is shown, which makes tap-illust fail.
    std::optional<engine::ShownIllustration> illustration;

    [[nodiscard]] engine::ShownScreen ShownLayer() const override { return layer; }
    [[nodiscard]] std::vector<engine::ShownScreen> ShownDialogs() const override { return dialogs; }
    [[nodiscard]] std::optional<engine::ShownIllustration> Illustration() const override { return illustration; }
    // Dump puts this under its "game" key.
    [[nodiscard]] nlohmann::json GameState() const override { return {{"CurrentSection", 2}}; }

    std::map<std::string, std::string> sdk; // option -> value, for "fill" options only
    // Returns the problem as text; an empty string means accepted. The name is judged first, so
    // the value of an unknown option is not looked at.
    [[nodiscard]] std::string CheckSdkOption(const std::string& name, const std::string& value) const override {
        if (!name.ends_with(".fill")) return "unknown option " + name;
        return value == "0" || value == "1" ? "" : "wants 0 or 1";
    }
    [[nodiscard]] std::string SetSdkOption(const std::string& name, const std::string& value) override {
        // Checks again before storing, so a refused value leaves the map as it was.
        std::string error = CheckSdkOption(name, value);
        if (error.empty()) sdk[name] = value;
        return error;
    }
};

/// Shows its layer once `after` seconds of game time have passed.
class ShowLater : public engine::Component {
public:
    ShowLater(FakeHost* host, engine::ShownScreen screen, double after)
        : _host(host), _screen(std::move(screen)), _after(after) {}
    void Update() override {
        // Frame times of 1/60 s may add up to a hair below the target; the epsilon keeps the
        // change from slipping to the next frame.
        if (GetWorld()->GetClock().Time() + engine::Clock::TIME_EPSILON >= _after) _host->layer = _screen;
    }

private:
    FakeHost* _host;
    engine::ShownScreen _screen;
    double _after;
};

/// Logs its line in every frame of its world.
class LogEachFrame : public engine::Component {
public:
    explicit LogEachFrame(std::string text) : _text(std::move(text)) {}
    void Update() override { engine::Log::Info(_text); }

private:
    std::string _text;
};

/// Runs a frame of another world inside each frame of its own.
class StepOtherWorld : public engine::Component {
public:
    explicit StepOtherWorld(engine::Engine& other) : _other(other) {}
    // The other world's frame runs nested in this world's Update, so both are in the middle of a
    // frame when it logs.
    void Update() override { _other.RunFrame(); }

private:
    engine::Engine& _other;
};

class ScriptRun : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Platform platform; // not started: no SDL events, only injected input
    engine::PointerDispatcher dispatcher;
    FakeHost host;
    // Takes the engine and the host's address, so both are declared before it.
    Harness harness{engine, &host};
    Events log;
    Node* canvas = nullptr;
    Node* top = nullptr;

    void SetUp() override {
        engine.GetInput().Reset();
        engine.GetLifecycle().Reset();
        engine.SetInputStage(platform.InputStage(engine, dispatcher));
        // Positions count from the centre, so the screen spans -375 to 375 across and -667 to 667
        // up and down. The button at y -300 is therefore on the screen.
        engine.Scene().Rect().sizeDelta = {750, 1334};
        canvas = engine.Scene().CreateChild("Canvas");
        canvas->Rect().sizeDelta = {750, 1334};
        top = canvas->CreateChild("TopLayer");
        top->Rect().sizeDelta = {750, 1334};
        Box(top, "btn_start", {0, -300}, {300, 100})->AddComponent<Recorder>(&log);
        host.layer = {"TopLayer", top};
    }
    void TearDown() override {
        engine.GetInput().Reset();
        engine.GetLifecycle().Reset();
    }

    // New dialogs go on top in both places: as the last child of the canvas, whose panel then
    // covers the layer, and at the front of the host's list, which is ordered topmost first.
    Node* AddDialog(const std::string& name) {
        Node* d = canvas->CreateChild(name);
        d->Rect().sizeDelta = {750, 1334};
        host.dialogs.insert(host.dialogs.begin(), {name, d});
        return d;
    }
    // Leaves out enter, down and up events, so a test can ask just whether something was clicked.
    [[nodiscard]] Events Clicks() const {
        Events out;
        std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                     [](const std::string& e) { return e.ends_with(":click"); });
        return out;
    }
    // Each call gets a new runner but shares the harness, so the clock and the scene carry over
    // from one script to the next. "t.txt" is the name that leads the expected messages.
    engine::StepResult Run(const std::string& text) {
        ScriptRunner runner(harness);
        return runner.Run(Script::Parse(text, "t.txt"));
    }
};

TEST_F(ScriptRun, TapPressesAndReleasesThroughHitTesting) {
    ASSERT_TRUE(harness.Tap("btn_start")) << "found below the shown layer by name";
    EXPECT_EQ(log, (Events{"btn_start:enter", "btn_start:down", "btn_start:up", "btn_start:click"}));
    EXPECT_EQ(engine.GetClock().FrameCount(), 2U) << "a press frame and a release frame";

    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* path;
        const char* message;
    };
    // Shared by the cases, which run in order and build on one another: the third shows the button
    // that the second hid and opens the dialog, the fourth taps inside that dialog, and the fifth
    // closes it. Reordering the table would change the messages.
    Node* dialog = nullptr;
    const Case cases[] = {
        {"missing node", [] {}, "btn_stop",
         "tap btn_stop: no node btn_stop in the shown dialogs (none), TopLayer or the scene"},
        {"inactive node", [&] { top->Find("btn_start")->SetActive(false); }, "TopLayer/btn_start",
         "tap TopLayer/btn_start: Canvas/TopLayer/btn_start is hidden"},
        {"covered by a dialog's panel",
         [&] {
             top->Find("btn_start")->SetActive(true);
             dialog = AddDialog("HintDialog");
             Box(dialog, "Panel", {0, 0}, {750, 1334});
         },
         "TopLayer/btn_start", "tap TopLayer/btn_start: covered by Canvas/HintDialog/Panel at (0, -300)"},
        {"nothing handles it", [] {}, "Panel", "tap Panel: nothing at Canvas/HintDialog/Panel handles a press"},
        {"clipped away inside a list",
         [&] {
             host.dialogs.clear();
             // Clearing the host's list only takes the dialog out of the lookup; its node must be
             // switched off too, or the panel would go on covering the layer.
             dialog->SetActive(false);
             Node* list = Box(top, "List", {0, 300}, {600, 400});
             list->AddComponent<Recorder>(&log);
             // The item has no position of its own, so its centre is the list's, (0, 300). The
             // list itself takes presses, so a tap that did not compare the target with what it
             // hits would click the list and seem to work.
             list->CreateChild("item")->AddComponent<NeverHit>();
         },
         "item",
         "tap item: Canvas/TopLayer/List/item is clipped or outside its parent at (0, 300); the press would land on "
         "Canvas/TopLayer/List"},
        {"still below the screen, as a dialog sliding in",
         [&] {
             // y -900 lies below the screen's bottom edge at -667.
             Box(top, "btn_late", {0, -900}, {100, 100})->AddComponent<Recorder>(&log);
         },
         "btn_late", "tap btn_late: the centre of btn_late is off the screen at (0, -900)"},
    };
    for (const Case& c : cases) {
        // Drops the events of the tap before, so that Clicks() speaks of this case alone.
        log.clear();
        c.arrange();
        engine::StepResult r = harness.Tap(c.path);
        EXPECT_FALSE(r) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_TRUE(Clicks().empty()) << c.name;
    }
}

TEST_F(ScriptRun, LookupPrefersTopmostDialogThenLayerThenRoot) {
    Box(top, "btn_close", {0, 0}, {100, 100})->AddComponent<Recorder>(&log);
    Node* lower = AddDialog("SettingDialog");
    Box(lower, "btn_close", {0, 200}, {100, 100})->AddComponent<Recorder>(&log);
    Node* upper = AddDialog("HintDialog");
    Node* frame = upper->CreateChild("Frame");
    Node* close = Box(frame, "btn_close", {0, 400}, {100, 100});
    close->AddComponent<Recorder>(&log);

    EXPECT_EQ(harness.Find("btn_close"), close) << "the topmost dialog, found below by name";
    EXPECT_EQ(harness.Find("SettingDialog/btn_close"), lower->Find("btn_close"));
    EXPECT_EQ(harness.Find("Canvas/TopLayer/btn_close"), top->Find("btn_close")) << "a full path from the root";
    // The dialogs leave the host's list but their nodes stay in the scene. The short name now
    // finds the layer's button, while the path through HintDialog still leads to the dialog's.
    host.dialogs.clear();
    EXPECT_EQ(harness.Find("btn_close"), top->Find("btn_close")) << "then the layer";
    EXPECT_EQ(harness.Find("HintDialog/Frame/btn_close"), close) << "then the root";

    host.dialogs = {{"HintDialog", upper}};
    ASSERT_TRUE(harness.Tap("btn_close"));
    EXPECT_EQ(Clicks(), (Events{"btn_close:click"}));
    // All three buttons share a name and log the same line, so the click does not tell them apart;
    // the parent shows which one the lookup chose.
    EXPECT_EQ(harness.Find("btn_close")->Parent(), frame);
}

TEST_F(ScriptRun, UntilWaitsOnGameTimeAndFailsAfterItsTimeout) {
    Node* play = canvas->CreateChild("PlayLayer");
    // Counts from the clock's start, not from the start of a wait: the first wait gives up at 0.25
    // s, before the layer is shown, and the second succeeds 0.25 s later.
    engine.Scene().AddComponent<ShowLater>(&host, engine::ShownScreen{"PlayLayer", play}, 0.5);

    engine::StepResult r = Run("until layer PlayLayer 0.25\n");
    EXPECT_EQ(r.message, "t.txt:1: until layer PlayLayer: not shown within 0.25 s (shown: TopLayer)");
    EXPECT_NEAR(engine.GetClock().Time(), 0.25, 1e-6);

    ASSERT_TRUE(Run("until layer PlayLayer 1\nexpect layer PlayLayer\n")) << "shown at 0.5 s";
    EXPECT_NEAR(engine.GetClock().Time(), 0.5, 1e-6);

    // Starts at 0.5 s: a wait of 0.5 s and a timeout that runs its full 1 s leave the clock at
    // 2.0.
    r = Run("wait 0.5\nuntil dialog HintDialog 1\n");
    EXPECT_EQ(r.message, "t.txt:2: until dialog HintDialog: not shown within 1 s (shown: none)");
    EXPECT_NEAR(engine.GetClock().Time(), 2.0, 1e-6);
}

TEST_F(ScriptRun, ClosingTheWindowEndsWaitsAndTheScript) {
    // Quits at 0.2 s, as closing the window does.
    class Closer : public engine::Component {
    public:
        void Update() override {
            if (GetWorld()->GetClock().Time() + engine::Clock::TIME_EPSILON >= 0.2) {
                GetWorld()->GetLifecycle().Quit();
            }
        }
    };
    engine.Scene().AddComponent<Closer>();
    // A quit makes until fail, since what it waited for did not come, and the message tells this
    // from a timeout.
    EXPECT_EQ(Run("until layer PlayLayer 5\n").message, "t.txt:1: until layer PlayLayer: the app quit first");
    EXPECT_NEAR(engine.GetClock().Time(), 0.2, 1e-6);
    // The app has already quit, so the wait does not move the clock, and the script still counts
    // as a success.
    ASSERT_TRUE(Run("wait 5\ntap btn_start\n")) << "a wait ends early and nothing runs after it";
    EXPECT_NEAR(engine.GetClock().Time(), 0.2, 1e-6);
    EXPECT_TRUE(log.empty());
}

TEST_F(ScriptRun, UntilLogWaitsForOneMoreLineEachTime) {
    const auto logHere = [this](const char* text) {
        // While this object lives, logged lines go to this world's log as well, which is where
        // UntilLog looks. It needs a name: an unnamed temporary would be gone before the Info
        // call.
        const engine::LogLines::Capture inWorld(engine.GetLog());
        engine::Log::Info(text);
    };
    logHere("### Saved (first)");
    EXPECT_TRUE(harness.UntilLog("### Saved", 1)) << "a line logged before the wait counts";
    // The first wait used up the one matching line, so this one needs another and times out.
    engine::StepResult r = harness.UntilLog("### Saved", 0.1);
    EXPECT_EQ(r.message, "until log \"### Saved\": not logged within 0.1 s");
    logHere("### Saved (second)");
    EXPECT_TRUE(harness.UntilLog("### Saved", 0.1));
    // ExpectLog looks back through the kept lines, so one that UntilLog has already used is still
    // found.
    EXPECT_TRUE(harness.ExpectLog("(first)"));
    EXPECT_FALSE(harness.ExpectLog("### never"));

    // Once the bounded log has pushed both out, the next wait still waits for a third line.
    const std::string filler(1000, '.');
    // Writes one filler more than the limit divided by its size, so the total passes the limit.
    // With a limit of 2500 bytes, 2500 / 1000 is 2 and i runs from 0 to 2, giving 3000 bytes.
    for (std::size_t i = 0; i <= engine::LogLines::MAX_KEPT_BYTES / filler.size(); ++i)
        logHere(filler.c_str());
    EXPECT_FALSE(harness.ExpectLog("(first)"));
    // Progress has to survive the loss of old lines: two matches are used although neither is
    // kept, and the third must be seen as new.
    r = harness.UntilLog("### Saved", 0.1);
    EXPECT_EQ(r.message, "until log \"### Saved\": not logged within 0.1 s");
    logHere("### Saved (third)");
    EXPECT_TRUE(harness.UntilLog("### Saved", 0.1));
}

TEST_F(ScriptRun, UntilLogSeesOnlyTheLinesOfItsOwnWorld) {
    engine::Engine other;
    // No host is needed, as waiting on the log asks nothing about screens.
    Harness otherHarness{other, nullptr};
    other.Scene().CreateChild("Saver")->AddComponent<LogEachFrame>("### Saved (other world)");
    // The other world runs inside this one's frames: its lines are written while this world is running too.
    canvas->AddComponent<StepOtherWorld>(other);
    // For this line to be captured, the nested frame must hand logging back to the outer world
    // when it ends.
    top->AddComponent<LogEachFrame>("### Played (this world)");

    // The other world logs the wanted text in each frame of this wait, about 12 times at 1/60 s a
    // frame, and none of them may count here.
    EXPECT_FALSE(harness.UntilLog("### Saved", 0.2));
    EXPECT_FALSE(harness.ExpectLog("(other world)"));
    EXPECT_TRUE(harness.ExpectLog("(this world)")) << "this world's lines after the other's frame";
    EXPECT_TRUE(engine::Log::Contains("### Saved (other world)")) << "the process log keeps every line";
    EXPECT_TRUE(otherHarness.UntilLog("### Saved", 0.1));
    EXPECT_FALSE(otherHarness.ExpectLog("(this world)"));
}

TEST_F(ScriptRun, ExpectationsAndTheirMessages) {
    Node* title = top->CreateChild("Title");
    // The text sits on a child, so the check has to look below the named node; Score carries its
    // text on the node itself.
    title->CreateChild("Label")->AddComponent<FakeText>("第1問");
    top->CreateChild("Score")->AddComponent<engine::Text>()->SetText("120点");
    Node* hint = top->CreateChild("btn_hint");
    hint->SetActive(false);

    struct Case {
        const char* script;
        const char* message; // "" when it holds
    };
    // expect hidden fails for a node that is not found, so a misspelt name cannot pass as hidden.
    const Case cases[] = {
        {"expect layer TopLayer", ""},
        {"expect layer PlayLayer", "t.txt:1: expect layer PlayLayer: the shown layer is TopLayer"},
        {"expect dialog HintDialog", "t.txt:1: expect dialog HintDialog: not shown (shown: none)"},
        {"expect text Title \"第1問\"", ""},
        {"expect text Title 第2問", "t.txt:1: expect text Title \"第2問\": the text is \"第1問\""},
        {"expect text Score 120点", ""},
        {"expect text btn_start x", "t.txt:1: expect text btn_start \"x\": Canvas/TopLayer/btn_start shows no text"},
        {"expect visible btn_start", ""},
        {"expect hidden btn_hint", ""},
        {"expect visible btn_hint", "t.txt:1: expect visible btn_hint: Canvas/TopLayer/btn_hint is hidden"},
        {"expect hidden btn_start", "t.txt:1: expect hidden btn_start: Canvas/TopLayer/btn_start is visible"},
        {"\n\n# after blank lines and a comment\nexpect hidden nowhere",
         "t.txt:4: expect hidden nowhere: no node nowhere in the shown dialogs (none), TopLayer or the scene"},
    };
    for (const Case& c : cases) {
        engine::StepResult r = Run(c.script);
        // The result and the message must agree: a success carries no message and a failure always
        // does.
        EXPECT_EQ(r.ok, *c.message == '\0') << c.script;
        EXPECT_EQ(r.message, c.message) << c.script;
    }

    // Without a host the tap still works by looking in the scene; the failure comes at the second
    // command, which asks about screens.
    Harness bare(engine);
    ScriptRunner runner(bare);
    EXPECT_EQ(runner.Run(Script::Parse("tap btn_start\nexpect layer TopLayer\n", "t.txt")).message,
              "t.txt:2: expect layer TopLayer: no game is attached to ask about screens and dialogs");
}

TEST_F(ScriptRun, TapIllustMapsPixelsFromTheTopLeft) {
    Node* illust = Box(top, "StageImage", {0, 100}, {600, 400});
    // The picture's 1200 by 800 pixels are shown at half size, centred at (0, 100). Pixel (0, 0)
    // is the top left corner, (-300, 300), and pixel y grows downwards: (600, 400) gives -300 +
    // 300 = 0 and 300 - 200 = 100.
    host.illustration = engine::ShownIllustration{illust, {1200, 800}};
    EXPECT_EQ(harness.IllustrationPoint({0, 0}), (Vec2{-300, 300}));
    EXPECT_EQ(harness.IllustrationPoint({1200, 800}), (Vec2{300, -100}));
    EXPECT_EQ(harness.IllustrationPoint({600, 400}), (Vec2{0, 100}));

    // A spot over the top-left quarter of the picture.
    Box(illust, "spot", {-150, 100}, {300, 200})->AddComponent<Recorder>(&log);
    // Pixel (100, 100) lands at (-250, 250), inside the spot, which spans x -300 to 0 and y 100 to
    // 300.
    ASSERT_TRUE(Run("tap-illust 100 100\n"));
    EXPECT_EQ(Clicks(), (Events{"spot:click"}));
    log.clear();
    // Lands at (250, -50), outside the spot. The step still succeeds although nothing is clicked,
    // unlike tap, which fails when nothing handles the press.
    ASSERT_TRUE(Run("tap-illust 1100 700\n"));
    EXPECT_TRUE(Clicks().empty());

    host.illustration.reset();
    EXPECT_EQ(Run("tap-illust 1 1\n").message, "t.txt:1: tap-illust 1 1: no illustration is shown");
}

TEST_F(ScriptRun, PressReleaseDragAndKeys) {
    int backs = 0;
    engine.GetInput().BackListeners().Add([&] { ++backs; });
    // The press stays down across the wait, and releasing it on the same node still makes a click.
    ASSERT_TRUE(Run("press btn_start\nwait 0.5\nrelease btn_start\nkey back\n"));
    EXPECT_EQ(Clicks(), (Events{"btn_start:click"}));
    EXPECT_EQ(backs, 1);
    // A new script on the same harness: the earlier release ended the press, so none is left to
    // end.
    EXPECT_EQ(Run("release btn_start").message, "t.txt:1: release btn_start: nothing is pressed");

    Node* list = Box(top, "List", {0, 300}, {600, 400});
    list->AddComponent<pointer_kit::DragRecorder>(&log);
    log.clear();
    // Both ends lie inside the list, whose y runs from 100 to 500, so it gets the whole drag from
    // begin to end.
    ASSERT_TRUE(Run("drag 0 200 0 400 0.1\n"));
    Events drags;
    std::copy_if(log.begin(), log.end(), std::back_inserter(drags),
                 [](const std::string& e) { return e.starts_with("List:"); });
    EXPECT_EQ(drags, (Events{"List:begin-drag", "List:drag", "List:drag", "List:drag", "List:drag", "List:drag",
                             "List:drag", "List:end-drag"}))
        << "six frames of movement over 0.1 s";
}

TEST_F(ScriptRun, FailingScriptFileExitsNonZeroWithFileAndLine) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "test_script_run_fail.txt";
    // The comment counts as the first line, so the failure falls on the third, and the tap after
    // it would click if it ran.
    std::ofstream(file) << "# a script that fails on its third line\nwait 0.1\nexpect layer PlayLayer\ntap btn_start\n";
    ScriptRunner runner(harness);
    // RunFile reports the failure on stderr, so the text has to be captured to be checked.
    testing::internal::CaptureStderr();
    int code = runner.RunFile(file);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find(file.string() + ":3: expect layer PlayLayer: the shown layer is TopLayer"), std::string::npos)
        << err;
    EXPECT_TRUE(log.empty()) << "nothing after the failure runs";
    std::filesystem::remove(file);

    testing::internal::CaptureStderr();
    // The valid wait before the typo must not run either: the clock still stands at the 0.1 s of
    // the first script.
    EXPECT_EQ(runner.Run(Script::Parse("wait 1\nwiat 2\n", "typo.txt")).message, "typo.txt:2: unknown command 'wiat'");
    testing::internal::GetCapturedStderr();
    EXPECT_NEAR(engine.GetClock().Time(), 0.1, 1e-6) << "a script with a syntax error runs nothing";
}

TEST_F(ScriptRun, SdkOptionsAreCheckedBeforeTheScriptRunsAndSetInTurn) {
    // The first two commands are good, so only a check of the whole script up front can leave the
    // host's options empty and the clock at 0.
    engine::StepResult bad = Run("sdk rewarded.fill 0\nwait 1\nsdk rewarded.fil 1\n");
    EXPECT_EQ(bad.message, "t.txt:3: sdk rewarded.fil 1: unknown option rewarded.fil");
    EXPECT_TRUE(host.sdk.empty()) << "nothing ran";
    EXPECT_EQ(engine.GetClock().Time(), 0);

    // The same option is set twice with a wait between, and the later value stays.
    ASSERT_TRUE(Run("sdk rewarded.fill 0\nwait 0.5\nsdk rewarded.fill 1\n"));
    EXPECT_EQ(host.sdk["rewarded.fill"], "1");
    EXPECT_NEAR(engine.GetClock().Time(), 0.5, 1e-6);
}

TEST_F(ScriptRun, QuitEndsTheScript) {
    int quits = 0;
    engine.GetLifecycle().QuitListeners().Add([&] { ++quits; });
    // Uses its own runner instead of Run, because Quit() is asked of the runner afterwards.
    ScriptRunner runner(harness);
    ASSERT_TRUE(runner.Run(Script::Parse("quit\ntap btn_start\n", "t.txt")));
    EXPECT_TRUE(runner.Quit());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ScriptRun, SessionRunsTheScriptOrTheFramesThenScreenshotAndShutdown) {
    std::vector<std::string> shots;
    // An empty string from the writer means success; this one only keeps the name and writes no
    // file.
    harness.SetScreenshotWriter([&](const std::filesystem::path& f) {
        shots.push_back(f.string());
        return std::string();
    });
    int quits = 0;
    engine.GetLifecycle().QuitListeners().Add([&] { ++quits; });

    engine::RunOptions frames;
    // No script is set, so the session runs this many frames instead.
    frames.frames = 30;
    frames.screenshot = "end.png";
    EXPECT_EQ(ScriptRunner::RunSession(frames, harness), 0);
    EXPECT_EQ(engine.GetClock().FrameCount(), 30U);
    EXPECT_EQ(shots, (std::vector<std::string>{"end.png"}));
    EXPECT_EQ(quits, 1);

    // The first session shut the app down, so the lifecycle is reset before the second. The reset
    // drops the listeners too: were the old one kept, the count would end at 3 instead of 2.
    engine.GetLifecycle().Reset();
    engine.GetLifecycle().QuitListeners().Add([&] { ++quits; });
    std::filesystem::path file = std::filesystem::temp_directory_path() / "test_script_run_session.txt";
    std::ofstream(file) << "wait 0.5\nexpect dialog HintDialog\n";
    engine::RunOptions scripted;
    scripted.script = file.string();
    scripted.screenshot = "failed.png";
    testing::internal::CaptureStderr();
    // The failed script gives exit code 1, but the screenshot and the shutdown still follow.
    EXPECT_EQ(ScriptRunner::RunSession(scripted, harness), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(shots.back(), "failed.png") << "the screenshot shows where a failed script stopped";
    EXPECT_EQ(quits, 2);
    std::filesystem::remove(file);
}

TEST_F(ScriptRun, DumpAndScreenshotWriteFiles) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "test_script_run_files";
    // Removes what an interrupted run may have left, so Dump has to create both folders itself.
    std::filesystem::remove_all(dir);
    AddDialog("HintDialog");
    ASSERT_TRUE(harness.Dump(dir / "sub" / "state.json"));
    std::ifstream in(dir / "sub" / "state.json");
    // parse throws on malformed JSON, which fails the test before any key is compared.
    nlohmann::json dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["layer"], "TopLayer");
    EXPECT_EQ(dump["dialogs"], nlohmann::json::array({"HintDialog"}));
    EXPECT_EQ(dump["game"]["CurrentSection"], 2);
    EXPECT_TRUE(dump["prefs"].is_object());

    // No writer is set yet, so the step fails and says why.
    EXPECT_EQ(harness.Screenshot(dir / "a.png").message,
              "screenshot " + (dir / "a.png").string() + ": no renderer to take it from");
    std::filesystem::path written;
    harness.SetScreenshotWriter([&](const std::filesystem::path& f) {
        written = f;
        return std::string();
    });
    // The step goes by the writer's answer: no picture exists, and what counts is that the path
    // arrives unchanged.
    EXPECT_TRUE(harness.Screenshot(dir / "a.png"));
    EXPECT_EQ(written, dir / "a.png");
    std::filesystem::remove_all(dir);
}

} // namespace
