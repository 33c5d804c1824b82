#include "screens/front/TopLayer.h"

#include <memory>
#include <optional>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Image.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ServiceCalls.h"
#include "screens/front/FrontKit.h"
#include "screens/front/OpeningLayer.h"
#include "ui/LayerManager.h"
#include "ui/SoundSwitch.h"

COMPONENT_CLASS(TopLayer, b) {
    b.Base("LayerBase");
    b.Field("_bgmOn", &TopLayer::_bgmOn)
        .Field("_bgmOff", &TopLayer::_bgmOff)
        .Field("_startToPlay", &TopLayer::_startToPlay)
        .Field("_isOpening", &TopLayer::_isOpening)
        .Field("OpeningLayer", &TopLayer::OpeningLayer)
        .Method("OnPointerUpBtnStart", &TopLayer::OnPointerUpBtnStart)
        .Method("OnPointerBtnI", &TopLayer::OnPointerBtnI)
        .Method("OnPointerBtnBGM", &TopLayer::OnPointerBtnBGM)
        .Method("OnPointerBtnReview", &TopLayer::OnPointerBtnReview)
        .Method("OnPointerBtnShare", &TopLayer::OnPointerBtnShare)
        .Method("OnPointerBtnList", &TopLayer::OnPointerBtnList)
        .Method("OnPointerBtnOpening", &TopLayer::OnPointerBtnOpening)
        .Method("OnPointerBtnProfile", &TopLayer::OnPointerBtnProfile);
}

using engine::Log;

void TopLayer::OnCreate() {
    SetPointerUp("btn_start", [this] { OnPointerUpBtnStart(); });
    SetPointerUp("btn_i", [this] { OnPointerBtnI(); });
    SetPointerUp("btn_music", [this] { OnPointerBtnBGM(); });
    SetPointerUp("btn_review", [this] { OnPointerBtnReview(); });
    CheckSound();
}

void TopLayer::OnInitialize() {
    GameManager* game = GameManager::Instance(*this);
    if (game) {
        game->CheckNetwork();
        game->ShowBanner();
        ShowMusicPicture(game->IsBGM);
    }
    if (_isOpening == IsOpening::Startup) {
        StartRoutine("DelayMethod", DelayMethod(STARTUP_OPENING_DELAY, [this] {
                         const GameManager* g = GameManager::Find(*this);
                         if (g && g->IsFirstOpen) ShowOpening();
                     }));
    }
}

void TopLayer::CheckSound() {
    if (GameManager* game = GameManager::Instance(*this)) SetIsBGM(game->LoadSoundSetting());
}

void TopLayer::SetIsBGM(bool value) {
    ApplySoundSwitch(*this, value);
    ShowMusicPicture(value);
}

void TopLayer::ShowMusicPicture(bool on) {
    if (auto* image = GetNode()->FindComponentOrNull<engine::Image>("btn_music"))
        image->picture = on ? _bgmOn : _bgmOff;
}

engine::Routine TopLayer::DelayMethod(float waitTime, std::function<void()> action) {
    co_await engine::WaitForSeconds(waitTime);
    action();
}

void TopLayer::ShowOpening() {
    if (GameManager* game = GameManager::Instance(*this); game && game->IsFirstOpen) {
        game->IsFirstOpen = false;
        [[maybe_unused]] const Utilities::JsonValue record = game->Save();
    }
    const engine::Node* source = OpeningLayer.Get();
    if (!source) {
        Log::Warning("TopLayer: " + GetNode()->Path() + " has no OpeningLayer template");
        return;
    }
    engine::Node* copy = engine::Instantiate(*source, GetNode());
    if (auto* opening = copy->GetComponent<::OpeningLayer>())
        opening->_isOpening = _isOpening;
    else
        Log::Warning("TopLayer: the opening template " + source->Path() + " has no OpeningLayer component");
    copy->SetActive(true);
    _opening = copy->Ref();
}

void TopLayer::OnPointerUpBtnStart() {
    GameManager* game = GameManager::Instance(*this);
    if (!game || !game->LoadDone) return;
    front::PlaySound(*this, "btn_click");
    game->Flow().Select(game->LastCompletedLevel, game->LastCompletedSection);
    Log::Info("Data Check");
    Tweens()
        .Sequence()
        .AppendCallback([world = GetWorld()] {
            if (LayerManager* layers = LayerManager::Instance(world))
                layers->PreInitialize(layers->Route(ScreenRole::Play));
        })
        .AppendInterval(PLAY_PREPARE_SECONDS)
        .AppendCallback([this] {
            GameManager* g = GameManager::Instance(*this);
            if (!g) return;
            g->Flow().SetEntry(PlayFlow::Entry::Plain);
            if (_isOpening == IsOpening::Playtap && g->IsFirstOpen)
                ShowOpening();
            else
                front::SetLayer(*this, ScreenRole::Play);
        })
        .SetTarget(*GetNode());
}

void TopLayer::OnPointerBtnI() {
    front::PlaySound(*this, "btn_click");
    if (std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets))
        front::OpenURL(*this, settings->PRIVACY_POLICY);
    Log::Info("OpenURL");
}

void TopLayer::OnPointerBtnBGM() {
    if (GameManager::Find(*this)) ShowMusicPicture(ToggleSoundSwitch(*this));
}

void TopLayer::OnPointerBtnReview() {
    front::PlaySound(*this, "btn_click");
    Log::Info("レビューボタンが押された時の処理.");
    front::OpenURL(*this, RemoteDataManager::GetStatus(GetWorld()).ShareLink);
}

void TopLayer::OnPointerBtnShare() {
    Log::Info("シェアボタンが押された時の処理.");
    ServiceCalls::Share(*this, ShareText());
}

std::string TopLayer::ShareText() const {
    std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets);
    if (!settings) return {};
    // Sent as it stands the text would carry its "{0}" and "{1}" to the player's friends: it names the case
    // that "start" resumes instead.
    const GameManager* game = GameManager::Find(*this);
    const StageData* stage = game ? ScreenKit::StageAt(*this, game->LastCompletedLevel) : nullptr;
    return ScreenKit::Format(settings->SHARE_TEXT, {stage ? stage->StageName : std::string(),
                                                    std::to_string((game ? game->LastCompletedSection : 0) + 1)});
}

void TopLayer::OnBackKey() {
    if (engine::Node* copy = _opening.Get(); copy && !copy->IsPendingDestroy()) {
        if (auto* opening = copy->GetComponent<::OpeningLayer>()) opening->OnClickClose();
    }
}

void TopLayer::OnPointerBtnList() {
    if (!front::LoadDone(*this)) return;
    front::PlaySound(*this, "btn_click");
    front::SetLayer(*this, ScreenRole::StageSelect);
}

void TopLayer::OnPointerBtnOpening() {
    if (front::LoadDone(*this)) ShowOpening();
}

void TopLayer::OnPointerBtnProfile() {
    if (!front::LoadDone(*this)) return;
    front::PlaySound(*this, "btn_click");
    front::SetLayer(*this, "ProfileLayer");
}
