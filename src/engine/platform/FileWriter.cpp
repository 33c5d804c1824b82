/*
 * Hands file contents from callers to one writer thread through a single slot, _pending, guarded
 * by _mutex along with the flags and the counter. Write fills the slot and wakes Run, which
 * empties it; Flush waits on _idle until the slot is empty and no write is under way.
 */
#include "engine/platform/FileWriter.h"

#include "engine/base/AtomicFile.h"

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
    Write([bytes = std::move(bytes)]() mutable { return std::move(bytes); });
}

void FileWriter::Write(std::function<std::string()> make) {
    {
        std::lock_guard lock(_mutex);
        _pending = std::move(make);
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
        std::function<std::string()> make = std::move(_pending);
        _pending = nullptr;
        _writing = true;
        // Unlocked while `make` runs and the disk works, so Write can put newer contents in the
        // slot meanwhile.
        lock.unlock();
        const bool ok = WriteFileAtomic(_file, make());
        lock.lock();
        _writing = false;
        _lastOk = ok;
        ++_writes;
        // With newer contents waiting, Flush has to wait for them too.
        if (!_pending) _idle.notify_all();
    }
    _idle.notify_all();
}

} // namespace engine
