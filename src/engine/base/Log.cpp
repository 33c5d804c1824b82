#include "engine/base/Log.h"

#include <cstdio>
#include <deque>
#include <string>

namespace engine {
namespace {

constexpr std::size_t MAX_KEPT_LINES = 20000;
// Echoed lines are written out in batches: one write per line cost more than the game's frame when content
// of thousands of stages logs a line each. Warnings and errors go out at once, with what came before them.
constexpr std::size_t ECHO_BATCH_BYTES = 16 * 1024;

struct Sink {
    std::mutex mutex;
    std::deque<LogLine> lines;
    std::size_t dropped = 0; // lines pushed out of the front since the last Clear
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::string pending; // echoed text not yet written
    std::FILE* file = nullptr;

    ~Sink() { WritePending(); }
    void WritePending() {
        if (file) std::fflush(file);
        if (pending.empty()) return;
        std::fwrite(pending.data(), 1, pending.size(), stderr);
        pending.clear();
    }
};

Sink& TheSink() {
    // The one sink of the process: log lines of every world go to standard error in the order written.
    static Sink sink;
    return sink;
}

} // namespace

const char* Log::Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Error:
        return "[error] ";
    case LogLevel::Info:
        break;
    }
    return "";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (sink.file) {
        // Buffered by the file itself; written out with the echo, at the end of every frame and at once for what
        // went wrong.
        std::fprintf(sink.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (sink.echo && level >= sink.echoLevel) sink.pending.append(Prefix(level)).append(text).push_back('\n');
    if (level != LogLevel::Info || sink.pending.size() >= ECHO_BATCH_BYTES) sink.WritePending();
    sink.lines.push_back({level, std::string(text)});
    if (sink.lines.size() > MAX_KEPT_LINES) {
        sink.lines.pop_front();
        ++sink.dropped;
    }
}

std::vector<LogLine> Log::Lines() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    return {sink.lines.begin(), sink.lines.end()};
}

std::size_t Log::Count() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    return sink.lines.size() + sink.dropped;
}

bool Log::Contains(std::string_view text, std::size_t from) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    std::size_t start = from > sink.dropped ? from - sink.dropped : 0;
    for (std::size_t i = start; i < sink.lines.size(); ++i) {
        if (sink.lines[i].text.find(text) != std::string::npos) return true;
    }
    return false;
}

std::size_t Log::CountOf(std::string_view text) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    std::size_t n = 0;
    for (const LogLine& line : sink.lines) {
        if (line.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

void Log::Clear() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.lines.clear();
    sink.dropped = 0;
}

void Log::SetEcho(bool echo) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.WritePending();
    sink.echo = echo;
}

void Log::SetEchoLevel(LogLevel minimum) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.echoLevel = minimum;
}

void Log::SetFile(std::FILE* file) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.WritePending();
    sink.file = file;
}

void Log::Flush() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.WritePending();
}

} // namespace engine
