#pragma once

#include <SDL.h>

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

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] bool Empty() const { return _width == 0; }
    /// The pixels (read again when they were released), or null when empty.
    [[nodiscard]] SDL_Surface* Surface() const;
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

private:
    mutable SurfacePtr _surface;
    Reloader _reload;
    std::uint64_t _id;
    int _width = 0;
    int _height = 0;
    mutable std::int64_t _lastUse = 0;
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
    /// Where the build keeps the bundled SVG art rasterised (raster/<path>.svg.bmp).
    [[nodiscard]] static std::filesystem::path BundledRasterRoot();

    explicit Assets(std::filesystem::path bundledRoot = BundledRoot(),
                    std::optional<std::filesystem::path> overlay = {});
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    /// The picture at `path` + ".png" or + ".svg", cached by path. Missing or undecodable: one warning and an
    /// empty picture (also cached, so the warning is not repeated). A picture being decoded ahead is waited for.
    [[nodiscard]] std::shared_ptr<const Picture> LoadPicture(const std::string& path);
    /// A picture from encoded bytes (a download); `source` names it in the warning when they do not
    /// decode, which gives an empty picture.
    [[nodiscard]] static std::shared_ptr<const Picture> DecodePictureBytes(std::string_view bytes,
                                                                           const std::string& source);
    /// Decodes pictures ahead on a worker thread, so that showing them later only uploads them. Paths already
    /// cached or queued are skipped; the results are taken over by Poll or the LoadPicture that needs them.
    void Prefetch(const std::vector<std::string>& paths);
    /// Takes over the pictures the worker has finished (and logs what it could not read). Once a frame.
    void Poll();
    /// Pictures queued or being decoded ahead.
    [[nodiscard]] std::size_t Pending() const;

    /// Drops the pixels of cached pictures, least recently drawn first, until those in memory fit `bytes`;
    /// a picture drawn at or after `keepSince` (the frame on screen) is kept whatever the budget.
    void TrimPictures(std::size_t bytes, std::int64_t keepSince);
    /// Bytes of pixels of cached pictures now in memory.
    [[nodiscard]] std::size_t ResidentBytes() const;

    /// The text of `path` as named, or with ".json" or ".txt" appended; nothing (with a warning) when missing.
    [[nodiscard]] std::optional<std::string> LoadText(const std::string& path);
    /// LoadText parsed as JSON (through ParseJson, so within its bounds); any failure is a warning naming the file.
    [[nodiscard]] std::optional<nlohmann::json> LoadJson(const std::string& path);
    /// A settings record: LoadJson("settings/" + name).
    [[nodiscard]] std::optional<nlohmann::json> LoadSettings(const std::string& name);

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
    /// Thread-safe: touches no state of this object but the immutable roots.
    [[nodiscard]] Decoded DecodePicture(const std::string& path) const;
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

    std::filesystem::path _root;
    std::optional<std::filesystem::path> _overlay;
    std::filesystem::path _realRoot;    // every link resolved; empty when the folder is not there
    std::filesystem::path _realOverlay; // the same for the overlay
    bool _rootIsBundled = false;
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> _pictures;

    // Decoding ahead: paths queued for the worker, results waiting for the main thread.
    mutable std::mutex _mutex;
    static constexpr std::size_t BACKLOG_BYTES = std::size_t{8} << 20;
    /// Bytes of the pictures decoded ahead and not yet taken by Poll; with _mutex held.
    [[nodiscard]] std::size_t BacklogBytes() const;
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::deque<std::string> _queue;
    std::string _decoding; // the path the worker decodes now
    std::map<std::string, Decoded, std::less<>> _done;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace engine
