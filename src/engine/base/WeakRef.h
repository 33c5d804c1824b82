#pragma once

#include <memory>

namespace engine {

/// A checked, non-owning reference. The referent keeps a LifeToken; once the referent is
/// gone every WeakRef to it reads as null instead of dangling.
template <class T> class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(std::weak_ptr<T*> cell) : _cell(std::move(cell)) {}

    [[nodiscard]] T* Get() const {
        auto cell = _cell.lock();
        return cell ? *cell : nullptr;
    }
    [[nodiscard]] bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    void Reset() { _cell.reset(); }
    [[nodiscard]] bool operator==(const WeakRef& o) const { return Get() == o.Get(); }

private:
    std::weak_ptr<T*> _cell;
};

/// Owned by the referent; hands out WeakRefs that die with it.
template <class T> class LifeToken {
public:
    explicit LifeToken(T* self) : _cell(std::make_shared<T*>(self)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;
    ~LifeToken() {
        if (_cell) *_cell = nullptr;
    }

    [[nodiscard]] WeakRef<T> Ref() const { return WeakRef<T>(_cell); }
    /// From now on every reference reads null, although the referent is not freed yet.
    void Expire() {
        if (_cell) *_cell = nullptr;
    }

private:
    std::shared_ptr<T*> _cell;
};

} // namespace engine
