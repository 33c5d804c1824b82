// The top screen: music switch, header slides with screen changes, handler wiring and the drawn title.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/RemoteDataManager.h"
#include "e2e/FrontFixture.h"
#include "engine/base/Log.h"
#include "engine/script/Harness.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "sdk/SharePlugin.h"
#include "ui/CustomClickEvent.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr LoadRgba(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()), &SDL_FreeSurface);
    if (!loaded) return {nullptr, &SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface};
}

const Uint8* PixelAt(const SDL_Surface& s, int x, int y) {
    return static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch +
           static_cast<std::ptrdiff_t>(x) * 4;
}

/// A node's rectangle in the pixels of a screenshot of the whole canvas.
struct PixelRect {
    int left, top, right, bottom;
};

PixelRect PixelsOf(const engine::Node& node, const SDL_Surface& shot) {
    const float scale = static_cast<float>(shot.w) / 750;
    const engine::Vec2 centre = engine::Harness::CenterOf(node);
    const engine::Vec2 size = node.Size();
    return {static_cast<int>((centre.x - size.x / 2 + 375) * scale),
            static_cast<int>((667 - centre.y - size.y / 2) * scale),
            static_cast<int>((centre.x + size.x / 2 + 375) * scale),
            static_cast<int>((667 - centre.y + size.y / 2) * scale)};
}

/// The sum of the red, green and blue values inside `r`.
long Brightness(const SDL_Surface& shot, const PixelRect& r) {
    long sum = 0;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, shot.h); ++y) {
        for (int x = std::max(r.left, 0); x < std::min(r.right, shot.w); ++x) {
            const Uint8* p = PixelAt(shot, x, y);
            sum += p[0] + p[1] + p[2];
        }
    }
    return sum;
}

} // namespace

TEST_F(FrontTest, TheMusicButtonTurnsEverythingOffAndBackOn) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    auto* picture = Node("Layers/TopLayer/btn_music")->GetComponent<engine::Image>();
    ASSERT_EQ(Pref("SOUND_SETTING"), 1);
    ASSERT_GE(Playing("bgk_music"), 1);

    STEP(H().Tap("btn_music"));
    STEP(H().RunFrames(2));
    EXPECT_EQ(Pref("SOUND_SETTING"), 0);
    EXPECT_EQ(Playing("bgk_music"), 0);
    EXPECT_EQ(picture->picture.path, "image/top/btn_music_off");
    app->GetAudio().ClearHistory();
    Top().OnPointerBtnI(); // a button sound with effects off
    EXPECT_FALSE(Played("btn_click"));

    STEP(H().Tap("btn_music"));
    STEP(H().RunFrames(2));
    EXPECT_EQ(Pref("SOUND_SETTING"), 1);
    EXPECT_GE(Playing("bgk_music"), 1);
    EXPECT_EQ(picture->picture.path, "image/top/btn_music_on");
    EXPECT_EQ(engine::Log::CountOf("音楽切り替え処理"), 2U);
}

TEST_F(FrontTest, TheSoundSettingOfTheLastRunIsAppliedAtTheNextLaunch) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    STEP(H().Tap("btn_music"));
    Quit();

    ASSERT_NO_FATAL_FAILURE(BootToTop());
    EXPECT_EQ(Playing("bgk_music"), 0);
    EXPECT_FALSE(Game().IsBGM);
    EXPECT_EQ(Node("Layers/TopLayer/btn_music")->GetComponent<engine::Image>()->picture.path,
              "image/top/btn_music_off");
}

TEST_F(FrontTest, TheSplashBringsTheHeaderInOverAQuarterSecond) {
    Boot();
    STEP(H().UntilLayer("TopLayer", 10));
    EXPECT_NEAR(HeaderY(), 725, 20);
    STEP(H().Wait(0.125));
    EXPECT_GT(HeaderY(), 612);
    EXPECT_LT(HeaderY(), 722);
    STEP(H().Wait(0.14));
    EXPECT_FLOAT_EQ(HeaderY(), 609);
}

TEST_F(FrontTest, ChangeLayerSwitchesAtTheNextTweenUpdateAndSetsTheHeader) {
    struct Case {
        const char* name;
        bool dispHeader;
        float headerAfter;
    };
    for (const Case& c : {Case{"with the header", true, 609}, Case{"without the header", false, 725}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(BootToTop());
        ASSERT_FLOAT_EQ(HeaderY(), 609);

        Layers().ChangeLayer("ProfileLayer", c.dispHeader);
        STEP(H().ExpectLayer("TopLayer"));
        STEP(H().RunFrames(1));
        STEP(H().ExpectLayer("ProfileLayer"));
        EXPECT_EQ(Layers().PrevLayerName(), "TopLayer");
        EXPECT_FLOAT_EQ(UI().HeaderDispTime, 0.25f);
        if (!c.dispHeader) {
            EXPECT_GT(HeaderY(), 609); // already on its way out
        }
        STEP(H().Wait(0.27));
        EXPECT_FLOAT_EQ(HeaderY(), c.headerAfter);
        Quit();
    }
}

TEST_F(FrontTest, TheProfileScreenLeadsBackToTheTopScreen) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    for (const char* back : {"btn_back", "Header/btn_back"}) {
        SCOPED_TRACE(back);
        STEP(H().Tap("btn_profile"));
        STEP(H().ExpectLayer("ProfileLayer"));
        STEP(H().Tap(back));
        STEP(H().ExpectLayer("TopLayer"));
    }
}

