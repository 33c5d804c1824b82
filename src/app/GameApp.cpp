#include "app/GameApp.h"

#include <SDL.h>

#include "ads/AdsWiring.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "content/RemoteDataManager.h"
#include "core/CaptureServices.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RunLog.h"
#include "engine/platform/Window.h"
#include "engine/render/FontCache.h"
#include "engine/render/FontLookupWarmUp.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/script/Harness.h"
#include "engine/script/ScriptRunner.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/PicturePrefetch.h"
#include "engine/widgets/Text.h"
#include "sdk/SdkOverlay.h"
#include "ui/LayerManager.h"
#include "ui/UiParticleServices.h"
#include "ui/UiScreenServices.h"

namespace {

// Where a windowed run left its window, in the preferences (it is the player's desktop, not their progress).
constexpr const char* WINDOW_X = "WINDOW_X";
constexpr const char* WINDOW_Y = "WINDOW_Y";
constexpr const char* WINDOW_WIDTH = "WINDOW_WIDTH";
constexpr const char* WINDOW_HEIGHT = "WINDOW_HEIGHT";
constexpr const char* WINDOW_ICON = "image/common/app_icon";

/// The screen the player sees, from the window (the offscreen frame when headless).
class WindowCapture final : public CaptureServices {
public:
    explicit WindowCapture(engine::Window& window) : _window(window) {}
    std::shared_ptr<const engine::Picture> CaptureScreen() override { return _window.Capture(); }
    [[nodiscard]] std::pair<int, int> ScreenSize() const override { return _window.OutputSize(); }
    [[nodiscard]] std::pair<int, int> DisplaySize() const override {
        SDL_DisplayMode mode{};
        if (_window.IsOpen() && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.w > 0) return {mode.w, mode.h};
        return ScreenSize();
    }

private:
    engine::Window& _window;
};

std::optional<engine::WindowFrame> RememberedFrame(const engine::Prefs& prefs) {
    for (const char* key : {WINDOW_X, WINDOW_Y, WINDOW_WIDTH, WINDOW_HEIGHT}) {
        if (!prefs.HasKey(key)) return std::nullopt;
    }
    return engine::WindowFrame{prefs.GetInt(WINDOW_X), prefs.GetInt(WINDOW_Y), prefs.GetInt(WINDOW_WIDTH),
                               prefs.GetInt(WINDOW_HEIGHT)};
}

void RememberFrame(engine::Prefs& prefs, const engine::WindowFrame& frame) {
    prefs.SetInt(WINDOW_X, frame.x);
    prefs.SetInt(WINDOW_Y, frame.y);
    prefs.SetInt(WINDOW_WIDTH, frame.width);
    prefs.SetInt(WINDOW_HEIGHT, frame.height);
}

// What the decoded pictures, the textures of each renderer and the glyphs may keep beyond what is on screen.
// Textures: a screen and the one before it (about 5 MB each at the design size), so that going back only
// draws; textures are made at the size they are drawn, so a smaller window keeps to less, but not below what a
// screen scaling two full pictures of its own size at once needs (the play screen's title zooms its picture and
// the picture's grey copy). Pictures: the next screen's full-screen picture and its small ones decoded ahead (a
// full-screen picture is 4 MB); the rest are read as they are uploaded, one at a time.
constexpr std::size_t PICTURE_BUDGET_BYTES = std::size_t{6} << 20;
constexpr std::size_t TEXTURE_BUDGET_BYTES = std::size_t{14} << 20;
constexpr std::size_t TEXTURE_FLOOR_BYTES = std::size_t{10} << 20;
constexpr std::size_t GLYPH_BUDGET_BYTES = std::size_t{4} << 20;

// Three and a half frames' worth at the renderer's output size, within the floor and TEXTURE_BUDGET_BYTES.
std::size_t TextureBudget(const engine::Renderer& renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer.Sdl(), &w, &h) != 0 || w <= 0 || h <= 0) return TEXTURE_BUDGET_BYTES;
    return std::clamp(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 * 7 / 2, TEXTURE_FLOOR_BYTES,
                      TEXTURE_BUDGET_BYTES);
}

