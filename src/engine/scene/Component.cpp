/*
 * Turns changes of a node's activity and of the component's own enabled flag into lifecycle
 * callbacks. RefreshLive compares the wanted state with _live and calls only what the difference
 * asks for, so repeated calls do no harm. Teardown ends the life for good, after which the other
 * steps do nothing.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"

namespace engine {

Component::Component() = default;

Component::Component(const Component&) : Component() {}

Component::~Component() = default;

Engine* Component::GetWorld() const { return _node ? _node->GetWorld() : nullptr; }

WorldBase* Component::GetWorldBase() const { return _node ? _node->GetWorldBase() : nullptr; }

const Services& Component::GetServices() const {
    static const Services none; // never written: what a component outside a world sees
    if (WorldBase* world = GetWorldBase()) return world->GetServices();
    return none;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshLive();
}

std::unique_ptr<Component> Component::Clone() const { return ComponentRegistry::Get().Copy(*this); }

void Component::RefreshLive() {
    if (_destroyed || !_node) return;
    const bool nodeActive = _node->IsLive() && _node->ActiveInHierarchy();
    if (nodeActive && !_awoken) {
        _awoken = true;
        Awake();
        // Awake may have torn this component down or detached it, and _node is read again below.
        if (_destroyed || !_node) return;
    }
    // Awake may have changed activity; read it again.
    const bool want = _node->IsLive() && _node->ActiveInHierarchy() && _enabled;
    if (want && !_live) {
        // Set before the callback: if OnEnable disables the component, the nested call sees it
        // live and delivers OnDisable.
        _live = true;
        OnEnable();
    } else if (!want && _live) {
        _live = false;
        OnDisable();
    }
}

void Component::RunStartIfNeeded() {
    if (_live && !_started && !_destroyed) {
        _started = true;
        Start();
    }
}

void Component::Teardown() {
    if (_destroyed) return;
    if (_live) {
        _live = false;
        OnDisable();
    }
    // Set after OnDisable but before OnDestroy, so nothing OnDestroy does can bring the component
    // back to life.
    _destroyed = true;
    if (_awoken) OnDestroy();
    // A torn-down component is gone for everyone holding a reference, even before it is freed.
    _life.Expire();
}

} // namespace engine
