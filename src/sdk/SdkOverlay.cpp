#include "sdk/SdkOverlay.h"

#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"

engine::Node& SdkOverlay::Of(engine::Node& anyNode) {
    engine::Node* root = anyNode.Root();
    if (engine::Node* existing = root->Find(NAME)) return *existing;
    engine::Node* overlay = root->CreateChild(NAME);
    overlay->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    return *overlay;
}
