#include "dialogs/IPlayScreen.h"

#include "ui/LayerBase.h"
#include "ui/LayerManager.h"

IPlayScreen* IPlayScreen::Find() {
    const LayerManager* layers = LayerManager::Find();
    return layers ? dynamic_cast<IPlayScreen*>(layers->GetLayer("PlayLayer")) : nullptr;
}
