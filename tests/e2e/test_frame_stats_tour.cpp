// Touring every front screen many times with frame times on (every frame drawn offscreen): the resident
// memory after the last tour stays within 5 % of what it was after the first, and the frame-time report
// the program writes at exit names the screens it showed.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <sys/wait.h>

#include "app/Allocator.h"
#include "e2e/FrontFixture.h"
#include "engine/Engine.h"

namespace {

constexpr int TOURS = 100;
#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer keeps freed blocks in quarantine, so resident memory grows by design there.
constexpr bool RESIDENT_MEMORY_TELLS = false;
#else
constexpr bool RESIDENT_MEMORY_TELLS = true;
#endif

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        std::getline(status, key);
    }
    return 0;
}

class FrameStatsTour : public FrontTest {
protected:
    // The game's own allocator settings: without them glibc keeps freed picture buffers in its heaps.
    static void SetUpTestSuite() { TuneAllocator(); }

    /// Profile and back, and the typed opening shown and put away.
    void Tour() {
        STEP(H().Tap("btn_profile"));
        STEP(H().Wait(0.4));
        STEP(H().ExpectLayer("ProfileLayer"));
        STEP(H().Tap("btn_back"));
        STEP(H().Wait(0.4));
        STEP(H().ExpectLayer("TopLayer"));
        Top().ShowOpening();
        STEP(H().Wait(0.8));
        ASSERT_NE(Opening(), nullptr);
        Opening()->GetNode()->Destroy();
        STEP(H().Wait(0.2));
    }
};

TEST_F(FrameStatsTour, MemoryStaysFlatOverAHundredToursOfEveryScreen) {
    engine::RunOptions options;
    options.frameStats = (data / "frames.json").string();
    BootToTop(options);
    Tour();
    const double first = ResidentMb();
    for (int i = 1; i < TOURS && !HasFatalFailure(); ++i)
        Tour();
    const double last = ResidentMb();
    if (RESIDENT_MEMORY_TELLS) {
        EXPECT_LE(last, first * 1.05) << "after the first tour " << first << " MB, after " << TOURS << ": " << last
                                      << " MB";
    }
    const engine::FrameStats& stats = app->Stats();
    for (const char* screen : {"TopLayer", "ProfileLayer"})
        EXPECT_GT(stats.Of(screen).frames, static_cast<std::size_t>(TOURS)) << screen;
}

TEST(FrameStatsFile, TheProgramWritesFrameTimesPerShownScreenAtExit) {
    enginetest::TempDir dir;
    const auto script = dir.Write("tour.txt", "until layer TopLayer 10\nwait 0.5\ntap btn_profile\nwait 0.5\n");
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + MYSTERY_GAME_BINARY +
                                " --headless --data-dir " + (dir / "data").string() + " --script " + script.string() +
                                " --frame-stats " + (dir / "frames.json").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream file(dir / "frames.json");
    const nlohmann::json report = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(report.is_object());
    ASSERT_TRUE(report["start_ms"].is_number());
    EXPECT_GT(report["start_ms"].get<double>(), 0);
    EXPECT_EQ(report["window"], nlohmann::json::array({750, 1334}));
    for (const char* screen : {"SplashLayer", "TopLayer", "ProfileLayer"}) {
        const nlohmann::json& s = report["screens"][screen];
        ASSERT_TRUE(s.is_object()) << screen;
        EXPECT_GT(s["frames"].get<int>(), 0) << screen;
        EXPECT_LE(s["median_ms"].get<double>(), s["p99_ms"].get<double>()) << screen;
        EXPECT_LE(s["p99_ms"].get<double>(), s["worst_ms"].get<double>()) << screen;
    }
}

} // namespace