// The longest a window sleeps with nothing to draw: what components do in Update (a countdown, content
// arriving) runs at least this often, and it stays below the clock's longest frame so no time is lost.
constexpr double MAX_QUIET_SECONDS = 0.25;
static_assert(MAX_QUIET_SECONDS < engine::Clock::MAX_REAL_DELTA);

double SecondsSince(std::uint64_t counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

GameApp::GameApp(engine::RunOptions options, sdk::StandInSettings sdk)
    : _options(std::move(options)), _sdkSettings(std::move(sdk)) {}

GameApp::~GameApp() {
    Shutdown();
    engine::FontCache::Get().JoinWarmUp();
    // The scene goes before the services its components use.
    _harness.reset();
    if (_window) _window->SetOverlay(nullptr);
    _overlay.reset();
    if (_engine) _engine->Provide<CaptureServices>(nullptr);
    _window.reset();
    _engine.reset();
    _dispatcher.reset();
    _audio.reset();
    _http.reset();
    _prefs.reset();
    _device.reset();
    _assets.reset();
    _platform.reset();
    if (_runLog) engine::Log::SetEchoLevel(engine::LogLevel::Info);
    _runLog.reset();
}

std::string GameApp::LayoutPath(const std::string& edition) { return "layouts/" + edition + ".json"; }

std::vector<std::filesystem::path> GameApp::AssetRoots(const engine::RunOptions& options) {
    std::vector<std::filesystem::path> roots;
    if (!options.assets.empty()) roots.emplace_back(options.assets);
    roots.push_back(engine::Assets::BundledRoot());
    return roots;
}

std::vector<std::string> GameApp::Editions(const std::vector<std::filesystem::path>& roots) {
    std::set<std::string> names;
    for (const std::filesystem::path& root : roots) {
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(root / "layouts", ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            const std::filesystem::path& file = it->path();
            const std::string name = file.stem().string();
            if (file.extension() == ".json" && engine::CommandLine::IsPlainName(name) &&
                engine::Assets::FileInside(root, LayoutPath(name))) {
                names.insert(name);
            }
        }
    }
    return {names.begin(), names.end()};
}

std::string GameApp::CheckOptions(const engine::RunOptions& options) {
    if (!options.script.empty()) {
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(options.script, ec);
        if (!std::filesystem::exists(status)) return "--script " + options.script + ": no such file";
        if (std::filesystem::is_directory(status)) return "--script " + options.script + ": a folder, not a script";
        if (!std::filesystem::is_regular_file(status)) return "--script " + options.script + ": not a plain file";
    }
    if (!engine::CommandLine::IsPlainName(options.edition)) {
        return "\"" + options.edition + "\" is not an edition name";
    }
    const std::vector<std::filesystem::path> roots = AssetRoots(options);
    for (const std::filesystem::path& root : roots) {
        if (engine::Assets::FileInside(root, LayoutPath(options.edition))) return {};
    }
    std::string known;
    for (const std::string& name : Editions(roots))
        known += (known.empty() ? "" : ", ") + name;
    return "no layout for the edition \"" + options.edition + "\" (" + LayoutPath(options.edition) +
           "); the editions are: " + (known.empty() ? "(none)" : known);
}

void GameApp::WireWorld() {
    engine::Engine& world = *_engine;
    world.GetServices() = {_assets.get(), _audio.get(), _device.get(), _http.get(), _prefs.get()};
    RemoteDataManager::SetUrlOverride(world, _options.content);
    if (_options.content.empty() && _options.edition != "standard") {
        RemoteDataManager::SetUrlOverride(world, "file:content/" + _options.edition + ".json");
    }
    // The subsystems the game manager calls up into.
    world.Provide<ScreenServices>(&world.Own<UiScreenServices>(world));
    AdsWiring::Provide(world);
    world.Provide<ParticleServices>(&world.Own<UiParticleServices>(world));
}

GameAds& GameApp::Ads() { return *AdsWiring::Ads(*_engine); }

GameAnalytics& GameApp::Analytics() { return *AdsWiring::Analytics(*_engine); }

bool GameApp::Boot(int& exitCode) { return Boot(exitCode, nullptr); }

bool GameApp::Boot(int& exitCode, std::unique_ptr<engine::Node> scene) {
    exitCode = 0;
    // What the options ask for must be there before anything starts (a window, the audio device).
    if (std::string problem = CheckOptions(_options); !problem.empty()) {
        engine::Log::Error(problem);
        exitCode = 2;
        return false;
    }
    // The splash's texts are the first frame's; the font lookup they need sets itself up while the window opens.
    engine::FontCache::Get().JoinBeforeLookup(engine::WarmUpFontLookup());
    _platform = std::make_unique<engine::Platform>();
    if (int code = _platform->InitOrExplain(_options.headless, _options.program.c_str()); code != 0) {
        exitCode = code;
        return false;
    }

    std::optional<std::filesystem::path> overlay;
    if (!_options.assets.empty()) overlay = std::filesystem::path(_options.assets);
    _assets = std::make_unique<engine::Assets>(engine::Assets::BundledRoot(), overlay);
    // The standard edition keeps its files where they always were, so no player loses progress; every other
    // edition has a folder of its own (its records are keyed by stage index too) and may bring its own settings.
    const std::string ownFolder = _options.edition == "standard" ? std::string() : _options.edition;
    _assets->SetSettingsEdition(ownFolder);
    // The window's icon is set as the window opens; read it while the layout loads.
    if (!_options.headless) _assets->Prefetch({WINDOW_ICON});
    std::optional<std::filesystem::path> dataDir;
    if (!_options.dataDir.empty()) dataDir = std::filesystem::path(_options.dataDir);
    _device = std::make_unique<engine::Device>(dataDir, ownFolder);
    // Playing on without saving would lose whatever the player does.
    if (std::string problem = _device->DataDirectoryProblem(); !problem.empty()) {
        engine::Log::Error("the data directory " + _device->DataDirectory().string() + " cannot be used: " + problem);
        exitCode = 2;
        return false;
    }
    _device->SetOffline(_options.offline);
    _device->SetLaunchBrowser(!_options.headless);
    if (!_options.headless) {
        // A window's terminal is the player's: the full log goes to a file, the terminal gets what went wrong.
        // Headless runs keep the whole stream, which tests and tools read.
        _runLog = std::make_unique<engine::RunLog>(_device->DataDirectory());
        if (!_options.verbose) engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    }
    _prefs = std::make_unique<engine::Prefs>(_device->DataDirectory() / "prefs.json");
    // Progress goes into the store in the frame a case is cleared; flushing it to disk can take tens of
    // milliseconds, which a frame does not have.
    _prefs->WriteInBackground();
    _http = std::make_unique<engine::Http>();
    _audio = std::make_unique<engine::Audio>(*_assets);

    _engine =
        std::make_unique<engine::Engine>(_options.headless ? engine::ClockMode::Virtual : engine::ClockMode::Real);
    // What the boot logs belongs to this world too (a script may wait for it).
    const engine::LogLines::Capture bootLog(_engine->GetLog());
    if (_options.seed) _engine->GetRandom().Seed(*_options.seed);
    WireWorld();
    engine::WindowOptions windowOptions;
    windowOptions.title = "真夜中の推理ファイル";
    windowOptions.headless = _options.headless;
    if (!_options.headless) windowOptions.frame = RememberedFrame(*_prefs);
    // The layout is read before the window opens, and the first screen's pictures decode while it does.
    std::unique_ptr<engine::Node> layout = scene ? std::move(scene) : LoadEdition();
    if (!layout) {
        exitCode = 1;
        return false;
    }
    DecodeFirstScreenAhead(*layout);
    _window = std::make_unique<engine::Window>(windowOptions);
    if (!_window->Open()) {
        exitCode = 1;
        return false;
    }
    if (!_options.headless && !_window->SetIcon(*_assets->LoadPicture(WINDOW_ICON))) {
        engine::Log::Warning("the window has no icon (" + std::string(WINDOW_ICON) + ")");
    }
    // From here on no frame in a window waits for a decode: a picture still on the worker is drawn when it
    // arrives. Headless frames run on the virtual clock, far ahead of a decoder working in real time: there a
    // screen is drawn with its pictures, as tests and tools expect of it.
    _assets->SetPicturesArrive(!_options.headless);
    _window->SetScene(&_engine->Scene());
    _window->ConnectInput(_engine->GetInput());
    _engine->Provide<CaptureServices>(&_engine->Own<WindowCapture>(*_window));
    _dispatcher = std::make_unique<engine::PointerDispatcher>();
    _engine->SetInputStage([this, stage = _platform->InputStage(*_engine, *_dispatcher)] {
        _frameStart = SDL_GetPerformanceCounter();
        if (!_options.frameStats.empty()) _workAtStart = WorkSoFar();
        stage();
    });
    _engine->SetServicesStage([this] {
        _http->Poll();
        if (_options.headless) KeepPaceWithTransfers();
        _assets->Poll();
        _audio->Update(static_cast<float>(_engine->GetClock().DeltaTime()));
    });
    _platform->SetEventHook([this](const SDL_Event& event) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) {
            ToggleStatsOverlay();
            return true;
        }
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            _window->Invalidate();
        }
        return false;
    });
    // Headless, frames are drawn (offscreen) only when their times are asked for.
    const bool draws = !_options.headless || !_options.frameStats.empty();
    _lastPresent = SDL_GetPerformanceCounter();
    _engine->SetRenderStage([this, draws] { RenderStage(draws); });
    _engine->GetLifecycle().SetScene(&_engine->Scene());
    // Going to the background may be the last moment the system lets the game run: the store is on disk by then.
    _engine->GetLifecycle().PauseListeners().Add([this](bool paused) {
        if (paused && _prefs) _prefs->Flush();
    });

    _host.SetWorld(_engine.get());
    _harness = std::make_unique<engine::Harness>(*_engine, &_host);
    _harness->SetScreenshotWriter([this](const std::filesystem::path& file) -> std::string {
        // A screenshot shows the whole screen, pictures still arriving included (a frame would draw them later).
        if (!_assets->AwaitArrivals(std::chrono::seconds(10))) {
            engine::Log::Warning("screenshot " + file.string() + ": some pictures had not arrived after 10 s");
        }
        return _window->Screenshot(file) ? std::string() : "could not write " + file.string();
    });

    // The SDKs come first: the game's managers look for them when they wake.
    sdk::SdkOverlay::Create(_engine->Scene(), _sdkSettings, _device->DataDirectory());
    // Going live runs Awake across the whole layout at once; the game manager starts on the first frame.
    _canvas = _engine->Scene().AddChild(std::move(layout));
    return true;
}

