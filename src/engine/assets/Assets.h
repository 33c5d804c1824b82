#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A decoded picture in RGBA32. Widgets hold it as std::shared_ptr<const Picture>; the id is unique per
/// picture for the run and never reused, so texture caches can key on it.
class Picture {
public:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

    /// An empty picture (what a missing asset gives).
    Picture();
    /// Takes the surface over, converted to RGBA32 when it is in another format; null gives an empty picture.
    explicit Picture(SurfacePtr surface);

    [[nodiscard]] int Width() const { return _surface ? _surface->w : 0; }
    [[nodiscard]] int Height() const { return _surface ? _surface->h : 0; }
    [[nodiscard]] bool Empty() const { return !_surface; }
    /// The pixels, or null when empty.
    [[nodiscard]] SDL_Surface* Surface() const { return _surface.get(); }
    [[nodiscard]] std::uint64_t Id() const { return _id; }

private:
    SurfacePtr _surface;
    std::uint64_t _id;
};

/// Loads pictures, text and settings by asset path ("illust/stage/s1") from the bundled asset root, with
/// an optional overlay folder of the same shape searched first. Nothing here throws or crashes on content:
/// a missing or broken asset is a warning naming the path and an empty result.
class Assets {
public:
    /// The asset root of this build.
    [[nodiscard]] static std::filesystem::path BundledRoot();

    explicit Assets(std::filesystem::path bundledRoot = BundledRoot(),
                    std::optional<std::filesystem::path> overlay = {});

    /// The picture at `path` + ".png" or + ".svg", cached by path. Missing or undecodable: one warning and an
    /// empty picture (also cached, so the warning is not repeated).
    [[nodiscard]] std::shared_ptr<const Picture> LoadPicture(const std::string& path);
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
    void ClearCache() { _pictures.clear(); }

    [[nodiscard]] const std::filesystem::path& Root() const { return _root; }
    [[nodiscard]] const std::optional<std::filesystem::path>& Overlay() const { return _overlay; }

private:
    struct TextFile {
        std::filesystem::path path;
        std::string text;
    };
    [[nodiscard]] std::shared_ptr<const Picture> DecodePicture(const std::string& path);
    /// `kind` names the asset in warnings ("text asset").
    [[nodiscard]] std::optional<TextFile> ReadText(const std::string& path, std::string_view kind);

    std::filesystem::path _root;
    std::optional<std::filesystem::path> _overlay;
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> _pictures;
};

} // namespace engine
