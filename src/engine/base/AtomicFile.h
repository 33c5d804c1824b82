#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces `path` with `bytes` so that a crash at any moment leaves either the old or the new file:
/// the bytes go to a temporary file beside it, which is flushed to disk and renamed over `path`, then the
/// directory is flushed. On failure the old file is left as it was, a warning names the file, and the
/// result is false. (A failed flush of the directory after the rename is only a warning: the new text is
/// already in place.)
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

/// The whole content of a regular file, or nothing when it cannot be read (no warning: a missing file
/// is an ordinary case for the callers).
[[nodiscard]] std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// What reading a file found. A file that is there but cannot be read is not a missing one: callers that
/// would write the file afterwards must leave it alone.
struct FileRead {
    enum class Outcome {
        Read,       // text holds the whole file
        Missing,    // nothing at the path
        TooLarge,   // a regular file longer than the limit; not read
        Unreadable, // something is there that cannot be read (no permission, a folder, a FIFO, an I/O error)
    };
    Outcome outcome = Outcome::Missing;
    std::string text;
    std::string error; // why, for TooLarge and Unreadable
};

/// Reads a whole regular file of at most maxBytes. Never blocks on a FIFO or a device and never warns.
[[nodiscard]] FileRead ReadFileChecked(const std::filesystem::path& path, std::size_t maxBytes);

/// Renames an unreadable file to the first free "<name>.broken-N" beside it, so that nothing written
/// later replaces it; the new path, or nothing when it could not be moved.
[[nodiscard]] std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

/// Appends `bytes` to the regular file at `path`, creating it when missing. Never follows a symbolic link (a
/// link in its place would write outside the folder) and never blocks (a FIFO in its place would hang the game):
/// anything but a regular file is refused. False with the reason in `error` when nothing was appended.
[[nodiscard]] bool AppendToFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

/// Removes the temporary files that WriteFileAtomic calls for `path` left behind when the process died
/// in the middle of one.
void RemoveStaleTemporaries(const std::filesystem::path& path);

} // namespace engine
