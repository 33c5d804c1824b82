#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/ISaveable.h"
#include "engine/base/WeakRef.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/scene/SingletonComponent.h"

/// Owns "save.json" and its twin "save_backup.json" in the data directory. Participants register once; on
/// every pause and at shutdown each is asked for its record and the file is written. On load each gets its
/// own part back.
///
/// Both files are replaced atomically, so a crash or a full disk leaves the previous save in place. When
/// "save.json" is missing or unreadable the backup is read instead; when neither can be read the game
/// starts fresh and the unreadable files are moved aside ("save.json.broken-1") instead of being
/// overwritten by the next save.
class SaveManager : public SingletonComponent<SaveManager>, public engine::IApplicationPauseHandler {
public:
    static constexpr const char* SAVE_FILE_NAME = "save.json";
    static constexpr const char* BACKUP_FILE_NAME = "save_backup.json";

    /// Adds a participant; its key is taken now. A second registration of the same one is ignored.
    void Register(ISaveable& saveable);
    /// A participant that is going away hands over its last record, which later saves keep writing.
    void Retire(ISaveable& saveable);
    [[nodiscard]] std::vector<std::string> Saveables() const;

    /// Writes every participant's record to both files; false (with an error line naming the file) when
    /// a file could not be written, which then still holds its previous text.
    bool Save();
    /// The participant's part of the save, read from disk on first use; nothing when absent.
    [[nodiscard]] std::optional<Utilities::JsonValue> LoadSave(const ISaveable& saveable);
    [[nodiscard]] std::optional<Utilities::JsonValue> LoadSave(const std::string& saveId);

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
        [[nodiscard]] ISaveable* Live() const;
    };

    std::vector<Participant> _saveables;
    std::optional<Utilities::JsonValue> _loadedSave;
    bool _savedAtQuit = false;

    /// Reads the save, falling back to the backup; false when neither holds a save.
    bool ReadSaveFile();
    [[nodiscard]] std::filesystem::path DataDirectory() const;
};
