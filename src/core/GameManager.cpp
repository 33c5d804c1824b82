#include "core/GameManager.h"

#include "content/RemoteDataManager.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Services.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "ui/LayerManager.h"
#include "ui/ModelManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "util/ParticleManager.h"

COMPONENT_CLASS(GameManager, b) {
    b.Field("IsAdmobDebugMode", &GameManager::IsAdmobDebugMode);
    b.Field("isPlaying", &GameManager::isPlaying);
    b.Field("useTutorial", &GameManager::useTutorial);
    b.Field("OnMaxDebugMode", &GameManager::OnMaxDebugMode);
    b.Field("isDebugMode", &GameManager::isDebugMode);
    b.Field("isVivration", &GameManager::isVivration);
    b.Field("QandAData", &GameManager::QandAData);
    b.Method("SetDebugMode", &GameManager::SetDebugMode);
    b.Method("GetRemoteData", &GameManager::GetRemoteData);
    b.Method("CheckNetwork", &GameManager::CheckNetwork);
}

using engine::Log;

namespace {

void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

} // namespace

// Run-time state (GameProgress) starts fresh in a copy on purpose.
GameManager::GameManager(const GameManager& other) // NOLINT(bugprone-copy-constructor-init)
    : SingletonComponent<GameManager>(other), GameProgress(), ISaveable(), IsAdmobDebugMode(other.IsAdmobDebugMode),
      isPlaying(other.isPlaying), useTutorial(other.useTutorial), OnMaxDebugMode(other.OnMaxDebugMode),
      isDebugMode(other.isDebugMode), isVivration(other.isVivration), QandAData(other.QandAData) {}

namespace {

/// The managers of this build. A missing one is an error line (Instance), never a crash.
GameManagerHooks DefaultHooks() {
    GameManagerHooks h;
    h.initializeModelManager = [] {
        if (auto* m = ModelManager::Instance()) m->Initialize();
    };
    h.initializeUIManager = [] {
        if (auto* m = UIManager::Instance()) m->Initialize();
    };
    h.initializeLayerManager = [] {
        if (auto* m = LayerManager::Instance()) m->Initialize();
    };
    h.modelManagerUpdateTask = [] {
        if (auto* m = ModelManager::Find()) m->UpdateTask();
    };
    // A layout without effects has no particle manager; that is not an error.
    h.initializeParticleManager = [] {
        if (auto* m = ParticleManager::Find()) m->Initialize();
    };
    h.particleManagerUpdateTask = [] {
        if (auto* m = ParticleManager::Find()) m->UpdateTask();
    };
    h.showNoAniDialog = [](const std::string& dialog, float dispTime) {
        if (auto* m = UIManager::Instance()) {
            m->DialogDispTime = dispTime;
            m->ShowNoAniDialog(dialog);
        }
    };
    h.playSound = [](const std::string& sound) {
        if (auto* m = SoundManager::Instance()) m->Play(sound);
    };
    return h;
}

} // namespace

GameManagerHooks& GameManager::Hooks() {
    static GameManagerHooks hooks = DefaultHooks();
    return hooks;
}

void GameManager::ResetHooks() { Hooks() = DefaultHooks(); }

// --- start-up ---

