#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/TempDir.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/script/Harness.h"

/// Boots an edition headless on the virtual clock, as `./play --headless` does, with its data in a fresh
/// folder: every test is a first launch unless it boots again on the same folder.
class GameFixture : public ::testing::Test {
protected:
    enginetest::TempDir data;
    std::unique_ptr<GameApp> app;

    /// options.dataDir defaults to the fixture's folder and headless is always on; `sdk` is how the SDK
    /// stand-ins behave from the start.
    void Boot(engine::RunOptions options = {}, sdk::StandInSettings sdk = {}) {
        app.reset();
        if (options.dataDir.empty()) options.dataDir = data.Path().string();
        options.headless = true;
        engine::Log::Clear();
        app = std::make_unique<GameApp>(options, sdk);
        int exitCode = 0;
        ASSERT_TRUE(app->Boot(exitCode)) << "boot failed with " << exitCode;
        // The connection notice belongs to the tests that ask for it, not to the machine they run on.
        app->GetDevice().SetAssumeOnline(true);
    }

    /// A content address under tests/fixtures.
    static std::string FixtureUrl(const std::string& relative) {
        return std::string("file://") + MYSTERY_FIXTURES + "/" + relative;
    }

    /// Ends the run as closing the window does (save files written), and frees the app.
    void Quit() {
        if (app) app->Shutdown();
        app.reset();
    }

    void TearDown() override { Quit(); }

    engine::Harness& H() { return app->GetHarness(); }
    engine::Engine& E() { return app->GetEngine(); }
};

/// Asserts a harness step, printing what failed.
#define STEP(expr)                                                                                                     \
    do {                                                                                                               \
        engine::StepResult step_ = (expr);                                                                             \
        ASSERT_TRUE(step_.ok) << step_.message;                                                                        \
    } while (0)
