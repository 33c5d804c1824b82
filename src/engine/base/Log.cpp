#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace engine {
namespace {

// Echoed lines are written out in batches: one write per line cost more than the game's frame when content
// of thousands of stages logs a line each. Warnings and errors go out at once, with what came before them.
constexpr std::size_t ECHO_BATCH_BYTES = 16 * 1024;

struct Sink {
    std::mutex mutex; // over the echo and the file; the kept lines have their own
    LogLines lines;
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

// The world whose frame this thread runs, if any (LogLines::Capture).
thread_local LogLines* capturing = nullptr;

} // namespace

void LogLines::Push(LogLevel level, std::string_view text) {
    // A line longer than the whole budget keeps its start.
    const std::size_t size = std::min(text.size(), MAX_KEPT_BYTES);
    std::lock_guard lock(_mutex);
    _text.insert(_text.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size));
    _lines.push_back({static_cast<std::uint32_t>(size), level});
    while (_lines.size() > MAX_KEPT_LINES || _text.size() > MAX_KEPT_BYTES) {
        _text.erase(_text.begin(), _text.begin() + _lines.front().size);
        _lines.pop_front();
        ++_dropped;
    }
}

std::vector<LogLine> LogLines::Lines() const {
    std::lock_guard lock(_mutex);
    std::vector<LogLine> out;
    out.reserve(_lines.size());
    auto at = _text.begin();
    for (const Kept& kept : _lines) {
        const auto next = at + kept.size;
        out.push_back({kept.level, std::string(at, next)});
        at = next;
    }
    return out;
}

std::size_t LogLines::Count() const {
    std::lock_guard lock(_mutex);
    return _lines.size() + _dropped;
}

std::size_t LogLines::FindKept(std::string_view text, std::size_t from) const {
    auto at = _text.begin();
    for (std::size_t i = 0; i < from && i < _lines.size(); ++i)
        at += _lines[i].size;
    for (std::size_t i = from; i < _lines.size(); ++i) {
        const auto next = at + _lines[i].size;
        if (std::search(at, next, text.begin(), text.end()) != next) return i;
        at = next;
    }
    return _lines.size();
}

bool LogLines::Contains(std::string_view text, std::size_t from) const {
    std::lock_guard lock(_mutex);
    const std::size_t start = from > _dropped ? from - _dropped : 0;
    return start < _lines.size() && FindKept(text, start) < _lines.size();
}

std::size_t LogLines::Find(std::string_view text, std::size_t from) const {
    std::lock_guard lock(_mutex);
    const std::size_t start = from > _dropped ? from - _dropped : 0;
    return FindKept(text, start) + _dropped;
}

std::size_t LogLines::CountOf(std::string_view text) const {
    std::lock_guard lock(_mutex);
    std::size_t n = 0;
    auto at = _text.begin();
    for (const Kept& kept : _lines) {
        const auto next = at + kept.size;
        if (std::search(at, next, text.begin(), text.end()) != next) ++n;
        at = next;
    }
    return n;
}

void LogLines::Clear() {
    std::lock_guard lock(_mutex);
    _text.clear();
    _lines.clear();
    _dropped = 0;
}

LogLines::Capture::Capture(LogLines& lines) : _previous(capturing) { capturing = &lines; }

LogLines::Capture::~Capture() { capturing = _previous; }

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
    sink.lines.Push(level, text);
    if (capturing) capturing->Push(level, text);
    std::lock_guard lock(sink.mutex);
    if (sink.file) {
        // Buffered by the file itself; written out with the echo, at the end of every frame and at once for what
        // went wrong.
        std::fprintf(sink.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (sink.echo && level >= sink.echoLevel) sink.pending.append(Prefix(level)).append(text).push_back('\n');
    if (level != LogLevel::Info || sink.pending.size() >= ECHO_BATCH_BYTES) sink.WritePending();
}

std::vector<LogLine> Log::Lines() { return TheSink().lines.Lines(); }

std::size_t Log::Count() { return TheSink().lines.Count(); }

bool Log::Contains(std::string_view text, std::size_t from) { return TheSink().lines.Contains(text, from); }

std::size_t Log::CountOf(std::string_view text) { return TheSink().lines.CountOf(text); }

void Log::Clear() { TheSink().lines.Clear(); }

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
