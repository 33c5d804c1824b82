#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The platform log: every line goes to standard error and into an in-memory sink,
/// so that tests and scripts can assert on the system's own texts.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// A copy of every line kept so far (the sink is bounded; the oldest lines go first).
    [[nodiscard]] static std::vector<LogLine> Lines();
    /// Total number of lines written since start or the last Clear (not bounded).
    [[nodiscard]] static std::size_t Count();
    /// True when a kept line at index >= from contains text.
    [[nodiscard]] static bool Contains(std::string_view text, std::size_t from = 0);
    /// Number of kept lines that contain text.
    [[nodiscard]] static std::size_t CountOf(std::string_view text);
    static void Clear();
    /// Standard error echo is on by default; tests with noisy fixtures may mute it.
    static void SetEcho(bool echo);
    /// Writes out the echoed lines held back so far (the engine does at the end of every frame).
    static void Flush();
};

} // namespace engine
