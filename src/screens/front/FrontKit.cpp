#include "screens/front/FrontKit.h"

#include "core/GameManager.h"
#include "dialogs/DialogKit.h"
#include "ui/LayerManager.h"

namespace front {

void PlaySound(const std::string& id) { dialogs::PlaySound(id); }

void SetLayer(const std::string& name) {
    if (LayerManager* layers = LayerManager::Instance()) layers->SetLayer(name);
}

void OpenURL(const std::string& url) { dialogs::OpenURL(url); }

bool LoadDone() {
    const GameManager* game = GameManager::Instance();
    return game && game->LoadDone;
}

} // namespace front
