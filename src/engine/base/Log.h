#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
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

/// A bounded record of log lines to search (the oldest lines go first). The process keeps one of every line; a
/// world keeps one of the lines written while it runs, so that its scripts see their own lines only.
class LogLines {
public:
    static constexpr std::size_t MAX_KEPT_LINES = 20000;
    /// Text kept, whatever the count: a long session keeps a few laps' worth, not megabytes.
    static constexpr std::size_t MAX_KEPT_BYTES = 256 * 1024;

    void Push(LogLevel level, std::string_view text);
    /// A copy of every line kept so far.
    [[nodiscard]] std::vector<LogLine> Lines() const;
    /// Total number of lines pushed since start or the last Clear (not bounded).
    [[nodiscard]] std::size_t Count() const;
    /// True when a kept line at index >= from contains text.
    [[nodiscard]] bool Contains(std::string_view text, std::size_t from = 0) const;
    /// The index (counted as Count counts) of the first kept line at or after `from` that contains text, or
    /// Count() when none does.
    [[nodiscard]] std::size_t Find(std::string_view text, std::size_t from = 0) const;
    /// Number of kept lines that contain text.
    [[nodiscard]] std::size_t CountOf(std::string_view text) const;
    void Clear();

    /// While it lives, the lines the calling thread writes go to `lines` as well; the capture it replaced comes
    /// back when it ends. Lines written on other threads (workers) are the process's only.
    class Capture {
    public:
        explicit Capture(LogLines& lines);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

    private:
        LogLines* _previous;
    };

private:
    // The texts back to back in one queue of bytes: a string and a queue slot of its own per line took about
    // twice the text itself.
    struct Kept {
        std::uint32_t size;
        LogLevel level;
    };
    mutable std::mutex _mutex;
    std::deque<char> _text;
    std::deque<Kept> _lines;
    std::size_t _dropped = 0; // lines pushed out of the front since the last Clear

    /// The first kept line at or after `from` (an index into _lines) that contains text, or _lines.size().
    [[nodiscard]] std::size_t FindKept(std::string_view text, std::size_t from) const;
};

/// The platform log: every line goes into an in-memory sink, so that tests and scripts can assert on the system's
/// own texts, to standard error (from SetEchoLevel's level up) and to the run's log file when one is set.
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
    /// The least level echoed to standard error (Info, every line, by default): a window's terminal gets
    /// warnings and errors only, its full log going to a file.
    static void SetEchoLevel(LogLevel minimum);
    /// Every line from now on is also written to `file` (null: none), which the caller keeps open until it sets
    /// another.
    static void SetFile(std::FILE* file);
    /// What a line of the level starts with on the terminal and in the file ("[warning] ", "" for Info).
    [[nodiscard]] static const char* Prefix(LogLevel level);
    /// Writes out the echoed lines held back so far (the engine does at the end of every frame).
    static void Flush();
};

} // namespace engine
