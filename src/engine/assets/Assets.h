#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/assets/PictureBounds.h"

namespace engine {

/// A decoded picture in RGBA32. Widgets hold it as std::shared_ptr<const Picture>; the id is unique per
/// picture for the run and never reused, so texture caches can key on it.
///
/// A picture read from a file can drop its pixels to save memory (Release) and reads them again the next time
/// they are asked for; its size, id and facts stay. Main thread only, except for making one.
class Picture {
public:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
    /// Reads the pixels again (RGBA32 or any format SDL converts); null when that fails.
    using Reloader = std::function<SurfacePtr()>;

    /// An empty picture (what a missing asset gives).
    Picture();
    /// Takes the surface over, converted to RGBA32 when it is in another format; null gives an empty picture.
    explicit Picture(SurfacePtr surface);
    /// The same, for pixels that `reload` can read again after Release.
    Picture(SurfacePtr surface, Reloader reload);
    /// Where the pixels of a picture made by size come from at first.
    enum class Pixels {
        OnFirstUse, // `reload` reads them when they are first asked for
        Arriving,   // a worker is decoding them: none until Refill brings them (or StopWaiting), and drawn then
    };
    /// A width x height picture whose pixels come later; `reload` reads them (again) when asked for.
    Picture(int width, int height, Reloader reload, Pixels pixels = Pixels::OnFirstUse);

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] bool Empty() const { return _width == 0; }
    /// The pixels (read again when they were released), or null when empty or still arriving.
    [[nodiscard]] SDL_Surface* Surface() const;
    /// Its pixels are being decoded on a worker: it draws as nothing until they arrive.
    [[nodiscard]] bool Arriving() const { return _arriving; }
    /// Stops waiting for the worker: the pixels are read when first asked for after all, or, when `readable` is
    /// false (the decode failed), never.
    void StopWaiting(bool readable) const;
    /// Waits for the worker to read the pixels it let go of again (drawn as nothing until Refill brings them),
    /// rather than reading them on the caller's thread when next drawn.
    void AwaitPixels() const {
        if (!_surface && _reload) _arriving = true;
    }
    [[nodiscard]] std::uint64_t Id() const { return _id; }

    /// Whether the pixels are in memory now, and whether they may be dropped.
    [[nodiscard]] bool Resident() const { return _surface != nullptr; }
    [[nodiscard]] bool Reloadable() const { return static_cast<bool>(_reload); }
    /// Drops the pixels of a reloadable picture; nothing for one made in code.
    void Release() const;
    [[nodiscard]] std::size_t Bytes() const { return static_cast<std::size_t>(_width) * _height * 4; }

    /// Every pixel fully opaque: drawn untinted, it may overwrite what lies below.
    [[nodiscard]] bool Opaque() const;
    /// Every pixel the same colour (a plain fill picture): drawn as a filled rect. False when empty.
    [[nodiscard]] bool Uniform(SDL_Color& colour) const;

    /// When a renderer last drew it (steady clock ticks); budgets keep what was drawn last.
    void MarkUsed(std::int64_t tick) const { _lastUse = tick; }
    [[nodiscard]] std::int64_t LastUse() const { return _lastUse; }

    /// Texture caches count the textures made from it in and out: its pixels need reading ahead again only
    /// when none holds them.
    void HoldByTexture(int delta) const { _textureHolds += delta; }
    [[nodiscard]] bool HeldByTexture() const { return _textureHolds > 0; }
    /// Takes over the pixels of `read` (its file read again, or decoded while this one was arriving) when this
    /// one has none and they have the same size, with its scaled copy; true when it did.
    bool Refill(const Picture& read) const;

