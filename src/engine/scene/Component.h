#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/WeakRef.h"

namespace engine {

class Engine;
class Node;
class Routine;
class TweenManager;
struct Services;
class WorldBase;
class RoutineHandle;

/// Behaviour attached to a node. Lifecycle, as a game engine runs it:
///  Awake     once, when the node is first active in the live tree (or at once if it already is);
///  OnEnable  every time the component becomes active and enabled;
///  Start     once, before its first Update, only while active and enabled;
///  Update    every frame while active and enabled;
///  OnDisable every time it stops being active and enabled (also before OnDestroy);
///  OnDestroy once, when its node is destroyed (only if Awake ran).
/// Copying a component (templates) copies its settings, never its node or lifecycle state: Clone makes the copy
/// from the fields the class registered (ComponentRegistry::Copy).
class Component {
public:
    Component();
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    [[nodiscard]] Node* GetNode() const { return _node; }
    /// The world of this component's tree, or null outside one.
    [[nodiscard]] Engine* GetWorld() const;
    /// The same world as the engine's rooms below it reach it.
    [[nodiscard]] WorldBase* GetWorldBase() const;
    /// The world's platform services; all absent (null) outside a world.
    [[nodiscard]] const Services& GetServices() const;
    /// The world's tweens (a manager that never plays, for a component outside any world). (TweenManager.cpp)
    [[nodiscard]] TweenManager& Tweens() const;
    /// The name the class was registered (or created) under; "" for unregistered classes.
    [[nodiscard]] const std::string& ClassName() const { return _className; }

    [[nodiscard]] bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and its node active in the live tree.
    [[nodiscard]] bool IsActiveAndEnabled() const { return _live; }

    [[nodiscard]] WeakRef<Component> Ref() const { return _life.Ref(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Calls scheduled under a method name, so they can be cancelled and logged by name. They fire on the
    // first frame at or after the delay and are dropped when the node is destroyed. (Scheduler.cpp)
    void Invoke(const std::string& method, float delaySeconds, std::function<void()> fn);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    [[nodiscard]] bool IsInvoking(const std::string& method) const;

    // Timed routines (C++20 coroutines returning engine::Routine; include engine/Routine.h), named after the
    // method that starts them. A routine runs at once up to its first wait and stops for good when the node
    // is deactivated or destroyed; disabling the component does not stop it. Refused on an inactive node.
    // (Routine.cpp)
    RoutineHandle StartRoutine(const std::string& name, Routine routine);
    /// Stops every routine of this component started under that name.
    void StopRoutine(const std::string& name);
    void StopAllRoutines();

    /// A copy of this component with its settings; null when the class cannot be copied.
    [[nodiscard]] virtual std::unique_ptr<Component> Clone() const;

protected:
    /// Carries nothing over: copies are made from the registered fields. It only lets a class be copied; a
    /// class with a member that cannot be copied (a resource of its own) is left out of template copies.
    Component(const Component& other);

private:
    friend class Node;
    friend class ComponentRegistry;

    Node* _node = nullptr;
    std::string _className;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false; // OnEnable delivered and OnDisable not yet
    bool _destroyed = false;
    LifeToken<Component> _life{this};
    mutable std::shared_ptr<TweenManager> _orphanTweens; // only for Tweens() on a component without a node

    // Lifecycle driving, called by Node.
    void RefreshLive();
    void RunStartIfNeeded();
    void Teardown();
};

} // namespace engine
