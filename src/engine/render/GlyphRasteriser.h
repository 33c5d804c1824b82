#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// One character to measure (and, when `draw` is set, rasterise) in one font file at one pixel size.
struct GlyphJob {
    const std::string* file = nullptr; // lives as long as the font it names
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    bool draw = true;
    char32_t c = 0;

    // Results.
    bool ok = false;
    int advance = 0;                    // of the plain font, whole pixels
    int left = 0, top = 0;              // bitmap's top-left from the pen, pixels right and up from the baseline
    int width = 0, height = 0;          // 0 for a blank glyph
    std::vector<std::uint8_t> coverage; // width * height, 0..255
};

/// Measures and rasterises glyphs with FreeType straight into 8-bit coverage, loaded and styled as SDL_ttf
/// loads and styles them (default hinting, synthetic bold smeared by a tenth of the size, a 12 degree
/// italic shear), so that what it gives is what SDL_ttf would draw. A batch of many glyphs is shared out to
/// worker threads, each with its own FreeType library and faces (a face is never used by two threads); a
/// few are done on the calling thread. Run is called from one thread at a time.
class GlyphRasteriser {
public:
    /// workers: threads besides the caller for large batches (0 does everything on the caller's thread).
    explicit GlyphRasteriser(int workers);
    ~GlyphRasteriser();
    GlyphRasteriser(const GlyphRasteriser&) = delete;
    GlyphRasteriser& operator=(const GlyphRasteriser&) = delete;

    /// Fills in the results of every job; returns when all are done.
    void Run(std::vector<GlyphJob>& jobs);
    /// Closes every face (they open again on the next use).
    void CloseFaces();
    /// Nanoseconds Run has taken since creation, on the caller's thread.
    [[nodiscard]] std::uint64_t SpentNs() const { return _spentNs; }

    /// Worker threads a machine of this many cores gets: the caller's core is left to the caller.
    [[nodiscard]] static int WorkersFor(unsigned cores);

private:
    class FontFile; // a font file's bytes, mapped once for every lane's faces
    struct Faces;   // one thread's FreeType library and open faces
    struct Lane {
        std::unique_ptr<Faces> faces;
        std::thread thread;
    };

    std::unique_ptr<Faces> _own; // the calling thread's
    std::vector<Lane> _lanes;
    int _workers = 0;
    std::uint64_t _spentNs = 0;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::vector<GlyphJob>* _batch = nullptr;
    std::size_t _next = 0;    // the next chunk's first job
    int _busy = 0;            // lanes still working on the batch
    std::uint64_t _round = 0; // batches handed out so far
    bool _stopping = false;
    int _startedIn = 0; // the process the workers were started in

    std::mutex _filesMutex;
    std::map<std::string, std::weak_ptr<const FontFile>> _files; // mapped while a face reads it

    /// The file mapped, shared with every face that has it open; any lane's thread.
    [[nodiscard]] std::shared_ptr<const FontFile> File(const std::string& path);

    void Start();
    void Work(Faces& faces);
    /// Takes the next chunk of the batch under the lock; false when none is left.
    bool Take(std::size_t& from, std::size_t& to);
    void Serve(Lane& lane);
};

} // namespace engine
