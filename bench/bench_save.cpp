// The save file of a 1,000-stage game: our writer against the JSON library's own compact dump of the
// same tree (the bytes are checked to be identical first), as text and as the full two-file save.
// Then the start of the game with the bundled content, from the managers' creation to LoadDone, against
// a plain parse of the same document. And at 10,000 stages, the frame in which a result is recorded (SaveSoon)
// against building and writing the save's text on the game thread, as every such frame did before; its goal is
// a quarter of a 60 Hz frame; and the text of a save after one change at 10,000 stages against the whole text made
// anew.

#include <benchmark/benchmark.h>

#include "Goals.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"

namespace {

using Json = Utilities::JsonValue;
constexpr int STAGES = 1000;

class SoundRecord : public ISaveable {
public:
    [[nodiscard]] std::string SaveId() const override { return "sound_manager"; }
    [[nodiscard]] Json Save() override { return Json{{"is_music_on", true}, {"is_sound_effects_on", true}}; }
};

/// A game of STAGES stages, half of them cleared, saving into a temporary data folder.
struct BigGame {
    std::filesystem::path dir;
    std::unique_ptr<engine::Device> device;
    SoundRecord sound;
    engine::Engine world;
    engine::Node* node = nullptr;
    SaveManager* saves = nullptr;
    GameManager* game = nullptr;

    explicit BigGame(int stageCount = STAGES) {
        std::string pattern = (std::filesystem::temp_directory_path() / "mystery-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        device = std::make_unique<engine::Device>(dir);
        world.GetServices().device = device.get();
        engine::Log::SetEcho(false);
        node = world.Scene().CreateChild("Managers");
        saves = node->AddComponent<SaveManager>();
        // Asleep: its frames would load the bundled content over these stages.
        engine::Node* asleep = node->CreateChild("Game");
        asleep->SetActive(false);
        game = asleep->AddComponent<GameManager>();

        auto data = std::make_unique<RemoteData>();
        for (int i = 0; i < stageCount; ++i) {
            StageData stage;
            stage.StageId = i + 1;
            stage.Section.resize(5);
            data->Data.push_back(std::move(stage));
        }
        data->Status.emplace();
        RemoteDataManager::Content(world).remoteData = std::move(data);

        game->LastCompletedLevel = stageCount / 2;
        game->CreateLevelSaveData();
        for (int i = 0; i < stageCount / 2; ++i) {
            game->AddClearCount(i, 4);
            game->GetLevelSaveData(i)->hints = "1,0,1,0,0,0,0,0,0,0";
        }
        saves->Register(sound);
        saves->Register(*game);
        engine::Log::Clear();
    }
    ~BigGame() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    [[nodiscard]] Json Tree() const {
        Json root = Json::object();
        root["sound_manager"] = SoundRecord().Save();
        root["game_manager"] = game->SaveRecord();
        return root;
    }
};

BigGame& Game() {
    static BigGame game;
    static const bool checked = [] {
        const Json tree = game.Tree();
        if (Utilities::ConvertToJsonString(tree) != tree.dump()) throw std::logic_error("writers disagree");
        return true;
    }();
    (void)checked;
    return game;
}

void SaveText_Ours(benchmark::State& state) {
    const Json tree = Game().Tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(Utilities::ConvertToJsonString(tree));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(tree.dump().size()));
}
BENCHMARK(SaveText_Ours);

void SaveText_NlohmannDump(benchmark::State& state) {
    const Json tree = Game().Tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.dump());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(tree.dump().size()));
}
BENCHMARK(SaveText_NlohmannDump);

/// Both in one loop, so the ratio comes from the same run: ours / reference.
void SaveText_Ratio(benchmark::State& state) {
    const Json tree = Game().Tree();
    double ours = 0, reference = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Utilities::ConvertToJsonString(tree));
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(tree.dump());
        auto t2 = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        reference += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ours_over_dump"] = ours / reference;
}
BENCHMARK(SaveText_Ratio);

/// The whole save: records built, text written, both files replaced atomically (flushed to disk).
void SaveFiles_SaveManager(benchmark::State& state) {
    BigGame& g = Game();
    for (auto _ : state)
        benchmark::DoNotOptimize(g.saves->Save());
    engine::Log::Clear();
}
BENCHMARK(SaveFiles_SaveManager)->Unit(benchmark::kMillisecond);

/// The same bytes from a plain dump, written over both files in place without flushing: fast, but a
/// crash in the middle leaves a torn save.
void SaveFiles_PlainDumpInPlace(benchmark::State& state) {
    BigGame& g = Game();
    for (auto _ : state) {
        const std::string text = g.Tree().dump();
        for (const char* name : {SaveManager::SAVE_FILE_NAME, SaveManager::BACKUP_FILE_NAME}) {
            std::ofstream(g.dir / name, std::ios::binary | std::ios::trunc) << text;
        }
    }
}
BENCHMARK(SaveFiles_PlainDumpInPlace)->Unit(benchmark::kMillisecond);

BigGame& Game10000() {
    static BigGame game(10000);
    return game;
}

