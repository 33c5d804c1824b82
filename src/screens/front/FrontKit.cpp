#include "screens/front/FrontKit.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/scene/Component.h"
#include "ui/LayerManager.h"
#include "ui/SoundManager.h"

namespace front {

void PlaySound(const engine::Component& from, const std::string& id) {
    if (SoundManager* sound = SoundManager::Instance(from)) sound->Play(id);
}

void SetLayer(const engine::Component& from, const std::string& name) {
    if (LayerManager* layers = LayerManager::Instance(from)) layers->SetLayer(name);
}

void OpenURL(const engine::Component& from, const std::string& url) {
    if (url.empty()) {
        engine::Log::Warning("no address to open");
        return;
    }
    if (engine::Device* device = from.GetServices().device) device->OpenURL(url);
}

bool LoadDone(const engine::Component& from) {
    const GameManager* game = GameManager::Instance(from);
    return game && game->LoadDone;
}

} // namespace front
