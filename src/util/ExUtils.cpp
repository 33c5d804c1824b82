#include "util/ExUtils.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

void ExUtils::KillGo(engine::Node* node) {
    if (!node || !node->ActiveInHierarchy()) return;
    // Deactivating first stops the subtree at once; the nodes below go with it at the end of the frame.
    node->SetActive(false);
    node->Destroy();
}

void ExUtils::DeviceLog(std::string_view msg) { engine::Log::Info(msg); }

void ExUtils::FlipPosition(engine::Node* node, bool /*withRotation*/) {
    if (!node) return;
    engine::Vec2 p = node->WorldPosition();
    node->SetWorldPosition({-p.x, p.y});
}