void GameApp::KeepPaceWithTransfers() {
    // A headless frame takes no real time, so ten one-second polls for the content would pass in milliseconds while
    // its transfer runs in real time: a healthy server would look offline. While a transfer is live the virtual
    // clock keeps to real time (the transfers' own time-outs bound how long); so it does while a large document is
    // read and parsed on a worker, or every screen waiting for it would time out first.
    const double step = _engine->GetClock().DeltaTime();
    const RemoteDataManager* loader = RemoteDataManager::Find(_engine.get());
    const bool arriving = loader && loader->IsParsing();
    const std::uint64_t start = SDL_GetPerformanceCounter();
    if ((_http->Pending() > 0 || arriving) && _lastServices != 0) {
        if (arriving) {
            // The frame goes on once the document can be taken in, so that it is not taken a frame late.
            while (SecondsSince(_lastServices) < step && !loader->ArrivalReady())
                SDL_Delay(1);
            _http->Poll();
        } else if (const double spent = SecondsSince(_lastServices); spent < step) {
            SDL_Delay(static_cast<Uint32>((step - spent) * 1000));
            _http->Poll();
        }
    }
    _pacedMs = SecondsSince(start) * 1000;
    _lastServices = SDL_GetPerformanceCounter();
}

void GameApp::RenderStage(bool draws) {
    bool presented = false;
    if (draws) {
        UpdateOverlay();
        presented = _options.headless ? _window->DrawOffscreenIfChanged() : _window->Present();
        PlacePictures();
    }
    KeepToBudgets();
    // The sound library and device start once the first frame is out, beside the frames after it.
    _audio->OpenInBackground();
    if (draws) {
        const auto [w, h] = _options.headless ? std::pair{750, 1334} : _window->OutputSize();
        _stats.SetWindow(w, h);
        // Headless waits that keep the virtual clock to real time while content arrives are not work.
        const double ms = SecondsSince(_frameStart) * 1000 - _pacedMs;
        _stats.Record(_host.ShownLayer().name, ms, presented,
                      _options.frameStats.empty() ? engine::FrameWork{} : WorkSoFar() - _workAtStart);
    }
    if (_options.headless) return;
    // Present may not wait for the display; keep to the frame rate the game asked for.
    const double frame = 1.0 / std::max(1, _device->TargetFrameRate());
    const double spent = SecondsSince(_lastPresent);
    const double quiet = presented ? 0 : QuietSeconds();
    if (quiet > frame - spent) {
        // Nothing to draw and nothing due: sleep until an event comes or something falls due.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(quiet * 1000)));
    } else if (spent < frame) {
        SDL_Delay(static_cast<Uint32>((frame - spent) * 1000));
    }
    _lastPresent = SDL_GetPerformanceCounter();
}

