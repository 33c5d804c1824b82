/*
 * Hooks the Button on the same node when waking, so that a click plays soundId; the sound manager
 * is looked up at each click, not stored.
 */
#include "ui/ButtonSound.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "ui/SoundManager.h"

COMPONENT_CLASS(ButtonSound, b) { b.Field("soundId", &ButtonSound::soundId); }

void ButtonSound::Awake() {
    auto* button = GetNode()->GetComponent<engine::Button>();
    if (!button) return;
    button->Clicked().Add(*this, [this] {
        if (SoundManager* sound = SoundManager::Instance(*this)) sound->Play(soundId);
    });
}
