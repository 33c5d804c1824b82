/*
 * Finds asset files under an optional overlay and a bundled root, and turns them into pictures,
 * text or JSON. Pictures are cached by path in _pictures, which the worker thread does not touch;
 * the queue, the finished decodes in _done and the memory counts are shared with it under _mutex.
 * Prefetch queues paths, the worker decodes them into _done while they fit the budget, and
 * LoadPicture or Poll moves the results into the cache. TrimPictures sets that budget and releases
 * the pixels of pictures that can be read again, which Surface or a later prefetch brings back.
 * Poll has to be called regularly, as it hands arriving pictures their pixels and logs the
 * worker's warnings.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/BmpFile.h"
#include "engine/assets/PictureBounds.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#ifndef MYSTERY_ASSET_ROOT
#define MYSTERY_ASSET_ROOT "assets"
#endif
#ifndef MYSTERY_RASTER_ROOT
#define MYSTERY_RASTER_ROOT "raster"
#endif
#ifndef MYSTERY_RASTER_EXTENSION
// The leading dot is needed: RasterOf appends this text to the SVG's full file name as it stands.
#define MYSTERY_RASTER_EXTENSION ".bmp"
#endif

namespace engine {
namespace {

std::uint64_t NextPictureId() {
    // Ids unique across every world of the process (texture caches key on them); no run state.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

// The order is the preference within one root: a .png beside an .svg of the same name wins.
const std::vector<std::string> PICTURE_EXTENSIONS = {".png", ".svg"};
// The empty extension comes first, so a name that already carries its extension is found as
// written.
const std::vector<std::string> TEXT_EXTENSIONS = {"", ".json", ".txt"};
// The raster format this build writes first; the other one is read too (a build tree configured both ways).
const std::vector<std::string> RASTER_EXTENSIONS = {
    MYSTERY_RASTER_EXTENSION, std::string_view(MYSTERY_RASTER_EXTENSION) == ".png" ? ".bmp" : ".png"};

} // namespace

Picture::Picture() : _id(NextPictureId()) {}

Picture::Picture(SurfacePtr surface) : _id(NextPictureId()) { Adopt(std::move(surface)); }

// If the surface is null or cannot be converted, the picture stays empty and gives up its
// reloader, so that nothing tries to fill a picture whose size is 0 by 0.
Picture::Picture(SurfacePtr surface, Reloader reload) : _reload(std::move(reload)), _id(NextPictureId()) {
    Adopt(std::move(surface));
    if (Empty()) _reload = nullptr;
}

// Makes a picture of known size without pixels; they come from the reloader or, when arriving,
// from Refill. If either side is not positive both become 0, so 0 by 50 gives an empty picture.
// The height and the arriving flag are worked out from _width, so the class has to declare _width
// before them.
Picture::Picture(int width, int height, Reloader reload, Pixels pixels)
    : _reload(std::move(reload)), _id(NextPictureId()), _width(width > 0 && height > 0 ? width : 0),
      _height(_width > 0 ? height : 0), _arriving(pixels == Pixels::Arriving && _width > 0) {
    if (Empty()) _reload = nullptr;
}

// Brings the pixels to RGBA32, the layout Analyse relies on when it reads four bytes a pixel with
// alpha last. The size is set only on success, so a failed conversion leaves the picture as it
// was.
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

// Reads released pixels again on demand, on the calling thread. While the picture is arriving it
// returns null instead, as the worker is to bring them.
SDL_Surface* Picture::Surface() const {
    if (!_surface && _reload && !_arriving) {
        SurfacePtr again = _reload();
        if (again && again->format->format != SDL_PIXELFORMAT_RGBA32) {
            again.reset(SDL_ConvertSurfaceFormat(again.get(), SDL_PIXELFORMAT_RGBA32, 0));
        }
        // The size was given out long before, so a file that has since changed its dimensions is
        // refused like one that cannot be read. Dropping the reloader then stops a new attempt and
        // a new warning at each draw.
        if (again && again->w == _width && again->h == _height) {
            _surface = std::move(again);
        } else {
            Log::Warning("picture " + std::to_string(_id) + " could not be read again");
            _reload = nullptr;
        }
    }
    return _surface.get();
}

// Pixels without a reloader could not be brought back, so such a picture keeps them and the call
// does nothing.
void Picture::Release() const {
    if (_reload) {
        _surface.reset();
        _scaled.reset();
    }
}

// One scaled copy is held at a time; a request for another size gets null rather than a near
// match.
SDL_Surface* Picture::ScaledCopy(int w, int h) const {
    return _scaled && _scaled->w == w && _scaled->h == h ? _scaled.get() : nullptr;
}

// Works from pixels already in memory and does not trigger a read. The earlier copy is replaced
// only once the new one has been stretched without error.
void Picture::MakeScaledCopy(int w, int h) const {
    if (!_surface || w <= 0 || h <= 0) return;
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, _surface->format->format));
    SDL_Rect to{0, 0, w, h};
    if (scaled && SDL_SoftStretchLinear(_surface.get(), nullptr, scaled.get(), &to) == 0) _scaled = std::move(scaled);
}

// Moves the pixels out of a freshly decoded picture into this one, so holders of the cached object
// see them without a new pointer or id. It refuses, and leaves both as they are, when this one has
// pixels already or the sizes differ.
bool Picture::Refill(const Picture& read) const {
    if (_surface || !read._surface || read._width != _width || read._height != _height) return false;
    _surface = std::move(read._surface);
    _scaled = std::move(read._scaled);
    _arriving = false;
    // A negative _opaque means the pixels have not been examined. Facts already found here are
    // kept; otherwise the worker's are taken, which saves a scan on the thread that draws.
    if (_opaque < 0 && read._opaque >= 0) { // found on the worker
        _opaque = read._opaque;
        _uniform = read._uniform;
        _uniformColour = read._uniformColour;
    }
    return true;
}

// Ends the wait without pixels. With readable true the reloader stays and Surface reads the file
// at the next use; with false the picture stays without pixels for good.
void Picture::StopWaiting(bool readable) const {
    _arriving = false;
    if (!readable) _reload = nullptr;
}

// Finds once whether each pixel has full alpha and whether all are equal, and keeps the answers,
// so Opaque and Uniform cost a scan the first time only.
void Picture::Analyse() const {
    if (_opaque >= 0 || (_arriving && !_surface)) return; // nothing to go by yet: neither opaque nor uniform
    SDL_Surface* s = Surface();
    if (!s) {
        // Pixels that cannot be read count as neither opaque nor uniform, and this is remembered
        // so that the read is not tried again from here.
        _opaque = _uniform = 0;
        return;
    }
    bool opaque = true;
    bool uniform = true;
    const auto* first = static_cast<const Uint8*>(s->pixels);
    Uint32 firstPixel = 0;
    std::memcpy(&firstPixel, first, 4);
    // The scan stops at the end of the row in which both answers have become false, as later
    // pixels cannot change them.
    for (int y = 0; y < s->h && (opaque || uniform); ++y) {
        // Rows are stepped by pitch, not by width times 4, because a surface may pad its rows.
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

// The colour is written in either case, but describes the picture only when the result is true.
bool Picture::Uniform(SDL_Color& colour) const {
    Analyse();
    colour = _uniformColour;
    return _uniform == 1;
}

std::filesystem::path Assets::BundledRoot() { return MYSTERY_ASSET_ROOT; }

std::filesystem::path Assets::BundledRasterRoot() { return MYSTERY_RASTER_ROOT; }

Assets::Assets(std::filesystem::path bundledRoot, std::optional<std::filesystem::path> overlay,
               std::filesystem::path rasterRoot)
    : _root(std::move(bundledRoot)), _overlay(std::move(overlay)), _rasterRoot(std::move(rasterRoot)) {
    // The error_code overloads keep a missing folder from throwing: it costs a warning here, and
    // lookups in it find nothing.
    std::error_code ec;
    if (!std::filesystem::is_directory(_root, ec)) Log::Warning("asset root " + _root.string() + " is not a folder");
    if (_overlay && !std::filesystem::is_directory(*_overlay, ec)) {
        Log::Warning("asset overlay " + _overlay->string() + " is not a folder");
    }
    // Rasters are built from the bundled assets, so RasterOf uses them only if this root is that
    // same folder. If the two cannot be compared the result is false, and SVGs are decoded
    // directly.
    _rootIsBundled = std::filesystem::equivalent(_root, BundledRoot(), ec);
    // On failure canonical returns an empty path, which ResolveQuiet takes as a root to skip.
    _realRoot = std::filesystem::canonical(_root, ec);
    if (_overlay) _realOverlay = std::filesystem::canonical(*_overlay, ec);
    // Started last, because the worker reads the roots set above without a lock.
    _worker = std::thread([this] { WorkerLoop(); });
}

// Queued work is thrown away, but a decode in progress is finished before join returns. The flag
// is set under the lock so that the worker cannot miss it between testing its condition and going
// to sleep.
Assets::~Assets() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    _worker.join();
}

// Drops cached and finished pictures, while those held elsewhere live on through their shared
// pointers. The queue is left alone, so what it holds is still decoded into _done.
void Assets::ClearCache() {
    std::lock_guard lock(_mutex);
    // Their holders read the pixels when they draw them, as nothing will bring them now.
    for (const auto& [path, picture] : _pictures) {
        if (picture && picture->Arriving()) picture->StopWaiting(true);
    }
    _pictures.clear();
    _done.clear();
    _cachedBytes = 0;
}

// Accepts relative names with forward slashes and no ".." component. Whole components are
// compared, so "a..b/c" passes while "illust/../x" is refused at its second part. Links are not
// looked at here; FileInside checks where a file really lies.
bool Assets::IsSafeName(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The test is <= so that a trailing slash yields one last empty component; start then becomes
    // size + 1 and ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Tries each extension in the overlay before turning to the bundled root, so an overlay .svg wins
// over a bundled .png of the same name. Unlike Resolve it gives no warning for an unsafe name,
// which lets callers probe or word their own message.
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

// Expects realRoot to be canonical already, since it is compared component by component with the
// file's canonical path. What comes back is the path under root, not the link's target, so its
// extension and its place below root stay those of the asset name.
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

// Looks for a prebuilt raster at the same relative place under the raster root, with the extension
// added after .svg: "a/b.svg" becomes "a/b.svg.bmp". A raster older than its SVG is passed over as
// stale; equal times are accepted.
std::optional<std::filesystem::path> Assets::RasterOf(const std::filesystem::path& svg) const {
    if (!_rootIsBundled) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path relative = svg.lexically_relative(_root);
    // An SVG from an overlay outside the root gives a relative path starting with "..", and has no
    // raster of the build.
    if (relative.empty() || relative.begin()->string() == "..") return std::nullopt;
    const auto svgTime = std::filesystem::last_write_time(svg, ec);
    if (ec) return std::nullopt;
    for (const std::string& extension : RASTER_EXTENSIONS) {
        std::filesystem::path raster = _rasterRoot / relative;
        raster += extension;
        const auto rasterTime = std::filesystem::last_write_time(raster, ec);
        if (!ec && rasterTime >= svgTime) return raster;
    }
    return std::nullopt;
}

// Answers from the cache, then from what the worker has finished, and only then opens the file.
// When pictures arrive, a new one is returned at once without pixels and queued first; otherwise
// its size comes from the header and its pixels are read on first use. Failures are cached as
// empty pictures, so the result is not null and a bad file is tried once.
std::shared_ptr<const Picture> Assets::LoadPicture(const std::string& path) {
    auto cached = _pictures.find(path);
    if (cached != _pictures.end()) return cached->second;
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto spent = [&] {
        _loadNs += (SDL_GetPerformanceCounter() - start) * 1000000000 / SDL_GetPerformanceFrequency();
    };
    Decoded decoded;
    {
        std::unique_lock lock(_mutex);
        if (!_picturesArrive) {
            // Decoding ahead already: wait for it rather than decode the same file twice.
            std::erase_if(_queue, [&](const Ahead& ahead) { return ahead.path == path; });
            // Waits only if the worker is on this very path; a path merely queued was taken off
            // just above and is opened here.
            _finished.wait(lock, [&] { return _decoding.empty() || _decoding != path; });
        }
        if (auto done = _done.find(path); done != _done.end()) {
            decoded = std::move(done->second);
            _done.erase(done);
            // Still in memory, now in the cache: counted there at once, or the worker would see room that
            // is not there until the next trim.
            if (decoded.picture && decoded.picture->Resident()) _cachedBytes += decoded.picture->Bytes();
        }
    }
    _wake.notify_one(); // the backlog may have room again
    if (!decoded.picture && _picturesArrive) {
        if (std::shared_ptr<const Picture> arriving = ArrivingPicture(path)) {
            _pictures.emplace(path, arriving);
            spent();
            return arriving;
        }
    }
    // Reached when nothing was decoded ahead and no arriving picture could be made, as for an SVG
    // without a raster.
    if (!decoded.picture) decoded = OpenPicture(path);
    std::shared_ptr<const Picture> picture = decoded.picture;
    Adopt(path, std::move(decoded));
    spent();
    return picture;
}

// Warnings travel with the decoded picture and are logged here or in Poll, not on the worker.
void Assets::Adopt(const std::string& path, Decoded decoded) {
    if (!decoded.warning.empty()) Log::Warning(decoded.warning);
    _pictures.emplace(path, std::move(decoded.picture));
}

void Assets::Prefetch(const std::vector<std::string>& paths) {
    std::vector<Wanted> pictures;
    pictures.reserve(paths.size());
    for (const std::string& path : paths)
        pictures.push_back({path});
    PrefetchDrawn(pictures);
}

// Queues pictures with the size they will be drawn at, so that the worker can scale them too.
// Paths already queued, decoded or in hand are skipped, so repeating a request is harmless. The
// worker is woken once, after the whole list is in.
void Assets::PrefetchDrawn(const std::vector<Wanted>& pictures) {
    std::vector<std::string> paths;
    paths.reserve(pictures.size());
    for (const Wanted& wanted : pictures)
        paths.push_back(wanted.path);
    {
        std::lock_guard lock(_mutex);
        // Fits(1) fails once memory has reached the budget. Decoded pictures that nobody has
        // loaded and this list does not name then make way for the new ones.
        if (!Fits(1)) DropWaitingBut(paths);
        for (const Wanted& wanted : pictures) {
            const std::string& path = wanted.path;
            if (path.empty() || _done.contains(path) || path == _decoding) continue;
            if (std::any_of(_queue.begin(), _queue.end(), [&](const Ahead& ahead) { return ahead.path == path; })) {
                continue;
            }
            std::size_t bytes = UNKNOWN_BYTES;
            if (auto cached = _pictures.find(path); cached != _pictures.end()) {
                const Picture* picture = cached->second.get();
                // A cached picture is worth decoding again only if its pixels were released, can
                // be read back, and are neither in a texture nor on their way.
                if (!picture || picture->Empty() || !picture->Reloadable() || picture->Resident() ||
                    picture->HeldByTexture() || picture->Arriving()) {
                    continue;
                }
                bytes = picture->Bytes();
                // Shown next: in the game's frames it waits for the worker rather than being read again on the
                // game thread when it is drawn, as long as it fits the budget (it is read first then).
                if (_picturesArrive && Fits(bytes)) {
                    picture->AwaitPixels();
                    _queue.push_back({path, bytes, true, wanted});
                    continue;
                }
            }
            // Not marked as wanted, so it stays in the queue until it fits the budget.
            _queue.push_back({path, bytes, false, wanted});
        }
    }
    _wake.notify_one();
}

// The caller holds _mutex. Failed decodes stay as well, so that Poll can still log their warnings
// and cache the failure.
void Assets::DropWaitingBut(const std::vector<std::string>& paths) {
    // What a picture handed out is waiting for stays, and so does what it refills.
    std::erase_if(_done, [&](const auto& item) {
        return item.second.picture && !item.second.picture->Empty() && !_pictures.contains(item.first) &&
               std::find(paths.begin(), paths.end(), item.first) == paths.end();
    });
}

// The hook runs on the worker just before each decode, with the mutex released. The worker copies
// it under the lock, so a change takes effect from the next picture it picks up.
void Assets::SetBeforeDecode(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(_mutex);
    _beforeDecode = std::move(hook);
}

// Blocks until the worker has finished each picture that was arriving at the start, or until the
// limit runs out, and then lets Poll hand the pixels over. Returns false if some picture is still
// arriving.
bool Assets::AwaitArrivals(std::chrono::milliseconds limit) {
    std::vector<std::string> arriving;
    for (const auto& [path, picture] : _pictures) {
        if (picture && picture->Arriving()) arriving.push_back(path);
    }
    {
        std::unique_lock lock(_mutex);
        _finished.wait_for(lock, limit, [&] {
            return std::all_of(arriving.begin(), arriving.end(),
                               [&](const std::string& p) { return _done.contains(p); });
        });
    }
    Poll();
    return std::none_of(_pictures.begin(), _pictures.end(),
                        [](const auto& item) { return item.second && item.second->Arriving(); });
}

// Takes finished work out of _done under the lock, then logs and refills without it, so the worker
// is not held up meanwhile. Decoded pictures that nobody has loaded yet stay in _done for
// LoadPicture.
void Assets::Poll() {
    std::vector<std::string> warnings;
    std::vector<std::pair<std::string, Decoded>> taken;
    {
        std::lock_guard lock(_mutex);
        for (auto it = _done.begin(); it != _done.end();) {
            Decoded& decoded = it->second;
            if (!decoded.warning.empty()) warnings.push_back(std::exchange(decoded.warning, {}));
            // What failed is cached at once (so nothing asks for it again); a picture already cached gets its
            // pixels back; a new one waits for the LoadPicture that needs it.
            const bool failed = !decoded.picture || decoded.picture->Empty();
            auto cached = _pictures.find(it->first);
            if (cached != _pictures.end() && cached->second && cached->second->HeldByTexture()) {
                it = _done.erase(it); // drawn meanwhile: its texture has what was read
            } else if (failed || cached != _pictures.end()) {
                taken.emplace_back(it->first, std::move(decoded));
                it = _done.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const std::string& warning : warnings)
        Log::Warning(warning);
    // Read again for a screen about to be shown: it counts as drawn now, so the budget drops it last.
    const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::size_t refilled = 0;
    for (auto& [path, decoded] : taken) {
        auto cached = _pictures.find(path);
        if (cached == _pictures.end()) {
            _pictures.emplace(path, std::move(decoded.picture));
        } else if (cached->second && cached->second->Refill(*decoded.picture)) {
            cached->second->MarkUsed(now);
            refilled += cached->second->Bytes();
        } else if (cached->second && cached->second->Arriving()) {
            cached->second->StopWaiting(false); // it did not decode (the warning says why), or not at its size
        }
    }
    {
        std::lock_guard lock(_mutex);
        // The refilled pixels have moved from the backlog to the cache. Without this the worker
        // would count them in neither and decode past the budget.
        _cachedBytes += refilled;
    }
    _wake.notify_one();
}

// Reads _done without locking, so the caller must hold _mutex; the same goes for Fits and
// FrontReady, which build on it.
std::size_t Assets::BacklogBytes() const {
    std::size_t total = 0;
    for (const auto& [path, decoded] : _done) {
        if (decoded.picture) total += decoded.picture->Bytes();
    }
    return total;
}

// With nothing in memory any size is accepted, or a picture larger than the whole budget would
// never be decoded. With a budget of 100 and 60 in memory, 40 fits and 41 does not. Testing bytes
// <= _budget first keeps the unsigned subtraction from wrapping.
bool Assets::Fits(std::size_t bytes) const {
    const std::size_t inMemory = _cachedBytes + BacklogBytes();
    return inMemory == 0 || (bytes <= _budget && inMemory <= _budget - bytes);
}

std::size_t Assets::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size() + (_decoding.empty() ? 0 : 1);
}

// Only the front of the queue is considered, so a large picture there holds back those behind it
// until memory is freed. A wanted one ignores the budget because a picture already handed out is
// waiting for it. An unknown size counts as ready so that the worker goes and reads it.
bool Assets::FrontReady() const {
    return !_queue.empty() &&
           (_queue.front().wanted || _queue.front().bytes == UNKNOWN_BYTES || Fits(_queue.front().bytes));
}

// Differs from Pending: a queue whose front has no room counts as pending but not busy, so waiting
// on this ends even if the budget never frees up.
bool Assets::Busy() const {
    std::lock_guard lock(_mutex);
    return !_decoding.empty() || FrontReady();
}

// Holds the mutex while it looks at shared state and lets go of it for file reads and decoding.
// Each round either learns the size of the front picture or decodes it.
void Assets::WorkerLoop() {
    std::unique_lock lock(_mutex);
    while (true) {
        // The next picture is decoded once it fits beside what is in memory (its size read from its file's
        // header first), so that decoding ahead never takes memory past the budget.
        _wake.wait(lock, [this] { return _stopping || FrontReady(); });
        if (_stopping) return;
        if (_queue.front().bytes == UNKNOWN_BYTES) {
            const std::string path = _queue.front().path;
            lock.unlock();
            const std::size_t bytes = PeekBytes(path);
            lock.lock();
            // The queue may have changed while the lock was released, so the size is stored by
            // path and the loop starts over instead of assuming the front is still the same.
            for (Ahead& ahead : _queue) {
                if (ahead.path == path) ahead.bytes = bytes;
            }
            continue;
        }
        const Wanted drawn = _queue.front().drawn;
        const std::int64_t targetPixels = _placement.targetPixels;
        // Naming the path in _decoding under the same lock that removes it from the queue leaves
        // no moment when another thread sees it in neither and queues it twice.
        _decoding = std::move(_queue.front().path);
        _queue.pop_front();
        const std::string path = _decoding;
        const std::function<void(const std::string&)> beforeDecode = _beforeDecode;
        lock.unlock();
        if (beforeDecode) beforeDecode(path);
        Decoded decoded = DecodePicture(path);
        if (decoded.picture) ScaleAhead(*decoded.picture, drawn, targetPixels);
        lock.lock();
        // The result is stored and _decoding cleared before the lock is released, so a thread
        // waiting on _finished finds the picture in _done as soon as it wakes.
        _done.emplace(path, std::move(decoded));
        _decoding.clear();
        _finished.notify_all();
    }
}

void Assets::ScaleAhead(const Picture& picture, const Wanted& drawn, std::int64_t targetPixels) {
    SDL_Color colour;
    if (drawn.w <= 0 || drawn.h <= 0 || picture.Empty() || picture.Uniform(colour)) return; // a fill scales nothing
    // The texture cache's rules: within half a pixel of its own size a side is drawn one to one, and a copy of
    // more pixels than the target has is not made.
    const int w = std::fabs(drawn.boxW - static_cast<float>(picture.Width())) < 0.51f ? picture.Width() : drawn.w;
    const int h = std::fabs(drawn.boxH - static_cast<float>(picture.Height())) < 0.51f ? picture.Height() : drawn.h;
    if (w == picture.Width() && h == picture.Height()) return;
    if (targetPixels > 0 && static_cast<std::int64_t>(w) * h > targetPixels) return;
    picture.MakeScaledCopy(w, h);
}

// Releases cached pixels until they and the backlog fit in bytes, and makes bytes the worker's
// budget. With a limit of 100, 90 cached and 30 waiting, releasing a picture of 25 leaves 95 and
// stops. The total may stay above the limit, since pictures without a reloader and those used at
// or after keepSince are not released.
void Assets::TrimPictures(std::size_t bytes, std::int64_t keepSince) {
    std::vector<const Picture*> resident;
    std::size_t total = 0;
    for (const auto& [path, picture] : _pictures) {
        if (picture && picture->Resident()) {
            total += picture->Bytes();
            if (picture->Reloadable()) resident.push_back(picture.get());
        }
    }
    std::size_t waiting = 0;
    {
        std::lock_guard lock(_mutex);
        waiting = BacklogBytes();
    }
    if (total + waiting > bytes) {
        // Least recently drawn first; of those never drawn, the ones read first.
        std::sort(resident.begin(), resident.end(), [](const Picture* a, const Picture* b) {
            return a->LastUse() != b->LastUse() ? a->LastUse() < b->LastUse() : a->Id() < b->Id();
        });
        for (const Picture* picture : resident) {
            if (total + waiting <= bytes) break;
            if (picture->LastUse() >= keepSince) continue;
            total -= picture->Bytes();
            picture->Release();
        }
    }
    {
        std::lock_guard lock(_mutex);
        _budget = bytes;
        // The count is replaced by the sum just taken, which corrects what LoadPicture and Poll
        // added since the last trim and what was released or read elsewhere.
        _cachedBytes = total;
    }
    _wake.notify_one();
}

// Counts finished decodes as well as the cache, the same two parts that Fits weighs against the
// budget.
std::size_t Assets::ResidentBytes() const {
    std::size_t total = 0;
    for (const auto& [path, picture] : _pictures) {
        if (picture && picture->Resident()) total += picture->Bytes();
    }
    std::lock_guard lock(_mutex);
    return total + BacklogBytes();
}

namespace {

std::optional<std::pair<int, int>> HeaderSize(const std::filesystem::path& file);

// Every picture's declared size is checked before its decoder allocates for it (the error says why not). A BMP
// raster of the build has a reader of its own; a PNG one goes through the same decoder as any picture.
Picture::SurfacePtr ReadPixels(const std::filesystem::path& file, bool raster) {
    if (raster && file.extension() == ".bmp") {
        if (!HeaderSize(file)) {
            SDL_SetError("%s", "not a raster of a size the game decodes");
            return nullptr;
        }
        return Picture::SurfacePtr(LoadBmp(file));
    }
    const FileRead read = ReadFileChecked(file, MAX_PICTURE_FILE_BYTES);
    if (read.outcome != FileRead::Outcome::Read) {
        SDL_SetError("%s", read.outcome == FileRead::Outcome::Missing ? "no such file" : read.error.c_str());
        return nullptr;
    }
    std::string error;
    Picture::SurfacePtr surface(DecodeBounded(read.text, MAX_PICTURE_PIXELS, error));
    if (!surface) SDL_SetError("%s", error.c_str());
    return surface;
}

// Each byte is widened before the shift, as a byte of 128 or more shifted by 24 would overflow an
// int. The bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
std::uint32_t LittleEndian32(const unsigned char* at) {
    return at[0] | (std::uint32_t{at[1]} << 8) | (std::uint32_t{at[2]} << 16) | (std::uint32_t{at[3]} << 24);
}

std::uint32_t BigEndian32(const unsigned char* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// The width and height in the header of a BMP or PNG; nothing for anything else.
std::optional<std::pair<int, int>> HeaderSize(const std::filesystem::path& file) {
    unsigned char header[26] = {};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    const std::size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (got < sizeof header) return std::nullopt;
    std::uint64_t w = 0, h = 0;
    if (header[0] == 'B' && header[1] == 'M') {
        w = LittleEndian32(header + 18);
        const auto height = static_cast<std::int32_t>(LittleEndian32(header + 22)); // negative: top-down rows
        // Widened before the sign is turned, because the lowest 32-bit value has no positive
        // counterpart in 32 bits. A height of -600 becomes 600.
        h = height < 0 ? -static_cast<std::int64_t>(height) : height;
    } else if (std::memcmp(header, "\x89PNG\r\n\x1a\n", 8) == 0) {
        w = BigEndian32(header + 16);
        h = BigEndian32(header + 20);
    }
    // The product is taken in 64 bits, where two 32-bit sides cannot overflow it.
    if (w == 0 || h == 0 || w * h > MAX_PICTURE_PIXELS) return std::nullopt;
    return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

Picture::SurfacePtr ReadSource(const std::filesystem::path& file, bool raster, const std::filesystem::path& svg) {
    Picture::SurfacePtr surface = ReadPixels(file, raster);
    // A broken raster falls back to the SVG itself.
    if (!surface && raster) surface = ReadPixels(svg, false);
    return surface;
}

} // namespace

// Settles which file the pixels come from: the raster if the asset is an SVG with a fresh one,
// otherwise the asset itself. The SVG's path is kept beside a raster for ReadSource to fall back
// on.
std::optional<Assets::Source> Assets::SourceOf(const std::string& path) const {
    std::optional<std::filesystem::path> file = ResolveQuiet(path, PICTURE_EXTENSIONS);
    if (!file) return std::nullopt;
    if (file->extension() == ".svg") {
        if (std::optional<std::filesystem::path> raster = RasterOf(*file)) return Source{*raster, true, *file};
    }
    return Source{*file, false, {}};
}

// Gives the decoded size at 4 bytes a pixel, so 800 by 600 is 1,920,000. Without a readable header
// the answer is 0, which lets the picture through unless memory is already past the budget. That 0
// has to differ from UNKNOWN_BYTES, or the worker would look up the same size again without end.
std::size_t Assets::PeekBytes(const std::string& path) const {
    std::optional<Source> source = SourceOf(path);
    if (!source || (!source->raster && source->file.extension() != ".png")) return 0;
    std::optional<std::pair<int, int>> size = HeaderSize(source->file);
    return size ? static_cast<std::size_t>(size->first) * size->second * 4 : 0;
}

namespace {

// The reader captures its paths by value and nothing of Assets, so a picture can read its pixels
// again even after the Assets that made it is gone.
Picture::Reloader ReaderOf(std::filesystem::path file, bool raster, std::filesystem::path svg) {
    return [file = std::move(file), raster, svg = std::move(svg)] {
        Picture::SurfacePtr pixels = ReadSource(file, raster, svg);
        if (!pixels) Log::Warning("could not decode picture " + file.string() + ": " + SDL_GetError());
        return pixels;
    };
}

} // namespace

// Reads only the header and leaves the pixels for the first call to Surface. An SVG without a
// raster has no such header and is decoded in full; so is a missing or damaged file, which gets
// its warning that way.
Assets::Decoded Assets::OpenPicture(const std::string& path) const {
    std::optional<Source> source = SourceOf(path);
    if (!source || (!source->raster && source->file.extension() != ".png")) return DecodePicture(path);
    std::optional<std::pair<int, int>> size = HeaderSize(source->file);
    if (!size) return DecodePicture(path);
    return {
        std::make_shared<const Picture>(size->first, size->second, ReaderOf(source->file, source->raster, source->svg)),
        {}};
}

// Returns a picture of the right size whose pixels the worker brings later, or null when the size
// cannot be read from a header, and LoadPicture then opens the file itself. It takes _mutex, so it
// must be called without it.
std::shared_ptr<const Picture> Assets::ArrivingPicture(const std::string& path) {
    std::optional<Source> source = SourceOf(path);
    if (!source || (!source->raster && source->file.extension() != ".png")) return nullptr;
    std::optional<std::pair<int, int>> size = HeaderSize(source->file);
    if (!size) return nullptr;
    {
        std::lock_guard lock(_mutex);
        // Unless the worker has it in hand already (or done, for the next Poll), it is decoded next.
        if (path != _decoding && !_done.contains(path)) {
            // Queued ahead already: it keeps the size it is drawn at.
            Wanted drawn{};
            std::erase_if(_queue, [&](const Ahead& ahead) {
                if (ahead.path != path) return false;
                drawn = ahead.drawn;
                return true;
            });
            // Marked as wanted and put in front, so it is decoded next whatever the budget says;
            // the size is known already, which spares the worker a look at the header.
            _queue.push_front({path, static_cast<std::size_t>(size->first) * size->second * 4, true, drawn});
        }
    }
    _wake.notify_one();
    return std::make_shared<const Picture>(
        size->first, size->second, ReaderOf(source->file, source->raster, source->svg), Picture::Pixels::Arriving);
}

// Decodes at once and returns a picture in each case, an empty one with a warning text on failure.
// It logs no decode failure itself, as it may be running on the worker.
Assets::Decoded Assets::DecodePicture(const std::string& path) const {
    std::optional<std::filesystem::path> file = ResolveQuiet(path, PICTURE_EXTENSIONS);
    if (!file) {
        if (!IsSafeName(path)) return {std::make_shared<const Picture>(), "refused unsafe asset name \"" + path + "\""};
        return {std::make_shared<const Picture>(), "missing picture \"" + path + "\" (no .png or .svg)"};
    }
    std::filesystem::path source = *file;
    bool raster = false;
    if (file->extension() == ".svg") {
        if (std::optional<std::filesystem::path> rasterFile = RasterOf(*file)) {
            source = *rasterFile;
            raster = true;
        }
    }
    Picture::SurfacePtr surface = ReadPixels(source, raster);
    if (!surface && raster) {
        // A broken raster falls back to the SVG itself, for good.
        source = *file;
        raster = false;
        surface = ReadPixels(source, raster);
    }
    if (!surface) {
        return {std::make_shared<const Picture>(),
                "could not decode picture " + file->string() + ": " + SDL_GetError()};
    }
    // The reloader captures the source that worked: after a fallback it goes straight to the SVG.
    auto picture =
        std::make_shared<const Picture>(std::move(surface), [source, raster] { return ReadPixels(source, raster); });
    // Its facts are found here, on the worker when decoding ahead, rather than when it is first drawn.
    (void)picture->Opaque();
    return {std::move(picture), {}};
}

// For bytes that come from no asset path. The picture has no reloader, so Release leaves its
// pixels in memory, and it does not enter the cache. The source text serves only for the warning.
std::shared_ptr<const Picture> Assets::DecodePictureBytes(std::string_view bytes, const std::string& source,
                                                          std::uint64_t maxPixels) {
    std::string error;
    Picture::SurfacePtr surface(DecodeBounded(bytes, maxPixels, error));
    if (!surface) {
        Log::Warning("could not decode picture " + source + ": " + error);
        return std::make_shared<const Picture>();
    }
    return std::make_shared<const Picture>(std::move(surface));
}

// Shared by LoadText and LoadJson; kind only words the warnings. Resolve has already warned about
// an unsafe name, so the missing-file warning is kept for names that pass the check. Nothing is
// cached, and each call reads the file again.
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

// An edition's file replaces the common one whole, with no merging: edition "x" and name "audio"
// try "settings/x/audio" before "settings/audio". The quiet lookup keeps a file the edition lacks
// from causing a warning. If the edition's file exists but does not parse, the result is empty and
// the common file is not tried.
std::optional<nlohmann::json> Assets::LoadSettings(const std::string& name) {
    if (!_settingsEdition.empty()) {
        const std::string own = "settings/" + _settingsEdition + "/" + name;
        if (ResolveQuiet(own, TEXT_EXTENSIONS)) return LoadJson(own);
    }
    return LoadJson("settings/" + name);
}

} // namespace engine
