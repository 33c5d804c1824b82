#include "engine/assets/Assets.h"

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"

#include <SDL_image.h>
#include <atomic>

#ifndef MYSTERY_ASSET_ROOT
#define MYSTERY_ASSET_ROOT "assets"
#endif

namespace engine {
namespace {

std::uint64_t NextPictureId() {
    // Ids unique across every world of the process (texture caches key on them); no run state.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

const std::vector<std::string> PICTURE_EXTENSIONS = {".png", ".svg"};
const std::vector<std::string> TEXT_EXTENSIONS = {"", ".json", ".txt"};

} // namespace

Picture::Picture() : _id(NextPictureId()) {}

Picture::Picture(SurfacePtr surface) : _id(NextPictureId()) {
    if (!surface) return;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        _surface = std::move(surface);
        return;
    }
    _surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!_surface) Log::Warning(std::string("could not convert a picture to RGBA32: ") + SDL_GetError());
}

std::filesystem::path Assets::BundledRoot() { return MYSTERY_ASSET_ROOT; }

Assets::Assets(std::filesystem::path bundledRoot, std::optional<std::filesystem::path> overlay)
    : _root(std::move(bundledRoot)), _overlay(std::move(overlay)) {
    std::error_code ec;
    if (!std::filesystem::is_directory(_root, ec)) Log::Warning("asset root " + _root.string() + " is not a folder");
    if (_overlay && !std::filesystem::is_directory(*_overlay, ec)) {
        Log::Warning("asset overlay " + _overlay->string() + " is not a folder");
    }
}

bool Assets::IsSafeName(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Assets::Resolve(const std::string& path,
                                                     const std::vector<std::string>& extensions) {
    if (!IsSafeName(path)) {
        Log::Warning("refused unsafe asset name \"" + path + "\"");
        return std::nullopt;
    }
    std::vector<const std::filesystem::path*> roots;
    if (_overlay) roots.push_back(&*_overlay);
    roots.push_back(&_root);
    std::error_code ec;
    for (const std::filesystem::path* root : roots) {
        for (const std::string& extension : extensions) {
            std::filesystem::path candidate = *root / (path + extension);
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const Picture> Assets::LoadPicture(const std::string& path) {
    auto cached = _pictures.find(path);
    if (cached != _pictures.end()) return cached->second;
    std::shared_ptr<const Picture> picture = DecodePicture(path);
    _pictures.emplace(path, picture);
    return picture;
}

std::shared_ptr<const Picture> Assets::DecodePicture(const std::string& path) {
    std::optional<std::filesystem::path> file = Resolve(path, PICTURE_EXTENSIONS);
    if (!file) {
        // An unsafe name was already reported by Resolve.
        if (IsSafeName(path)) Log::Warning("missing picture \"" + path + "\" (no .png or .svg)");
        return std::make_shared<const Picture>();
    }
    Picture::SurfacePtr surface(IMG_Load(file->c_str()));
    if (!surface) {
        Log::Warning("could not decode picture " + file->string() + ": " + IMG_GetError());
        return std::make_shared<const Picture>();
    }
    return std::make_shared<const Picture>(std::move(surface));
}

std::optional<Assets::TextFile> Assets::ReadText(const std::string& path, std::string_view kind) {
    std::optional<std::filesystem::path> file = Resolve(path, TEXT_EXTENSIONS);
    if (!file) {
        if (IsSafeName(path)) Log::Warning("missing " + std::string(kind) + " \"" + path + "\"");
        return std::nullopt;
    }
    std::optional<std::string> text = ReadFile(*file);
    if (!text) {
        Log::Warning("could not read " + std::string(kind) + " " + file->string());
        return std::nullopt;
    }
    return TextFile{std::move(*file), std::move(*text)};
}

std::optional<std::string> Assets::LoadText(const std::string& path) {
    std::optional<TextFile> file = ReadText(path, "text asset");
    if (!file) return std::nullopt;
    return std::move(file->text);
}

std::optional<nlohmann::json> Assets::LoadJson(const std::string& path) {
    std::optional<TextFile> file = ReadText(path, "JSON asset");
    if (!file) return std::nullopt;
    try {
        return nlohmann::json::parse(file->text);
    } catch (const nlohmann::json::parse_error& error) {
        Log::Warning("could not parse JSON asset " + file->path.string() + ": " + error.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::json> Assets::LoadSettings(const std::string& name) { return LoadJson("settings/" + name); }

} // namespace engine
