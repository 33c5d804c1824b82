/*
 * Checks the asset loader on real files that each test writes into temporary folders, mostly a
 * bundled root and an overlay beside it. The first half covers lookup: which root and extension
 * win, which names and links are refused, and what is logged when a file is missing or broken. The
 * second half covers the life of a picture's pixels: read on first use, decoded ahead by a worker
 * within a byte budget, released, and read again. Those tests poll the loader from the test thread
 * and use a latch to stop the worker at a known point, so that the state in between can be
 * checked. The last ones also draw a scene and compare its pixels and timings.
 */
#include "engine/HostileJson.h"
#include "engine/TempDir.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/test_render_kit.h"
#include "engine/widgets/PicturePrefetch.h"

#include <SDL_image.h>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>

using engine::Assets;
using engine::Log;
using engine::Picture;
using enginetest::TempDir;

namespace {

/// Saves a w x h PNG whose top-left pixel is `topLeft` (RGBA) and the rest opaque white.
void SavePng(const std::filesystem::path& file, int w, int h, Uint32 topLeft = 0x11223344) {
    // Asset names hold folders, as in "illust/stage/s1.png", and saving a PNG does not create
    // them.
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // A fatal assertion leaves this helper and not the test that called it, and it is allowed only
    // in a function returning void.
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    SDL_Rect corner{0, 0, 1, 1};
    // The channels are taken from the highest byte down: 0x11223344 gives red 0x11, green 0x22,
    // blue 0x33 and alpha 0x44. Filling writes the alpha as it is, with no blending over the
    // white.
    SDL_FillRect(
        surface, &corner,
        SDL_MapRGBA(surface->format, topLeft >> 24, (topLeft >> 16) & 0xff, (topLeft >> 8) & 0xff, topLeft & 0xff));
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// A red SVG whose root declares w x h pixels. The tests give it other sizes than the PNGs beside
// it, so the size of a loaded picture tells which file was read.
std::string Svg(int w, int h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect width=\"100%\" height=\"100%\" fill=\"#ff0000\"/></svg>";
}

struct Size {
    int w, h;
    bool operator==(const Size&) const = default;
};
// Dereferences without a null check: a picture that is missing or broken still comes back as an
// object, of size 0 x 0.
Size SizeOf(const std::shared_ptr<const Picture>& picture) { return {picture->Width(), picture->Height()}; }

/// A bundled root and an overlay folder side by side.
struct Roots {
    // Must stay the first member: the two paths below are built from it, and members are
    // initialised in the order they are declared.
    TempDir dir;
    std::filesystem::path bundled = dir / "bundled";
    std::filesystem::path overlay = dir / "overlay";
    // Both folders are made here, so that each root exists even in a test that writes nothing to
    // one of them.
    Roots() {
        std::filesystem::create_directories(bundled);
        std::filesystem::create_directories(overlay);
    }
};

} // namespace

// Follows one overlay picture from file to pixels, then shows that a second load gives the same
// object until the cache is cleared.
TEST(Assets, PictureLoadsAsRgba32WithItsPixelSizeAndIsCached) {
    Roots roots;
    SavePng(roots.overlay / "illust/stage/s1.png", 3, 2, 0x11223344);
    Assets assets(roots.bundled, roots.overlay);

    // The name carries no extension; the loader finds the .png itself.
    std::shared_ptr<const Picture> picture = assets.LoadPicture("illust/stage/s1");
    ASSERT_FALSE(picture->Empty());
    EXPECT_EQ(SizeOf(picture), (Size{3, 2}));
    SDL_Surface* surface = picture->Surface();
    ASSERT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    // RGBA32 names a byte order in memory, red first on every platform, so the bytes can be
    // compared one by one without regard to endianness.
    const auto* pixel = static_cast<const Uint8*>(surface->pixels);
    EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2], pixel[3]}), (std::vector<int>{0x11, 0x22, 0x33, 0x44}));

    // Comparing shared pointers compares addresses: this is the very same object, not an equal
    // copy.
    EXPECT_EQ(assets.LoadPicture("illust/stage/s1"), picture);
    assets.ClearCache();
    std::shared_ptr<const Picture> reloaded = assets.LoadPicture("illust/stage/s1");
    // The first picture is still held here, so a different id means that clearing the cache led to
    // a new picture and not to the old one being handed out again.
    EXPECT_NE(reloaded->Id(), picture->Id());
    EXPECT_EQ(SizeOf(reloaded), (Size{3, 2}));
}

