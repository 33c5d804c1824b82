/*
 * Runs the start-up sequence and the services that screens call afterwards. Start resets the
 * counters, brings up the subsystems the world provides and makes the first poll; CheckSaveData
 * then schedules itself again until the content is there, loads or creates the progress records
 * and numbers the sections. The subsystems are looked up at each use and may be null, so calls to
 * them are guarded and a world without them just skips the work. The component registers with the
 * save manager in Start and retires from it in OnDestroy.
 */
#include "core/GameManager.h"

#include "content/RemoteDataManager.h"
#include "core/MilestoneServices.h"
#include "core/SaveManager.h"
#include "core/ScreenAdServices.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

COMPONENT_CLASS(GameManager, b) {
    b.Field("IsAdmobDebugMode", &GameManager::IsAdmobDebugMode);
    b.Field("useTutorial", &GameManager::useTutorial);
    b.Field("OnMaxDebugMode", &GameManager::OnMaxDebugMode);
    b.Field("isDebugMode", &GameManager::isDebugMode);
    b.Field("isVivration", &GameManager::isVivration);
    b.Field("QandAData", &GameManager::QandAData);
    b.Method("SetDebugMode", &GameManager::SetDebugMode);
    b.Method("GetRemoteData", &GameManager::GetRemoteData);
    b.Method("CheckNetwork", &GameManager::CheckNetwork);
    b.Method("TenjinTest", &GameManager::TenjinTest);
}

using engine::Log;

ScreenServices* GameManager::Screens() const {
    engine::Engine* world = GetWorld();
    return world ? world->Part<ScreenServices>() : nullptr;
}

ParticleServices* GameManager::Particles() const {
    engine::Engine* world = GetWorld();
    return world ? world->Part<ParticleServices>() : nullptr;
}

AdServices* GameManager::Ads() const {
    engine::Engine* world = GetWorld();
    return world ? world->Part<AdServices>() : nullptr;
}

// --- start-up ---

void GameManager::Start() {
    // Cleared before the first poll, because CheckSaveData returns at once while this is set.
    LoadDone = false;
    TrapCount = 0;
    Click1st = 0;
    Click2nd = 0;
    RewardCount = 0;
    InterstitialCount = 0;
    HintCount = 0;
    IsBGM = true;

    FirstOpen();

    if (ScreenServices* screens = Screens()) {
        screens->InitializeModelManager();
        screens->InitializeUIManager();
        screens->InitializeLayerManager();
    }
    if (ParticleServices* particles = Particles()) particles->InitializeParticleManager();

    // The task looks the subsystem up again on each frame instead of keeping a pointer, so it does
    // nothing while the world has none.
    AddUpdateTask("ModelManager", [this] {
        if (ScreenServices* screens = Screens()) screens->ModelManagerUpdateTask();
    });
    AddUpdateTask("ParticleManager", [this] {
        if (ParticleServices* particles = Particles()) particles->ParticleManagerUpdateTask();
    });

    if (SaveManager* saves = SaveManager::Instance(*this)) saves->Register(*this);

    if (AdServices* ads = Ads()) ads->InitializeGameAnalytics();

    // Emptied before the poll below, because loading and creating both append to the list.
    // Leftover entries would also spoil the size comparison by which LoadSaveRecord decides
    // whether stages are missing.
    levelSaveDatas.Clear();
    levelSaveDataList.clear();

    // When the content is already there the records are ready once this returns; otherwise they
    // follow in a later poll, so code after this line must not count on them.
    CheckSaveData();

    if (AdServices* ads = Ads()) {
        ads->LoadHouseAdCodes();
        if (OnMaxDebugMode) ads->OpenMediationDebugger();
    }

    if (engine::Device* device = GetServices().device) {
        device->SetOrientation(engine::ScreenOrientation::Portrait);
        device->SetTargetFrameRate(60);
    }

    if (AdServices* ads = Ads()) ads->StartEventAnalytics();
    SendFirebaseLogEvent(APP_OPEN_EVENT);
    SendFirebaseLogEvent("Top");
    Log::Info("### Firebase Analytics Log Event : Top ###");
}

