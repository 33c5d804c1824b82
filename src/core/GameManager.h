#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/GameProgress.h"
#include "core/GameServices.h"
#include "core/ISaveable.h"
#include "engine/assets/AssetRef.h"
#include "engine/base/Math.h"
#include "engine/scene/SingletonComponent.h"

namespace engine {
class Node;
} // namespace engine

/// The long-lived component that starts the game, holds the run-time and progress state every screen
/// reads and writes (GameProgress), runs the per-frame task list and checks the network.
///
/// Start polls the content loader once a second; when the document is there it loads or creates the
/// progress records, numbers every section with a running TurnID and sets LoadDone. With no content on
/// the eleventh poll (about ten seconds) it shows "OffLineDialog" and stops polling until GetRemoteData.
class GameManager : public SingletonComponent<GameManager>, public GameProgress, public ISaveable {
public:
    static constexpr const char* SAVE_ID = "game_manager";
    /// SetDebugMode opens every stage on the call after this many.
    static constexpr int DEBUG_UNLOCK_THRESHOLD = 20;
    /// Polls without content after which the offline dialog is shown (the eleventh poll).
    static constexpr int OFFLINE_AFTER_POLLS = 10;
    static constexpr const char* APP_OPEN_EVENT = "app_open";
    /// TenjinTest sends the install-tracking event on the press after this many.
    static constexpr int TENJIN_TEST_THRESHOLD = 15;

    // Set in the screen layout.
    bool IsAdmobDebugMode = false;
    bool useTutorial = false;
    bool OnMaxDebugMode = false;
    bool isDebugMode = true;
    bool isVivration = true;
    engine::TextAssetRef QandAData;

    // --- ISaveable ---
    [[nodiscard]] std::string SaveId() const override { return SAVE_ID; }
    /// The "game_manager" record; writes nothing.
    [[nodiscard]] Utilities::JsonValue Save() override { return SaveRecord(); }
    /// A copy of the stage records, made into the record on the save's writer.
    [[nodiscard]] std::function<Utilities::JsonValue()> SaveLater() override { return SaveRecordLater(); }
    /// The record's text on the save's writer, made again only for the stages changed since the last save.
    [[nodiscard]] std::function<std::string()> SaveTextLater() override { return SaveRecordTextLater(); }
    /// A result was recorded (a clear, a hint, a review): the save files follow within the frame, as well as at
    /// pause and shutdown, so a crash loses nothing the player saw recorded.
    void SaveProgress();
    [[nodiscard]] bool SaveLoaded() const override { return RecordsLoaded(); }
    /// Loads the "game_manager" part of the save; false when there is none.
    bool LoadSave();

    // --- start-up ---
    void Start() override;
    /// Runs the per-frame tasks in name order.
    void Update() override;
    void OnDestroy() override;
    /// One poll of the content loader.
    void CheckSaveData();
    /// Fetches the content again and resumes polling a second later (the offline dialog's close button).
    void GetRemoteData();
    /// Sets the first-launch preferences.
    void FirstOpen();
    /// Adds a per-frame task; tasks run in name order.
    void AddUpdateTask(const std::string& name, std::function<void()> task);

    // --- network and dialogs ---
    /// Checks the network 0.1 s from now.
    void CheckNetwork();
    void CheckNetworkState();
    void ShowOffLinePopup();
    void ShowNetworkPopup();

    /// Hidden unlock: every call counts; the call after DEBUG_UNLOCK_THRESHOLD opens every stage.
    void SetDebugMode();
    /// The layout size of a widget, as the touch-trace log lines measure it.
    [[nodiscard]] static engine::Vec2 GetRectSize(const engine::Node& widget);

    // --- ads and analytics, carried out by their managers ---
    void SendFirebaseLogEvent(const std::string& name);
    /// The weighted slot draw of the rectangle ads (0 without ads).
    [[nodiscard]] int checkRectangleAdPercent(bool trapFlag);
    void HideRectangle();
    void HideTrapRectangle();
    /// The banner is wanted again (shown once loaded).
    void ShowBanner();
    void HideBanner();
    /// Hidden test trigger: the press after TENJIN_TEST_THRESHOLD sends the install-tracking event of the
    /// remote milestone turn, without its once-only marker.
    void TenjinTest();
    [[nodiscard]] int TenjinCount() const { return tenjinCount; }

    [[nodiscard]] int GetRemoteCount() const { return getRemoteCount; }
    [[nodiscard]] int DebugCount() const { return debugCount; }

private:
    std::map<std::string, std::function<void()>> _updateTask;
    int getRemoteCount = 0;
    int debugCount = 0;
    int tenjinCount = 0;

    void SetupRectangleAds();
    // The subsystems above, as the world provides them; null when a build or test has none.
    [[nodiscard]] ScreenServices* Screens() const;
    [[nodiscard]] ParticleServices* Particles() const;
    [[nodiscard]] AdServices* Ads() const;
    [[nodiscard]] engine::Engine* ProgressWorld() const override { return GetWorld(); }
    void NumberTurns();
};
