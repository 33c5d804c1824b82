// Echoed log lines are held back and written in batches; none is lost or reordered, and a warning goes out at
// once with the lines before it.
#include <gtest/gtest.h>

#include <string>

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

} // namespace