// The handler the profile screen gives the header goes with it: on the top screen, which has none, the
// header shows no back button, which would only show the top screen once more.
TEST_F(FrontTest, TheProfileScreensBackHandlerLeavesWithIt) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    for (const char* back : {"btn_back", "Header/btn_back"}) {
        SCOPED_TRACE(back);
        STEP(H().Tap("btn_profile"));
        STEP(H().Tap(back));
        STEP(H().Wait(0.5));
        STEP(H().ExpectLayer("TopLayer"));
        // Every showing of the top screen checks the network a tenth of a second later.
        const std::size_t shown = engine::Log::CountOf("ネットワークに接続されているよ!");
        EXPECT_FALSE(H().ExpectVisible("Header/btn_back").ok) << "a back button with nothing to do";
        STEP(H().Wait(0.5));
        EXPECT_EQ(engine::Log::CountOf("ネットワークに接続されているよ!"), shown) << "the top screen was shown again";
    }
}

// The share handler is there for a layout to bind: it shares the settings' text about the case "start"
// resumes, never the text's own "{0}" and "{1}".
TEST_F(FrontTest, TheShareHandlerCanBeBoundAndSharesTheResumedCase) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    Game().LastCompletedLevel = 1;
    Game().LastCompletedSection = 2;
    EXPECT_EQ(engine::ComponentRegistry::Get().InvokeMethod(Top(), "OnPointerBtnShare", {}), "");
    EXPECT_EQ(engine::Log::CountOf("シェアボタンが押された時の処理."), 1U);
    STEP(H().Wait(1.1));
    const auto& shared = SharePlugin::Find(&E())->History();
    ASSERT_EQ(shared.size(), 1u);
    const std::string& name = RemoteDataManager::GetData(&E()).at(1).StageName;
    EXPECT_NE(shared[0].text.find("「" + name + "」の第3問"), std::string::npos) << shared[0].text;
    EXPECT_EQ(shared[0].text.find('{'), std::string::npos) << shared[0].text;
    STEP(H().ExpectLayer("TopLayer"));
    EXPECT_EQ(UI().ShownDialogs(), std::vector<std::string>{});
}

// Nothing in this game acts on the header's special and question buttons, so they are not shown: every
// header control a player can see does something.
TEST_F(FrontTest, EveryHeaderControlOnViewHasAnAction) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    for (const auto& child : Node("Header")->Children()) {
        if (!child->ActiveInHierarchy() || !child->Name().starts_with("btn_")) continue;
        SCOPED_TRACE(child->Name());
        const auto* click = child->GetComponent<CustomClickEvent>();
        const bool acts = click && (click->HasCallback(CustomClickEvent::CallbackType::PointerClick) ||
                                    click->HasCallback(CustomClickEvent::CallbackType::PointerUp) ||
                                    click->HasCallback(CustomClickEvent::CallbackType::PointerDown));
        EXPECT_TRUE(acts) << "a control that does nothing";
    }
}

// Escape as a player means it on the front screens: the profile page goes back to the top screen, the
// typed story takes it as a tap, and on the top screen it does nothing (the desktop game does not quit).
TEST_F(FrontTest, TheBackKeyOnTheFrontScreens) {
    Boot();
    AddStandInPlayLayer();
    STEP(H().UntilLayer("TopLayer", 10));
    STEP(H().Wait(0.5));
    STEP(H().KeyBack());
    STEP(H().Wait(0.5));
    STEP(H().ExpectLayer("TopLayer"));
    EXPECT_TRUE(UI().ShownDialogs().empty());

    STEP(H().Tap("btn_profile"));
    STEP(H().ExpectLayer("ProfileLayer"));
    STEP(H().KeyBack());
    STEP(H().ExpectLayer("TopLayer"));

    STEP(H().Tap("btn_start"));
    STEP(H().Wait(0.5));
    ASSERT_NE(Opening(), nullptr);
    STEP(H().KeyBack());
    STEP(H().ExpectLayer("PlayLayer"));
    EXPECT_TRUE(Opening()->setCompleted) << "the whole story is on view";
    Layers().SetLayer("TopLayer");
    STEP(H().Wait(0.5));
    STEP(H().KeyBack());
    STEP(H().ExpectLayer("PlayLayer"));
    STEP(H().RunFrames(1));
    EXPECT_EQ(Opening(), nullptr);
}