    /// The whole picture scaled to w x h ahead of its first draw (on the worker that decoded it), when it has
    /// that copy; null otherwise. Release drops it, and so does TakeScaledCopy.
    [[nodiscard]] SDL_Surface* ScaledCopy(int w, int h) const;
    /// Scales the pixels to w x h (the way a software renderer's texture cache scales them) and keeps the copy;
    /// on the thread making the picture, before it is handed out.
    void MakeScaledCopy(int w, int h) const;
    /// Lets go of the scaled copy (its texture holds it now).
    void DropScaledCopy() const { _scaled.reset(); }

private:
    mutable SurfacePtr _surface;
    mutable SurfacePtr _scaled;
    mutable Reloader _reload; // dropped when it fails, so that a broken file warns once, not every frame
    std::uint64_t _id;
    int _width = 0;
    int _height = 0;
    mutable std::int64_t _lastUse = 0;
    mutable int _textureHolds = 0;
    mutable bool _arriving = false;
    // Found once from the pixels: -1 not yet, 0 no, 1 yes.
    mutable int _opaque = -1;
    mutable int _uniform = -1;
    mutable SDL_Color _uniformColour{};

    void Adopt(SurfacePtr surface);
    void Analyse() const;
};

/// Loads pictures, text and settings by asset path ("illust/stage/s1") from the bundled asset root, with
/// an optional overlay folder of the same shape searched first. Nothing here throws or crashes on content:
/// a missing or broken asset is a warning naming the path and an empty result.
class Assets {
public:
    /// The asset root of this build.
    [[nodiscard]] static std::filesystem::path BundledRoot();
    /// Where the build keeps the bundled SVG art rasterised (raster/<path>.svg.bmp, or .svg.png when built with
    /// MYSTERY_RASTER_FORMAT=png; either is read).
    [[nodiscard]] static std::filesystem::path BundledRasterRoot();

    /// `rasterRoot` stands in for BundledRasterRoot (a benchmark's own rasters).
    explicit Assets(std::filesystem::path bundledRoot = BundledRoot(),
                    std::optional<std::filesystem::path> overlay = {},
                    std::filesystem::path rasterRoot = BundledRasterRoot());
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    /// The picture at `path` + ".png" or + ".svg", cached by path. Missing or undecodable: one warning and an
    /// empty picture (also cached, so the warning is not repeated). One whose file's header gives its size and
    /// that is not decoded yet: with SetPicturesArrive, a picture of that size whose pixels arrive from the worker
    /// (first in its queue, whatever the budget) at a later Poll, so that no frame waits for a decode; without,
    /// a picture being decoded ahead is waited for, and any other has its pixels read when first asked for.
    [[nodiscard]] std::shared_ptr<const Picture> LoadPicture(const std::string& path);
    /// Whether LoadPicture hands out pictures whose pixels arrive later (the game's frames) or reads them on the
    /// caller's thread (tools, and by default).
    void SetPicturesArrive(bool arrive) { _picturesArrive = arrive; }
    /// Waits, at most `limit`, until every picture handed out still arriving is decoded, then Polls; true when
    /// none is left arriving. For what must show the whole frame now (a screenshot), never for a frame.
    bool AwaitArrivals(std::chrono::milliseconds limit);
    /// Called on the worker before each decode, with the picture's path (a test holds a decode with it). Set it
    /// before anything is decoded ahead.
    void SetBeforeDecode(std::function<void(const std::string&)> hook);
    /// A picture from encoded bytes (a download); `source` names it in the warning when they do not
    /// decode or declare more than maxPixels (PictureBounds.h), which gives an empty picture.
    [[nodiscard]] static std::shared_ptr<const Picture>
    DecodePictureBytes(std::string_view bytes, const std::string& source, std::uint64_t maxPixels = MAX_PICTURE_PIXELS);
    /// Where pictures land on the target that draws them: `scale` target pixels per canvas unit, the canvas's top
    /// left at (left, top), and the target's pixels; scale 0 when pictures are not scaled ahead (a GPU scales
    /// as it draws).
    struct Placement {
        float scale = 0;
        float left = 0, top = 0;
        std::int64_t targetPixels = 0;
    };
    /// A picture to decode ahead and, when w > 0, the pixels it is drawn at: the box it covers on the target
    /// (boxW x boxH) and that box rounded to whole pixels (w x h).
    struct Wanted {
        std::string path;
        float boxW = 0, boxH = 0;
        int w = 0, h = 0;
    };
    void SetPlacement(Placement placement) {
        std::lock_guard lock(_mutex); // the worker reads the target's size
        _placement = placement;
    }
    [[nodiscard]] const Placement& GetPlacement() const { return _placement; }
    /// Prefetch, with each picture drawn at another size than its own also scaled to that size on the worker,
    /// so that its first draw only uploads it.
    void PrefetchDrawn(const std::vector<Wanted>& pictures);
    /// Decodes pictures ahead on a worker thread, so that showing them later only uploads them. Paths queued,
    /// and cached pictures with their pixels or a texture, are skipped; a cached one that has released both is
    /// read again. The worker decodes only while what it adds keeps the pictures in memory within the budget
    /// of TrimPictures; a request that finds no room drops what earlier ones decoded and nobody asked for yet.
    void Prefetch(const std::vector<std::string>& paths);
    /// Logs what the worker could not read and gives cached pictures their pixels read again or arriving; new
    /// pictures wait for the LoadPicture that needs them. Once a frame.
    void Poll();
    /// Pictures queued or being decoded ahead.
    [[nodiscard]] std::size_t Pending() const;
    /// True while the worker decodes or has a picture it may decode now (wanted, or within the budget); false
    /// when what is queued waits for room that only a later trim can make.
    [[nodiscard]] bool Busy() const;
    /// Nanoseconds LoadPicture has spent on the calling thread reading files and waiting for the worker.
    [[nodiscard]] std::uint64_t LoadNs() const { return _loadNs; }

