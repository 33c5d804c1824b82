/*
 * Gives each listed pointer event that has no handler an empty one with the default animation, so
 * handlers registered before Start are kept.
 */
#include "ui/QZ_Button.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(QZ_Button, b) { b.Base("CustomClickEvent"); }

void QZ_Button::Start() {
    for (CallbackType type : {CallbackType::PointerEnter, CallbackType::PointerDown, CallbackType::PointerUp,
                              CallbackType::PointerClick, CallbackType::PointerExit}) {
        if (!HasCallback(type))
            RegisterCallback(
                type, [] {}, Animation::Default);
    }
}
