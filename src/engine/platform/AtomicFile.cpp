/*
 * Replaces a file by writing a temporary beside it, flushing that to disk and renaming it over the
 * target, so a reader finds either the old content or the new. The other functions read a file
 * whole, rename a damaged one out of the way, and delete temporaries that an interrupted write
 * left behind.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/base/Log.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

// write() may take fewer bytes than asked: if it takes 4 of 10, the next pass sends the other 6. A
// call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    // Unique names across every world of the process; holds no run state.
    static std::atomic<unsigned> counter{0};
    std::string name =
        path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    // In the target's own directory, because rename() cannot move a file between file systems.
    return path.parent_path() / name;
}

// The rename is an entry in the directory, which needs its own flush to survive a power loss. A
// failure only warns, as the new file is already in place.
void SyncDirectory(const std::filesystem::path& dir, const std::filesystem::path& file) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        Log::Warning("could not flush the directory of " + file.string() + ": " + ErrnoText());
    }
    if (fd >= 0) ::close(fd);
}

} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = TempPathFor(path);
    // O_EXCL makes the call fail if the name exists, so another writer's temporary is not
    // overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("could not write " + path.string() + ": cannot create " + temp.string() + ": " + ErrnoText());
        return false;
    }
    std::string failure;
    if (!WriteAll(fd, bytes)) {
        failure = "write failed: " + ErrnoText();
    } else if (::fsync(fd) != 0) {
        failure = "flush failed: " + ErrnoText();
    }
    // close() can report a deferred write error, so its result counts too.
    if (::close(fd) != 0 && failure.empty()) failure = "close failed: " + ErrnoText();
    // Reached with the data already flushed; renaming earlier could leave the name on incomplete
    // content after a crash.
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) failure = "rename failed: " + ErrnoText();
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        Log::Warning("could not write " + path.string() + " (" + failure + "); the old file is kept");
        return false;
    }
    SyncDirectory(path.parent_path(), path);
    return true;
}

// An empty file gives an empty string; nullopt means it is not a regular file or could not be
// read.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    std::error_code ec;
    // Takes the first free number, so earlier broken copies are kept.
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = path;
        aside += ".broken-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(path, aside, ec);
        if (ec) return std::nullopt;
        return aside;
    }
    return std::nullopt;
}

// Matches by name alone, whichever process made the file, so it must not run during a write to the
// same path: that write's rename would fail.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->path().filename().string().starts_with(prefix)) continue;
        // Kept apart from ec, which ends the loop, so one file that cannot be removed does not
        // stop the rest.
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
    }
}

} // namespace engine
