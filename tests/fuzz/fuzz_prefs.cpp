// A preference file as the store reads it at start.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Prefs.h"
#include "fuzz/FuzzInput.h"

// Writes the input bytes to a file named after the process id, loads it as preferences and asks
// for each stored key as an integer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("mystery-fuzz-prefs-" + std::to_string(getpid()) + ".json");
    {
        // The inner block closes the stream, so the bytes are written out before the store opens
        // the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Prefs prefs(file);
    for (const auto& [key, value] : prefs.All())
        (void)prefs.GetInt(key, value);
    return 0;
}