void GameManager::FirstOpen() {
    engine::Prefs* prefs = Preferences();
    // A non-zero flag means an earlier launch, and then the stored sound choice must not be
    // overwritten.
    if (!prefs || prefs->GetInt(FIRST_OPEN_FLAG, 0) != 0) return;
    IsFirstOpen = true;
    prefs->SetInt(FIRST_OPEN_FLAG, 1);
    // Written out because an absent key reads as 0, which LoadSoundSetting takes as sound off.
    prefs->SetInt(SOUND_SETTING, 1);
}

void GameManager::SaveProgress() {
    if (SaveManager* saves = SaveManager::Instance(*this)) saves->SaveSoon();
}

void GameManager::AddUpdateTask(const std::string& name, std::function<void()> task) {
    // Assigning by name replaces a task added earlier under the same name, so a second Start does
    // not make it run twice per frame.
    _updateTask[name] = std::move(task);
}

void GameManager::Update() {
    // Tasks are called straight from the map, so a task must not add another under its own name:
    // that would overwrite the function while it runs.
    for (const auto& [name, task] : _updateTask)
        task();
}

void GameManager::OnDestroy() {
    // Hand the final record over: at shutdown the save manager may write after we are gone.
    if (SaveManager* saves = SaveManager::Find(*this)) saves->Retire(*this);
}

// Each pass without content schedules either the next pass or the offline dialog, never both. The
// pass that finds the content sets up the ad slots, settles the records and the resume point, and
// numbers the turns last.
void GameManager::CheckSaveData() {
    // A second polling chain (the offline dialog closed twice) must not load the records twice.
    if (LoadDone) return;
    if (!RemoteDataManager::IsDone(GetWorld())) {
        // A document being parsed has arrived: waiting for it is not being offline (a virtual clock can run
        // ten polls in less real time than a large parse takes).
        const RemoteDataManager* loader = RemoteDataManager::Find(*this);
        const bool arrived = loader && loader->IsParsing();
        // The counter rises only while nothing has arrived. The first poll sees 0 and the tenth
        // sees 9, and both schedule another; the eleventh sees 10, puts the counter back to 0 and
        // brings up the dialog, so polling after a retry starts its count afresh.
        const int polls = arrived ? getRemoteCount : getRemoteCount++;
        if (polls >= OFFLINE_AFTER_POLLS) {
            getRemoteCount = 0;
            Invoke("ShowOffLinePopup", 0.001f, [this] { ShowOffLinePopup(); });
        } else {
            // An arrived document is taken in the frame after it is parsed, not up to a second later.
            Invoke("CheckSaveData", arrived ? 0.0f : 1.0f, [this] { CheckSaveData(); });
        }
        return;
    }

    SetupRectangleAds();
    // One zero for each stage, which is why this has to wait until the content can be counted.
    ShindanResult.assign(RemoteDataManager::GetData(GetWorld()).size(), 0);

    if (LoadSave()) {
        Log::Info("セーブデータを読み込み");
        LoadLastStage();
        LoadLastSection();
        // Runs after both values are read from the preferences, since stage and section are
        // checked together against the loaded records.
        KeepResumePointWithinRecords();
    } else {
        Log::Info("セーブデータを作成");
        const SaveManager* saves = SaveManager::Find(*this);
        if (saves && saves->FoundUnusableSave()) {
            // The save is lost or out of reach; the resume point in the preferences is what is left of it.
            LoadLastStage();
            LoadLastSection();
        } else {
            // With no earlier save, the resume point starts at the beginning and replaces whatever
            // the preferences still hold.
            LastCompletedLevel = 0;
            LastCompletedSection = 0;
            SaveLastStage();
            SaveLastSection();
        }
        // The resume point must be settled before this, because each new record takes its status
        // from LastCompletedLevel.
        CreateLevelSaveData();
        StageClearCount = 0;
        Flow().Select(0, 0);
    }
    LoadDone = true;
    NumberTurns();
}

