#include "ui/SoundSwitch.h"

#include "core/GameManager.h"
#include "ui/SoundManager.h"

void ApplySoundSwitch(bool on) {
    SoundManager* sound = SoundManager::Instance();
    if (sound) {
        sound->SetSoundTypeOnOff(SoundManager::SoundType::Music, on);
        sound->SetSoundTypeOnOff(SoundManager::SoundType::SoundEffect, on);
    }
    if (GameManager* game = GameManager::Instance()) game->IsBGM = on;
    if (!sound) return;
    if (on)
        sound->Play("bgk_music");
    else
        sound->Stop("bgk_music");
}
