#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScriptHost.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FrameStats.h"
#include "sdk/StandInSettings.h"

namespace engine {
class Assets;
class Audio;
class Device;
class Engine;
class Harness;
class Http;
class Node;
class Platform;
class PointerDispatcher;
class Prefs;
class RunLog;
class Text;
class Window;
} // namespace engine
class GameAds;
class GameAnalytics;

/// The running game: platform services, the engine, the window (or the offscreen surface when headless)
/// and an edition's screen layout under the scene. Tests boot it the same way the program does.
class GameApp {
public:
    /// `sdk` is how the SDK stand-ins behave (fill rates, failures) from the start of the run.
    explicit GameApp(engine::RunOptions options, sdk::StandInSettings sdk = {});
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Starts everything and puts the edition's layout in the scene; false (logged) when the platform
    /// or the layout cannot start. Returns the exit code main should use in `exitCode`.
    bool Boot(int& exitCode);
    /// The same with `scene` in place of the edition's layout (a tool's own screen).
    bool Boot(int& exitCode, std::unique_ptr<engine::Node> scene);
    /// The run the options ask for (a script, a length, or until the window closes); the exit code.
    int Run();
    /// The app's shutdown (save files written), once.
    void Shutdown();

    [[nodiscard]] engine::Engine& GetEngine() { return *_engine; }
    [[nodiscard]] engine::Harness& GetHarness() { return *_harness; }
    [[nodiscard]] engine::Audio& GetAudio() { return *_audio; }
    [[nodiscard]] engine::Device& GetDevice() { return *_device; }
    [[nodiscard]] engine::Prefs& GetPrefs() { return *_prefs; }
    [[nodiscard]] engine::Window& GetWindow() { return *_window; }
    /// Milliseconds this frame spent headless keeping its virtual step in real time: waiting, not work.
    [[nodiscard]] double PacedMs() const { return _pacedMs; }
    [[nodiscard]] engine::Node* Canvas() const { return _canvas; }
    [[nodiscard]] const engine::RunOptions& Options() const { return _options; }
    /// The world's ads and analytics.
    [[nodiscard]] GameAds& Ads();
    [[nodiscard]] GameAnalytics& Analytics();
    /// The frame times so far (--frame-stats writes them at shutdown).
    [[nodiscard]] const engine::FrameStats& Stats() const { return _stats; }
    /// After a frame is drawn: the textures, decoded pictures and glyphs back within their budgets, what the
    /// frame drew kept. The render stage does it; a benchmark that draws frames its own way calls it too.
    void KeepToBudgets();
    /// Tells the asset loader where pictures land, so that it scales those of the next screen ahead.
    void PlacePictures();
    /// What the game thread has spent on each kind of work since the start, for the frame figures.
    [[nodiscard]] engine::FrameWork WorkSoFar() const;
    /// Shows or hides the frame-time overlay (F3).
    void ToggleStatsOverlay();
    [[nodiscard]] bool StatsOverlayShown() const { return _overlayShown; }

    /// The edition's layout file under the asset roots: layouts/<edition>.json.
    [[nodiscard]] static std::string LayoutPath(const std::string& edition);
    /// The folders assets come from, first match wins: the --assets overlay, then the bundled root.
    [[nodiscard]] static std::vector<std::filesystem::path> AssetRoots(const engine::RunOptions& options);
    /// The editions those folders hold a layout for, sorted.
    [[nodiscard]] static std::vector<std::string> Editions(const std::vector<std::filesystem::path>& roots);
    /// What the options name but is not there (a script that is no file, an unknown edition, with the
    /// editions there are); "" when everything is.
    [[nodiscard]] static std::string CheckOptions(const engine::RunOptions& options);

private:
    engine::RunOptions _options;
    sdk::StandInSettings _sdkSettings;
    std::unique_ptr<engine::RunLog> _runLog; // a window's full log; goes last
    std::unique_ptr<engine::Platform> _platform;
    std::unique_ptr<engine::Assets> _assets;
    std::unique_ptr<engine::Device> _device;
    std::unique_ptr<engine::Prefs> _prefs;
    std::unique_ptr<engine::Http> _http;
    std::unique_ptr<engine::Audio> _audio;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::PointerDispatcher> _dispatcher;
    std::unique_ptr<engine::Harness> _harness;
    GameScriptHost _host;
    engine::Node* _canvas = nullptr;
    bool _shutDown = false;
    std::uint64_t _lastPresent = 0;  // performance counter at the last presented frame
    std::uint64_t _frameStart = 0;   // performance counter when this frame's input stage began
    engine::FrameWork _workAtStart;  // what the game thread had spent on each kind of work by then
    std::uint64_t _lastServices = 0; // performance counter at the last frame's services stage
    double _pacedMs = 0;             // this frame's wait in KeepPaceWithTransfers
    engine::FrameStats _stats;
    std::unique_ptr<engine::Node> _overlay;
    engine::Text* _overlayText = nullptr;
    bool _overlayShown = false;
    std::uint64_t _overlayUpdated = 0;
    std::int64_t _lastFrameTick = 0; // steady clock when the last frame was drawn: what it drew stays decoded

    void WireWorld();
    /// The edition's layout, read but not yet live; null (logged) when there is none or it cannot be read.
    [[nodiscard]] std::unique_ptr<engine::Node> LoadEdition();
    /// Starts decoding the pictures of the screen the layout shows first.
    void DecodeFirstScreenAhead(const engine::Node& layout);
    /// The render stage: draw (leaving out a frame in which nothing changed), keep the memory budgets,
    /// count the frame, then wait for the next one in a window.
    void RenderStage(bool draws);
    /// In a window, after a frame that drew nothing: how long the loop may sleep before the next frame has
    /// anything to do (input wakes it sooner); 0 while something needs every frame.
    [[nodiscard]] double QuietSeconds() const;
    /// Headless, while a transfer is live or the content document is being read and parsed: the frame lasts its
    /// virtual step in real time too.
    void KeepPaceWithTransfers();
    void UpdateOverlay();
};
