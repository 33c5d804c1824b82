/*
 * Turns a dial hand to a score and copies the class name from whichever component in the scene
 * supplies it.
 */
#include "util/PointMater.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/SingletonComponent.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Text.h"

COMPONENT_CLASS(PointMater, b) {}

// One degree per point: 45 gives 45, and 250 is capped to 180 and gives -90.
float PointMater::HandAngle(int point) { return 90.0f - static_cast<float>(std::min(point, FULL_SCALE)); }

void PointMater::SetParamater(int point) {
    if (!_init) {
        engine::Log::Info("start mater");
        if (engine::Node* hands = GetNode()->Find("mater/hands")) _materHands = hands->Ref();
        if (engine::Node* name = GetNode()->Find("mater/classname")) _className = name->Ref();
        // Set even when a child was not found, so a node added later is not picked up.
        _init = true;
    }
    // Done before the class name is looked up, so the hand turns even when the scene has no source
    // for it.
    if (engine::Node* hands = _materHands.Get()) engine::RotateTo(hands, HandAngle(point), TURN_SECONDS);

    engine::Node* scene = singleton_detail::Scene(GetWorldBase());
    const auto* source = scene ? scene->GetComponentInChildren<IClassNameSource>() : nullptr;
    if (!source) {
        engine::Log::Warning("PointMater: no class manager in the scene; the class name is left as it is");
        return;
    }
    engine::Node* nameNode = _className.Get();
    if (auto* text = nameNode ? nameNode->GetComponent<engine::Text>() : nullptr)
        text->SetText(source->CurrentClassName());
}
