/*
 * Runs the settings dialog: each showing refreshes the sound picture and composes the share
 * message, and the buttons then act through the managers, the settings asset and the device's link
 * opener. The share text is kept from the showing to the press, so it names the stage and section
 * selected when the dialog opened. Closing restarts the countdown and play in two steps.
 */
#include "dialogs/ConfigDialog.h"

#include <optional>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "dialogs/DialogKit.h"
#include "dialogs/ShareManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/widgets/Image.h"
#include "ui/SoundSwitch.h"

COMPONENT_CLASS(ConfigDialog, b) {
    b.Base("DialogBase");
    b.Field("_bgmOn", &ConfigDialog::_bgmOn)
        .Field("_bgmOff", &ConfigDialog::_bgmOff)
        .Method("OnPointerBtnClose", &ConfigDialog::OnPointerBtnClose)
        .Method("OnPointerBtnRecruit", &ConfigDialog::OnPointerBtnRecruit)
        .Method("OnPointerBtnReview", &ConfigDialog::OnPointerBtnReview)
        .Method("OnPointerBtnMusic", &ConfigDialog::OnPointerBtnMusic)
        .Method("OnPointerBtnShare", &ConfigDialog::OnPointerBtnShare)
        .Method("OnPointerBtnPP", &ConfigDialog::OnPointerBtnPP);
}

using engine::Log;

void ConfigDialog::OnCreate() {
    SetPointerClick("btn_close", [this] { OnPointerBtnClose(); });
    SetPointerClick("btn_recruit", [this] { OnPointerBtnRecruit(); });
    SetPointerClick("btn_review", [this] { OnPointerBtnReview(); });
    SetPointerClick("btn_music", [this] { OnPointerBtnMusic(); });
    SetPointerClick("btn_share", [this] { OnPointerBtnShare(); });
    SetPointerClick("btn_PP", [this] { OnPointerBtnPP(); });
}

void ConfigDialog::OnInitialize() {
    const GameManager* game = GameManager::Instance(*this);
    // Without a game manager the switch shows its off picture.
    ShowMusicPicture(game && game->IsBGM);
    const std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets);
    const StageData* stage = dialogs::SelectedStage(*this);
    // Sections count from 0 inside the game and from 1 in the message, so section 0 reads as 1.
    const int section = game ? game->Flow().Section() + 1 : 1;
    // The pattern's {0} takes the stage name and {1} the section number. Missing settings give an
    // empty message, and a missing stage an empty name.
    _shareText = dialogs::Format(settings ? settings->SHARE_TEXT : std::string(),
                                 {stage ? stage->StageName : std::string(), std::to_string(section)});
}

void ConfigDialog::ShowMusicPicture(bool on) {
    engine::Node* button = GetNode()->Find("btn_music");
    if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr) image->picture = on ? _bgmOn : _bgmOff;
}

void ConfigDialog::SetIsBGM(bool value) {
    ApplySoundSwitch(*this, value);
    ShowMusicPicture(value);
}

void ConfigDialog::OnPointerBtnMusic() {
    // The picture follows the value the toggle returns, so it matches the switch's new state;
    // without a manager nothing is toggled.
    if (GameManager::Find(*this)) ShowMusicPicture(ToggleSoundSwitch(*this));
}

void ConfigDialog::OnPointerBtnReview() {
    Log::Info("レビューボタンが押された時の処理.");
    dialogs::OpenURL(*this, dialogs::RemoteStatus(*this).ShareLink);
}

void ConfigDialog::OnPointerBtnShare() {
    Log::Info("シェアボタンが押された時の処理.");
    if (ShareManager* share = ShareManager::Instance(*this)) share->Share(_shareText);
}

void ConfigDialog::OnPointerBtnRecruit() {
    Log::Info("Recruitが押された時の処理.");
    // The settings are loaded at each press; when they can't be loaded, no page opens.
    if (std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets))
        dialogs::OpenURL(*this, settings->RECRUIT_URL);
}

void ConfigDialog::OnPointerBtnPP() {
    if (std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets))
        dialogs::OpenURL(*this, settings->PRIVACY_POLICY);
}

void ConfigDialog::OnPointerBtnClose() {
    // The countdown is released at once, while the play gate waits another 0.5 s for SetIsPlaying.
    dialogs::SetPlayTimerCount(*this, true);
    Invoke("SetIsPlaying", RESUME_PLAY_SECONDS, [this] { SetIsPlaying(); });
    Hide(true);
}

void ConfigDialog::SetIsPlaying() { dialogs::SetIsPlaying(*this, true); }
