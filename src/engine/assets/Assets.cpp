#include "engine/assets/Assets.h"

#include "engine/assets/BmpFile.h"
#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"

#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cstring>

#ifndef MYSTERY_ASSET_ROOT
#define MYSTERY_ASSET_ROOT "assets"
#endif
#ifndef MYSTERY_RASTER_ROOT
#define MYSTERY_RASTER_ROOT "raster"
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

Picture::Picture(SurfacePtr surface) : _id(NextPictureId()) { Adopt(std::move(surface)); }

Picture::Picture(SurfacePtr surface, Reloader reload) : _reload(std::move(reload)), _id(NextPictureId()) {
    Adopt(std::move(surface));
    if (Empty()) _reload = nullptr;
}

void Picture::Adopt(SurfacePtr surface) {
    if (!surface) return;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!surface) {
            Log::Warning(std::string("could not convert a picture to RGBA32: ") + SDL_GetError());
            return;
        }
    }
    _width = surface->w;
    _height = surface->h;
    _surface = std::move(surface);
}

SDL_Surface* Picture::Surface() const {
    if (!_surface && _reload) {
        SurfacePtr again = _reload();
        if (again && again->format->format != SDL_PIXELFORMAT_RGBA32) {
            again.reset(SDL_ConvertSurfaceFormat(again.get(), SDL_PIXELFORMAT_RGBA32, 0));
        }
        if (again && again->w == _width && again->h == _height) {
            _surface = std::move(again);
        } else {
            Log::Warning("picture " + std::to_string(_id) + " could not be read again");
        }
    }
    return _surface.get();
}

void Picture::Release() const {
    if (_reload) _surface.reset();
}

void Picture::Analyse() const {
    if (_opaque >= 0) return;
    SDL_Surface* s = Surface();
    if (!s) {
        _opaque = _uniform = 0;
        return;
    }
    bool opaque = true;
    bool uniform = true;
    const auto* first = static_cast<const Uint8*>(s->pixels);
    Uint32 firstPixel = 0;
    std::memcpy(&firstPixel, first, 4);
    for (int y = 0; y < s->h && (opaque || uniform); ++y) {
        const auto* row = first + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = 0;
            std::memcpy(&p, row + x * 4, 4);
            uniform = uniform && p == firstPixel;
            opaque = opaque && row[x * 4 + 3] == 0xFF;
        }
    }
    _opaque = opaque ? 1 : 0;
    _uniform = uniform ? 1 : 0;
    _uniformColour = {first[0], first[1], first[2], first[3]};
}

bool Picture::Opaque() const {
    Analyse();
    return _opaque == 1;
}

bool Picture::Uniform(SDL_Color& colour) const {
    Analyse();
    colour = _uniformColour;
    return _uniform == 1;
}

std::filesystem::path Assets::BundledRoot() { return MYSTERY_ASSET_ROOT; }

std::filesystem::path Assets::BundledRasterRoot() { return MYSTERY_RASTER_ROOT; }

Assets::Assets(std::filesystem::path bundledRoot, std::optional<std::filesystem::path> overlay)
    : _root(std::move(bundledRoot)), _overlay(std::move(overlay)) {
    std::error_code ec;
    if (!std::filesystem::is_directory(_root, ec)) Log::Warning("asset root " + _root.string() + " is not a folder");
    if (_overlay && !std::filesystem::is_directory(*_overlay, ec)) {
        Log::Warning("asset overlay " + _overlay->string() + " is not a folder");
    }
    _rootIsBundled = std::filesystem::equivalent(_root, BundledRoot(), ec);
    _realRoot = std::filesystem::canonical(_root, ec);
    if (_overlay) _realOverlay = std::filesystem::canonical(*_overlay, ec);
    IMG_Init(IMG_INIT_PNG); // before the worker decodes, so the two never start the decoder at once
    _worker = std::thread([this] { WorkerLoop(); });
}

Assets::~Assets() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    _worker.join();
}

