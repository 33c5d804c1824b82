#include "app/GameApp.h"

#include <SDL.h>

#include "content/RemoteDataManager.h"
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
#include "engine/platform/Services.h"
#include "engine/platform/Window.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/script/Harness.h"
#include "engine/script/ScriptRunner.h"
#include "ui/UiParticleServices.h"
#include "ui/UiScreenServices.h"

GameApp::GameApp(engine::RunOptions options) : _options(std::move(options)) {}

GameApp::~GameApp() {
    Shutdown();
    // The scene goes before the services its components use.
    _harness.reset();
    _window.reset();
    _engine.reset();
    _dispatcher.reset();
    _audio.reset();
    _http.reset();
    _prefs.reset();
    _device.reset();
    _assets.reset();
    _platform.reset();
}

std::string GameApp::LayoutPath(const std::string& edition) { return "layouts/" + edition + ".json"; }

void GameApp::WireWorld() {
    engine::Engine& world = *_engine;
    world.GetServices() = {_assets.get(), _audio.get(), _device.get(), _http.get(), _prefs.get()};
    RemoteDataManager::SetUrlOverride(world, _options.content);
    if (_options.content.empty() && _options.edition != "standard") {
        RemoteDataManager::SetUrlOverride(world, "file:content/" + _options.edition + ".json");
    }
    // The subsystems the game manager calls up into.
    world.Provide<ScreenServices>(&world.Own<UiScreenServices>(world));
    world.Provide<ParticleServices>(&world.Own<UiParticleServices>(world));
}

bool GameApp::Boot(int& exitCode) {
    exitCode = 0;
    _platform = std::make_unique<engine::Platform>();
    if (int code = _platform->InitOrExplain(_options.headless, "./play"); code != 0) {
        exitCode = code;
        return false;
    }

    std::optional<std::filesystem::path> overlay;
    if (!_options.assets.empty()) overlay = std::filesystem::path(_options.assets);
    _assets = std::make_unique<engine::Assets>(engine::Assets::BundledRoot(), overlay);
    std::optional<std::filesystem::path> dataDir;
    if (!_options.dataDir.empty()) dataDir = std::filesystem::path(_options.dataDir);
    _device = std::make_unique<engine::Device>(dataDir);
    _device->SetOffline(_options.offline);
    _device->SetLaunchBrowser(!_options.headless);
    _prefs = std::make_unique<engine::Prefs>(_device->DataDirectory() / "prefs.json");
    _http = std::make_unique<engine::Http>();
    _audio = std::make_unique<engine::Audio>(*_assets);
    _audio->Open();

    _engine =
        std::make_unique<engine::Engine>(_options.headless ? engine::ClockMode::Virtual : engine::ClockMode::Real);
    WireWorld();
    engine::WindowOptions windowOptions;
    windowOptions.title = "真夜中の推理ファイル";
    windowOptions.headless = _options.headless;
    _window = std::make_unique<engine::Window>(windowOptions);
    if (!_window->Open()) {
        exitCode = 1;
        return false;
    }
    _window->SetScene(&_engine->Scene());
    _window->ConnectInput(_engine->GetInput());
    _dispatcher = std::make_unique<engine::PointerDispatcher>();
    _engine->SetInputStage(_platform->InputStage(*_engine, *_dispatcher));
    _engine->SetServicesStage([this] {
        _http->Poll();
        _audio->Update(static_cast<float>(_engine->GetClock().DeltaTime()));
    });
    if (!_options.headless) {
        _lastPresent = SDL_GetPerformanceCounter();
        _engine->SetRenderStage([this] {
            _window->Present();
            // Present may not wait for the display; keep to the frame rate the game asked for.
            const double frame = 1.0 / std::max(1, _device->TargetFrameRate());
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - _lastPresent) /
                                 static_cast<double>(SDL_GetPerformanceFrequency());
            if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000));
            _lastPresent = SDL_GetPerformanceCounter();
        });
    }
    _engine->GetLifecycle().SetScene(&_engine->Scene());

    _host.SetWorld(_engine.get());
    _harness = std::make_unique<engine::Harness>(*_engine, &_host);
    _harness->SetScreenshotWriter([this](const std::filesystem::path& file) -> std::string {
        return _window->Screenshot(file) ? std::string() : "could not write " + file.string();
    });

    if (!LoadEdition()) {
        exitCode = 1;
        return false;
    }
    return true;
}

bool GameApp::LoadEdition() {
    std::vector<std::filesystem::path> roots;
    if (_assets->Overlay()) roots.push_back(*_assets->Overlay());
    roots.push_back(_assets->Root());
    engine::LayoutLoader loader(roots);
    std::filesystem::path file;
    for (const auto& root : roots) {
        if (std::filesystem::exists(root / LayoutPath(_options.edition))) {
            file = root / LayoutPath(_options.edition);
            break;
        }
    }
    if (file.empty()) {
        engine::Log::Error("no layout for the edition \"" + _options.edition + "\" (" + LayoutPath(_options.edition) +
                           ")");
        return false;
    }
    std::unique_ptr<engine::Node> tree = loader.Load(file);
    if (!tree) return false;
    // Going live runs Awake across the whole layout at once; the game manager starts on the first frame.
    _canvas = _engine->Scene().AddChild(std::move(tree));
    return true;
}

int GameApp::Run() {
    int code = engine::ScriptRunner::RunSession(_options, *_harness);
    Shutdown();
    return code;
}

void GameApp::Shutdown() {
    if (_shutDown || !_engine) return;
    _shutDown = true;
    engine::AppLifecycle& lifecycle = _engine->GetLifecycle();
    if (!lifecycle.QuitRequested()) lifecycle.Quit();
}
