#include "dialogs/IPlayScreen.h"

#include "ui/LayerBase.h"
#include "ui/LayerManager.h"

IPlayScreen* IPlayScreen::Find(const engine::Component& from) {
    const LayerManager* layers = LayerManager::Find(from);
    return layers ? dynamic_cast<IPlayScreen*>(layers->GetLayer("PlayLayer")) : nullptr;
}