double GameApp::QuietSeconds() const {
#ifdef __EMSCRIPTEN__
    return 0; // the browser drives the frames
#else
    // What arrives from other threads (pictures, transfers) and a finger held down are looked at every frame.
    if (_engine->GetInput().TouchCount() > 0 || _assets->Busy() || _http->Pending() > 0) return 0;
    return std::min({MAX_QUIET_SECONDS, _engine->SecondsUntilDue(), _audio->NextStartIn()});
#endif
}

void GameApp::PlacePictures() {
    // The next screen's pictures are scaled as they are decoded for the target that draws them, when it scales
    // them once (a software renderer).
    engine::Renderer* r = _options.headless ? _window->OffscreenRenderer() : _window->WindowRenderer();
    if (!r || !r->Textures().ScalesOnce()) {
        _assets->SetPlacement({});
        return;
    }
    const auto [w, h] = _options.headless ? std::pair{750, 1334} : _window->OutputSize();
    const engine::CanvasPlacement placement = engine::CanvasPlacement::Fit(w, h);
    _assets->SetPlacement({placement.scale, placement.left, placement.top, static_cast<std::int64_t>(w) * h});
}

engine::FrameWork GameApp::WorkSoFar() const {
    engine::FrameWork work;
    auto& ms = work.ms;
    ms[engine::FrameWork::Load] = static_cast<double>(_assets->LoadNs()) / 1e6;
    for (engine::Renderer* r : {_window->WindowRenderer(), _window->OffscreenRenderer()}) {
        if (!r) continue;
        const engine::TextureCache::Spent& spent = r->Textures().TimeSpent();
        ms[engine::FrameWork::Read] += static_cast<double>(spent.readNs) / 1e6;
        ms[engine::FrameWork::Scale] += static_cast<double>(spent.scaleNs) / 1e6;
        ms[engine::FrameWork::Upload] += static_cast<double>(spent.uploadNs) / 1e6;
    }
    ms[engine::FrameWork::Glyphs] = static_cast<double>(engine::FontCache::Get().GlyphNs()) / 1e6;
    return work;
}

