#pragma once

#include <string>

/// Whole-file text in the application data directory. `path` is appended to the directory as it is
/// ("/notes.txt"), so it starts with a separator; callers pass their own fixed names.
namespace engine {
class Device;
}

class TextFileStore {
public:
    /// Writes `text` to the file (created or replaced); false, with a warning naming the file, on failure.
    static bool saveText(const engine::Device* device, const std::string& path, const std::string& text);
    /// The whole file; "" with a warning naming the file when it cannot be read.
    [[nodiscard]] static std::string readText(const engine::Device* device, const std::string& path);
};
