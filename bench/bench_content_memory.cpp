// What reading a content document costs in memory, per byte of its text: the big game of the authors against
// a document of the same size made of empty sections (three bytes of text each, a kilobyte each as a record).
// Both stay within a small multiple of their bytes; the hostile one is refused rather than built.
//
// Counted with an allocator of this program's own: the peak of bytes held during the read above what was held
// before it, and what the read leaves held.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

#include "ContentDocument.h"
#include "content/RemoteData.h"
#include "content/RemoteDataManager.h"

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* Allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t live = g_live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return p;
}

void Release(void* p) {
    if (p == nullptr) return;
    g_live.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

struct Cost {
    double peakPerByte = 0; // held at the worst moment of the read
    double keptPerByte = 0; // held once the read is over
    bool loaded = false;
};

Cost Read(const std::string& text) {
    const std::size_t before = g_live.load();
    g_peak.store(before);
    Cost cost;
    {
        JsonReadError error;
        std::optional<RemoteData> document =
            JsonMapping<RemoteData>::Parse(text, error, RemoteDataManager::CONTENT_LIMITS);
        cost.loaded = document.has_value();
        cost.keptPerByte = static_cast<double>(g_live.load() - before) / static_cast<double>(text.size());
        benchmark::DoNotOptimize(document);
    }
    cost.peakPerByte = static_cast<double>(g_peak.load() - before) / static_cast<double>(text.size());
    return cost;
}

const std::string& EmptySections(std::size_t bytes) {
    static const std::string text = [bytes] {
        std::string t = R"({"status": {}, "data": [{"stageId": 1, "section": [{})";
        while (t.size() + 3 < bytes)
            t += ",{}";
        return t + "]}]}";
    }();
    return text;
}

/// Both documents in one run, side by side: their peak and kept bytes per byte of text.
void ContentMemory_PerByte(benchmark::State& state) {
    const std::string& game = benchcontent::Document();
    // Just under the value limit, so that the reader really builds the tree before it refuses the records.
    const std::string& hostile = EmptySections(5u << 20);
    Cost ours, empty;
    for (auto _ : state) {
        ours = Read(game);
        empty = Read(hostile);
    }
    if (!ours.loaded || empty.loaded) state.SkipWithError("the game must load and the empty sections must not");
    state.counters["game_peak_per_byte"] = ours.peakPerByte;
    state.counters["game_kept_per_byte"] = ours.keptPerByte;
    state.counters["empty_sections_peak_per_byte"] = empty.peakPerByte;
    state.counters["empty_sections_kept_per_byte"] = empty.keptPerByte;
}
BENCHMARK(ContentMemory_PerByte)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