void GameApp::KeepToBudgets() {
    for (engine::Renderer* r : {_window->WindowRenderer(), _window->OffscreenRenderer()}) {
        if (!r) continue;
        const std::size_t budget = TextureBudget(*r);
        r->Textures().Trim(budget);
        r->Textures().SetBudget(budget);
    }
    _assets->TrimPictures(PICTURE_BUDGET_BYTES, _lastFrameTick);
    engine::FontCache::Get().TrimGlyphs(GLYPH_BUDGET_BYTES);
    _lastFrameTick = std::chrono::steady_clock::now().time_since_epoch().count();
}

void GameApp::ToggleStatsOverlay() {
    _overlayShown = !_overlayShown;
    if (!_overlay) {
        _overlay = std::make_unique<engine::Node>("FrameStatsOverlay");
        _overlay->AddComponent<engine::Canvas>()->sortingOrder = 32000;
        engine::Node* panel = _overlay->CreateChild("panel");
        panel->Rect().anchorMin = panel->Rect().anchorMax = panel->Rect().pivot = {0, 1};
        panel->Rect().anchoredPosition = {10, -10};
        panel->SetSize({460, 130});
        panel->AddComponent<engine::Image>()->color = {0, 0, 0, 0.7f};
        engine::Node* label = panel->CreateChild("figures");
        label->Rect().anchorMin = {0, 0};
        label->Rect().anchorMax = {1, 1};
        label->Rect().sizeDelta = {-20, -20};
        _overlayText = label->AddComponent<engine::Text>();
        _overlayText->fontSize = 22;
        _overlayText->color = {0.6f, 1, 0.6f, 1};
    }
    _overlayUpdated = 0;
    _window->SetOverlay(_overlayShown ? _overlay.get() : nullptr);
}

