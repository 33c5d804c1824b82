#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace singleton_detail {

/// Registered class name of `type`, else its readable C++ name; used in the singleton's log lines.
[[nodiscard]] std::string TypeName(std::type_index type);
/// Disables `component` now and removes it from its node at the frame's scheduled-call stage, outside
/// any lifecycle call that may be running on it.
void DestroySoon(engine::Component& component);
/// The live tree of the running engine, or null when none runs.
[[nodiscard]] engine::Node* Scene();

} // namespace singleton_detail

/// Base of every manager component: one instance per type T, the first that was created or found.
/// `Instance()` never creates one. A later duplicate is disabled and removed, so the first always wins.
///
/// T derives as `class SoundManager : public SingletonComponent<SoundManager>`. The base owns Awake, so the
/// instance check cannot be skipped; managers put their own Awake work in `AwakeSingleton`, which only the
/// winning instance runs.
template <class T> class SingletonComponent : public engine::Component {
public:
    /// The stored instance; when there is none, the first T in the live tree becomes it. Null, with an
    /// error line, when no node has a T.
    [[nodiscard]] static T* Instance() {
        T* found = Find();
        if (!found) {
            engine::Log::Error(singleton_detail::TypeName(typeid(T)) + "がアタッチされているノードがありません");
        }
        return found;
    }

    /// As Instance, without the error line: for callers to whom a missing manager is an ordinary case.
    [[nodiscard]] static T* Find() {
        if (auto* stored = static_cast<T*>(Stored().Get())) return stored;
        engine::Node* scene = singleton_detail::Scene();
        if (!scene) return nullptr;
        std::vector<T*> found;
        scene->GetComponentsInChildren<T>(found);
        for (T* candidate : found) {
            if (static_cast<SingletonComponent*>(candidate)->_duplicate || !candidate->GetNode()->IsLive()) continue;
            Stored() = candidate->Ref();
            return candidate;
        }
        return nullptr;
    }

protected:
    /// Awake of the winning instance.
    virtual void AwakeSingleton() {}

    /// Makes this the instance when there is none; false (and this one is destroyed) when another one is.
    bool CheckInstance() {
        engine::Component* stored = Stored().Get();
        if (!stored) {
            Stored() = Ref();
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

    static engine::WeakRef<engine::Component>& Stored() {
        static engine::WeakRef<engine::Component> stored;
        return stored;
    }
};
