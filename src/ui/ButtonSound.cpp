#include "ui/ButtonSound.h"

#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "ui/SoundManager.h"

COMPONENT_CLASS(ButtonSound, b) { b.Field("soundId", &ButtonSound::soundId); }

void ButtonSound::Awake() {
    auto* button = GetNode()->GetComponent<engine::Button>();
    if (!button) return;
    button->Clicked().Add(*this, [this] {
        if (SoundManager* sound = SoundManager::Instance()) sound->Play(soundId);
    });
}
