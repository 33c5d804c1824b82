#include "core/SaveManager.h"

#include <algorithm>
#include <functional>
#include <mutex>

#include "core/GameProgress.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/JsonParse.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileWriter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Services.h"

COMPONENT_CLASS(SaveManager, b) {}

namespace {

using Json = Utilities::JsonValue;

/// Empty when the part of a known participant can be used, else what is wrong with it.
std::string SoundRecordProblem(const Json& record) {
    if (!record.is_object()) return std::string("a ") + record.type_name() + ", not a record";
    for (const char* key : {"is_music_on", "is_sound_effects_on"}) {
        auto it = record.find(key);
        if (it != record.end() && !it->is_boolean()) return std::string("\"") + key + "\" is not true or false";
    }
    return "";
}

/// The parts of the participants this game has; a part that is there must be usable.
constexpr struct {
    const char* saveId;
    std::string (*problem)(const Json&);
} KNOWN_PARTS[] = {
    {"sound_manager", &SoundRecordProblem},
    {"game_manager", &GameProgress::SaveRecordProblem},
};

/// Empty when `tree` is a save holding progress, else why it is not one.
std::string SaveProblem(const Json& tree) {
    if (!tree.is_object()) return "not a JSON object";
    bool holdsProgress = false;
    for (const auto& part : KNOWN_PARTS) {
        auto it = tree.find(part.saveId);
        if (it == tree.end()) continue;
        if (std::string problem = part.problem(*it); !problem.empty())
            return "\"" + std::string(part.saveId) + "\": " + problem;
        holdsProgress = true;
    }
    return holdsProgress ? "" : "no progress in it";
}

/// The tree in `text` when it is a usable save, else nothing with the reason in `problem`.
std::optional<Json> ParseSave(const std::string& text, std::string& problem) {
    Json tree;
    if (!engine::ParseJson(text, tree, problem, {.maxBytes = SaveManager::MAX_SAVE_BYTES})) return std::nullopt;
    problem = SaveProblem(tree);
    if (!problem.empty()) return std::nullopt;
    return tree;
}

/// Keeps an unusable save beside the others, so no later save overwrites it.
void KeepAside(const std::filesystem::path& file) {
    if (std::optional<std::filesystem::path> aside = engine::MoveAside(file)) {
        engine::Log::Warning("unreadable save " + file.string() + " kept as " + aside->string());
    } else {
        engine::Log::Error("unreadable save " + file.string() + " could not be kept aside");
    }
}

} // namespace

SaveManager::Writers::Writers() = default;
SaveManager::Writers::~Writers() = default;
SaveManager::Writers::Writers(const Writers&) {}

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
    (void)Flush();
}

void SaveManager::OnApplicationPause(bool paused) {
    // Going to the background may be the last moment the system lets the game run.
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
        p.lastRecordLoaded = saveable.SaveLoaded();
        p.saveable = nullptr;
    }
}

std::vector<std::string> SaveManager::Saveables() const {
    std::vector<std::string> ids;
    for (const Participant& p : _saveables)
        ids.push_back(p.saveId);
    return ids;
}

bool SaveManager::Save() { return Write(true); }

void SaveManager::SaveSoon() {
    if (IsInvoking("SaveSoon")) return;
    Invoke("SaveSoon", 0.0f, [this] { (void)Write(false); });
}

bool SaveManager::Flush() {
    bool ok = true;
    for (engine::FileWriter* writer : {_writers.save.get(), _writers.backup.get()}) {
        if (writer && !writer->Flush()) ok = false;
    }
    return ok;
}

