#include "engine/platform/RunLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
    if (n == 0) return file;
    std::filesystem::path numbered = file;
    numbered += "." + std::to_string(n);
    return numbered;
}

/// Each file one place older; the oldest kept is replaced by the one before it.
void Rotate(const std::filesystem::path& file) {
    for (int n = RunLog::KEPT_RUNS - 1; n >= 1; --n) {
        std::error_code ec;
        const std::filesystem::path from = Numbered(file, n - 1);
        if (!std::filesystem::is_symlink(from, ec) && !std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, Numbered(file, n), ec);
    }
}

} // namespace

RunLog::RunLog(const std::filesystem::path& directory) : _path(directory / FILE_NAME) {
    Rotate(_path);
    // O_EXCL: whatever stands at the name now (the rotation could not move it) is not written through.
    const int fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string error = fd < 0 ? std::strerror(errno) : "not a regular file";
        if (fd >= 0) ::close(fd);
        Log::Warning("no log file " + _path.string() + ": " + error);
        return;
    }
    _file = ::fdopen(fd, "w");
    if (!_file) {
        ::close(fd);
        Log::Warning("no log file " + _path.string() + ": " + std::strerror(errno));
        return;
    }
    // Written out with the log's echo: at the end of every frame, and at once for a warning or an error.
    std::setvbuf(_file, nullptr, _IOFBF, 1 << 16);
    for (const LogLine& line : Log::Lines()) {
        std::fprintf(_file, "%s%s\n", Log::Prefix(line.level), line.text.c_str());
    }
    Log::SetFile(_file);
}

RunLog::~RunLog() {
    if (!_file) return;
    Log::SetFile(nullptr);
    std::fclose(_file);
}

} // namespace engine
