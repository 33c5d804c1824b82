#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

/// Writes one file's latest contents on a thread of its own, each write whole or not at all
/// (WriteFileAtomic): a caller that changes the file often does not wait for the disk to flush it (that can take
/// tens of milliseconds), and changes that come faster than the disk become one write of the newest.
class FileWriter {
public:
    explicit FileWriter(std::filesystem::path file);
    /// Writes what is still waiting, then stops.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    /// Hands over the file's next contents; a write still waiting is replaced by them.
    void Write(std::string bytes);
    /// The same for contents that `make` gives on the writer's thread, when their turn comes (never, when newer
    /// ones replace them first).
    void Write(std::function<std::string()> make);
    /// Returns once everything handed over is written (or has failed, which WriteFileAtomic logs); true when the
    /// last write succeeded.
    bool Flush();
    /// Writes done since creation (a replaced one does not count).
    [[nodiscard]] std::uint64_t Writes() const;

private:
    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::function<std::string()> _pending; // empty: nothing waiting
    bool _writing = false;
    bool _stopping = false;
    bool _lastOk = true;
    std::uint64_t _writes = 0;
    std::thread _thread; // last: starts once the rest is set up

    void Run();
};

} // namespace engine
