#include "engine/platform/FileWriter.h"

#include "engine/platform/AtomicFile.h"

namespace engine {

FileWriter::FileWriter(std::filesystem::path file) : _file(std::move(file)), _thread([this] { Run(); }) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void FileWriter::Write(std::string bytes) {
    {
        std::lock_guard lock(_mutex);
        _pending = std::move(bytes);
    }
    _wake.notify_one();
}

bool FileWriter::Flush() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_pending && !_writing; });
    return _lastOk;
}

std::uint64_t FileWriter::Writes() const {
    std::lock_guard lock(_mutex);
    return _writes;
}

void FileWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _pending || _stopping; });
        if (!_pending) break; // stopping, nothing left
        std::string bytes = std::move(*_pending);
        _pending.reset();
        _writing = true;
        lock.unlock();
        const bool ok = WriteFileAtomic(_file, bytes);
        lock.lock();
        _writing = false;
        _lastOk = ok;
        ++_writes;
        if (!_pending) _idle.notify_all();
    }
    _idle.notify_all();
}

} // namespace engine
