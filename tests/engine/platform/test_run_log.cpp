// The log file of a windowed run: its lines, the runs before it, and what stands in its place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "engine/TempDir.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/platform/RunLog.h"

using engine::Log;
using engine::RunLog;
using enginetest::TempDir;

namespace {

std::string Slurp(const std::filesystem::path& file) { return engine::ReadFile(file).value_or("<missing>"); }

// Seven runs in a row: each file holds its own run's lines, the last five runs are kept, newest first.
TEST(RunLog, EachRunHasItsFileAndTheLastFewRunsAreKept) {
    TempDir dir;
    Log::SetEcho(false);
    for (int run = 0; run < 7; ++run) {
        Log::Clear();
        Log::Info("before run " + std::to_string(run)); // written before the file opens: it is there too
        RunLog log(dir.Path());
        ASSERT_TRUE(log.IsOpen());
        Log::Warning("in run " + std::to_string(run));
    }
    Log::SetEcho(true);
    for (int back = 0; back < RunLog::KEPT_RUNS; ++back) {
        const std::string name = std::string(RunLog::FILE_NAME) + (back ? "." + std::to_string(back) : "");
        SCOPED_TRACE(name);
        const int run = 6 - back;
        EXPECT_EQ(Slurp(dir / name),
                  "before run " + std::to_string(run) + "\n[warning] in run " + std::to_string(run) + "\n");
    }
    EXPECT_FALSE(
        std::filesystem::exists(dir / (std::string(RunLog::FILE_NAME) + "." + std::to_string(RunLog::KEPT_RUNS))));
}

// A link or a FIFO in the log's place is moved along, never written through or waited on; what cannot be moved
// leaves the run without a log file, with a warning.
TEST(RunLog, WhatStandsInTheLogsPlaceIsNeverWrittenThrough) {
    TempDir dir;
    const std::filesystem::path outside = dir.Write("outside.txt", "kept\n");
    const struct {
        const char* name;
        bool fifo;
    } cases[] = {{"a link out of the folder", false}, {"a FIFO", true}};
    Log::SetEcho(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        if (c.fifo) {
            ASSERT_EQ(mkfifo((data / RunLog::FILE_NAME).c_str(), 0644), 0);
        } else {
            std::filesystem::create_symlink(outside, data / RunLog::FILE_NAME);
        }
        RunLog log(data.Path());
        EXPECT_TRUE(log.IsOpen());
        Log::Info("a line");
        EXPECT_EQ(Slurp(outside), "kept\n");
    }
    TempDir blocked;
    std::filesystem::create_directories(blocked / RunLog::FILE_NAME / "x");
    for (int n = 1; n < RunLog::KEPT_RUNS; ++n)
        std::filesystem::create_directories(blocked / (std::string(RunLog::FILE_NAME) + "." + std::to_string(n)) / "x");
    const std::size_t from = Log::Count();
    RunLog log(blocked.Path());
    EXPECT_FALSE(log.IsOpen());
    EXPECT_TRUE(Log::Contains("no log file", from));
    Log::SetEcho(true);
}

} // namespace
