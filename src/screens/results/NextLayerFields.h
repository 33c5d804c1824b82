#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "screens/results/NextLayerBase.h"

/// The layout fields and bound handlers every next screen shares; its COMPONENT_CLASS block calls this (the
/// base itself is not a screen of its own).
template <class T> void RegisterNextLayerFields(engine::ComponentRegistry::Builder<T>& b) {
    using Base = NextLayerBase;
    b.Base("LayerBase");
    b.Field("_titleText", static_cast<std::string T::*>(&Base::_titleText))
        .Field("_AD", static_cast<engine::WeakRef<engine::Node> T::*>(&Base::_AD))
        .Field("_useRectangle", static_cast<bool T::*>(&Base::_useRectangle))
        .Field("_isScoreLayer", static_cast<bool T::*>(&Base::_isScoreLayer))
        .Field("_isResultLayer", static_cast<bool T::*>(&Base::_isResultLayer))
        .Field("_useIllust", static_cast<bool T::*>(&Base::_useIllust))
        .Method("OnPointerClickBtnNext", static_cast<void (T::*)()>(&Base::OnPointerClickBtnNext))
        .Method("OnPointerClickBtnShare", static_cast<void (T::*)()>(&Base::OnPointerClickBtnShare))
        .Method("OnPointerClickBtnList", static_cast<void (T::*)()>(&Base::OnPointerClickBtnList));
}
