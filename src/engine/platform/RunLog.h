#pragma once

#include <cstdio>
#include <filesystem>

namespace engine {

/// The log of a windowed run as a file in the data directory: "mystery.log" holds this run's lines (those written
/// before it opened included), "mystery.log.1" to "mystery.log.<KEPT_RUNS - 1>" the runs before, newest first.
/// The file is opened as every file the game writes there: a regular file of its own, no link followed.
class RunLog {
public:
    static constexpr const char* FILE_NAME = "mystery.log";
    static constexpr int KEPT_RUNS = 5;

    /// Moves the earlier runs' files along, opens this run's and hands it to the log; a file that cannot be
    /// opened is a warning and the run goes on without one.
    explicit RunLog(const std::filesystem::path& directory);
    /// Takes the file back from the log and closes it.
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    [[nodiscard]] bool IsOpen() const { return _file != nullptr; }
    [[nodiscard]] const std::filesystem::path& File() const { return _path; }

private:
    std::filesystem::path _path;
    std::FILE* _file = nullptr;
};

} // namespace engine