    /// Drops the pixels of cached pictures, least recently drawn first, until those in memory, the ones decoded
    /// ahead and waiting included, fit `bytes`; a picture drawn at or after `keepSince` (the frame on screen)
    /// is kept whatever the budget, and so are those waiting. Decoding ahead keeps within the same bytes.
    void TrimPictures(std::size_t bytes, std::int64_t keepSince);
    /// Bytes of pixels now in memory: cached pictures and those decoded ahead and waiting.
    [[nodiscard]] std::size_t ResidentBytes() const;

    /// The text of `path` as named, or with ".json" or ".txt" appended; nothing (with a warning) when missing.
    [[nodiscard]] std::optional<std::string> LoadText(const std::string& path);
    /// LoadText parsed as JSON (through ParseJson, so within its bounds); any failure is a warning naming the file.
    [[nodiscard]] std::optional<nlohmann::json> LoadJson(const std::string& path);
    /// A settings record: LoadJson("settings/<edition>/" + name) when the edition has its own, else
    /// LoadJson("settings/" + name).
    [[nodiscard]] std::optional<nlohmann::json> LoadSettings(const std::string& name);
    /// The edition whose settings folder is read before the shared one; "" (the default) for none.
    void SetSettingsEdition(std::string edition) { _settingsEdition = std::move(edition); }

    /// The first existing file `path` + extension, trying the overlay before the bundled root and, in each,
    /// the extensions in order ("" is the name as given). Unsafe names are refused with a warning; so is a
    /// file that links out of its root (skipped, the search goes on).
    [[nodiscard]] std::optional<std::filesystem::path> Resolve(const std::string& path,
                                                               const std::vector<std::string>& extensions);

    /// True for a relative path that stays inside the asset root: not empty, not absolute, no backslash,
    /// no ".." component.
    [[nodiscard]] static bool IsSafeName(std::string_view path);

    /// `root` / `relative` when that is a regular file whose real location, every link on the way resolved,
    /// lies inside the real location of `root`. A file that exists but lands outside is refused with a
    /// warning; a missing one is nothing, silently. `relative` must be a safe name.
    [[nodiscard]] static std::optional<std::filesystem::path> FileInside(const std::filesystem::path& root,
                                                                         const std::filesystem::path& relative);

    /// Forgets cached pictures (holders keep theirs); the next load reads the files again.
    void ClearCache();

    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }
    [[nodiscard]] const std::optional<std::filesystem::path>& Overlay() const { return _overlay; }

