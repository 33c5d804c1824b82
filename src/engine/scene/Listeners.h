#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {

/// Subscribed callbacks. A callback added with an owner component ends with it: once the owner is
/// destroyed the callback is dropped, never called. Adding or removing while notifying is safe; a
/// callback removed during a notification is not called afterwards in it.
template <class... Args> class Listeners {
public:
    using Id = int;

    /// Lives until Remove.
    Id Add(std::function<void(Args...)> fn) { return Push({++_nextId, false, {}, std::move(fn)}); }
    /// Lives until Remove or until the owner is destroyed.
    Id Add(const Component& owner, std::function<void(Args...)> fn) {
        return Push({++_nextId, true, owner.Ref(), std::move(fn)});
    }
    void Remove(Id id) {
        std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { _entries.clear(); }
    [[nodiscard]] std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.Alive(); }));
    }

    void Notify(Args... args) {
        std::erase_if(_entries, [](const Entry& e) { return !e.Alive(); });
        std::vector<Id> ids;
        ids.reserve(_entries.size());
        for (const Entry& e : _entries)
            ids.push_back(e.id);
        for (Id id : ids) {
            auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
            if (it == _entries.end() || !it->Alive()) continue;
            std::function<void(Args...)> fn = it->fn; // the callback may remove itself
            fn(args...);
        }
    }

private:
    struct Entry {
        Id id;
        bool owned;
        WeakRef<Component> owner;
        std::function<void(Args...)> fn;
        [[nodiscard]] bool Alive() const { return !owned || owner.Alive(); }
    };
    std::vector<Entry> _entries;
    Id _nextId = 0;

    Id Push(Entry entry) {
        _entries.push_back(std::move(entry));
        return _entries.back().id;
    }
};

} // namespace engine
