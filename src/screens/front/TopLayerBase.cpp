/*
 * Wires the title screen's buttons and carries out their actions through the managers. OnCreate
 * binds four pointer controls and applies the loaded sound setting, while OnInitialize only
 * redraws the music switch from the game manager's IsBGM. "Start" selects the saved point, has the
 * play screen prepared, and after a short interval calls the virtual EnterPlay, where a derived
 * title screen can step in.
 */
#include "screens/front/TopLayerBase.h"

#include <optional>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Image.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ServiceCalls.h"
#include "screens/front/FrontKit.h"
#include "ui/LayerManager.h"
#include "ui/SoundSwitch.h"

using engine::Log;

void TopLayerBase::OnCreate() {
    SetPointerUp("btn_start", [this] { OnPointerUpBtnStart(); });
    SetPointerUp("btn_i", [this] { OnPointerBtnI(); });
    SetPointerUp("btn_music", [this] { OnPointerBtnBGM(); });
    SetPointerUp("btn_review", [this] { OnPointerBtnReview(); });
    CheckSound();
}

void TopLayerBase::OnInitialize() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->CheckNetwork();
    game->ShowBanner();
    ShowMusicPicture(game->IsBGM);
}

void TopLayerBase::CheckSound() {
    if (GameManager* game = GameManager::Instance(*this)) SetIsBGM(game->LoadSoundSetting());
}

void TopLayerBase::SetIsBGM(bool value) {
    ApplySoundSwitch(*this, value);
    ShowMusicPicture(value);
}

void TopLayerBase::ShowMusicPicture(bool on) {
    // A layout without this button is accepted; the sound setting still applies.
    if (auto* image = GetNode()->FindComponentOrNull<engine::Image>("btn_music"))
        image->picture = on ? _bgmOn : _bgmOff;
}

void TopLayerBase::OnPointerUpBtnStart() {
    GameManager* game = GameManager::Instance(*this);
    if (!game || !game->LoadDone) return;
    front::PlaySound(*this, "btn_click");
    // Selected before the sequence is built, so that the play screen is prepared and later shown
    // with the resumed level and section already in the flow.
    game->Flow().Select(game->LastCompletedLevel, game->LastCompletedSection);
    Log::Info("Data Check");
    // Preparation and switch are separate steps with 0.1 s between them, so the work of the first
    // does not fall in the frame of the second.
    Tweens()
        .Sequence()
        .AppendCallback([world = GetWorld()] {
            // Goes through the captured world, so this step needs nothing from the title screen
            // itself.
            if (LayerManager* layers = LayerManager::Instance(world))
                layers->PreInitialize(layers->Route(ScreenRole::Play));
        })
        .AppendInterval(PLAY_PREPARE_SECONDS)
        .AppendCallback([this] {
            // Fetched anew rather than carried over the interval. The entry is set before
            // EnterPlay, so it is in the flow by the time the play screen is asked for.
            GameManager* g = GameManager::Instance(*this);
            if (!g) return;
            g->Flow().SetEntry(PlayFlow::Entry::Plain);
            EnterPlay();
        })
        .SetTarget(*GetNode());
}

void TopLayerBase::EnterPlay() { front::SetLayer(*this, ScreenRole::Play); }

void TopLayerBase::OnPointerBtnI() {
    front::PlaySound(*this, "btn_click");
    // Without settings no address is opened, though the log line below is still written.
    if (std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets))
        front::OpenURL(*this, settings->PRIVACY_POLICY);
    Log::Info("OpenURL");
}

void TopLayerBase::OnPointerBtnBGM() {
    // The picture follows the state the toggle returns; without a game manager the tap changes
    // nothing.
    if (GameManager::Find(*this)) ShowMusicPicture(ToggleSoundSwitch(*this));
}

void TopLayerBase::OnPointerBtnReview() {
    front::PlaySound(*this, "btn_click");
    Log::Info("レビューボタンが押された時の処理.");
    front::OpenURL(*this, RemoteDataManager::GetStatus(GetWorld()).ShareLink);
}

void TopLayerBase::OnPointerBtnShare() {
    Log::Info("シェアボタンが押された時の処理.");
    ServiceCalls::Share(*this, ShareText());
}

std::string TopLayerBase::ShareText() const {
    std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets);
    if (!settings) return {};
    // Sent as it stands the text would carry its "{0}" and "{1}" to the player's friends: it names the case
    // that "start" resumes instead.
    const GameManager* game = GameManager::Find(*this);
    const StageData* stage = game ? ScreenKit::StageAt(*this, game->LastCompletedLevel) : nullptr;
    // The section is counted from 0 and shown from 1: a LastCompletedSection of 2 puts "3" in
    // "{1}". Without a game manager "{0}" is filled with an empty name and "{1}" with "1".
    return ScreenKit::Format(settings->SHARE_TEXT, {stage ? stage->StageName : std::string(),
                                                    std::to_string((game ? game->LastCompletedSection : 0) + 1)});
}

void TopLayerBase::OnPointerBtnList() {
    if (!front::LoadDone(*this)) return;
    front::PlaySound(*this, "btn_click");
    front::SetLayer(*this, ScreenRole::StageSelect);
}
