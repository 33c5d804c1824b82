/*
 * Checks in a table how Window::FitToDisplays turns a remembered window frame into one that lies
 * within a display present now, moving or shrinking it as needed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/platform/Window.h"

using engine::Window;
using engine::WindowFrame;

namespace {

TEST(WindowFrame, ARememberedFrameIsFittedToTheDisplaysThereAreNow) {
    const WindowFrame laptop{0, 0, 1440, 900};
    const WindowFrame right{1440, 0, 1920, 1080}; // a second display to the right
    struct Case {
        const char* name;
        WindowFrame wanted;
        std::vector<WindowFrame> displays;
        WindowFrame fitted;
    };
    // A frame that overlaps a display is pushed inside it: 450 wide on 1440 gives x = 1440 - 450 =
    // 990. One that overlaps none is centred on the laptop: x = (1440 - 450) / 2 = 495, y = (900 -
    // 800) / 2 = 50. With two displays the larger overlap decides: x from 1400 to 1850 has 40
    // columns on the first and 410 on the second.
    const Case cases[] = {
        {"wholly on the display", {100, 50, 450, 800}, {laptop}, {100, 50, 450, 800}},
        {"partly off the right edge", {1200, 50, 450, 800}, {laptop}, {990, 50, 450, 800}},
        {"above the top", {100, -300, 450, 800}, {laptop}, {100, 0, 450, 800}},
        {"taller than the display", {100, 50, 450, 1200}, {laptop}, {100, 0, 450, 900}},
        {"on a display that is gone", {3500, 200, 450, 800}, {laptop}, {495, 50, 450, 800}},
        {"mostly on the second display", {1400, 100, 450, 800}, {laptop, right}, {1440, 100, 450, 800}},
        {"mostly on the first", {1100, 100, 450, 800}, {laptop, right}, {990, 100, 450, 800}},
        {"a display left of the first", {-900, 100, 450, 800}, {laptop, {-1280, 0, 1280, 1024}}, {-900, 100, 450, 800}},
        {"too small to use", {100, 50, 0, -5}, {laptop}, {100, 50, 100, 100}},
        {"numbers from a broken preference", {INT_MAX, INT_MIN, INT_MAX, INT_MAX}, {laptop}, {0, 0, 1440, 900}},
        {"a corner at the end of int", {INT_MAX - 10, 0, 450, 800}, {laptop}, {495, 50, 450, 800}},
        {"a display smaller than the least size", {0, 0, 450, 800}, {{0, 0, 80, 60}}, {0, 0, 80, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some corners lie so near the end of int that x + width does not fit into an int.
        const WindowFrame fitted = Window::FitToDisplays(c.wanted, c.displays);
        EXPECT_EQ(fitted.x, c.fitted.x);
        EXPECT_EQ(fitted.y, c.fitted.y);
        EXPECT_EQ(fitted.width, c.fitted.width);
        EXPECT_EQ(fitted.height, c.fitted.height);
    }
}

} // namespace