void GameManager::SetupRectangleAds() {
    // Pointers to members let one loop read each slot's own pair of weights from the status
    // record.
    struct Slot {
        std::int64_t Status::*ratio;
        std::int64_t Status::*trapRatio;
        const char* log;
        int slot; // 1..3 the rectangle slots, 0 the ADG slot
    };
    static constexpr Slot SLOTS[] = {
        {&Status::AdmobRatio1, &Status::TrapAdmobRatio1, "### Admob Setup Rectangle 1st GameManager", 1},
        {&Status::AdmobRatio2, &Status::TrapAdmobRatio2, "### Admob Setup Rectangle 2nd GameManager", 2},
        {&Status::AdmobRatio3, &Status::TrapAdmobRatio3, "### Admob Setup Rectangle 3rd GameManager", 3},
        {&Status::AdgRatio, &Status::TrapAdgRatio, "### ADG Setup Rectangle GameManager", 0},
    };
    const Status& status = RemoteDataManager::GetStatus(GetWorld());
    for (const Slot& slot : SLOTS) {
        // A slot is prepared when either draw can pick it, so an ordinary weight of 0 with a trap
        // weight of 20 still sets it up.
        if (status.*slot.ratio <= 0 && status.*slot.trapRatio <= 0) continue;
        Log::Info(slot.log);
        AdServices* ads = Ads();
        if (!ads) continue;
        if (slot.slot == 0) {
            ads->SetupAdgSlot();
        } else {
            ads->SetupRectangleSlot(slot.slot);
        }
    }
}

void GameManager::NumberTurns() {
    engine::Engine* world = GetWorld();
    std::vector<StageData>* stages = world ? RemoteDataManager::NumberedStages(*world) : nullptr;
    if (!stages) return;
    // The count runs on across stages instead of starting again: with stages of 3 and 2 sections,
    // the second stage's sections get 4 and 5.
    int turn = 1;
    for (StageData& stage : *stages) {
        for (Section& section : stage.Section) {
            section.TurnID = turn;
            Log::Info("### Set Turn ID = " + std::to_string(turn));
            ++turn;
        }
    }
}

bool GameManager::LoadSave() {
    Log::Info("=== LOAD ===");
    SaveManager* saves = SaveManager::Instance(*this);
    // Without a save manager an empty optional is passed on; LoadSaveRecord answers it with false,
    // and CheckSaveData then creates new records.
    return LoadSaveRecord(saves ? saves->LoadSave(SAVE_ID) : std::nullopt);
}

void GameManager::GetRemoteData() {
    if (RemoteDataManager* loader = RemoteDataManager::Instance(*this)) {
        loader->RetryDownload();
    } else {
        Log::Error("GameManager: no RemoteDataManager to fetch the content with");
    }
    // Drops a poll still pending under this name before the new one is scheduled, so that the two
    // do not run side by side.
    CancelInvoke("CheckSaveData");
    Invoke("CheckSaveData", 1.0f, [this] { CheckSaveData(); });
}

// --- network and dialogs ---

void GameManager::CheckNetwork() {
    Invoke("CheckNetworkState", 0.1f, [this] { CheckNetworkState(); });
}

void GameManager::CheckNetworkState() {
    const engine::Device* device = GetServices().device;
    // A missing device counts as no connection and leads to the dialog.
    if (device && device->IsNetworkReachable()) {
        Log::Info("ネットワークに接続されているよ!");
    } else {
        Log::Info("ネットワークに未接続だっ! 通信環境をチェック!");
        ShowNetworkPopup();
    }
}

void GameManager::ShowOffLinePopup() {
    if (ScreenServices* screens = Screens()) screens->ShowNoAniDialog("OffLineDialog", 0.1f);
}

