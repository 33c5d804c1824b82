/*
 * Resolves the current layer to its play-screen interface with a cast, giving null for a missing
 * manager, layer, active node or matching type.
 */
#include "dialogs/IPlayScreen.h"

#include "engine/scene/Node.h"
#include "ui/LayerBase.h"
#include "ui/LayerManager.h"

IPlayScreen* IPlayScreen::Find(const engine::Component& from) {
    const LayerManager* layers = LayerManager::Find(from);
    LayerBase* layer = layers ? layers->GetLayer(layers->LayerNanme()) : nullptr;
    if (!layer || !layer->GetNode()->ActiveInHierarchy()) return nullptr;
    return dynamic_cast<IPlayScreen*>(layer);
}
