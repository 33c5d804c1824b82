/*
 * Passes sound and address calls on to the dialogs' helpers, while layer switches and the LoadDone
 * query look up the manager in `from`'s world on each call.
 */
#include "screens/front/FrontKit.h"

#include "core/GameManager.h"
#include "dialogs/DialogKit.h"
#include "engine/scene/Component.h"
#include "ui/LayerManager.h"

namespace front {

void PlaySound(const engine::Component& from, const std::string& id) { dialogs::PlaySound(from, id); }

void SetLayer(const engine::Component& from, const std::string& name) {
    if (LayerManager* layers = LayerManager::Instance(from)) layers->SetLayer(name);
}

void SetLayer(const engine::Component& from, ScreenRole role) {
    // Route turns the role into the layer's name first, so callers need not know it.
    if (LayerManager* layers = LayerManager::Instance(from)) layers->SetLayer(layers->Route(role));
}

void OpenURL(const engine::Component& from, const std::string& url) { dialogs::OpenURL(from, url); }

bool LoadDone(const engine::Component& from) {
    const GameManager* game = GameManager::Instance(from);
    return game && game->LoadDone;
}

} // namespace front