void GameManager::ShowNetworkPopup() {
    if (ScreenServices* screens = Screens()) screens->ShowNoAniDialog("NetworkDialog", 0.01f);
}

void GameManager::SetDebugMode() {
    ++debugCount;
    Log::Info("Debug Count = " + std::to_string(debugCount));
    // Calls 1 to 20 only count; call 21 gets past this line and starts the count again.
    if (debugCount <= DEBUG_UNLOCK_THRESHOLD) return;
    debugCount = 0;
    // Counts the "data" list even when "data_android" is what the screens show.
    const RemoteData* content = RemoteDataManager::GetRemoteData(GetWorld());
    const int stages = content ? static_cast<int>(content->Data.size()) : 0;
    for (int i = 0; i < stages; ++i) {
        // GetLevelSaveData makes a record where there is none, so its result can be used without a
        // null check. Only the status changes here; the clear level stays.
        GetLevelSaveData(i)->status = LevelSaveData::STATUS_OPEN;
        Log::Info("Stage Num " + std::to_string(i + 1));
    }
    if (ScreenServices* screens = Screens()) screens->PlaySound("btn_click");
}

engine::Vec2 GameManager::GetRectSize(const engine::Node& widget) {
    const engine::Node* parent = widget.Parent();
    if (!parent) {
        // The root has no parent to measure against, so its own rectangle ends the recursion.
        const engine::Rect own = widget.LocalRect();
        return {own.w, own.h};
    }
    const engine::RectTransform& p = parent->Rect();
    if (p.anchorMin == p.anchorMax) return p.sizeDelta;
    const engine::Vec2 parentSize = GetRectSize(*parent);
    const engine::RectTransform& w = widget.Rect();
    // The stretched share of the parent plus the widget's own offset: with parentSize 1000 wide,
    // anchors 0.1 and 0.9 and a sizeDelta of -20, the width is 800 - 20 = 780.
    return {parentSize.x * (w.anchorMax.x - w.anchorMin.x) + w.sizeDelta.x,
            parentSize.y * (w.anchorMax.y - w.anchorMin.y) + w.sizeDelta.y};
}

// --- ads and analytics ---

void GameManager::SendFirebaseLogEvent(const std::string& name) {
    if (AdServices* ads = Ads()) ads->LogAnalyticsEvent(name);
}

void GameManager::HideRectangle() {
    if (AdServices* ads = Ads()) ads->HideRectangle();
}

void GameManager::HideTrapRectangle() {
    if (AdServices* ads = Ads()) ads->HideTrapRectangle();
}

void GameManager::ShowBanner() {
    if (AdServices* ads = Ads()) ads->ShowBanner();
}

void GameManager::HideBanner() {
    if (AdServices* ads = Ads()) ads->HideBanner();
}

int GameManager::checkRectangleAdPercent(bool trapFlag) {
    engine::Engine* world = GetWorld();
    // The draw belongs to ScreenAdServices, a different part of the world from the one Ads()
    // returns.
    ScreenAdServices* ads = world ? world->Part<ScreenAdServices>() : nullptr;
    return ads ? ads->CheckRectangleAdPercent(trapFlag) : 0;
}

void GameManager::TenjinTest() {
    ++tenjinCount;
    Log::Info("Tenjin Test Count = " + std::to_string(tenjinCount));
    // Presses 1 to 15 only count; the sixteenth goes on. Without milestone services it still plays
    // the click, resets the count and logs, and only the event is left out.
    if (tenjinCount <= TENJIN_TEST_THRESHOLD) return;
    if (ScreenServices* screens = Screens()) screens->PlaySound("btn_click");
    tenjinCount = 0;
    Log::Info("### Tenjin Test Ready");
    engine::Engine* world = GetWorld();
    if (MilestoneServices* milestones = world ? world->Part<MilestoneServices>() : nullptr) {
        milestones->SendInstallEvent(static_cast<int>(RemoteDataManager::GetStatus(world).TenjinStageId));
    }
    Log::Info("### Tenjin Test Done");
}
