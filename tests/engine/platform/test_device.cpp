/*
 * Tests the device layer: its data folder, opening of web addresses, the offline switch and screen
 * settings. Each test builds its own Device on a temporary folder, so no state passes between
 * them.
 */
#include "engine/TempDir.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"

#include <SDL.h>
#include <gtest/gtest.h>

using engine::Device;
using engine::Log;
using enginetest::TempDir;

// Neither "nested" nor "data" exists beforehand; the constructor has to create both levels.
TEST(Device, DataDirectoryOverrideIsCreated) {
    TempDir dir;
    Device device(dir / "nested/data");
    EXPECT_EQ(device.DataDirectory(), dir / "nested/data");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "nested/data"));
}

TEST(Device, OnlyHttpAndHttpsAddressesOpenInTheBrowser) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme may be in any case, a host must follow it, and a space or line break refuses the
    // whole address.
    const Case cases[] = {
        {"https://apps.apple.com/app/id123", true},
        {"http://example.com/?a=1&b=2", true},
        {"HTTPS://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@example.com", false},
        {"ftp://example.com/x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/\n--new-window", false},
        {"https://example.com/a b", false},
        {"", false},
    };
    TempDir dir;
    Device device(dir.Path());
    // Accepted addresses are still recorded in OpenedURLs, but no browser starts.
    device.SetLaunchBrowser(false);
    std::vector<std::string> expectedOpened;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Marks the log's current end, so a refusal from an earlier case is not counted.
        std::size_t from = Log::Count();
        EXPECT_EQ(device.OpenURL(c.url), c.opens);
        EXPECT_EQ(Log::Contains("refused to open", from), !c.opens);
        if (c.opens) expectedOpened.emplace_back(c.url);
    }
    EXPECT_EQ(device.OpenedURLs(), expectedOpened);
}

TEST(Device, OfflineSwitchHidesTheNetwork) {
    TempDir dir;
    Device device(dir.Path());
    device.SetOffline(true);
    EXPECT_FALSE(device.IsNetworkReachable());
    EXPECT_TRUE(device.IsOffline());
}

TEST(Device, ScreenSizeWithoutVideoIsTheDesignSize) {
    // Another test may have started SDL video in this process, and the fallback size would then
    // not apply.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL video runs in this process";
    TempDir dir;
    Device device(dir.Path());
    EXPECT_EQ(device.GetScreenSize(), (engine::ScreenSize{750, 1334}));
    device.SetTargetFrameRate(30);
    EXPECT_EQ(device.TargetFrameRate(), 30);
    device.SetOrientation(engine::ScreenOrientation::Portrait);
    EXPECT_EQ(device.Orientation(), engine::ScreenOrientation::Portrait);
}