bool SaveManager::Write(bool wait) {
    if (DataDirectory().empty()) {
        engine::Log::Error("SaveManager: no data directory; progress not saved");
        return false;
    }
    // What is on disk is known before anything replaces it.
    (void)ReadSaveFile();
    // Each part's record, or, in a save that does not wait, what makes it on the writer's thread.
    std::vector<std::pair<std::string, std::function<std::string()>>> parts;
    for (Participant& p : _saveables) {
        // A participant destroyed before us (shutdown order) still has its last record written.
        ISaveable* live = p.Live();
        if (live) {
            p.lastRecordLoaded = live->SaveLoaded();
            if (wait) p.lastRecord = live->Save();
        } else if (!p.lastRecord) {
            continue;
        }
        if (!p.lastRecordLoaded) {
            engine::Log::Info("SaveManager: the records of \"" + p.saveId +
                              "\" are not loaded yet; the save files stay as they are");
            return true;
        }
        if (std::any_of(parts.begin(), parts.end(), [&](const auto& part) { return part.first == p.saveId; })) {
            engine::Log::Error("SaveManager: two participants use the save id \"" + p.saveId +
                               "\"; the second is left out");
            continue;
        }
        if (live && !wait) {
            parts.emplace_back(p.saveId, live->SaveTextLater());
        } else {
            parts.emplace_back(p.saveId, [record = *p.lastRecord] { return Utilities::ConvertToJsonString(record); });
        }
    }
    // Parts no participant holds (one that has not registered yet, or one this build does not know) stay.
    Json kept = Json::object();
    if (_loadedSave) {
        for (const auto& item : _loadedSave->items()) {
            const std::string& key = item.key();
            if (std::none_of(parts.begin(), parts.end(), [&](const auto& part) { return part.first == key; }))
                kept[key] = item.value();
        }
    }
    // The object the writer would make of the parts, put together from their texts.
    auto make = [parts = std::move(parts), kept = std::move(kept)] {
        std::string text = "{";
        const auto add = [&text](const std::string& key, const std::string& value) {
            if (text.size() > 1) text += ',';
            text += '"';
            Utilities::AppendJsonEscaped(text, key);
            text += "\":";
            text += value;
        };
        for (const auto& [saveId, record] : parts)
            add(saveId, record());
        for (const auto& [key, value] : kept.items())
            add(key, Utilities::ConvertToJsonString(value));
        text += '}';
        return text;
    };
    const std::filesystem::path savePath = SaveFilePath();
    engine::Log::Info("Save : " + savePath.string());
    // Waiting, the text is made here; otherwise once, by whichever of the two writers comes to it first (and not
    // at all when a newer save replaces it before then).
    struct Text {
        std::once_flag once;
        std::function<std::string()> make;
        std::string bytes;
    };
    std::string text;
    if (wait) text = make();
    auto shared = std::make_shared<Text>();
    shared->make = std::move(make);
    auto later = [shared] {
        std::call_once(shared->once, [&] {
            shared->bytes = shared->make();
            shared->make = nullptr;
        });
        return shared->bytes;
    };
    // Each write replaces its file whole or not at all, so at every moment at least one of the two holds
    // a complete save.
    if (!wait && !_writers.save) {
        _writers.save = std::make_unique<engine::FileWriter>(savePath);
        _writers.backup = std::make_unique<engine::FileWriter>(SaveBackupFilePath());
    }
    bool ok = true;
    for (const auto& [path, writer] :
         {std::pair{savePath, _writers.save.get()}, std::pair{SaveBackupFilePath(), _writers.backup.get()}}) {
        if (std::find(_keep.begin(), _keep.end(), path) != _keep.end()) {
            engine::Log::Error("SaveManager: " + path.string() + " could not be read; it is left as it is, unsaved");
            ok = false;
        } else if (writer) {
            if (wait) {
                writer->Write(text);
            } else {
                writer->Write(std::function<std::string()>(later));
            }
            if (wait && !writer->Flush()) {
                engine::Log::Error("SaveManager: could not write " + path.string() + "; it keeps the previous save");
                ok = false;
            }
        } else if (!engine::WriteFileAtomic(path, text)) {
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
    if (_read) return _loadedSave.has_value();
    if (DataDirectory().empty()) return false;
    _read = true;
    engine::RemoveStaleTemporaries(SaveFilePath());
    engine::RemoveStaleTemporaries(SaveBackupFilePath());
    // Both files are looked at even when the first is good: the next save writes both.
    std::vector<std::filesystem::path> unusable;
    for (const auto& path : {SaveFilePath(), SaveBackupFilePath()}) {
        engine::FileRead file = engine::ReadFileChecked(path, MAX_SAVE_BYTES);
        switch (file.outcome) {
        case engine::FileRead::Outcome::Missing:
            break;
        case engine::FileRead::Outcome::Unreadable:
            // Not a missing save: what it holds is unknown, so it must not be replaced.
            engine::Log::Error("SaveManager: cannot read " + path.string() + " (" + file.error +
                               "); it is kept as it is and not written");
            _keep.push_back(path);
            _foundUnusable = true;
            break;
        case engine::FileRead::Outcome::TooLarge:
            engine::Log::Warning("SaveManager: " + path.string() + " is not a save (" + file.error + ")");
            unusable.push_back(path);
            break;
        case engine::FileRead::Outcome::Read:
            if (_loadedSave) break;
            std::string problem;
            std::optional<Json> tree = ParseSave(file.text, problem);
            if (!tree) {
                engine::Log::Warning("SaveManager: " + path.string() + " is not a readable save (" + problem + ")");
                unusable.push_back(path);
                break;
            }
            if (path != SaveFilePath()) engine::Log::Warning("SaveManager: loading the backup " + path.string());
            _loadedSave = std::move(tree);
            engine::Log::Info(Utilities::ConvertToJsonString(*_loadedSave));
            break;
        }
    }
    for (const auto& path : unusable) {
        _foundUnusable = true;
        KeepAside(path);
    }
    return _loadedSave.has_value();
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
