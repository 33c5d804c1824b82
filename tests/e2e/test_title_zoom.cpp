// The case title zooms the illustration to twice its size: the picture stays inside its own place on the
// screen and never shows over the strip above the marker bar or under the tool bar.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "e2e/FrontFixture.h"
#include "engine/platform/Window.h"
#include "engine/widgets/Image.h"

namespace {

/// The rows of the offscreen frame between two canvas heights (y up, origin at the centre).
std::vector<std::uint8_t> Rows(engine::Window& window, float topY, float bottomY) {
    const SDL_Surface* frame = window.RenderToSurface();
    if (!frame) return {};
    const int first = static_cast<int>(1334.0f / 2 - topY);
    const int last = static_cast<int>(1334.0f / 2 - bottomY);
    const auto* pixels = static_cast<const std::uint8_t*>(frame->pixels);
    return {pixels + first * frame->pitch, pixels + last * frame->pitch};
}

} // namespace

TEST_F(FrontTest, TheTitlesZoomedPictureStaysInsideTheIllustration) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    STEP(H().Tap("btn_list"));
    STEP(H().UntilLayer("StageSelectLayer", 2));
    STEP(H().Wait(0.5));
    STEP(H().Tap("ScrollView/Viewport/Content/0/Button"));
    STEP(H().UntilLayer("PlayLayer", 3));
    STEP(H().Wait(0.5)); // the title's first steps: the picture at twice its size
    engine::Node* image = Node("Layers/PlayLayer")->FindDeep("StageImage");
    ASSERT_NE(image, nullptr);
    ASSERT_GT(image->Rect().localScale.x, 1.5f) << "zoomed";
    engine::Window& window = app->GetWindow();
    // The strips outside the illustration's own place: above the status bar, and the tool bar's.
    const std::vector<std::uint8_t> topWith = Rows(window, 660, 565);
    const std::vector<std::uint8_t> bottomWith = Rows(window, -540, -660);
    image->GetComponent<engine::Image>()->SetEnabled(false);
    const std::vector<std::uint8_t> topWithout = Rows(window, 660, 565);
    const std::vector<std::uint8_t> bottomWithout = Rows(window, -540, -660);
    ASSERT_FALSE(topWith.empty());
    EXPECT_TRUE(topWith == topWithout) << "the zoomed picture shows above the marker bar";
    EXPECT_TRUE(bottomWith == bottomWithout) << "the zoomed picture shows under the tool bar";
}
