#pragma once

#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

/// Checked references to the nodes and widgets a screen looks up once at Create and uses on every showing.
namespace WidgetRefs {

/// The node's reference; an empty one for null.
[[nodiscard]] inline engine::WeakRef<engine::Node> Of(const engine::Node* node) {
    return node ? node->Ref() : engine::WeakRef<engine::Node>();
}

/// The reference of the node's widget of type T; an empty one when there is no node or no such widget.
template <class T> [[nodiscard]] engine::WeakRef<engine::Component> WidgetOf(const engine::Node* node) {
    T* widget = node ? node->GetComponent<T>() : nullptr;
    return widget ? widget->Ref() : engine::WeakRef<engine::Component>();
}

/// The widget behind a reference made by WidgetOf<T>, or null once it is gone.
template <class T> [[nodiscard]] T* Get(const engine::WeakRef<engine::Component>& ref) {
    return static_cast<T*>(ref.Get());
}

} // namespace WidgetRefs
