/*
 * Keeps the game's files in one data folder settled at construction, and puts the browser and the
 * display behind SDL calls. The constructor only logs a folder it cannot create, so
 * DataDirectoryProblem is what tells a caller that saving will not work. OpenURL lets an address
 * through only after IsBrowsableURL and adds it to the list behind OpenedURLs before launching, so
 * the list also holds addresses whose launch failed.
 */
#include "engine/platform/Device.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <unistd.h>

namespace engine {
namespace {

std::filesystem::path DefaultDataDirectory() {
    char* path = SDL_GetPrefPath("mystery-studio", "mystery");
    if (path == nullptr) {
        std::filesystem::path fallback = std::filesystem::current_path() / "mystery-data";
        Log::Warning(std::string("no per-user data folder (") + SDL_GetError() + "); using " + fallback.string());
        return fallback;
    }
    std::filesystem::path result(path);
    // SDL allocates the path, so the copy above is made first and SDL's own free then releases it.
    SDL_free(path);
    return result;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

Device::Device(std::optional<std::filesystem::path> dataDir, const std::string& subfolder)
    : _dataDir(dataDir ? std::move(*dataDir) : DefaultDataDirectory()) {
    if (!subfolder.empty()) _dataDir /= subfolder;
    std::error_code ec;
    std::filesystem::create_directories(_dataDir, ec);
    if (ec) Log::Warning("could not create the data folder " + _dataDir.string() + ": " + ec.message());
}

std::string Device::DataDirectoryProblem() const {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(_dataDir, ec);
    if (!std::filesystem::exists(status)) return "it is not there and cannot be made";
    if (!std::filesystem::is_directory(status)) return "it is not a folder";
    // Making a file in a folder needs search permission (X_OK) as well as write permission.
    if (::access(_dataDir.c_str(), W_OK | X_OK) != 0) return "it cannot be written to";
    return "";
}

bool Device::IsBrowsableURL(const std::string& url) {
    std::size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "http://")) {
        schemeEnd = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        schemeEnd = 8;
    } else {
        return false;
    }
    // The rest goes to the browser as one argument; a host is required, and no spaces or control characters.
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so that bytes from 0x80 up are not taken for negative values and refused as
        // control characters.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    return clean && url.size() > schemeEnd && url[schemeEnd] != '/';
}

bool Device::OpenURL(const std::string& url) {
    if (!IsBrowsableURL(url)) {
        Log::Warning("refused to open \"" + url + "\": only http:// and https:// addresses open in the browser");
        return false;
    }
    _openedUrls.push_back(url);
    if (!_launchBrowser) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("could not open " + url + " in the browser: " + SDL_GetError());
        return false;
    }
    return true;
}

ScreenSize Device::GetScreenSize() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) return {bounds.w, bounds.h};
    }
    return DESIGN_SIZE;
}

} // namespace engine
