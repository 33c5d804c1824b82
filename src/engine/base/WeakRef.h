#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class T> class LifeToken;

/// A checked, non-owning reference. The referent keeps a LifeToken; once the referent is
/// gone every WeakRef to it reads as null instead of dangling.
///
/// A reference is typed after what it points at: `WeakRef<Image>(image)` or `WeakRef(image)` refers to an
/// Image through the life token of its Component base, and reads back an Image without a cast. A
/// reference converts to a reference to a base class, never the other way.
template <class T> class WeakRef {
public:
    WeakRef() = default;
    /// A reference to `referent` (an empty one for null), through the token its Ref() hands out.
    explicit WeakRef(T* referent) {
        if (!referent) return;
        auto base = referent->Ref();
        _alive = std::move(base._alive);
        _ptr = referent;
    }
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) WeakRef(const WeakRef<U>& other)
        : _alive(other._alive), _ptr(other._ptr) {}

    [[nodiscard]] T* Get() const {
        auto alive = _alive.lock();
        return alive && *alive ? _ptr : nullptr;
    }
    [[nodiscard]] bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    void Reset() {
        _alive.reset();
        _ptr = nullptr;
    }
    [[nodiscard]] bool operator==(const WeakRef& o) const { return Get() == o.Get(); }

private:
    template <class U> friend class WeakRef;
    friend class LifeToken<T>;

    WeakRef(std::weak_ptr<const bool> alive, T* ptr) : _alive(std::move(alive)), _ptr(ptr) {}

    std::weak_ptr<const bool> _alive; // the referent's token: false or gone once the referent is
    T* _ptr = nullptr;                // read only while the token says the referent lives
};

template <class T> WeakRef(T*) -> WeakRef<T>;

/// Owned by the referent; hands out WeakRefs that die with it.
template <class T> class LifeToken {
public:
    explicit LifeToken(T* self) : _alive(std::make_shared<bool>(true)), _self(self) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;
    ~LifeToken() { Expire(); }

    [[nodiscard]] WeakRef<T> Ref() const { return WeakRef<T>(_alive, _self); }
    /// From now on every reference reads null, although the referent is not freed yet.
    void Expire() {
        if (_alive) *_alive = false;
    }

private:
    std::shared_ptr<bool> _alive;
    T* _self;
};

} // namespace engine
