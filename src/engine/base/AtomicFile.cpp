/*
 * Replaces, reads, appends to and sets aside files, handing failures back to the caller as
 * results. A replacing write goes through a temporary file beside the target: create, write,
 * flush, close, rename, then flush the directory. The checked read and the append examine the
 * opened descriptor, so what they test is what they use. The code that makes temporaries and the
 * code that clears leftovers must agree on the ".tmp-" name pattern.
 */
#include "engine/base/AtomicFile.h"

#include "engine/base/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

// write() may take fewer bytes than asked, so the loop drops what was taken and offers the rest:
// of 10 bytes with 4 written, the next call gets 6. A call interrupted by a signal is repeated. On
// false, errno still holds the reason.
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

// The process id and a counter, as in save.json.tmp-812-0, keep processes and threads writing the
// same path from sharing a name. The file stays in the target's folder because rename() cannot
// cross file systems.
std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    // Unique names across every world of the process; holds no run state.
    static std::atomic<unsigned> counter{0};
    std::string name =
        path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}

void SyncDirectory(const std::filesystem::path& dir, const std::filesystem::path& file) {
    // An empty parent path means the file was named without a folder, so the current directory is
    // flushed.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        Log::Warning("could not flush the directory of " + file.string() + ": " + ErrnoText());
    }
    if (fd >= 0) ::close(fd);
}

} // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = TempPathFor(path);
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
    // Runs only once write, flush and close have all succeeded; renaming earlier could put a
    // half-written file in the old one's place.
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) failure = "rename failed: " + ErrnoText();
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        Log::Warning("could not write " + path.string() + " (" + failure + "); the old file is kept");
        return false;
    }
    SyncDirectory(path.parent_path(), path);
    return true;
}

FileRead ReadFileChecked(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead result;
    // Clears the text as well, so that a failure halfway through never hands back part of a file.
    auto fail = [&result](FileRead::Outcome outcome, std::string error) {
        result.outcome = outcome;
        result.error = std::move(error);
        result.text.clear();
        return result;
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return fail(FileRead::Outcome::Missing, "");
        return fail(FileRead::Outcome::Unreadable, ErrnoText());
    }
    if (!S_ISREG(info.st_mode)) return fail(FileRead::Outcome::Unreadable, "not a regular file");
    // O_NONBLOCK: should a FIFO take the file's place after the check, open and read return at once.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(FileRead::Outcome::Unreadable, ErrnoText());
    // The path may name another file by now, so the type is checked again on the descriptor, which
    // also supplies the size used below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(FileRead::Outcome::Unreadable, "not a regular file");
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail(FileRead::Outcome::TooLarge,
                    std::to_string(info.st_size) + " bytes, over the limit of " + std::to_string(maxBytes));
    }
    result.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Taken before close(), which may change errno.
            const std::string error = ErrnoText();
            ::close(fd);
            return fail(FileRead::Outcome::Unreadable, error);
        }
        if (n == 0) break;
        // The file may grow while it is read, so the limit is tested before each append: with a
        // limit of 100 and 90 bytes held, a read of 20 is refused.
        if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return fail(FileRead::Outcome::TooLarge, "grew past the limit of " + std::to_string(maxBytes) + " bytes");
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.outcome = FileRead::Outcome::Read;
    return result;
}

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

bool AppendToFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == ELOOP ? "a symbolic link, not a file" : ErrnoText();
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    if (!written) error = ErrnoText();
    if (::close(fd) != 0 && written) {
        error = ErrnoText();
        return false;
    }
    return written;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    std::error_code ec;
    // Tries .broken-1, .broken-2 and so on up to .broken-9999. The existence test matters because
    // rename() would replace a file already there.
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

// Call it while no write of the same path is under way: leftovers are recognised by name alone,
// whichever process made them. A file that cannot be removed is passed over.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->path().filename().string().starts_with(prefix)) continue;
        std::error_code removeError;
        std::filesystem::remove(it->path(), removeError);
    }
}

} // namespace engine
