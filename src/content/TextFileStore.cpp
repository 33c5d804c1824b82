/*
 * Reads and writes whole text files under the device's data directory. Both calls build the path
 * through one helper, so a missing device ends the same way in each: a warning, then false or an
 * empty text.
 */
#include "content/TextFileStore.h"

#include <filesystem>
#include <optional>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"

namespace {

std::optional<std::filesystem::path> FileInDataDirectory(const engine::Device* device, const std::string& path) {
    if (device == nullptr) {
        engine::Log::Warning("no data directory for " + path);
        return std::nullopt;
    }
    // The strings are joined instead of using the path operator, because operator/ would take
    // "/notes.txt" for a rooted path and drop the directory.
    return std::filesystem::path(device->DataDirectory().string() + path);
}

} // namespace

bool TextFileStore::saveText(const engine::Device* device, const std::string& path, const std::string& text) {
    const std::optional<std::filesystem::path> file = FileInDataDirectory(device, path);
    // The atomic write leaves the old file whole when it fails, and names the file in its warning.
    return file && engine::WriteFileAtomic(*file, text);
}

std::string TextFileStore::readText(const engine::Device* device, const std::string& path) {
    const std::optional<std::filesystem::path> file = FileInDataDirectory(device, path);
    if (!file) return {};
    std::optional<std::string> text = engine::ReadFile(*file);
    if (!text) {
        engine::Log::Warning("could not read " + file->string());
        return {};
    }
    return std::move(*text);
}
