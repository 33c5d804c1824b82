/*
 * Spreads one on/off value over both sound types, the game manager's flag and the "bgk_music"
 * track. The toggle flips the flag first and passes the new value on.
 */
#include "ui/SoundSwitch.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "ui/SoundManager.h"

void ApplySoundSwitch(const engine::Component& from, bool on) {
    SoundManager* sound = SoundManager::Instance(from);
    if (sound) {
        sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, on);
        sound->SetSoundTypeOnOff(SoundManager::SoundType::SoundEffect, on);
    }
    // Written before the null check on sound, so the flag follows the switch even without a sound
    // manager.
    if (GameManager* game = GameManager::Instance(from)) game->IsBGM = on;
    if (!sound) return;
    if (on)
        sound->Play("bgk_music");
    else
        sound->Stop("bgk_music");
}

bool ToggleSoundSwitch(const engine::Component& from) {
    GameManager* game = GameManager::Instance(from);
    if (!game) return false;
    game->IsBGM = !game->IsBGM;
    ApplySoundSwitch(from, game->IsBGM);
    game->SetSoundSetting();
    engine::Log::Info("音楽切り替え処理");
    return game->IsBGM;
}