void GameManager::Start() {
    LoadDone = false;
    TrapCount = 0;
    Click1st = 0;
    Click2nd = 0;
    RewardCount = 0;
    InterstitialCount = 0;
    HintCount = 0;
    IsBGM = true;

    FirstOpen();

    Call(Hooks().initializeModelManager);
    Call(Hooks().initializeUIManager);
    Call(Hooks().initializeLayerManager);
    Call(Hooks().initializeParticleManager);

    AddUpdateTask("ModelManager", [] { Call(Hooks().modelManagerUpdateTask); });
    AddUpdateTask("ParticleManager", [] { Call(Hooks().particleManagerUpdateTask); });

    if (SaveManager* saves = SaveManager::Instance()) saves->Register(*this);

    Call(Hooks().initializeGameAnalytics);

    levelSaveDatas.Clear();
    levelSaveDataList.clear();

    CheckSaveData();

    Call(Hooks().loadHouseAdCodes);
    if (OnMaxDebugMode) Call(Hooks().openMediationDebugger);

    if (engine::Device* device = engine::Services::Get().device) {
        device->SetOrientation(engine::ScreenOrientation::Portrait);
        device->SetTargetFrameRate(60);
    }

    Call(Hooks().startEventAnalytics);
    SendFirebaseLogEvent(APP_OPEN_EVENT);
    SendFirebaseLogEvent("Top");
    Log::Info("### Firebase Analytics Log Event : Top ###");
}

void GameManager::FirstOpen() {
    engine::Prefs* prefs = Preferences();
    if (!prefs || prefs->GetInt(FIRST_OPEN_FLAG, 0) != 0) return;
    IsFirstOpen = true;
    prefs->SetInt(FIRST_OPEN_FLAG, 1);
    prefs->SetInt(SOUND_SETTING, 1);
}

void GameManager::AddUpdateTask(const std::string& name, std::function<void()> task) {
    _updateTask[name] = std::move(task);
}

void GameManager::Update() {
    for (const auto& [name, task] : _updateTask)
        task();
}

void GameManager::OnDestroy() {
    // Hand the final record over: at shutdown the save manager may write after we are gone.
    if (SaveManager* saves = SaveManager::Find()) saves->Retire(*this);
}

void GameManager::CheckSaveData() {
    // A second polling chain (the offline dialog closed twice) must not load the records twice.
    if (LoadDone) return;
    if (!RemoteDataManager::done) {
        const int polls = getRemoteCount++;
        if (polls >= OFFLINE_AFTER_POLLS) {
            getRemoteCount = 0;
            Invoke("ShowOffLinePopup", 0.001f, [this] { ShowOffLinePopup(); });
        } else {
            Invoke("CheckSaveData", 1.0f, [this] { CheckSaveData(); });
        }
        return;
    }

    SetupRectangleAds();
    ShindanResult.assign(RemoteDataManager::GetData().size(), 0);

    if (LoadSave()) {
        Log::Info("セーブデータを読み込み");
        LoadLastStage();
        LoadLastSection();
    } else {
        Log::Info("セーブデータを作成");
        LastCompletedLevel = 0;
        LastCompletedSection = 0;
        SaveLastStage();
        SaveLastSection();
        CreateLevelSaveData();
        StageClearCount = 0;
        SelectStageNumber = 0;
        CurrentSection = 0;
        SelectStageName = "0";
    }
    LoadDone = true;
    NumberTurns();
}

void GameManager::SetupRectangleAds() {
    struct Slot {
        std::int64_t Status::*ratio;
        std::int64_t Status::*trapRatio;
        const char* log;
        std::function<void()> GameManagerHooks::*setup;
    };
    static constexpr Slot SLOTS[] = {
        {&Status::AdmobRatio1, &Status::TrapAdmobRatio1, "### Admob Setup Rectangle 1st GameManager",
         &GameManagerHooks::setupRectangleSlot1},
        {&Status::AdmobRatio2, &Status::TrapAdmobRatio2, "### Admob Setup Rectangle 2nd GameManager",
         &GameManagerHooks::setupRectangleSlot2},
        {&Status::AdmobRatio3, &Status::TrapAdmobRatio3, "### Admob Setup Rectangle 3rd GameManager",
         &GameManagerHooks::setupRectangleSlot3},
        {&Status::AdgRatio, &Status::TrapAdgRatio, "### ADG Setup Rectangle GameManager",
         &GameManagerHooks::setupAdgSlot},
    };
    const Status& status = RemoteDataManager::GetStatus();
    for (const Slot& slot : SLOTS) {
        if (status.*slot.ratio <= 0 && status.*slot.trapRatio <= 0) continue;
        Log::Info(slot.log);
        Call(Hooks().*slot.setup);
    }
}