/// One stage's record changed, as a recorded result changes it.
void ChangeOneStage(BigGame& game, int i) {
    game.game->GetLevelSaveData((i * 37) % 10000)->hints = i % 2 ? "1,0,0,0,0,0,0,0,0,0" : "0,0,0,0,0,0,0,0,0,0";
}

/// A frame that records a result at 10,000 stages (the save made and written on the writers' threads)
/// against the save's record and text made on the game thread.
void SaveSoon_FrameAt10000Stages(benchmark::State& state) {
    BigGame& game = Game10000();
    game.world.RunFrame(1.0 / 60); // the managers' first frame
    (void)game.saves->Flush();
    double frame = 0, here = 0;
    int changes = 0;
    for (auto _ : state) {
        ChangeOneStage(game, ++changes);
        auto t0 = std::chrono::steady_clock::now();
        game.saves->SaveSoon();
        game.world.RunFrame(1.0 / 60);
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Utilities::ConvertToJsonString(game.Tree()));
        auto t2 = std::chrono::steady_clock::now();
        frame += std::chrono::duration<double, std::milli>(t1 - t0).count();
        here += std::chrono::duration<double, std::milli>(t2 - t1).count();
        if (!game.saves->Flush()) state.SkipWithError("the save was not written");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["built_here_ms"] = here / n;
    state.counters["frame_over_built_here"] = frame / here;
    // A quarter of a 60 Hz frame at the most, so that the frame that records a result keeps within it.
    bench::Goal(state, "frame_ms", frame / n, 1000.0 / 60 / 4);
    const std::optional<std::string> saved = engine::ReadFile(game.dir / SaveManager::SAVE_FILE_NAME);
    if (!saved || *saved != Utilities::ConvertToJsonString(game.Tree()))
        state.SkipWithError("the save file is not the record of the game");
    engine::Log::Clear();
}
BENCHMARK(SaveSoon_FrameAt10000Stages)->Unit(benchmark::kMillisecond)->Iterations(20);

/// The writer's work for a save after one stage changed at 10,000 stages (the text made anew only for the block of
/// that stage) against the whole record and text made anew, as every save made them before; the texts must agree.
void SaveText_OneChangeAt10000Stages(benchmark::State& state) {
    BigGame& game = Game10000();
    (void)game.game->SaveRecordTextLater()(); // every block's text made once, as the first save makes them
    double changed = 0, anew = 0;
    int changes = 0;
    for (auto _ : state) {
        ChangeOneStage(game, ++changes);
        auto t0 = std::chrono::steady_clock::now();
        const std::string text = game.game->SaveRecordTextLater()();
        auto t1 = std::chrono::steady_clock::now();
        const std::string whole = Utilities::ConvertToJsonString(game.game->SaveRecord());
        auto t2 = std::chrono::steady_clock::now();
        changed += std::chrono::duration<double, std::milli>(t1 - t0).count();
        anew += std::chrono::duration<double, std::milli>(t2 - t1).count();
        if (text != whole) state.SkipWithError("the text made from blocks is not the record's");
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["changed_ms"] = changed / n;
    state.counters["anew_ms"] = anew / n;
    // A quarter of the whole at most: the part of the work that grows with the stages is a copy of the text.
    bench::Goal(state, "changed_over_anew", changed / anew, 0.25);
}
BENCHMARK(SaveText_OneChangeAt10000Stages)->Unit(benchmark::kMillisecond)->Iterations(50);

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mystery-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

/// A first launch on the virtual clock: loader, save and game managers in a new scene, the bundled content
/// fetched from its file address, frames run until LoadDone. Reports the game time it took as well.
void Start_ToLoadDone(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Assets assets;
    engine::Http http;
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path dir = FreshFolder();
        engine::Device device(dir);
        engine::Prefs prefs(dir / "prefs.json");
        engine::Log::Clear();
        state.ResumeTiming();

        engine::Engine engine;
        engine.GetServices() = {&assets, nullptr, &device, &http, &prefs};
        engine.SetServicesStage([&] { http.Poll(); });
        engine::Node* managers = engine.Scene().CreateChild("Managers");
        managers->AddComponent<RemoteDataManager>();
        managers->AddComponent<SaveManager>();
        auto* game = managers->AddComponent<GameManager>();
        if (!engine.RunUntil([&] { return game->LoadDone; }, 30)) state.SkipWithError("content never loaded");
        gameSeconds = engine.GetClock().Time();

        state.PauseTiming();
        engine.Scene().Destroy();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        state.ResumeTiming();
    }
    state.counters["game_seconds"] = gameSeconds;
}
BENCHMARK(Start_ToLoadDone)->Unit(benchmark::kMillisecond);

/// Reference: reading and parsing the same document once, nothing else.
void Start_PlainParseOfTheContent(benchmark::State& state) {
    const auto path = engine::Assets::BundledRoot() / "content" / "standard.json";
    for (auto _ : state) {
        auto text = engine::ReadFile(path);
        benchmark::DoNotOptimize(nlohmann::json::parse(text.value_or("{}"), nullptr, false));
    }
}
BENCHMARK(Start_PlainParseOfTheContent)->Unit(benchmark::kMillisecond);

} // namespace
