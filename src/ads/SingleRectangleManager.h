#pragma once

#include <functional>

#include "ads/RectangleSlot.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SingletonComponent.h"

/// Base of the managers of one rectangle ad slot with a single view (ordinary slots 2 and 3, the three trap
/// slots): one instance per class, reached through SingletonComponent, running a RectangleSlot.
template <class T> class SingleRectangleManager : public SingletonComponent<T> {
public:
    void Setup() { _slot.Setup(*this); }
    void RequestRectangle() { _slot.RequestRectangle(*this); }
    void ShowRectangle() { _slot.ShowRectangle(); }
    void HideRectangle() { _slot.HideRectangle(); }
    void ReloadRectangle() { _slot.ReloadRectangle(); }
    /// Trap slots: shows the view without looking at isLoaded.
    void ShowTrap() { _slot.ShowTrap(); }
    /// Trap slots: waits `wait` seconds, then runs `action`.
    engine::Routine WaitTrapRectangle(float wait, std::function<void()> action) {
        co_await engine::WaitForSeconds(wait);
        if (action) action();
    }

    [[nodiscard]] bool IsLoaded() const { return _slot.IsLoaded(); }
    [[nodiscard]] const RectangleSlot& Slot() const { return _slot; }

protected:
    explicit SingleRectangleManager(RectangleSlot::Profile profile) : _slot(std::move(profile)) {}
    SingleRectangleManager(const SingleRectangleManager& other) : SingletonComponent<T>(other), _slot(other._slot) {}

    void AwakeSingleton() override { _slot.ReadIdentifiers(*this); }

private:
    RectangleSlot _slot;
};