// Each case writes files of different sizes and loads the same name, so the size that comes back
// names the file that won.
TEST(Assets, OverlayComesFirstThenPngThenSvg) {
    struct Case {
        const char* name;
        // A function and not a list of files, because the folders it writes to are made anew for
        // each case.
        std::function<void(const Roots&)> files;
        Size expected;
    };
    const Case cases[] = {
        {"overlay over bundled",
         [](const Roots& r) {
             SavePng(r.bundled / "illust/a.png", 4, 4);
             SavePng(r.overlay / "illust/a.png", 3, 2);
         },
         {3, 2}},
        {"bundled when the overlay lacks it",
         [](const Roots& r) { SavePng(r.bundled / "illust/a.png", 5, 1); },
         {5, 1}},
        {"overlay svg over bundled png",
         [](const Roots& r) {
             // The root counts before the extension: the overlay's 8 x 6 SVG wins over the bundled
             // 4 x 4 PNG, although a PNG wins inside one folder.
             SavePng(r.bundled / "illust/a.png", 4, 4);
             r.dir.Write("overlay/illust/a.svg", Svg(8, 6));
         },
         {8, 6}},
        {"png over svg in one folder",
         [](const Roots& r) {
             SavePng(r.bundled / "illust/a.png", 2, 2);
             r.dir.Write("bundled/illust/a.svg", Svg(8, 6));
         },
         {2, 2}},
        {"svg alone", [](const Roots& r) { r.dir.Write("bundled/illust/a.svg", Svg(8, 6)); }, {8, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New folders and a new loader for each case, so that neither files nor a cached picture
        // carry over from the one before.
        Roots roots;
        c.files(roots);
        Assets assets(roots.bundled, roots.overlay);
        EXPECT_EQ(SizeOf(assets.LoadPicture("illust/a")), c.expected);
    }
}

// Covers two ways to fail, a name with no file and a file that is no picture. Both must give the
// caller something it can use without a null check.
TEST(Assets, MissingOrBrokenPictureWarnsOnceAndGivesAnEmptyPicture) {
    Roots roots;
    roots.dir.Write("bundled/illust/broken.png", "not a png at all");
    Assets assets(roots.bundled, roots.overlay);
    struct Case {
        const char* path;
        std::string warning;
    };
    const Case cases[] = {
        {"illust/stage/nothing", "missing picture \"illust/stage/nothing\""},
        {"illust/broken", "could not decode picture " + (roots.bundled / "illust/broken.png").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::shared_ptr<const Picture> picture = assets.LoadPicture(c.path);
        EXPECT_TRUE(picture->Empty());
        EXPECT_EQ(SizeOf(picture), (Size{0, 0}));
        EXPECT_EQ(picture->Surface(), nullptr);
        // Loaded a second time on purpose: the count of one below shows that the repeat adds no
        // second warning.
        EXPECT_TRUE(assets.LoadPicture(c.path)->Empty());
        EXPECT_EQ(Log::CountOf(c.warning), 1u);
    }
}

// Files are put where an escaping name would land, so a loader that followed one would return
// "secret" or a 1 x 1 picture instead of failing merely because nothing is there.
TEST(Assets, NamesThatWouldLeaveTheRootAreRefused) {
    Roots roots;
    // Things an escaping name could reach.
    roots.dir.Write("secret.txt", "secret");
    SavePng(roots.dir / "secret.png", 1, 1);
    roots.dir.Write("bundled/ok.txt", "fine");
    Assets assets(roots.bundled, roots.overlay);
    // In order: a parent step at the start, one that outruns the folder before it, an absolute
    // path, the same climb with backslashes, no name at all, and a bare parent step.
    const std::string unsafe[] = {
        "../secret", "illust/../../secret", (roots.dir / "secret").string(), "illust\\..\\..\\secret", "", "..",
    };
    for (const std::string& name : unsafe) {
        SCOPED_TRACE(name);
        // Remembers where the log stands, so that the searches below see just what this name
        // caused.
        std::size_t from = Log::Count();
        EXPECT_EQ(assets.LoadText(name), std::nullopt);
        EXPECT_TRUE(assets.LoadPicture(name)->Empty());
        // With ".txt" added, "../secret" would name the secret.txt written above.
        EXPECT_EQ(assets.Resolve(name, {"", ".txt"}), std::nullopt);
        EXPECT_TRUE(Log::Contains("refused unsafe asset name \"" + name + "\"", from));
        // A refusal must not also be reported as a missing file, or the log would mislead whoever
        // reads it.
        EXPECT_FALSE(Log::Contains("missing", from));
    }
    // Dots are harmless unless a whole path part is "..": "a..b" and "..hidden" are ordinary
    // names, and a "." part stays in the same folder.
    for (const char* name : {"ok", "a..b/c", "..hidden/x", "illust/./s1"}) {
        EXPECT_TRUE(Assets::IsSafeName(name)) << name;
    }
    EXPECT_EQ(assets.LoadText("ok"), "fine");
}

// Text is found with or without its extension, settings come from either root, and a chosen
// edition puts its own folder in front of the shared one.
TEST(Assets, TextJsonAndSettings) {
    Roots roots;
    roots.dir.Write("bundled/questionnaire.txt", "plain text");
    roots.dir.Write("bundled/data/exact.csv", "a,b");
    roots.dir.Write("bundled/settings/EditorSettingData.json", R"({"share_text": "謎を解こう"})");
    roots.dir.Write("overlay/settings/AdvertisementData.json", R"({"banner": "x"})");
    roots.dir.Write("bundled/layouts/broken.json", R"({"nodes": [)");
    Assets assets(roots.bundled, roots.overlay);

    EXPECT_EQ(assets.LoadText("questionnaire"), "plain text");
    // This name already has its extension, so it is found exactly as written, while
    // "questionnaire" above needed .txt added.
    EXPECT_EQ(assets.LoadText("data/exact.csv"), "a,b");
    EXPECT_EQ(assets.LoadSettings("EditorSettingData"), nlohmann::json({{"share_text", "謎を解こう"}}));
    EXPECT_EQ(assets.LoadSettings("AdvertisementData"), nlohmann::json({{"banner", "x"}}));
    // An edition's own record comes first; one it lacks is the shared one.
    roots.dir.Write("bundled/settings/quiz/EditorSettingData.json", R"({"share_text": "クイズ"})");
    // The same loader has already returned the shared record above, so the edition's text coming
    // back shows that the earlier read does not stand in the way.
    assets.SetSettingsEdition("quiz");
    EXPECT_EQ(assets.LoadSettings("EditorSettingData"), nlohmann::json({{"share_text", "クイズ"}}));
    // The quiz folder has no such record, so the lookup falls back to the shared one, which here
    // lies in the overlay.
    EXPECT_EQ(assets.LoadSettings("AdvertisementData"), nlohmann::json({{"banner", "x"}}));
    assets.SetSettingsEdition("");

    std::size_t from = Log::Count();
    EXPECT_EQ(assets.LoadJson("layouts/broken"), std::nullopt);
    // A parse failure is logged with the path of the file on disk, a missing asset below with the
    // name that was asked for.
    EXPECT_TRUE(Log::Contains("could not parse JSON asset " + (roots.bundled / "layouts/broken.json").string(), from));
    EXPECT_EQ(assets.LoadText("layouts/none"), std::nullopt);
    EXPECT_TRUE(Log::Contains("missing text asset \"layouts/none\"", from));
}

// Every text is written over the same file and read by the same loader, which must turn each down
// with a warning and go on to the next.
TEST(Assets, HostileJsonAssetsAreUnreadableNeverACrash) {
    Roots roots;
    Assets assets(roots.bundled, roots.overlay);
    for (const enginetest::HostileJson& c : enginetest::HostileJsonTexts()) {
        SCOPED_TRACE(c.name);
        roots.dir.Write("bundled/settings/Hostile.json", c.text);
        // Taken anew each round: the expected warning is the same for every text, so one left from
        // an earlier round would otherwise satisfy the check.
        std::size_t from = Log::Count();
        EXPECT_EQ(assets.LoadSettings("Hostile"), std::nullopt);
        EXPECT_TRUE(
            Log::Contains("could not parse JSON asset " + (roots.bundled / "settings/Hostile.json").string(), from));
    }
}

// The names used here contain no parent step, so a check of the name alone would let them pass; it
// is where the link leads that has to be refused.
TEST(Assets, FilesThatLinkOutOfTheirRootAreRefused) {
    Roots roots;
    roots.dir.Write("outside/secret.txt", "secret");
    SavePng(roots.dir / "outside/secret.png", 3, 3);
    roots.dir.Write("bundled/illust/stage/s1.svg", Svg(2, 2));
    roots.dir.Write("bundled/notes/real.txt", "bundled text");
    namespace fs = std::filesystem;
    // Creating a link does not create the folder it goes into.
    fs::create_directories(roots.overlay / "illust/stage");
    fs::create_directories(roots.bundled / "notes");
    // The overlay's picture links out: the bundled one is drawn instead.
    fs::create_symlink(roots.dir / "outside/secret.png", roots.overlay / "illust/stage/s1.png");
    // Links in the bundled root: to a file outside, to a folder outside, to a system file, inside.
    fs::create_symlink(roots.dir / "outside/secret.txt", roots.bundled / "notes/secret.txt");
    // Here the folder is the link and the file inside is an ordinary one, so looking at the last
    // path part alone would not notice it.
    fs::create_directory_symlink(roots.dir / "outside", roots.bundled / "elsewhere");
    fs::create_symlink("/etc/hostname", roots.bundled / "notes/hostname.txt");
    // A relative target is resolved from the link's own folder, so this leads to notes/real.txt
    // inside the root and must keep working.
    fs::create_symlink("real.txt", roots.bundled / "notes/alias.txt");
    // An overlay that is itself a link is its own root: what lies inside its target is inside.
    fs::create_directory_symlink(roots.overlay, roots.dir / "linked-overlay");
    Assets assets(roots.bundled, roots.dir / "linked-overlay");

    std::size_t from = Log::Count();
    // A size of 2 x 2 is the bundled SVG; 3 x 3 would mean that the overlay's link had been
    // followed.
    EXPECT_EQ(SizeOf(assets.LoadPicture("illust/stage/s1")), (Size{2, 2}));
    // The warning spells the path through "linked-overlay", as the root was given to the loader,
    // not through the folder it points to.
    EXPECT_TRUE(Log::Contains("refused asset " + (roots.dir / "linked-overlay/illust/stage/s1.png").string(), from));

    for (const char* name : {"notes/secret", "elsewhere/secret", "notes/hostname"}) {
        SCOPED_TRACE(name);
        from = Log::Count();
        EXPECT_EQ(assets.LoadText(name), std::nullopt);
        EXPECT_TRUE(assets.LoadPicture(name)->Empty());
        EXPECT_TRUE(Log::Contains("refused asset ", from));
    }
    EXPECT_EQ(assets.LoadText("notes/alias"), "bundled text");
}

namespace {

// At four bytes a pixel one picture takes 64 * 64 * 4 = 16384 bytes. The budgets and byte counts
// below are whole multiples of that, so they tell how many pictures are in memory.
constexpr int SIDE = 64;
constexpr std::size_t ONE = std::size_t{SIDE} * SIDE * 4; // the bytes of one test picture

/// Polls `assets` once a millisecond until `done` holds or a few seconds pass.
bool PollUntil(Assets& assets, const std::function<bool()>& done) {
    // Asks before each round, so a condition that already holds costs no delay. At one millisecond
    // or more a round, 5000 rounds come to at least five seconds.
    for (int i = 0; i < 5000 && !done(); ++i) {
        assets.Poll();
        SDL_Delay(1);
    }
    // Polls once more and asks again, so the result describes the state the caller goes on with.
    // The condition is therefore asked repeatedly and should have no side effects.
    assets.Poll();
    return done();
}

/// Bundled pictures "p/a", "p/b", ... of SIDE x SIDE.
struct Pictures : Roots {
    // Names run through the alphabet from 'a', so a count of 3 gives "p/a", "p/b" and "p/c"; more
    // than 26 would leave the letters.
    explicit Pictures(int count) {
        for (int i = 0; i < count; ++i)
            SavePng(bundled / ("p/" + std::string(1, static_cast<char>('a' + i)) + ".png"), SIDE, SIDE);
    }
};

} // namespace

// Loading gives the size at once but leaves the pixels on disk; asking for the surface is what
// brings them into memory and into the byte count.
TEST(Assets, APictureNotDecodedAheadIsReadWhenItsPixelsAreFirstAskedFor) {
    Pictures roots(1);
    // A PNG cut short after its header: sized by the header, drawn as nothing, one warning naming the file.
    std::string png;
    {
        std::ifstream in(roots.bundled / "p/a.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Cutting
    // at 40 keeps the declared size and loses the pixel data.
    roots.dir.Write("bundled/p/cut.png", png.substr(0, 40));
    Assets assets(roots.bundled, roots.overlay);

    std::shared_ptr<const Picture> picture = assets.LoadPicture("p/a");
    EXPECT_EQ(SizeOf(picture), (Size{SIDE, SIDE}));
    // The size was known just above without any pixels in memory, so it does not come from a
    // decoded picture.
    EXPECT_FALSE(picture->Resident());
    EXPECT_EQ(assets.ResidentBytes(), 0u);
    ASSERT_NE(picture->Surface(), nullptr);
    EXPECT_TRUE(picture->Resident());
    EXPECT_EQ(assets.ResidentBytes(), ONE);

    std::shared_ptr<const Picture> cut = assets.LoadPicture("p/cut");
    EXPECT_EQ(SizeOf(cut), (Size{SIDE, SIDE}));
    const std::size_t from = Log::Count();
    EXPECT_EQ(cut->Surface(), nullptr);
    // Asked twice on purpose: a failed read that was tried again would log again, and the exact
    // count of two below would not hold.
    EXPECT_EQ(cut->Surface(), nullptr);
    EXPECT_TRUE(Log::Contains("could not decode picture " + (roots.bundled / "p/cut.png").string(), from));
    EXPECT_EQ(Log::Count(), from + 2) << "the file's warning and the picture's, once";
}

// Walks the budget through its stages: filled by two pictures, still full after one is taken for
// use, opened by a release, and cleared for the next screen.
TEST(Assets, DecodingAheadKeepsWhatIsInMemoryWithinTheBudget) {
    Pictures roots(3);
    Assets assets(roots.bundled, roots.overlay);
    // Sets the budget to two pictures, 32768 bytes, before anything is queued.
    assets.TrimPictures(2 * ONE, 0);

    // Two fit; the third waits.
    assets.Prefetch({"p/a", "p/b", "p/c"});
    ASSERT_TRUE(PollUntil(assets, [&] { return assets.Pending() == 1 && assets.ResidentBytes() == 2 * ONE; }));
    // Gives the worker time to overstep. Checking at once could pass simply because the third
    // decode had not happened yet.
    SDL_Delay(20);
    EXPECT_EQ(assets.Pending(), 1u);
    EXPECT_EQ(assets.ResidentBytes(), 2 * ONE);

    // Taking one for a screen moves it into the cache: still in memory, so still no room.
    std::shared_ptr<const Picture> a = assets.LoadPicture("p/a");
    EXPECT_TRUE(a->Resident());
    SDL_Delay(20);
    EXPECT_EQ(assets.Pending(), 1u) << "no room before the next trim either";
    assets.TrimPictures(2 * ONE, 0);
    SDL_Delay(20);
    EXPECT_EQ(assets.Pending(), 1u);

    // Once its texture holds it and lets its pixels go, the third is decoded.
    a->Release();
    // With a's pixels gone just b's 16384 bytes remain, and the trim lets the waiting c in. The
    // total is two pictures again, now b and c.
    assets.TrimPictures(2 * ONE, 0);
    EXPECT_TRUE(PollUntil(assets, [&] { return assets.Pending() == 0; }));
    EXPECT_EQ(assets.ResidentBytes(), 2 * ONE);

    // A new screen that finds no room drops what nobody took.
    assets.Prefetch({"p/d-missing", "p/a"});
    // The missing name must not stay pending for ever, and a, released above, has to be read
    // again.
    EXPECT_TRUE(PollUntil(assets, [&] { return assets.Pending() == 0 && a->Resident(); }));
    // One picture's bytes are left, those of a: b and c were decoded but no LoadPicture asked for
    // them, so they made way.
    EXPECT_EQ(assets.ResidentBytes(), ONE);
}

// Takes one picture through three states, with pixels, with a texture only, and with neither.
// Reading ahead has work to do in the last one alone.
TEST(Assets, ACachedPictureIsReadAheadAgainOnlyWhenNeitherItsPixelsNorATextureHoldIt) {
    Pictures roots(1);
    Assets assets(roots.bundled, roots.overlay);
    std::shared_ptr<const Picture> a = assets.LoadPicture("p/a");
    ASSERT_NE(a->Surface(), nullptr);

    assets.Prefetch({"p/a"});
    // Checked straight after the call, with no poll in between: zero means that nothing was
    // queued.
    EXPECT_EQ(assets.Pending(), 0u) << "its pixels are in memory";

    // Plays the part of a texture made from the picture; the -1 further down takes that hold back.
    a->HoldByTexture(1);
    a->Release();
    assets.Prefetch({"p/a"});
    EXPECT_EQ(assets.Pending(), 0u) << "a texture holds it";

    a->HoldByTexture(-1);
    assets.Prefetch({"p/a"});
    EXPECT_TRUE(PollUntil(assets, [&] { return a->Resident(); })) << "read again ahead, into the same picture";
    // The pixels came back into the object callers already hold, so their pointers stay good.
    EXPECT_EQ(assets.LoadPicture("p/a"), a);
    EXPECT_EQ(SizeOf(a), (Size{SIDE, SIDE}));
}

namespace {

/// Holds every decode on the worker until opened (or, so that a failing test cannot hang, for 5 s).
class DecodeLatch {
public:
    // Runs on the worker, as the loader's hook before each decode.
    void Hold() {
        std::unique_lock lock(_mutex);
        // Counted and announced before the wait begins, so the test thread can learn that a decode
        // has started while it is still held. Waiting gives up the mutex, which lets Open and
        // AwaitHeld take it.
        ++_held;
        _changed.notify_all();
        _changed.wait_for(lock, std::chrono::seconds(5), [this] { return _open; });
    }
    // The latch stays open from here on: a decode that reaches Hold later finds the flag set and
    // passes at once.
    void Open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    // Counts the decodes that have reached the latch so far, not those waiting now, since the
    // count does not go down. Returns false when too few arrive within five seconds.
    bool AwaitHeld(int count) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(5), [&] { return _held >= count; });
    }

private:
    // Guards both fields below, which the worker and the test thread share.
    std::mutex _mutex;
    // Serves both directions, holds waiting for the opening and the test waiting for holds. Each
    // waiter checks its own condition again when woken.
    std::condition_variable _changed;
    int _held = 0;
    bool _open = false;
};

} // namespace

// A screen's picture whose decode the worker has not finished is drawn as nothing while the frames go on, and
// drawn in the frame after it arrives; a screenshot waits for it.
TEST(Assets, NoFrameWaitsForADecode) {
    struct Case {
        const char* name;
        bool decodingAhead; // the screen's pictures were queued before it showed
    };
    for (const Case& c : {Case{"decoding ahead", true}, Case{"never decoded ahead", false}}) {
        SCOPED_TRACE(c.name);
        Pictures roots(1);
        Assets assets(roots.bundled, roots.overlay);
        // In this mode a loaded picture can be marked as arriving, with its size known and its
        // pixels left to the worker.
        assets.SetPicturesArrive(true);
        DecodeLatch latch;
        // Set before any picture is asked for, so that even the first decode stops at the latch.
        assets.SetBeforeDecode([&](const std::string&) { latch.Hold(); });
        if (c.decodingAhead) {
            assets.Prefetch({"p/a"});
            // Makes sure the decode has really begun before the screen asks for the picture;
            // otherwise this case might cover no more than a queued one.
            ASSERT_TRUE(latch.AwaitHeld(1));
        }

        render_test::Scene scene;
        engine::Image* image =
            render_test::Scene::AddImage(scene.canvas, "picture", {0, 0}, {SIDE, SIDE}, engine::Color{1, 1, 1, 1});
        const auto t0 = std::chrono::steady_clock::now();
        std::shared_ptr<const Picture> picture = assets.LoadPicture("p/a");
        image->SetPicture(picture);
        EXPECT_EQ(SizeOf(picture), (Size{SIDE, SIDE}));
        ASSERT_TRUE(picture->Arriving());
        if (!c.decodingAhead) {
            ASSERT_TRUE(latch.AwaitHeld(1)) << "queued for the worker at once";
        }
        // Ten frames are run while the picture is held. The first presents the new scene and the
        // other nine find nothing changed, so the count must end at one.
        int presented = 0;
        for (int frame = 0; frame < 10; ++frame) {
            assets.Poll();
            presented += scene.window.DrawOffscreenIfChanged() ? 1 : 0;
        }
        // The latch holds a decode for up to five seconds, so a frame that waited for it would
        // overrun these two.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2)) << "the frames went on";
        EXPECT_TRUE(picture->Arriving());
        EXPECT_EQ(presented, 1) << "nothing new to present while it is on its way";
        const render_test::Rgba white{255, 255, 255, 255};
        EXPECT_NE(render_test::PixelAt(scene.Frame(), {0, 0}), white) << "drawn as nothing yet";
        (void)scene.window.DrawOffscreenIfChanged(); // the capture made the next frame a whole one

        latch.Open();
        ASSERT_TRUE(PollUntil(assets, [&] { return !picture->Arriving(); }));
        EXPECT_TRUE(picture->Resident());
        // The test changes nothing in the scene itself; the arrival alone must mark it as needing
        // a new frame.
        EXPECT_TRUE(scene.window.DrawOffscreenIfChanged()) << "the frame it arrives in is presented";
        EXPECT_EQ(render_test::PixelAt(scene.Frame(), {0, 0}), white);
        EXPECT_EQ(assets.LoadPicture("p/a"), picture);
    }
}

// One good and one cut picture are held together. Waiting must run out while they are held, and
// end for both once they are let go, although one of them fails.
TEST(Assets, APictureThatFailsToArriveStopsWaitingAndAScreenshotWaitsForTheRest) {
    Pictures roots(1);
    std::string png;
    {
        std::ifstream in(roots.bundled / "p/a.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    roots.dir.Write("bundled/p/cut.png", png.substr(0, 40)); // a header that says SIDE x SIDE, no pixels
    Assets assets(roots.bundled, roots.overlay);
    assets.SetPicturesArrive(true);
    DecodeLatch latch;
    assets.SetBeforeDecode([&](const std::string&) { latch.Hold(); });
    std::shared_ptr<const Picture> a = assets.LoadPicture("p/a");
    std::shared_ptr<const Picture> cut = assets.LoadPicture("p/cut");
    ASSERT_TRUE(a->Arriving());
    ASSERT_TRUE(cut->Arriving());
    // With the latch shut the 30 ms pass and the wait reports false instead of blocking until the
    // decodes finish.
    EXPECT_FALSE(assets.AwaitArrivals(std::chrono::milliseconds(30))) << "held";

    latch.Open();
    const std::size_t from = Log::Count();
    // True although one picture has no pixels to give: a failed decode ends the waiting just as a
    // finished one does.
    EXPECT_TRUE(assets.AwaitArrivals(std::chrono::seconds(5)));
    EXPECT_TRUE(a->Resident());
    EXPECT_FALSE(cut->Arriving());
    EXPECT_EQ(cut->Surface(), nullptr) << "not read again on the game thread";
    EXPECT_TRUE(Log::Contains("could not decode picture " + (roots.bundled / "p/cut.png").string(), from));
}

// The build's rasters of the bundled SVG art are read in either format it may write them in, the SVG itself
// when the raster is broken.
TEST(Assets, BundledSvgArtIsReadFromItsBmpOrPngRaster) {
    const std::string path = "image/top/btn_start";
    const std::filesystem::path svg = Assets::BundledRoot() / (path + ".svg");
    // Without the art every load below would give an empty picture, so the test stops here instead
    // of failing in a confusing way.
    ASSERT_TRUE(std::filesystem::exists(svg));
    int svgW = 0, svgH = 0;
    {
        // A raster folder that does not exist leaves the SVG as the source. Its size is the one
        // that the rasters below are made with and checked against.
        Assets plain(Assets::BundledRoot(), {}, "/nonexistent");
        std::shared_ptr<const Picture> fromSvg = plain.LoadPicture(path);
        ASSERT_FALSE(fromSvg->Empty());
        svgW = fromSvg->Width();
        svgH = fromSvg->Height();
    }
    struct Case {
        const char* name;
        const char* extension;
        bool broken;
        Uint32 corner; // what the raster holds at the top left; 0: read from the SVG
    };
    // Each format gets a colour of its own, so the corner pixel shows that the raster was read and
    // not the SVG.
    for (const Case& c : {Case{"png", ".png", false, 0x10203040}, Case{"bmp", ".bmp", false, 0x50607080},
                          Case{"broken png", ".png", true, 0}}) {
        SCOPED_TRACE(c.name);
        TempDir rasters;
        // The raster's extension is added to the full SVG name, as in
        // "image/top/btn_start.svg.png".
        const std::filesystem::path raster = rasters / (path + ".svg" + c.extension);
        std::filesystem::create_directories(raster.parent_path());
        if (c.broken) {
            // Begins with the genuine eight-byte PNG signature, so it looks like a PNG from its
            // first bytes and fails after them.
            rasters.Write(path + ".svg" + c.extension, "\x89PNG\r\n\x1a\n not a picture at all, sized by nothing");
        } else {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, svgW, svgH, 32, SDL_PIXELFORMAT_RGBA32);
            ASSERT_NE(s, nullptr);
            SDL_FillRect(s, nullptr,
                         SDL_MapRGBA(s->format, c.corner >> 24, (c.corner >> 16) & 0xff, (c.corner >> 8) & 0xff,
                                     c.corner & 0xff));
            const int saved =
                c.extension == std::string(".png") ? IMG_SavePNG(s, raster.c_str()) : SDL_SaveBMP(s, raster.c_str());
            // Freed before the result is asserted, since a failing assertion leaves the test at
            // once.
            SDL_FreeSurface(s);
            ASSERT_EQ(saved, 0) << SDL_GetError();
        }
        Assets assets(Assets::BundledRoot(), {}, rasters.Path());
        std::shared_ptr<const Picture> picture = assets.LoadPicture(path);
        EXPECT_EQ(SizeOf(picture), (Size{svgW, svgH}));
        SDL_Surface* pixels = picture->Surface();
        ASSERT_NE(pixels, nullptr);
        const auto* p = static_cast<const Uint8*>(pixels->pixels);
        // Packs the bytes in the order red, green, blue, alpha: 0x10, 0x20, 0x30, 0x40 become
        // 0x10203040, the form the cases are written in.
        const Uint32 corner = (Uint32{p[0]} << 24) | (Uint32{p[1]} << 16) | (Uint32{p[2]} << 8) | p[3];
        if (c.corner != 0) {
            EXPECT_EQ(corner, c.corner);
        } else {
            EXPECT_NE(corner, 0x10203040u);
        }
    }
}

// A screen's pictures decoded ahead are scaled on the worker to the pixels they are drawn at, so that their first
// draw only uploads them; what it shows is what scaling at the draw shows.
TEST(Assets, PicturesDecodedAheadAreScaledToTheSizeTheyAreDrawnAt) {
    struct Case {
        const char* name;
        bool sized; // the prefetch knows where the picture is drawn
    };
    // The bytes of both runs' frames, kept beyond the loop so that they can be compared at the
    // end.
    std::vector<std::vector<Uint8>> frames;
    for (const Case& c : {Case{"scaled ahead", true}, Case{"scaled at the draw", false}}) {
        SCOPED_TRACE(c.name);
        Pictures roots(1);
        Assets assets(roots.bundled, roots.overlay);
        render_test::Scene scene;
        // Off whole pixels on every edge, at less than the picture's size.
        engine::Image* image = render_test::Scene::AddImage(scene.canvas, "picture", {10.3f, -20.2f}, {40.6f, 37.4f},
                                                            engine::Color{1, 1, 1, 1});
        // Just the path is set at first: the list of wanted pictures is drawn up from the canvas
        // before the picture is loaded.
        image->picture.path = "p/a";
        const engine::CanvasPlacement placement = engine::CanvasPlacement::Fit(750, 1334);
        // A scale of 0 leaves the wanted width at zero, as checked below, so in the second case
        // nothing is scaled ahead.
        assets.SetPlacement({c.sized ? placement.scale : 0, placement.left, placement.top, 750 * 1334});
        const std::vector<Assets::Wanted> wanted = engine::PicturesShownBy(*scene.canvas, assets.GetPlacement());
        ASSERT_EQ(wanted.size(), 1u);
        EXPECT_EQ(wanted[0].w > 0, c.sized);
        assets.PrefetchDrawn(wanted);
        ASSERT_TRUE(PollUntil(assets, [&] { return assets.Pending() == 0; }));
        std::shared_ptr<const Picture> picture = assets.LoadPicture("p/a");
        image->SetPicture(picture);
        // A copy at the wanted size exists before anything is drawn, and just in the case where
        // the size was known.
        EXPECT_EQ(picture->ScaledCopy(wanted[0].w, wanted[0].h) != nullptr, c.sized);

        const SDL_Surface* frame = scene.Frame();
        ASSERT_NE(frame, nullptr);
        const engine::TextureCache::Spent& spent = scene.window.OffscreenRenderer()->Textures().TimeSpent();
        // Read after the frame was drawn: no time spent on scaling means that the draw used the
        // copy made ahead.
        EXPECT_EQ(spent.scaleNs == 0, c.sized);
        const auto* bytes = static_cast<const Uint8*>(frame->pixels);
        // Copied, because the scene that drew the frame goes away at the end of the round. Whole
        // rows are taken, pitch times height.
        frames.emplace_back(bytes, bytes + static_cast<std::ptrdiff_t>(frame->pitch) * frame->h);
    }
    EXPECT_TRUE(frames[0] == frames[1]) << "the copy made ahead draws as the one made at the draw";
}

// In the game's frames a cached picture that let go of its pixels and is shown next is read again by the worker,
// and drawn once they arrive, never read at its draw on the game thread.
TEST(Assets, APictureReadAgainAheadIsWaitedForNotReadAtItsDraw) {
    Pictures roots(1);
    Assets assets(roots.bundled, roots.overlay);
    assets.SetPicturesArrive(true);
    std::shared_ptr<const Picture> a = assets.LoadPicture("p/a");
    // The first decode has to finish, so that the release below leaves a cached picture that once
    // had its pixels.
    ASSERT_TRUE(PollUntil(assets, [&] { return a->Resident(); }));
    a->Release();
    DecodeLatch latch;
    // Set no earlier than here, or the latch would have held the first decode as well.
    assets.SetBeforeDecode([&](const std::string&) { latch.Hold(); });
    assets.Prefetch({"p/a"});
    ASSERT_TRUE(latch.AwaitHeld(1));
    // The picture the test already holds goes back to arriving; no second one takes its place.
    EXPECT_TRUE(a->Arriving());

    render_test::Scene scene;
    render_test::Scene::AddImage(scene.canvas, "picture", {0, 0}, {SIDE, SIDE}, engine::Color{1, 1, 1, 1})
        ->SetPicture(a);
    const render_test::Rgba white{255, 255, 255, 255};
    EXPECT_NE(render_test::PixelAt(scene.Frame(), {0, 0}), white) << "drawn as nothing while it is on its way";
    // The frame above was drawn without bringing the pixels into memory.
    EXPECT_FALSE(a->Resident());
    EXPECT_EQ(scene.window.OffscreenRenderer()->Textures().TimeSpent().readNs, 0u) << "not read on this thread";

    latch.Open();
    ASSERT_TRUE(PollUntil(assets, [&] { return !a->Arriving(); }));
    EXPECT_TRUE(a->Resident());
    EXPECT_EQ(render_test::PixelAt(scene.Frame(), {0, 0}), white);
    EXPECT_EQ(assets.LoadPicture("p/a"), a);
}
