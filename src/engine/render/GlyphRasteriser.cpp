#include "engine/render/GlyphRasteriser.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Fewer jobs than this are done on the caller's thread: waking the workers would cost more.
constexpr std::size_t SHARED_FROM = 32;
constexpr std::size_t CHUNK = 8;
constexpr int MAX_WORKERS = 3;
// tan(12 degrees) in 16.16, the shear SDL_ttf gives italic glyphs.
constexpr FT_Fixed ITALIC_SHEAR = 0x0366A;

// Adds the time from `start` to the counter when the batch returns, whichever way.
struct Spent {
    std::uint64_t& total;
    std::chrono::steady_clock::time_point start;
    Spent(std::uint64_t& counter, std::chrono::steady_clock::time_point from) : total(counter), start(from) {}
    Spent(const Spent&) = delete;
    Spent& operator=(const Spent&) = delete;
    ~Spent() {
        total += static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    }
};

int Ceil26Dot6(FT_Pos v) { return static_cast<int>(((v + 63) & -64) / 64); }

// The bitmap in the slot as 8-bit coverage, whatever depth FreeType (or an embedded bitmap) gave it.
bool CopyCoverage(FT_Library library, const FT_Bitmap& src, int width, GlyphJob& job) {
    const int rows = static_cast<int>(src.rows);
    job.width = width;
    job.height = rows;
    job.coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows), 0);
    if (src.pixel_mode == FT_PIXEL_MODE_GRAY) {
        for (int y = 0; y < rows; ++y)
            std::memcpy(job.coverage.data() + static_cast<std::ptrdiff_t>(y) * width,
                        src.buffer + static_cast<std::ptrdiff_t>(y) * src.pitch, src.width);
        return true;
    }
    FT_Bitmap converted;
    FT_Bitmap_Init(&converted);
    if (FT_Bitmap_Convert(library, &src, &converted, 1) != 0) {
        FT_Bitmap_Done(library, &converted);
        return false;
    }
    const int grays = std::max(2, static_cast<int>(converted.num_grays));
    for (int y = 0; y < rows; ++y) {
        for (unsigned x = 0; x < converted.width; ++x) {
            const int v = converted.buffer[static_cast<std::ptrdiff_t>(y) * converted.pitch + x];
            // Full coverage stays 255; a two-level bitmap lights its pixels fully.
            job.coverage[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>(v == 0 ? 0 : std::min(255, 256 * v / (grays - 1) - 1));
        }
    }
    FT_Bitmap_Done(library, &converted);
    return true;
}

// Synthetic bold: each row smeared right by `overhang` pixels, adding coverage and clamping.
void Embolden(GlyphJob& job, int overhang) {
    for (int y = 0; y < job.height; ++y) {
        std::uint8_t* row = job.coverage.data() + static_cast<std::ptrdiff_t>(y) * job.width;
        for (int pass = 0; pass < overhang; ++pass) {
            for (int x = job.width - 1; x > 0; --x)
                row[x] = static_cast<std::uint8_t>(std::min(255, row[x] + row[x - 1]));
        }
    }
}

} // namespace

/// A font file mapped once, read-only, for the faces of every lane: FreeType would map it again for each face,
/// and the pages each lane touches would count once per mapping (a CJK font is megabytes).
class GlyphRasteriser::FontFile {
public:
    explicit FontFile(const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        if (fstat(fd, &info) == 0 && info.st_size > 0) {
            void* bytes = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (bytes != MAP_FAILED) {
                _bytes = static_cast<const FT_Byte*>(bytes);
                _size = static_cast<std::size_t>(info.st_size);
            }
        }
        close(fd);
    }
    ~FontFile() {
        if (_bytes) munmap(const_cast<FT_Byte*>(_bytes), _size);
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    /// A face of the mapped file, or of the file read by FreeType itself when it could not be mapped.
    [[nodiscard]] FT_Face Open(FT_Library library, const std::string& path) const {
        FT_Face face = nullptr;
        const FT_Error error = _bytes ? FT_New_Memory_Face(library, _bytes, static_cast<FT_Long>(_size), 0, &face)
                                      : FT_New_Face(library, path.c_str(), 0, &face);
        return error == 0 ? face : nullptr;
    }

private:
    const FT_Byte* _bytes = nullptr;
    std::size_t _size = 0;
};

std::shared_ptr<const GlyphRasteriser::FontFile> GlyphRasteriser::File(const std::string& path) {
    std::lock_guard lock(_filesMutex);
    std::weak_ptr<const FontFile>& slot = _files[path];
    std::shared_ptr<const FontFile> file = slot.lock();
    if (!file) {
        file = std::make_shared<const FontFile>(path);
        slot = file;
    }
    return file;
}

struct GlyphRasteriser::Faces {
    struct Open {
        FT_Face face = nullptr;
        int pixelSize = 0;
        std::shared_ptr<const FontFile> file; // outlives the face, which reads from it
    };
    GlyphRasteriser& owner;
    FT_Library library = nullptr;
    std::map<std::string, Open> faces; // by file; a face that failed to open is kept as null

