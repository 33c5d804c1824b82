#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

/// What the game asks of the device: where its files live, whether there is a network, the browser, the
/// screen. Desktop back end over SDL and the OS.
class Device {
public:
    /// The size the screens are designed for, reported when there is no display.
    static constexpr ScreenSize DESIGN_SIZE = {750, 1334};

    /// `dataDir` (from --data-dir) replaces SDL's per-user preference folder. The folder is created if missing.
    /// Data in `dataDir` (the player's own folder without one), or in its folder `subfolder` when one is named:
    /// what keeps an edition's saves apart from another's.
    explicit Device(std::optional<std::filesystem::path> dataDir = {}, const std::string& subfolder = {});

    [[nodiscard]] const std::filesystem::path& DataDirectory() const { return _dataDir; }
    /// Empty when the data directory is a folder the game can write in, else what is wrong with it.
    [[nodiscard]] std::string DataDirectoryProblem() const;

    /// True when some interface other than loopback is up and has an address (and SetOffline is not on).
    [[nodiscard]] bool IsNetworkReachable() const;
    /// Simulates a device without network.
    void SetOffline(bool offline) { _offline = offline; }
    /// Whole-game tests run on machines with or without a network; they pin the answer here
    /// (SetOffline still wins).
    void SetAssumeOnline(bool assume) { _assumeOnline = assume; }
    [[nodiscard]] bool IsOffline() const { return _offline; }

    /// Opens an http:// or https:// address in the system browser; anything else is refused with a warning.
    /// Every accepted address is recorded, whether or not a browser is launched.
    bool OpenURL(const std::string& url);
    /// Headless runs and tests record addresses without starting a browser.
    void SetLaunchBrowser(bool launch) { _launchBrowser = launch; }
    [[nodiscard]] const std::vector<std::string>& OpenedURLs() const { return _openedUrls; }

    /// The bounds of the first display while SDL video runs, otherwise DESIGN_SIZE.
    [[nodiscard]] ScreenSize GetScreenSize() const;

    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }
    [[nodiscard]] int TargetFrameRate() const { return _targetFrameRate; }

    /// Recorded only: the desktop window keeps its shape.
    void SetOrientation(ScreenOrientation orientation) { _orientation = orientation; }
    [[nodiscard]] ScreenOrientation Orientation() const { return _orientation; }

    /// True for the addresses OpenURL accepts.
    [[nodiscard]] static bool IsBrowsableURL(const std::string& url);

private:
    std::filesystem::path _dataDir;
    bool _offline = false;
    bool _assumeOnline = false;
    bool _launchBrowser = true;
    std::vector<std::string> _openedUrls;
    int _targetFrameRate = 60;
    ScreenOrientation _orientation = ScreenOrientation::Portrait;
};

} // namespace engine
