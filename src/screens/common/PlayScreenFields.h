/*
 * Registers, for any concrete play screen, the members it inherits from PlayScreenBase. The
 * screen's registration block passes in its own builder, and the entries are added to it under
 * string names, typed as members of that screen. The strings are separate from the C++
 * identifiers, so renaming a member does not change its registered name.
 */
#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "screens/common/PlayScreenBase.h"

/// The layout fields and bound handlers every play screen shares; its COMPONENT_CLASS block calls this
/// (the base itself is not a screen of its own).
template <class T> void RegisterPlayScreenFields(engine::ComponentRegistry::Builder<T>& b) {
    using Base = PlayScreenBase;
    // The parent is given as LayerBase and not PlayScreenBase, so the members of PlayScreenBase
    // have to be listed below, on the screen itself.
    b.Base("LayerBase");
    // &Base::_isEffect is a pointer to a member of PlayScreenBase, while the builder works on T,
    // so each pointer is converted to a member pointer of T. A T unrelated to PlayScreenBase fails
    // to compile here.
    b.Field("_isEffect", static_cast<bool T::*>(&Base::_isEffect))
        .Field("_isTitle", static_cast<bool T::*>(&Base::_isTitle))
        .Field("_isFrontispiece", static_cast<bool T::*>(&Base::_isFrontispiece))
        .Field("_frontispieceNum", static_cast<std::vector<int> T::*>(&Base::_frontispieceNum))
        .Field("_tutorialDialog", static_cast<engine::WeakRef<engine::Node> T::*>(&Base::_tutorialDialog))
        .Field("_confirmDialog", static_cast<engine::WeakRef<engine::Node> T::*>(&Base::_confirmDialog))
        .Field("_answerIcon", static_cast<engine::WeakRef<engine::Node> T::*>(&Base::_answerIcon))
        .Field("_touchBlock", static_cast<engine::WeakRef<engine::Node> T::*>(&Base::_touchBlock))
        .Field("_progressList", static_cast<std::vector<engine::WeakRef<engine::Node>> T::*>(&Base::_progressList))
        .Field("_progresOffImage", static_cast<engine::PictureRef T::*>(&Base::_progresOffImage))
        .Field("_progresOnImage", static_cast<engine::PictureRef T::*>(&Base::_progresOnImage))
        .Field("_progresOffColor", static_cast<engine::Color T::*>(&Base::_progresOffColor))
        .Field("_progresOnColor", static_cast<engine::Color T::*>(&Base::_progresOnColor))
        .Field("_titleLayer", static_cast<engine::WeakRef<engine::Node> T::*>(&Base::_titleLayer))
        .Field("_frontispieceLayer", static_cast<engine::WeakRef<engine::Node> T::*>(&Base::_frontispieceLayer))
        .Field("_selectDialog", static_cast<int T::*>(&Base::_selectDialog))
        .Method("ShowQuestion", static_cast<void (T::*)()>(&Base::ShowQuestion))
        .Method("OnPointerClickBtnBack", static_cast<void (T::*)()>(&Base::OnPointerClickBtnBack));
}
