#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace singleton_detail {

/// Registered class name of `type`, else its readable C++ name; used in the singleton's log lines.
[[nodiscard]] std::string TypeName(std::type_index type);
/// Disables `component` now and removes it from its node at the frame's scheduled-call stage, outside
/// any lifecycle call that may be running on it.
void DestroySoon(engine::Component& component);
/// The live tree of `world`, or null when there is none (no world, or one tearing its scene down).
[[nodiscard]] engine::Node* Scene(engine::WorldBase* world);
/// The world's slot for the instance of `type`; null without a world.
[[nodiscard]] engine::WeakRef<engine::Component>* Slot(engine::WorldBase* world, std::type_index type);

} // namespace singleton_detail

/// Base of every manager component: one instance per type T in each world, the first that was created or
/// found. `Instance()` never creates one. A later duplicate is disabled and removed, so the first always wins.
/// The registry belongs to the world, so two worlds each have their own managers.
///
/// T derives as `class SoundManager : public SingletonComponent<SoundManager>`. The base owns Awake, so the
/// instance check cannot be skipped; managers put their own Awake work in `AwakeSingleton`, which only the
/// winning instance runs. Callers name the world they mean: `SoundManager::Instance(*this)` from a component.
template <class T> class SingletonComponent : public engine::Component {
public:
    /// The stored instance; when there is none, the first T in the world's live tree becomes it. Null, with
    /// an error line, when no node has a T.
    [[nodiscard]] static T* Instance(engine::WorldBase* world) {
        T* found = Find(world);
        if (!found) {
            engine::Log::Error(singleton_detail::TypeName(typeid(T)) + "がアタッチされているノードがありません");
        }
        return found;
    }
    /// The instance in the world of `from`.
    /// The instance in a world handed as the world itself (Engine*): where the caller sees what it is.
    [[nodiscard]] static T* Instance(engine::Engine* world) { return Instance(engine::AsWorldBase(world)); }
    [[nodiscard]] static T* Instance(const engine::Component& from) { return Instance(from.GetWorldBase()); }
    [[nodiscard]] static T* Instance(const engine::Node& from) { return Instance(from.GetWorldBase()); }

    /// As Instance, without the error line: for callers to whom a missing manager is an ordinary case.
    [[nodiscard]] static T* Find(engine::WorldBase* world) {
        engine::WeakRef<engine::Component>* slot = singleton_detail::Slot(world, typeid(T));
        if (!slot) return nullptr;
        if (auto* stored = static_cast<T*>(slot->Get())) return stored;
        engine::Node* scene = singleton_detail::Scene(world);
        if (!scene) return nullptr;
        std::vector<T*> found;
        scene->GetComponentsInChildren<T>(found);
        for (T* candidate : found) {
            if (static_cast<SingletonComponent*>(candidate)->_duplicate || !candidate->GetNode()->IsLive()) continue;
            *slot = candidate->Ref();
            return candidate;
        }
        return nullptr;
    }
    [[nodiscard]] static T* Find(engine::Engine* world) { return Find(engine::AsWorldBase(world)); }
    [[nodiscard]] static T* Find(const engine::Component& from) { return Find(from.GetWorldBase()); }
    [[nodiscard]] static T* Find(const engine::Node& from) { return Find(from.GetWorldBase()); }

protected:
    /// Awake of the winning instance.
    virtual void AwakeSingleton() {}

    /// Makes this the instance when there is none; false (and this one is destroyed) when another one is.
    /// Outside a world there is no registry to share, so a component there is its own instance.
    bool CheckInstance() {
        engine::WeakRef<engine::Component>* slot = singleton_detail::Slot(GetWorldBase(), typeid(T));
        if (!slot) return true;
        engine::Component* stored = slot->Get();
        if (!stored) {
            *slot = Ref();
            return true;
        }
        if (stored == this) return true;
        engine::Log::Warning(singleton_detail::TypeName(typeid(T)) + " on " + GetNode()->Path() +
                             " is a second instance; the one on " +
                             (stored->GetNode() ? stored->GetNode()->Path() : std::string("?")) + " stays");
        _duplicate = true;
        singleton_detail::DestroySoon(*this);
        return false;
    }

private:
    bool _duplicate = false;

    void Awake() final {
        if (CheckInstance()) AwakeSingleton();
    }
};
