// Echoed log lines are held back and written in batches; none is lost or reordered, and a warning goes out at
// once with the lines before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

TEST(LogEcho, LinesGoOutInOrderWarningsAtOnceTheRestByTheFrameEnd) {
    engine::Log::SetEcho(true);
    testing::internal::CaptureStderr();
    engine::Log::Info("first");
    engine::Log::Info("second");
    engine::Log::Warning("third");
    engine::Log::Info("fourth");
    engine::Log::Flush();
    const std::string out = testing::internal::GetCapturedStderr();
    engine::Log::SetEcho(false);
    EXPECT_EQ(out, "first\nsecond\n[warning] third\nfourth\n");
}

TEST(LogEcho, ABatchTooLargeToHoldIsWrittenWithoutWaitingForTheFrame) {
    engine::Log::SetEcho(true);
    testing::internal::CaptureStderr();
    const std::string line(1000, 'x');
    for (int i = 0; i < 40; ++i)
        engine::Log::Info(line);
    const std::string beforeFlush = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    engine::Log::Flush();
    const std::string rest = testing::internal::GetCapturedStderr();
    engine::Log::SetEcho(false);
    EXPECT_GE(beforeFlush.size(), 16u * 1024);
    EXPECT_EQ(beforeFlush.size() + rest.size(), 40u * 1001);
}

// The kept lines stay within their bytes however long the run; the newest stay, counted by place from the start.
TEST(LogLines, KeepTheNewestWithinTheirBytesAndFindByPlace) {
    engine::LogLines lines;
    const std::string filler(100, '.');
    const std::size_t pushed = 3 * engine::LogLines::MAX_KEPT_BYTES / filler.size();
    for (std::size_t i = 0; i < pushed; ++i)
        lines.Push(engine::LogLevel::Info, i % 1000 == 0 ? "mark " + std::to_string(i) + filler : filler);
    lines.Push(engine::LogLevel::Warning, "last");
    EXPECT_EQ(lines.Count(), pushed + 1);
    const std::vector<engine::LogLine> kept = lines.Lines();
    std::size_t bytes = 0;
    for (const engine::LogLine& line : kept)
        bytes += line.text.size();
    EXPECT_LE(bytes, engine::LogLines::MAX_KEPT_BYTES);
    EXPECT_GT(bytes, engine::LogLines::MAX_KEPT_BYTES - 200);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().text, "last");
    EXPECT_EQ(kept.back().level, engine::LogLevel::Warning);

    const std::size_t lastMark = (pushed - 1) / 1000 * 1000;
    const std::string mark = "mark " + std::to_string(lastMark);
    EXPECT_EQ(lines.Find("mark 0"), lines.Count()) << "pushed out";
    EXPECT_EQ(lines.Find(mark), lastMark);
    EXPECT_EQ(lines.Find(mark, lastMark + 1), lines.Count());
    EXPECT_TRUE(lines.Contains("last", pushed));
    EXPECT_FALSE(lines.Contains(mark, lastMark + 1));
    const std::size_t firstKept = lines.Count() - kept.size();
    EXPECT_EQ(lines.CountOf("mark "), lastMark / 1000 - (firstKept + 999) / 1000 + 1);
    // A line longer than the whole budget keeps its start.
    lines.Push(engine::LogLevel::Error, std::string(engine::LogLines::MAX_KEPT_BYTES + 10, 'x'));
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_EQ(lines.Lines().front().text.size(), engine::LogLines::MAX_KEPT_BYTES);
}

} // namespace
