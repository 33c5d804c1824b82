/*
 * Checks how window events, quit requests and a pause reach the components of a scene, and how the
 * platform starts with and without a display. SDL events are built by hand and passed to
 * Platform::HandleEvent, which acts on the lifecycle of the engine given to SetWorld. The handlers
 * in the scene write to one shared log, and the tests compare it whole, so a missing, extra or
 * misplaced call fails. A quit is first requested and carried out later, at the end of a frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"

using engine::AppLifecycle;
using engine::Input;
using Events = std::vector<std::string>;

namespace {

class PauseRecorder : public engine::Component, public engine::IApplicationPauseHandler {
public:
    explicit PauseRecorder(Events* log) : _log(log) {}
    void OnApplicationPause(bool paused) override {
        _log->push_back(GetNode()->Name() + (paused ? ":pause" : ":resume"));
    }
    void OnApplicationQuit() override { _log->push_back(GetNode()->Name() + ":quit"); }

private:
    Events* _log;
};

class Lifecycle : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Node root{""};
    Events log;

    // All three nodes carry a recorder, but the one on "Disabled" is switched off and the one on
    // "Inactive" sits on an inactive node. Each logs under its node's name, so a call reaching
    // either would break the exact comparison.
    void SetUp() override {
        engine.GetInput().Reset();
        engine.GetLifecycle().Reset();
        root.MakeWorldRoot();
        engine.GetLifecycle().SetScene(&root);
        root.CreateChild("SaveManager")->AddComponent<PauseRecorder>(&log);
        root.CreateChild("Disabled")->AddComponent<PauseRecorder>(&log)->SetEnabled(false);
        engine::Node* inactive = root.CreateChild("Inactive");
        inactive->AddComponent<PauseRecorder>(&log);
        inactive->SetActive(false);
    }
    void TearDown() override {
        engine.GetInput().Reset();
        engine.GetLifecycle().Reset();
    }
};

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

TEST_F(Lifecycle, WindowEventsPauseResumeAndQuitOnce) {
    engine::Platform platform; // not started: events are handed in directly
    platform.SetWorld(&engine);
    // Unlike the log, this is not cleared between steps: it collects the changes of the whole
    // table.
    std::vector<bool> listened;
    engine.GetLifecycle().PauseListeners().Add([&](bool paused) { listened.push_back(paused); });

    struct Step {
        const char* name;
        SDL_Event event;
        Events expected;
        bool paused;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const Step steps[] = {
        {"focus lost pauses", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {"SaveManager:pause"}, true},
        {"minimising a paused app changes nothing", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), {}, true},
        {"restoring resumes", WindowEvent(SDL_WINDOWEVENT_RESTORED), {"SaveManager:resume"}, false},
        {"focus back on a running app changes nothing", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {}, false},
        // The shutdown itself waits for the end of the frame the close arrived in.
        {"closing the window asks to quit", WindowEvent(SDL_WINDOWEVENT_CLOSE), {}, false},
        {"a second quit is ignored", quit, {}, false},
        {"focus lost on the way out is no pause", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {}, false},
    };
    for (const Step& s : steps) {
        log.clear();
        platform.HandleEvent(s.event);
        EXPECT_EQ(log, s.expected) << s.name;
        EXPECT_EQ(engine.GetLifecycle().IsPaused(), s.paused) << s.name;
    }
    EXPECT_TRUE(engine.GetLifecycle().QuitRequested());
    // EndFrame runs twice and the log is cleared only before the first, so a quit delivered a
    // second time would show.
    log.clear();
    engine.GetLifecycle().EndFrame();
    engine.GetLifecycle().EndFrame();
    EXPECT_EQ(log, (Events{"SaveManager:quit"}));
    // Seven events, yet one pause and one resume: listeners hear changes, not events.
    EXPECT_EQ(listened, (std::vector<bool>{true, false}));
}

// SIGTERM and a closed window arrive with a frame's input; what the rest of that frame records (a clear whose
// screen switches in an Update or a scheduled call) must be in the final save, and nothing may come after it.
TEST(QuitFromThePlatform, TheShutdownRunsAfterTheFrameItArrivedIn) {
    engine::Engine world;
    Events log;
    engine::Platform platform;
    platform.SetWorld(&world);
    // Update writes its entry and schedules another with no delay, so one frame leaves "update"
    // and then "scheduled". The pointer must be set before the first frame, because Update follows
    // it unchecked.
    struct Recorder : PauseRecorder {
        using PauseRecorder::PauseRecorder;
        Events* seen = nullptr;
        void Update() override {
            seen->push_back("update");
            Invoke("Record", 0, [this] { seen->push_back("scheduled"); });
        }
    };
    auto* recorder = world.Scene().CreateChild("Game")->AddComponent<Recorder>(&log);
    recorder->seen = &log;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    int frames = 0;
    // RunFrame below counts as frame 1; the quit is handed in by the input stage of frame 2, ahead
    // of that frame's Update.
    world.SetInputStage([&] {
        if (++frames == 2) platform.HandleEvent(quit);
    });
    world.RunFrame();
    log.clear();
    world.RunUntil([&] { return world.GetLifecycle().QuitRequested(); }, 1);
    // Had the quit been carried out inside HandleEvent, "Game:quit" would stand first.
    EXPECT_EQ(log, (Events{"update", "scheduled", "Game:quit"}));
}

TEST_F(Lifecycle, PauseCancelsAHeldTouch) {
    engine.GetInput().InjectPointer(engine::TouchPhase::Began, {0, 0});
    // The first BeginFrame applies the press; the cancel caused by Pause shows after the second.
    engine.GetInput().BeginFrame();
    engine.GetLifecycle().Pause();
    engine.GetInput().BeginFrame();
    EXPECT_EQ(engine.GetInput().GetTouch(0).phase, engine::TouchPhase::Canceled);
    EXPECT_FALSE(engine.GetInput().GetMouseButtonHeld(0));
}

TEST(PlatformStart, HeadlessNeedsNoDisplayAndWindowedExplainsWithout) {
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // The pointer from getenv may go stale once setenv runs, so the value is copied; afterwards
    // the pointer only tells whether the variable was set.
    std::string savedDriver = saved ? saved : "";
    {
        engine::Platform headless;
        ASSERT_TRUE(headless.Init(true)) << headless.Error();
        EXPECT_TRUE(headless.Headless());
    }
    {
        // Whatever display this machine has, a driver that does not exist stands for none.
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        engine::Platform windowed;
        testing::internal::CaptureStderr();
        int code = windowed.InitOrExplain(false, "mystery");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, engine::Platform::NO_DISPLAY_EXIT_CODE);
        EXPECT_FALSE(windowed.Started());
        EXPECT_NE(err.find("mystery --headless"), std::string::npos) << err;
    }
    // A variable that was unset is removed again rather than left empty, since the environment is
    // shared by all tests of the process.
    if (saved) {
        setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

} // namespace