    explicit Faces(GlyphRasteriser& rasteriser) : owner(rasteriser) {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~Faces() {
        Close();
        if (library) FT_Done_FreeType(library);
    }
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;

    void Close() {
        for (auto& [file, open] : faces) {
            if (open.face) FT_Done_Face(open.face);
        }
        faces.clear();
    }

    FT_Face At(const std::string& file, int pixelSize) {
        if (!library) return nullptr;
        auto it = faces.find(file);
        if (it == faces.end()) {
            Open open;
            open.file = owner.File(file);
            open.face = open.file->Open(library, file);
            if (open.face) (void)FT_Select_Charmap(open.face, FT_ENCODING_UNICODE);
            it = faces.emplace(file, open).first;
        }
        Open& open = it->second;
        if (!open.face) return nullptr;
        if (open.pixelSize != pixelSize) {
            // As SDL_ttf sizes a font: points at 72 dpi, so that a point is a pixel.
            if (FT_Set_Char_Size(open.face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) != 0) return nullptr;
            open.pixelSize = pixelSize;
        }
        return open.face;
    }

    void Rasterise(GlyphJob& job) {
        job.ok = false;
        job.width = job.height = 0;
        job.coverage.clear();
        FT_Face face = At(*job.file, job.pixelSize);
        if (!face) return;
        const FT_UInt index = FT_Get_Char_Index(face, job.c);
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return;
        FT_GlyphSlot slot = face->glyph;
        job.advance = Ceil26Dot6(slot->metrics.horiAdvance);
        job.ok = true;
        if (!job.draw) return;
        if (job.italic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Matrix shear{1 << 16, ITALIC_SHEAR, 0, 1 << 16};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
            job.ok = false;
            return;
        }
        const FT_Bitmap& bitmap = slot->bitmap;
        job.left = slot->bitmap_left;
        job.top = slot->bitmap_top;
        if (bitmap.width == 0 || bitmap.rows == 0) return; // blank
        const int overhang = job.bold ? face->size->metrics.y_ppem / 10 : 0;
        if (!CopyCoverage(library, bitmap, static_cast<int>(bitmap.width) + overhang, job)) {
            job.ok = false;
            return;
        }
        if (overhang > 0) Embolden(job, overhang);
    }
};

GlyphRasteriser::GlyphRasteriser(int workers)
    : _own(std::make_unique<Faces>(*this)), _workers(std::clamp(workers, 0, MAX_WORKERS)) {}

GlyphRasteriser::~GlyphRasteriser() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (Lane& lane : _lanes) {
        if (lane.thread.joinable()) lane.thread.join();
    }
}

int GlyphRasteriser::WorkersFor(unsigned cores) { return std::clamp(static_cast<int>(cores) - 1, 1, MAX_WORKERS); }

void GlyphRasteriser::CloseFaces() {
    // Run has returned, so no lane touches its faces now.
    _own->Close();
    for (Lane& lane : _lanes)
        lane.faces->Close();
}

void GlyphRasteriser::Start() {
    if (!_lanes.empty() || _workers == 0) return;
    _startedIn = getpid();
    _lanes.resize(static_cast<std::size_t>(_workers));
    for (Lane& lane : _lanes) {
        lane.faces = std::make_unique<Faces>(*this);
        lane.thread = std::thread([this, &lane] { Serve(lane); });
    }
}

bool GlyphRasteriser::Take(std::size_t& from, std::size_t& to) {
    std::lock_guard lock(_mutex);
    if (!_batch || _next >= _batch->size()) return false;
    from = _next;
    to = std::min(_batch->size(), _next + CHUNK);
    _next = to;
    return true;
}

void GlyphRasteriser::Work(Faces& faces) {
    std::size_t from = 0, to = 0;
    while (Take(from, to)) {
        for (std::size_t i = from; i < to; ++i)
            faces.Rasterise((*_batch)[i]);
    }
}

void GlyphRasteriser::Serve(Lane& lane) {
    std::uint64_t seen = 0;
    while (true) {
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _stopping || _round != seen; });
            if (_stopping) return;
            seen = _round;
        }
        Work(*lane.faces);
        {
            std::lock_guard lock(_mutex);
            --_busy;
        }
        _finished.notify_one();
    }
}

void GlyphRasteriser::Run(std::vector<GlyphJob>& jobs) {
    const Spent spent(_spentNs, std::chrono::steady_clock::now());
    // A forked child has none of the parent's workers: it does the batch alone.
    if (jobs.size() < SHARED_FROM || _workers == 0 || (!_lanes.empty() && getpid() != _startedIn)) {
        for (GlyphJob& job : jobs)
            _own->Rasterise(job);
        return;
    }
    Start();
    {
        std::lock_guard lock(_mutex);
        _batch = &jobs;
        _next = 0;
        _busy = static_cast<int>(_lanes.size());
        ++_round;
    }
    _wake.notify_all();
    Work(*_own);
    std::unique_lock lock(_mutex);
    _finished.wait(lock, [&] { return _busy == 0; });
    _batch = nullptr;
}

} // namespace engine
