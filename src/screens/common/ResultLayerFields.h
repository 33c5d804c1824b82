#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "screens/common/ResultLayerBase.h"

/// The layout fields and bound handlers every result screen shares; its COMPONENT_CLASS block calls this
/// (the base itself is not a screen of its own).
template <class T> void RegisterResultLayerFields(engine::ComponentRegistry::Builder<T>& b) {
    b.Base("LayerBase");
    b.Field("_trapBg", static_cast<engine::WeakRef<engine::Node> T::*>(&ResultLayerBase::_trapBg));
    b.Field("_AD", static_cast<engine::WeakRef<engine::Node> T::*>(&ResultLayerBase::_AD));
    b.Method("OnPointerClickBtnNext", static_cast<void (T::*)()>(&ResultLayerBase::OnPointerClickBtnNext));
    b.Method("OnPointerBtnBack", static_cast<void (T::*)()>(&ResultLayerBase::OnPointerBtnBack));
    b.Method("OnPointerBtnTrapClose", static_cast<void (T::*)()>(&ResultLayerBase::OnPointerBtnTrapClose));
}
