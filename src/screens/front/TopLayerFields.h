#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "screens/front/TopLayerBase.h"

/// The layout fields and bound handlers every title screen shares; its COMPONENT_CLASS block calls this (the
/// base itself is not a screen of its own).
template <class T> void RegisterTopLayerFields(engine::ComponentRegistry::Builder<T>& b) {
    using Base = TopLayerBase;
    b.Base("LayerBase");
    b.Field("_bgmOn", static_cast<engine::PictureRef T::*>(&Base::_bgmOn))
        .Field("_bgmOff", static_cast<engine::PictureRef T::*>(&Base::_bgmOff))
        .Field("_startToPlay", static_cast<bool T::*>(&Base::_startToPlay))
        .Method("OnPointerUpBtnStart", static_cast<void (T::*)()>(&Base::OnPointerUpBtnStart))
        .Method("OnPointerBtnI", static_cast<void (T::*)()>(&Base::OnPointerBtnI))
        .Method("OnPointerBtnBGM", static_cast<void (T::*)()>(&Base::OnPointerBtnBGM))
        .Method("OnPointerBtnReview", static_cast<void (T::*)()>(&Base::OnPointerBtnReview))
        .Method("OnPointerBtnShare", static_cast<void (T::*)()>(&Base::OnPointerBtnShare))
        .Method("OnPointerBtnList", static_cast<void (T::*)()>(&Base::OnPointerBtnList));
}
