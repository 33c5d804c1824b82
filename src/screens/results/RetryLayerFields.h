#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "screens/results/RetryLayerBase.h"

/// The layout fields and bound handlers every retry screen shares; its COMPONENT_CLASS block calls this (the
/// base itself is not a screen of its own).
template <class T> void RegisterRetryLayerFields(engine::ComponentRegistry::Builder<T>& b) {
    using Base = RetryLayerBase;
    b.Base("LayerBase");
    b.Field("_AD", static_cast<engine::WeakRef<engine::Node> T::*>(&Base::_AD))
        .Method("OnPointerClickBtnRetry", static_cast<void (T::*)()>(&Base::OnPointerClickBtnRetry))
        .Method("OnPointerClickBtnAnswer", static_cast<void (T::*)()>(&Base::OnPointerClickBtnAnswer))
        .Method("OnPointerClickBtnList", static_cast<void (T::*)()>(&Base::OnPointerClickBtnList));
}