// Each of the two dimming images goes to 0.95 when a dialog is shown, so the screen around the dialog
// keeps a twentieth of its brightness at the most.
TEST_F(FrontTest, ADialogDimsTheScreenAroundItToAFraction) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    STEP(H().Screenshot(data / "plain.png"));
    UI().DialogDispTime = 0.5f;
    UI().ShowDialog("NetworkDialog");
    STEP(H().Wait(0.6));
    STEP(H().Screenshot(data / "dimmed.png"));

    SurfacePtr plain = LoadRgba(data / "plain.png");
    SurfacePtr dimmed = LoadRgba(data / "dimmed.png");
    ASSERT_TRUE(plain && dimmed) << IMG_GetError();
    // Buttons below the dialog's frame, bright on a dark screen.
    for (const char* path : {"Layers/TopLayer/btn_music", "Layers/TopLayer/btn_review"}) {
        SCOPED_TRACE(path);
        const PixelRect area = PixelsOf(*Node(path), *plain);
        const long before = Brightness(*plain, area);
        const long after = Brightness(*dimmed, area);
        ASSERT_GT(before, 0);
        EXPECT_LE(static_cast<double>(after), 0.06 * static_cast<double>(before)) << after << " of " << before;
    }
}

TEST_F(FrontTest, HandlersNamedOnMissingChildrenAreLoggedAndSkipped) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    // Every control the front screens wire exists in the standard layout.
    EXPECT_FALSE(engine::Log::Contains("対象のUIが見つかりません."));

    bool ran = false;
    Top().SetPointerClick("btn_share", [&ran] { ran = true; });
    EXPECT_EQ(engine::Log::CountOf("対象のUIが見つかりません.:btn_share"), 1U);
    EXPECT_EQ(Node("Layers/TopLayer")->FindDeep("btn_share"), nullptr);
    EXPECT_FALSE(ran);
}

TEST_F(FrontTest, TheScreenshotOfTheTopScreenShowsTheTitleOnThePlate) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    engine::Node* title = Node("Layers/TopLayer/title_plate/title");
    ASSERT_NE(title, nullptr);
    STEP(H().Screenshot(data / "top.png"));
    title->GetComponent<engine::Text>()->SetText("");
    STEP(H().RunFrames(1));
    STEP(H().Screenshot(data / "top_untitled.png"));

    SurfacePtr shown = LoadRgba(data / "top.png");
    SurfacePtr bare = LoadRgba(data / "top_untitled.png");
    ASSERT_TRUE(shown && bare) << IMG_GetError();
    ASSERT_EQ(shown->w, bare->w);
    ASSERT_EQ(shown->h, bare->h);

    const auto [left, top, right, bottom] = PixelsOf(*title, *shown);
    int changed = 0;
    int outside = 0;
    int minX = 9999, minY = 9999, maxX = -1, maxY = -1;
    for (int y = 0; y < shown->h; ++y) {
        for (int x = 0; x < shown->w; ++x) {
            const Uint8* a = PixelAt(*shown, x, y);
            const Uint8* b = PixelAt(*bare, x, y);
            const bool differs = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 90;
            if (!differs) continue;
            if (x >= left && x < right && y >= top && y < bottom)
                ++changed;
            else {
                ++outside;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    const int area = (right - left) * (bottom - top);
    // Strokes of ten large characters cover a good share of their box, and nothing else moved.
    EXPECT_GT(changed, area / 20) << "of " << area;
    EXPECT_EQ(outside, 0) << "changes between (" << minX << ", " << minY << ") and (" << maxX << ", " << maxY << ")";
}

// Under the mouse a control darkens a little, whether it is one of the game's pressable nodes or an engine
// button; it comes back when the mouse leaves, and a press still shrinks it.
TEST_F(FrontTest, ControlsShowAHoverStateUnderTheMouse) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    auto centre = [this](const char* path) {
        const engine::Node* node = Node(std::string("Layers/TopLayer/") + path);
        return node->WorldMatrix().Apply(node->LocalRect().Center());
    };
    auto tint = [this](const char* path) {
        return Node(std::string("Layers/TopLayer/") + path)->GetComponent<engine::Image>()->GetTint();
    };
    const engine::Vec2 empty{0, 40}; // the tagline's strip, no control
    for (const char* control : {"btn_start", "btn_list", "btn_music"}) {
        SCOPED_TRACE(control);
        EXPECT_EQ(tint(control), engine::Color::White());
        E().GetInput().InjectPointer(engine::TouchPhase::Moved, centre(control));
        STEP(H().RunFrames(2));
        EXPECT_LT(tint(control).r, 1.0f) << "darker under the mouse";
        E().GetInput().InjectPointer(engine::TouchPhase::Moved, empty);
        STEP(H().RunFrames(2));
        EXPECT_EQ(tint(control), engine::Color::White());
    }
    E().GetInput().InjectPointer(engine::TouchPhase::Moved, centre("btn_music"));
    E().GetInput().InjectPointer(engine::TouchPhase::Began, centre("btn_music"));
    STEP(H().Wait(0.2));
    EXPECT_LT(Node("Layers/TopLayer/btn_music")->Rect().localScale.x, 1.0f) << "the press shrink stays";
    E().GetInput().InjectPointer(engine::TouchPhase::Ended, centre("btn_music"));
    STEP(H().Wait(0.2));
}
