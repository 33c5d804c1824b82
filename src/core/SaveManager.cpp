#include "core/SaveManager.h"

#include <algorithm>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(SaveManager, b) {}

namespace {

/// The tree in `text` when it is a save (a JSON object), else nothing.
std::optional<Utilities::JsonValue> ParseSave(const std::string& text) {
    Utilities::JsonValue tree = Utilities::JsonValue::parse(text, nullptr, false);
    if (tree.is_discarded() || !tree.is_object()) return std::nullopt;
    return tree;
}

/// Keeps an unreadable save beside the others, so no later save overwrites it.
void KeepAside(const std::filesystem::path& file) {
    if (std::optional<std::filesystem::path> aside = engine::MoveAside(file)) {
        engine::Log::Warning("unreadable save " + file.string() + " kept as " + aside->string());
    } else {
        engine::Log::Error("unreadable save " + file.string() + " could not be kept aside");
    }
}

} // namespace

ISaveable* SaveManager::Participant::Live() const {
    if (!saveable) return nullptr;
    if (ownedByComponent && !owner.Alive()) return nullptr;
    return saveable;
}

void SaveManager::AwakeSingleton() {
    engine::Log::Info("Save file path: " + SaveFilePath().string());
    engine::Log::Info("Save Backup file path: " + SaveBackupFilePath().string());
}

void SaveManager::OnDestroy() {
    if (!_savedAtQuit) Save();
}

void SaveManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void SaveManager::OnApplicationQuit() {
    Save();
    _savedAtQuit = true;
}

void SaveManager::Register(ISaveable& saveable) {
    if (std::any_of(_saveables.begin(), _saveables.end(),
                    [&](const Participant& p) { return p.saveable == &saveable; })) {
        return;
    }
    Participant participant;
    participant.saveId = saveable.SaveId();
    participant.saveable = &saveable;
    if (auto* component = dynamic_cast<engine::Component*>(&saveable)) {
        participant.owner = component->Ref();
        participant.ownedByComponent = true;
    }
    _saveables.push_back(std::move(participant));
}

void SaveManager::Retire(ISaveable& saveable) {
    for (Participant& p : _saveables) {
        if (p.saveable != &saveable) continue;
        p.lastRecord = saveable.Save();
        p.saveable = nullptr;
    }
}

std::vector<std::string> SaveManager::Saveables() const {
    std::vector<std::string> ids;
    for (const Participant& p : _saveables)
        ids.push_back(p.saveId);
    return ids;
}

bool SaveManager::Save() {
    Utilities::JsonValue root = Utilities::JsonValue::object();
    for (Participant& p : _saveables) {
        // A participant destroyed before us (shutdown order) still has its last record written.
        if (ISaveable* live = p.Live()) p.lastRecord = live->Save();
        if (!p.lastRecord) continue;
        if (root.contains(p.saveId)) {
            engine::Log::Error("SaveManager: two participants use the save id \"" + p.saveId +
                               "\"; the second is left out");
            continue;
        }
        root[p.saveId] = *p.lastRecord;
    }
    const std::filesystem::path savePath = SaveFilePath();
    const std::filesystem::path backupPath = SaveBackupFilePath();
    engine::Log::Info("Save : " + savePath.string());
    if (DataDirectory().empty()) {
        engine::Log::Error("SaveManager: no data directory; progress not saved");
        return false;
    }
    const std::string text = Utilities::ConvertToJsonString(root);
    // Each write replaces its file whole or not at all, so at every moment at least one of the two holds
    // a complete save.
    bool ok = true;
    for (const auto& path : {savePath, backupPath}) {
        if (!engine::WriteFileAtomic(path, text)) {
            engine::Log::Error("SaveManager: could not write " + path.string() + "; it keeps the previous save");
            ok = false;
        }
    }
    return ok;
}

std::optional<Utilities::JsonValue> SaveManager::LoadSave(const ISaveable& saveable) {
    return LoadSave(saveable.SaveId());
}

std::optional<Utilities::JsonValue> SaveManager::LoadSave(const std::string& saveId) {
    if (!_loadedSave && !ReadSaveFile()) return std::nullopt;
    auto it = _loadedSave->find(saveId);
    if (it == _loadedSave->end()) return std::nullopt;
    return *it;
}

bool SaveManager::ReadSaveFile() {
    if (DataDirectory().empty()) return false;
    engine::RemoveStaleTemporaries(SaveFilePath());
    engine::RemoveStaleTemporaries(SaveBackupFilePath());
    std::vector<std::filesystem::path> unreadable;
    for (const auto& path : {SaveFilePath(), SaveBackupFilePath()}) {
        std::optional<std::string> text = engine::ReadFile(path);
        if (!text) continue;
        std::optional<Utilities::JsonValue> tree = ParseSave(*text);
        if (!tree) {
            engine::Log::Warning("SaveManager: " + path.string() + " is not a readable save");
            unreadable.push_back(path);
            continue;
        }
        if (path != SaveFilePath()) engine::Log::Warning("SaveManager: loading the backup " + path.string());
        _loadedSave = std::move(tree);
        engine::Log::Info(Utilities::ConvertToJsonString(*_loadedSave));
        return true;
    }
    for (const auto& path : unreadable)
        KeepAside(path);
    return false;
}

std::filesystem::path SaveManager::DataDirectory() const {
    const engine::Device* device = GetServices().device;
    return device ? device->DataDirectory() : std::filesystem::path();
}

std::filesystem::path SaveManager::SaveFilePath() const {
    const auto dir = DataDirectory();
    return dir.empty() ? std::filesystem::path() : dir / SAVE_FILE_NAME;
}

std::filesystem::path SaveManager::SaveBackupFilePath() const {
    const auto dir = DataDirectory();
    return dir.empty() ? std::filesystem::path() : dir / BACKUP_FILE_NAME;
}
