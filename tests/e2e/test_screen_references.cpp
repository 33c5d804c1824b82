// Every screen of the standard edition against a stored picture of it, within a small per-pixel tolerance,
// so that a change to the drawing code shows where it changes what a player sees. The references live in
// tests/fixtures/screens; MYSTERY_UPDATE_SCREENS=1 writes them anew from the current build.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "e2e/GameFixture.h"

namespace {

// Photographs the running game at chosen moments and measures how far each picture is from its
// stored reference. Check() takes the screenshot and then either copies it over the reference or
// hands both files to Compare(), whose count of changed pixels it holds against the allowed share.
// Compare() also paints a picture of the differences for the failure message to point to. The
// waits before a Check() decide which frame is taken, so changing one may call for a new
// reference.
const std::filesystem::path REFERENCES = std::filesystem::path(MYSTERY_FIXTURES) / "screens";
// A channel may move this far (filtering, glyph placement) before the pixel counts as changed, and this
// share of the pixels may change before the screen does.
constexpr int CHANNEL_TOLERANCE = 40;
// Of 1,000,000 pixels 4000 may change; 4001 fail the screen.
constexpr double CHANGED_SHARE = 0.004;

// Nothing but the exact value 1 turns updating on; unset, empty or any other text means comparing.
bool Updating() {
    const char* v = std::getenv("MYSTERY_UPDATE_SCREENS");
    return v && std::string(v) == "1";
}

// The numbers count only while problem is empty. worst is the largest channel difference found
// anywhere, including differences within the tolerance.
struct Difference {
    std::string problem; // set when the pictures cannot be compared
    long changed = 0;
    long pixels = 0;
    int worst = 0;
};

Difference Compare(const std::filesystem::path& expectedFile, const std::filesystem::path& actualFile,
                   const std::filesystem::path& diffFile) {
    Difference d;
    SDL_Surface* e0 = IMG_Load(expectedFile.c_str());
    SDL_Surface* a0 = IMG_Load(actualFile.c_str());
    // Both pictures are brought to the same layout, R, G, B and A in byte order, so that the loop
    // can compare bytes whatever format the files had.
    SDL_Surface* e = e0 ? SDL_ConvertSurfaceFormat(e0, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_Surface* a = a0 ? SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // A null stands for a failed load or a failed conversion. If both pictures are unusable, the
    // expected file is the one named.
    if (!e || !a) {
        d.problem = "cannot read " + (e ? actualFile : expectedFile).string();
    } else if (e->w != a->w || e->h != a->h) {
        d.problem = "size " + std::to_string(a->w) + "x" + std::to_string(a->h) + ", expected " + std::to_string(e->w) +
                    "x" + std::to_string(e->h);
    } else {
        SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, e->w, e->h, 32, SDL_PIXELFORMAT_RGBA32);
        d.pixels = static_cast<long>(e->w) * e->h;
        for (int y = 0; y < e->h; ++y) {
            // Rows are found by pitch, not by width times four, since a surface may pad its rows.
            const auto* pe = static_cast<const Uint8*>(e->pixels) + static_cast<std::ptrdiff_t>(y) * e->pitch;
            const auto* pa = static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
            auto* pd = static_cast<Uint8*>(diff->pixels) + static_cast<std::ptrdiff_t>(y) * diff->pitch;
            // x counts bytes, so it moves on by four for one pixel.
            for (int x = 0; x < e->w * 4; x += 4) {
                int worst = 0;
                // The channel that differs most decides, alpha included: a green of 20 against 70
                // gives 50 and marks the pixel, while a difference of exactly 40 does not.
                for (int k = 0; k < 4; ++k)
                    worst = std::max(worst, std::abs(pe[x + k] - pa[x + k]));
                d.worst = std::max(d.worst, worst);
                const bool changed = worst > CHANNEL_TOLERANCE;
                d.changed += changed ? 1 : 0;
                // The actual picture is darkened to a quarter, so its channels reach at most 63
                // and the full red of a changed pixel stands out.
                pd[x] = changed ? 255 : static_cast<Uint8>(pa[x] / 4);
                pd[x + 1] = static_cast<Uint8>(pa[x + 1] / 4);
                pd[x + 2] = static_cast<Uint8>(pa[x + 2] / 4);
                pd[x + 3] = 255;
            }
        }
        // One changed pixel is enough to write the picture, even when the screen still passes.
        if (d.changed > 0) IMG_SavePNG(diff, diffFile.c_str());
        SDL_FreeSurface(diff);
    }
    // The conversion returns new surfaces, so the loaded and the converted ones are freed
    // separately; those that failed are null.
    for (SDL_Surface* s : {e0, a0, e, a}) {
        if (s) SDL_FreeSurface(s);
    }
    return d;
}

class ScreenReferences : public GameFixture {
protected:
    /// Takes the screenshot `name` of the frame now shown and compares it (or, updating, stores it).
    void Check(const std::string& name) {
        const std::filesystem::path shot = data / (name + ".png");
        STEP(H().Screenshot(shot));
        const std::filesystem::path reference = REFERENCES / (name + ".png");
        // Updating returns before any comparison, so such a run judges nothing. Without
        // overwrite_existing the copy would throw on a reference that is already there.
        if (Updating()) {
            std::filesystem::create_directories(REFERENCES);
            std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
            return;
        }
        const std::filesystem::path diffFile =
            std::filesystem::temp_directory_path() / ("mystery-diff-" + name + ".png");
        const Difference d = Compare(reference, shot, diffFile);
        ASSERT_TRUE(d.problem.empty()) << name << ": " << d.problem;
        EXPECT_LE(static_cast<double>(d.changed), CHANGED_SHARE * static_cast<double>(d.pixels))
            << name << ": " << d.changed << " of " << d.pixels << " pixels changed by more than " << CHANNEL_TOLERANCE
            << " (worst " << d.worst << "); changed pixels in red: " << diffFile;
    }
};

TEST_F(ScreenReferences, TheFrontScreensLookAsStored) {
    Boot();
    // Taken almost at once, while the splash is still up and before the top layer replaces it.
    STEP(H().Wait(0.05));
    Check("splash");
    STEP(H().UntilLayer("TopLayer", 10));
    STEP(H().Wait(1));
    Check("top");
    STEP(H().Tap("btn_profile"));
    STEP(H().Wait(1));
    STEP(H().ExpectLayer("ProfileLayer"));
    Check("profile");
    STEP(H().Tap("btn_back"));
    STEP(H().Wait(1));
    STEP(H().ExpectLayer("TopLayer"));
    STEP(H().Tap("btn_start"));
    // The opening is taken twice, 1.5 s after the tap and 4 s later. The first picture catches the
    // text partly typed, so it depends closely on this wait.
    STEP(H().Wait(1.5));
    Check("opening_typing");
    STEP(H().Wait(4));
    Check("opening_typed");
}

TEST_F(ScreenReferences, TheNetworkNoticeLooksAsStored) {
    engine::RunOptions options;
    options.offline = true;
    Boot(options);
    // The device is reached through the running app, so this can be set only after Boot().
    app->GetDevice().SetAssumeOnline(false);
    STEP(H().UntilDialog("NetworkDialog", 10));
    STEP(H().Wait(1));
    Check("network_dialog");
}

TEST_F(ScreenReferences, TheLoadFailureLooksAsStored) {
    engine::RunOptions options;
    // A file path with nothing behind it makes the content load fail without involving the
    // network.
    options.content = "file:///nonexistent/mystery-content.json";
    Boot(options);
    STEP(H().UntilDialog("OffLineDialog", 40));
    STEP(H().Wait(1));
    Check("offline_dialog");
}

} // namespace