private:
    struct TextFile {
        std::filesystem::path path;
        std::string text;
    };
    /// What decoding one picture gave: the picture, and a warning to log on the main thread.
    struct Decoded {
        std::shared_ptr<const Picture> picture;
        std::string warning;
    };
    /// A picture to decode ahead and the bytes it will take (UNKNOWN_BYTES until its file's header is read).
    struct Ahead {
        std::string path;
        std::size_t bytes;
        bool wanted = false; // a picture handed out is waiting for it: decoded first, whatever the budget
        Wanted drawn{};      // the size it is drawn at, when known
    };
    static constexpr std::size_t UNKNOWN_BYTES = SIZE_MAX;
    /// Thread-safe: touches no state of this object but the immutable roots.
    [[nodiscard]] Decoded DecodePicture(const std::string& path) const;
    /// Where the pixels of a picture come from: a PNG, an SVG, or the build's raster of an SVG.
    struct Source {
        std::filesystem::path file;
        bool raster = false;
        std::filesystem::path svg; // for a raster, what to read when the raster is broken
    };
    [[nodiscard]] std::optional<Source> SourceOf(const std::string& path) const;
    /// The bytes the picture at `path` decodes to, from its file's header; 0 when the header does not tell.
    [[nodiscard]] std::size_t PeekBytes(const std::string& path) const;
    /// The picture at `path` with its pixels read on first use when its header gives its size, else decoded now.
    [[nodiscard]] Decoded OpenPicture(const std::string& path) const;
    /// The picture at `path` with its pixels arriving from the worker, queued first; null when its file's header
    /// does not give its size.
    [[nodiscard]] std::shared_ptr<const Picture> ArrivingPicture(const std::string& path);
    [[nodiscard]] std::optional<std::filesystem::path> ResolveQuiet(const std::string& path,
                                                                    const std::vector<std::string>& extensions) const;
    /// The build's raster of a bundled SVG, when it is there and not older than the SVG.
    [[nodiscard]] std::optional<std::filesystem::path> RasterOf(const std::filesystem::path& svg) const;
    /// FileInside with the root's real location already known (the roots are resolved once, at construction).
    [[nodiscard]] static std::optional<std::filesystem::path> FileInside(const std::filesystem::path& root,
                                                                         const std::filesystem::path& realRoot,
                                                                         const std::filesystem::path& relative);
    /// `kind` names the asset in warnings ("text asset").
    [[nodiscard]] std::optional<TextFile> ReadText(const std::string& path, std::string_view kind);
    void Adopt(const std::string& path, Decoded decoded);
    void WorkerLoop();
    /// Makes the picture's scaled copy for the size it is drawn at, when it is drawn scaled.
    static void ScaleAhead(const Picture& picture, const Wanted& drawn, std::int64_t targetPixels);

    std::filesystem::path _root;
    std::optional<std::filesystem::path> _overlay;
    std::filesystem::path _rasterRoot;
    std::filesystem::path _realRoot;    // every link resolved; empty when the folder is not there
    std::filesystem::path _realOverlay; // the same for the overlay
    bool _rootIsBundled = false;
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> _pictures;

    // Decoding ahead: paths queued for the worker, results waiting for the main thread.
    mutable std::mutex _mutex;
    /// The budget until TrimPictures gives one.
    static constexpr std::size_t DEFAULT_BUDGET_BYTES = std::size_t{8} << 20;
    /// Bytes of the pictures decoded ahead and not yet taken; with _mutex held.
    [[nodiscard]] std::size_t BacklogBytes() const;
    /// Whether decoding `bytes` more ahead keeps within the budget (always, with nothing in memory); with _mutex held.
    [[nodiscard]] bool Fits(std::size_t bytes) const;
    /// The worker has a picture to decode now; with _mutex held.
    [[nodiscard]] bool FrontReady() const;
    /// Drops the waiting pictures that `paths` does not name; with _mutex held.
    void DropWaitingBut(const std::vector<std::string>& paths);
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::deque<Ahead> _queue;
    std::string _decoding; // the path the worker decodes now
    std::map<std::string, Decoded, std::less<>> _done;
    std::size_t _budget = DEFAULT_BUDGET_BYTES;
    std::size_t _cachedBytes = 0; // pixels of cached pictures in memory, as the main thread last counted them
    bool _stopping = false;
    bool _picturesArrive = false;
    std::uint64_t _loadNs = 0;
    Placement _placement;
    std::function<void(const std::string&)> _beforeDecode;
    std::thread _worker;
    std::string _settingsEdition;
};

} // namespace engine