void GameApp::UpdateOverlay() {
    // Twice a second, so that the figures can be read and the overlay itself costs next to nothing.
    if (!_overlayShown || !_overlayText || (_overlayUpdated != 0 && SecondsSince(_overlayUpdated) < 0.5)) return;
    _overlayUpdated = SDL_GetPerformanceCounter();
    const std::string screen = _host.ShownLayer().name;
    const engine::FrameStats::Summary s = _stats.Of(screen);
    char text[256];
    std::snprintf(text, sizeof text, "%s  %zu frames\nmedian %.2f ms  p99 %.2f ms\nworst %.2f ms  start %.0f ms",
                  screen.empty() ? "(none)" : screen.c_str(), s.frames, s.median, s.p99, s.worst, _stats.StartMs());
    _overlayText->SetText(text);
}

std::unique_ptr<engine::Node> GameApp::LoadEdition() {
    std::vector<std::filesystem::path> roots;
    if (_assets->Overlay()) roots.push_back(*_assets->Overlay());
    roots.push_back(_assets->Root());
    engine::LayoutLoader loader(roots);
    std::filesystem::path file;
    for (const auto& root : roots) {
        if (std::optional<std::filesystem::path> found =
                engine::Assets::FileInside(root, LayoutPath(_options.edition))) {
            file = *found;
            break;
        }
    }
    if (file.empty()) {
        engine::Log::Error("no layout for the edition \"" + _options.edition + "\" (" + LayoutPath(_options.edition) +
                           ")");
        return nullptr;
    }
    return loader.Load(file);
}

void GameApp::DecodeFirstScreenAhead(const engine::Node& layout) {
    const auto* layers = layout.GetComponentInChildren<LayerManager>(true);
    if (!layers) return;
    for (const auto& ref : layers->_layers) {
        if (const engine::Node* first = ref.Get()) {
            _assets->Prefetch(engine::PicturePathsShownBy(*first));
            return;
        }
    }
}

int GameApp::Run() {
    int code = engine::ScriptRunner::RunSession(_options, *_harness);
    Shutdown();
    return code;
}

void GameApp::Shutdown() {
    if (_shutDown || !_engine) return;
    _shutDown = true;
    if (_window && _prefs) {
        if (std::optional<engine::WindowFrame> frame = _window->Frame()) RememberFrame(*_prefs, *frame);
    }
    engine::AppLifecycle& lifecycle = _engine->GetLifecycle();
    lifecycle.Quit(); // once: a quit the run already made returns at once
    if (_prefs) _prefs->Flush();
    if (!_options.frameStats.empty() && !_stats.Write(_options.frameStats)) {
        engine::Log::Error("frame stats " + _options.frameStats + " could not be written");
    }
}
