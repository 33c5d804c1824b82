/*
 * Starts the game on SDL's dummy video driver and checks what happens to its window between runs.
 * Runs that share a data folder are linked through prefs.json alone: one run is shut down and
 * destroyed, then the file is read directly or a new run is booted from it. The headless case
 * boots from its own options and expects that no window size was stored.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "app/GameApp.h"
#include "engine/TempDir.h"
#include "engine/base/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"

namespace {

/// A windowed start on SDL's dummy video driver: a real window, drawn nowhere.
std::unique_ptr<GameApp> BootWindowed(const enginetest::TempDir& data) {
    engine::RunOptions options;
    options.dataDir = data.Path().string();
    auto app = std::make_unique<GameApp>(options);
    int exitCode = 0;
    // A failed boot becomes a null pointer, so a test can stop with its own message. The exit code
    // is dropped.
    if (!app->Boot(exitCode)) return nullptr;
    return app;
}

TEST(WindowedStart, TheWindowComesBackWhereItWasLeftAndWearsTheGamesIcon) {
    enginetest::TempDir data;
    std::unique_ptr<GameApp> first = BootWindowed(data);
    ASSERT_NE(first, nullptr) << "no windowed start on the dummy video driver";
    SDL_Window* window = first->GetWindow().SdlWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(first->GetWindow().HasIcon());
    SDL_SetWindowSize(window, 400, 700);
    SDL_SetWindowPosition(window, 120, 30);
    // The run has to be over before prefs.json is opened, since the checks below are about what it
    // left on disk.
    first->Shutdown();
    first.reset();

    // In the preferences, not in the save.
    engine::Prefs prefs(data / "prefs.json");
    EXPECT_EQ(prefs.GetInt("WINDOW_WIDTH"), 400);
    EXPECT_EQ(prefs.GetInt("WINDOW_HEIGHT"), 700);
    EXPECT_EQ(prefs.GetInt("WINDOW_X"), 120);
    EXPECT_EQ(prefs.GetInt("WINDOW_Y"), 30);

    // Same data folder, new process state: the frame can come back only through the stored values.
    std::unique_ptr<GameApp> second = BootWindowed(data);
    ASSERT_NE(second, nullptr);
    const std::optional<engine::WindowFrame> frame = second->GetWindow().Frame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(*frame, (engine::WindowFrame{120, 30, 400, 700}));
    second->Shutdown();
    second.reset();

    // A frame no display shows any more is brought back onto one.
    prefs.SetInt("WINDOW_X", 50000);
    std::unique_ptr<GameApp> third = BootWindowed(data);
    ASSERT_NE(third, nullptr);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0);
    const std::optional<engine::WindowFrame> moved = third->GetWindow().Frame();
    ASSERT_TRUE(moved.has_value());
    // With the stored width of 400, x = 50000 would put the right edge at 50400. Both edges must
    // fit, so a window hanging half off the display fails too. Only the horizontal place is
    // checked.
    EXPECT_GE(moved->x, display.x);
    EXPECT_LE(moved->x + moved->width, display.x + display.w);
}

// Full screen covers the display and going back restores the window's size and place, with or without a
// window manager (the dummy driver has none); a run that ends in full screen remembers the window.
TEST(WindowedStart, FullScreenAndBackRestoreTheWindowsSizeAndPlace) {
    enginetest::TempDir data;
    std::unique_ptr<GameApp> app = BootWindowed(data);
    ASSERT_NE(app, nullptr) << "no windowed start on the dummy video driver";
    engine::Window& window = app->GetWindow();
    SDL_Window* sdl = window.SdlWindow();
    SDL_SetWindowSize(sdl, 400, 700);
    SDL_SetWindowPosition(sdl, 120, 30);
    SDL_Rect display{};
    // The whole display is wanted here, not the usable bounds, because full screen also covers
    // bars and docks.
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(sdl), &display), 0);
    // A second round catches a full-screen frame stored over the windowed one, which a single
    // round trip could miss.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window.ToggleFullscreen();
        EXPECT_TRUE(window.IsFullscreen());
        int w = 0, h = 0, x = 0, y = 0;
        SDL_GetWindowSize(sdl, &w, &h);
        SDL_GetWindowPosition(sdl, &x, &y);
        EXPECT_EQ((engine::WindowFrame{x, y, w, h}), (engine::WindowFrame{display.x, display.y, display.w, display.h}));
        // SDL reports the display's size at this point, while Frame() must still give the windowed
        // frame.
        EXPECT_EQ(window.Frame(), (engine::WindowFrame{120, 30, 400, 700})) << "the place to come back to";
        window.ToggleFullscreen();
        EXPECT_FALSE(window.IsFullscreen());
        EXPECT_EQ(window.Frame(), (engine::WindowFrame{120, 30, 400, 700}));
    }
    // Third toggle after two full rounds: the run now ends in full screen, and the stored values
    // must still be the windowed ones.
    window.ToggleFullscreen();
    app->Shutdown();
    app.reset();
    engine::Prefs prefs(data / "prefs.json");
    EXPECT_EQ(prefs.GetInt("WINDOW_WIDTH"), 400);
    EXPECT_EQ(prefs.GetInt("WINDOW_X"), 120);
}

TEST(WindowedStart, AHeadlessRunRemembersNoWindow) {
    enginetest::TempDir data;
    engine::RunOptions options;
    options.dataDir = data.Path().string();
    options.headless = true;
    {
        GameApp app(options);
        int exitCode = 0;
        ASSERT_TRUE(app.Boot(exitCode));
        app.Shutdown();
    }
    // The block above has destroyed the game by now, so the file is final.
    engine::Prefs prefs(data / "prefs.json");
    EXPECT_FALSE(prefs.HasKey("WINDOW_WIDTH"));
}

} // namespace
