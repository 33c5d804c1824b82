// A save file as the game reads it at start: the save manager's reader, then the game's progress records.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/GameManager.h"
#include "core/GameProgress.h"
#include "core/SaveManager.h"
#include "engine/Engine.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("mystery-fuzz-save-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        std::ofstream out(dir / SaveManager::SAVE_FILE_NAME, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Device device(dir); // outlives the world: the save manager writes once more as it goes
    engine::Engine world;
    world.GetServices().device = &device;
    engine::Node* node = world.Scene().CreateChild("SaveManager");
    SaveManager* saves = node->AddComponent<SaveManager>();
    GameProgress progress(&world);
    (void)progress.LoadSaveRecord(saves->LoadSave(GameManager::SAVE_ID));
    (void)saves->LoadSave("sound_manager");
    return 0;
}