void Assets::ClearCache() {
    std::lock_guard lock(_mutex);
    _pictures.clear();
    _done.clear();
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

std::optional<std::filesystem::path> Assets::ResolveQuiet(const std::string& path,
                                                          const std::vector<std::string>& extensions) const {
    if (!IsSafeName(path)) return std::nullopt;
    std::vector<std::pair<const std::filesystem::path*, const std::filesystem::path*>> roots;
    if (_overlay) roots.emplace_back(&*_overlay, &_realOverlay);
    roots.emplace_back(&_root, &_realRoot);
    for (const auto& [root, realRoot] : roots) {
        if (realRoot->empty()) continue;
        for (const std::string& extension : extensions) {
            if (std::optional<std::filesystem::path> file = FileInside(*root, *realRoot, path + extension)) {
                return file;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Assets::FileInside(const std::filesystem::path& root,
                                                        const std::filesystem::path& relative) {
    std::error_code ec;
    const std::filesystem::path realRoot = std::filesystem::canonical(root, ec);
    if (ec) return std::nullopt;
    return FileInside(root, realRoot, relative);
}

std::optional<std::filesystem::path> Assets::FileInside(const std::filesystem::path& root,
                                                        const std::filesystem::path& realRoot,
                                                        const std::filesystem::path& relative) {
    std::filesystem::path candidate = root / relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(candidate, ec)) return std::nullopt;
    const std::filesystem::path real = std::filesystem::canonical(candidate, ec);
    if (ec) return std::nullopt;
    // Inside means realRoot is a leading run of real's components (so "/a/bc" is not inside "/a/b").
    auto [rootEnd, at] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    if (rootEnd != realRoot.end() || at == real.end()) {
        Log::Warning("refused asset " + candidate.string() + ": it links to " + real.string() + ", outside " +
                     realRoot.string());
        return std::nullopt;
    }
    return candidate;
}

std::optional<std::filesystem::path> Assets::Resolve(const std::string& path,
                                                     const std::vector<std::string>& extensions) {
    if (!IsSafeName(path)) {
        Log::Warning("refused unsafe asset name \"" + path + "\"");
        return std::nullopt;
    }
    return ResolveQuiet(path, extensions);
}

std::optional<std::filesystem::path> Assets::RasterOf(const std::filesystem::path& svg) const {
    if (!_rootIsBundled) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path relative = svg.lexically_relative(_root);
    if (relative.empty() || relative.begin()->string() == "..") return std::nullopt;
    std::filesystem::path raster = BundledRasterRoot() / relative;
    raster += ".bmp";
    const auto rasterTime = std::filesystem::last_write_time(raster, ec);
    if (ec) return std::nullopt;
    const auto svgTime = std::filesystem::last_write_time(svg, ec);
    if (ec || rasterTime < svgTime) return std::nullopt;
    return raster;
}

std::shared_ptr<const Picture> Assets::LoadPicture(const std::string& path) {
    auto cached = _pictures.find(path);
    if (cached != _pictures.end()) return cached->second;
    Decoded decoded;
    {
        std::unique_lock lock(_mutex);
        // Decoding ahead already: wait for it rather than decode the same file twice.
        std::erase(_queue, path);
        _finished.wait(lock, [&] { return _decoding.empty() || _decoding != path; });
        if (auto done = _done.find(path); done != _done.end()) {
            decoded = std::move(done->second);
            _done.erase(done);
        }
    }
    if (!decoded.picture) decoded = DecodePicture(path);
    std::shared_ptr<const Picture> picture = decoded.picture;
    Adopt(path, std::move(decoded));
    return picture;
}

void Assets::Adopt(const std::string& path, Decoded decoded) {
    if (!decoded.warning.empty()) Log::Warning(decoded.warning);
    _pictures.emplace(path, std::move(decoded.picture));
}

void Assets::Prefetch(const std::vector<std::string>& paths) {
    {
        std::lock_guard lock(_mutex);
        for (const std::string& path : paths) {
            if (path.empty() || _pictures.contains(path) || _done.contains(path) || path == _decoding) continue;
            if (std::find(_queue.begin(), _queue.end(), path) == _queue.end()) _queue.push_back(path);
        }
    }
    _wake.notify_one();
}

void Assets::Poll() {
    std::map<std::string, Decoded, std::less<>> done;
    {
        std::lock_guard lock(_mutex);
        done.swap(_done);
    }
    _wake.notify_one(); // the backlog is empty again
    for (auto& [path, decoded] : done) {
        if (!_pictures.contains(path)) Adopt(path, std::move(decoded));
    }
}

std::size_t Assets::BacklogBytes() const {
    std::size_t total = 0;
    for (const auto& [path, decoded] : _done) {
        if (decoded.picture) total += decoded.picture->Bytes();
    }
    return total;
}

std::size_t Assets::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size() + (_decoding.empty() ? 0 : 1);
}

void Assets::WorkerLoop() {
    std::unique_lock lock(_mutex);
    while (true) {
        // Pictures decoded ahead wait in _done for the main thread; past a few screens' worth the worker
        // waits too, so that decoding ahead never holds more than that in memory at once.
        _wake.wait(lock, [this] { return _stopping || (!_queue.empty() && BacklogBytes() < BACKLOG_BYTES); });
        if (_stopping) return;
        _decoding = std::move(_queue.front());
        _queue.pop_front();
        const std::string path = _decoding;
        lock.unlock();
        Decoded decoded = DecodePicture(path);
        lock.lock();
        _done.emplace(path, std::move(decoded));
        _decoding.clear();
        _finished.notify_all();
    }
}

void Assets::TrimPictures(std::size_t bytes, std::int64_t keepSince) {
    std::vector<const Picture*> resident;
    std::size_t total = 0;
    for (const auto& [path, picture] : _pictures) {
        if (picture && picture->Resident() && picture->Reloadable()) {
            resident.push_back(picture.get());
            total += picture->Bytes();
        }
    }
    if (total <= bytes) return;
    std::sort(resident.begin(), resident.end(),
              [](const Picture* a, const Picture* b) { return a->LastUse() < b->LastUse(); });
    for (const Picture* picture : resident) {
        if (total <= bytes) break;
        if (picture->LastUse() >= keepSince) continue;
        total -= picture->Bytes();
        picture->Release();
    }
}

std::size_t Assets::ResidentBytes() const {
    std::size_t total = 0;
    for (const auto& [path, picture] : _pictures) {
        if (picture && picture->Resident()) total += picture->Bytes();
    }
    return total;
}

namespace {

Picture::SurfacePtr ReadPixels(const std::filesystem::path& file, bool bmp) {
    return Picture::SurfacePtr(bmp ? LoadBmp(file) : IMG_Load(file.c_str()));
}

} // namespace

Assets::Decoded Assets::DecodePicture(const std::string& path) const {
    std::optional<std::filesystem::path> file = ResolveQuiet(path, PICTURE_EXTENSIONS);
    if (!file) {
        if (!IsSafeName(path)) return {std::make_shared<const Picture>(), "refused unsafe asset name \"" + path + "\""};
        return {std::make_shared<const Picture>(), "missing picture \"" + path + "\" (no .png or .svg)"};
    }
    std::filesystem::path source = *file;
    bool bmp = false;
    if (file->extension() == ".svg") {
        if (std::optional<std::filesystem::path> raster = RasterOf(*file)) {
            source = *raster;
            bmp = true;
        }
    }
    Picture::SurfacePtr surface = ReadPixels(source, bmp);
    if (!surface && bmp) {
        // A broken raster falls back to the SVG itself.
        source = *file;
        bmp = false;
        surface = ReadPixels(source, bmp);
    }
    if (!surface) {
        return {std::make_shared<const Picture>(),
                "could not decode picture " + file->string() + ": " + IMG_GetError()};
    }
    auto picture =
        std::make_shared<const Picture>(std::move(surface), [source, bmp] { return ReadPixels(source, bmp); });
    // Its facts are found here, on the worker when decoding ahead, rather than when it is first drawn.
    (void)picture->Opaque();
    return {std::move(picture), {}};
}

std::shared_ptr<const Picture> Assets::DecodePictureBytes(std::string_view bytes, const std::string& source) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::Warning("could not decode picture " + source + ": " + (bytes.empty() ? "no bytes" : "too large"));
        return std::make_shared<const Picture>();
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Picture::SurfacePtr surface(stream ? IMG_Load_RW(stream, 1) : nullptr);
    if (!surface) {
        Log::Warning("could not decode picture " + source + ": " + IMG_GetError());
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
    nlohmann::json document;
    std::string error;
    if (!ParseJson(file->text, document, error)) {
        Log::Warning("could not parse JSON asset " + file->path.string() + ": " + error);
        return std::nullopt;
    }
    return document;
}

std::optional<nlohmann::json> Assets::LoadSettings(const std::string& name) { return LoadJson("settings/" + name); }

} // namespace engine