void GameManager::NumberTurns() {
    int turn = 1;
    for (StageData& stage : RemoteDataManager::GetData()) {
        for (Section& section : stage.Section) {
            section.TurnID = turn;
            Log::Info("### Set Turn ID = " + std::to_string(turn));
            ++turn;
        }
    }
}

bool GameManager::LoadSave() {
    Log::Info("=== LOAD ===");
    SaveManager* saves = SaveManager::Instance();
    return LoadSaveRecord(saves ? saves->LoadSave(SAVE_ID) : std::nullopt);
}

void GameManager::GetRemoteData() {
    if (RemoteDataManager* loader = RemoteDataManager::Instance()) {
        loader->RetryDownload();
    } else {
        Log::Error("GameManager: no RemoteDataManager to fetch the content with");
    }
    CancelInvoke("CheckSaveData");
    Invoke("CheckSaveData", 1.0f, [this] { CheckSaveData(); });
}

// --- network and dialogs ---

void GameManager::CheckNetwork() {
    Invoke("CheckNetworkState", 0.1f, [this] { CheckNetworkState(); });
}

void GameManager::CheckNetworkState() {
    const engine::Device* device = engine::Services::Get().device;
    if (device && device->IsNetworkReachable()) {
        Log::Info("ネットワークに接続されているよ!");
    } else {
        Log::Info("ネットワークに未接続だっ! 通信環境をチェック!");
        ShowNetworkPopup();
    }
}

void GameManager::ShowOffLinePopup() {
    if (Hooks().showNoAniDialog) Hooks().showNoAniDialog("OffLineDialog", 0.1f);
}

void GameManager::ShowNetworkPopup() {
    if (Hooks().showNoAniDialog) Hooks().showNoAniDialog("NetworkDialog", 0.01f);
}

void GameManager::SetDebugMode() {
    ++debugCount;
    Log::Info("Debug Count = " + std::to_string(debugCount));
    if (debugCount <= DEBUG_UNLOCK_THRESHOLD) return;
    debugCount = 0;
    // Counts the "data" list even when "data_android" is what the screens show.
    const RemoteData* content = RemoteDataManager::GetRemoteData();
    const int stages = content ? static_cast<int>(content->Data.size()) : 0;
    for (int i = 0; i < stages; ++i) {
        GetLevelSaveData(i)->status = LevelSaveData::STATUS_OPEN;
        Log::Info("Stage Num " + std::to_string(i + 1));
    }
    if (Hooks().playSound) Hooks().playSound("btn_click");
}

engine::Vec2 GameManager::GetRectSize(const engine::Node& widget) {
    const engine::Node* parent = widget.Parent();
    if (!parent) {
        const engine::Rect own = widget.LocalRect();
        return {own.w, own.h};
    }
    const engine::RectTransform& p = parent->Rect();
    if (p.anchorMin == p.anchorMax) return p.sizeDelta;
    const engine::Vec2 parentSize = GetRectSize(*parent);
    const engine::RectTransform& w = widget.Rect();
    return {parentSize.x * (w.anchorMax.x - w.anchorMin.x) + w.sizeDelta.x,
            parentSize.y * (w.anchorMax.y - w.anchorMin.y) + w.sizeDelta.y};
}

// --- ads and analytics ---

void GameManager::SendFirebaseLogEvent(const std::string& name) {
    if (Hooks().logAnalyticsEvent) Hooks().logAnalyticsEvent(name);
}

void GameManager::HideRectangle() { Call(Hooks().hideRectangle); }

void GameManager::HideTrapRectangle() { Call(Hooks().hideTrapRectangle); }

void GameManager::ShowBanner() { Call(Hooks().showBanner); }
