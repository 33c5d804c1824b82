#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ISaveable.h"
#include "engine/base/WeakRef.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/SingletonComponent.h"

namespace engine {
class FileWriter;
} // namespace engine

/// Owns "save.json" and its twin "save_backup.json" in the data directory. Participants register once; when a
/// result is recorded (SaveSoon), on every pause and at shutdown each is asked for its record and the files are
/// written. On load each gets its own part back.
///
/// Both files are replaced atomically, so a crash or a full disk leaves the previous save in place. When
/// "save.json" cannot be used (torn, not JSON, or holding no usable progress) it is moved aside
/// ("save.json.broken-1") and the backup is read instead; when neither can be used the game starts fresh.
/// A file that is there but cannot be read at all (no permission, not a regular file) is left where it
/// is and never written in this run. Nothing is written before every participant has loaded its records,
/// so quitting early never replaces a save with records that were never loaded.
class SaveManager : public SingletonComponent<SaveManager>, public engine::IApplicationPauseHandler {
public:
    static constexpr const char* SAVE_FILE_NAME = "save.json";
    static constexpr const char* BACKUP_FILE_NAME = "save_backup.json";
    /// A save file longer than this is not a save of this game.
    static constexpr std::size_t MAX_SAVE_BYTES = 8u << 20;

    /// Adds a participant; its key is taken now. A second registration of the same one is ignored.
    void Register(ISaveable& saveable);
    /// A participant that is going away hands over its last record, which later saves keep writing.
    void Retire(ISaveable& saveable);
    [[nodiscard]] std::vector<std::string> Saveables() const;

    /// Writes every participant's record to both files, after the parts of the save read at start that no
    /// participant holds (yet). While a participant has not loaded its records nothing is written and the
    /// files stay as they are. False (with an error line naming the file) when a file could not be
    /// written or was left alone because it could not be read; such a file keeps its previous content.
    bool Save();
    /// Saves in this frame's scheduled calls (the next frame's when those are running), through writers of
    /// the save's own, so the frame does not wait for the disk. Requests in the same frame are one save.
    void SaveSoon();
    /// Returns once every save handed to the writers is on disk; false when the last write failed.
    bool Flush();
    /// The participant's part of the save, read from disk on first use; nothing when absent.
    [[nodiscard]] std::optional<Utilities::JsonValue> LoadSave(const ISaveable& saveable);
    [[nodiscard]] std::optional<Utilities::JsonValue> LoadSave(const std::string& saveId);

    /// After the first load: a save file was there but could not be read or used. Whoever starts fresh then
    /// keeps what else it knows of the player's progress instead of resetting it.
    [[nodiscard]] bool FoundUnusableSave() const { return _foundUnusable; }

    [[nodiscard]] std::filesystem::path SaveFilePath() const;
    [[nodiscard]] std::filesystem::path SaveBackupFilePath() const;

    /// The app went to the background (true) or came back (false); only going away saves.
    void OnApplicationPause(bool paused) override;
    /// Shutdown: saves while every participant is still there.
    void OnApplicationQuit() override;

protected:
    void AwakeSingleton() override;
    void OnDestroy() override;

private:
    struct Participant {
        std::string saveId;
        ISaveable* saveable = nullptr;            // null once retired
        engine::WeakRef<engine::Component> owner; // set when the participant is a component
        bool ownedByComponent = false;
        std::optional<Utilities::JsonValue> lastRecord;
        bool lastRecordLoaded = false; // lastRecord comes from loaded records
        [[nodiscard]] ISaveable* Live() const;
    };

    std::vector<Participant> _saveables;
    std::optional<Utilities::JsonValue> _loadedSave;
    bool _read = false;
    bool _foundUnusable = false;
    std::vector<std::filesystem::path> _keep; // there but unreadable at start: never written in this run
    bool _savedAtQuit = false;
    /// Made by the first save in the background; from then on every save goes through them, in order. Run
    /// state: a copy of the manager starts without them.
    struct Writers {
        std::unique_ptr<engine::FileWriter> save;
        std::unique_ptr<engine::FileWriter> backup;
        Writers();
        ~Writers();
        Writers(const Writers&);
        Writers& operator=(const Writers&) { return *this; }
    };
    Writers _writers;

    /// Save, waiting for the disk or not.
    bool Write(bool wait);

    /// Reads the save once, falling back to the backup; false when neither holds a usable save.
    bool ReadSaveFile();
    [[nodiscard]] std::filesystem::path DataDirectory() const;
};
