#include "screens/front/FrontKit.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "ui/LayerManager.h"
#include "ui/SoundManager.h"

namespace front {

void PlaySound(const std::string& id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(id);
}

void SetLayer(const std::string& name) {
    if (LayerManager* layers = LayerManager::Instance()) layers->SetLayer(name);
}

void OpenURL(const std::string& url) {
    if (url.empty()) {
        engine::Log::Warning("no address to open");
        return;
    }
    if (engine::Device* device = engine::Services::Get().device) device->OpenURL(url);
}

bool LoadDone() {
    const GameManager* game = GameManager::Instance();
    return game && game->LoadDone;
}

} // namespace front
