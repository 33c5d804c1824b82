#pragma once

#include <string>
#include <utility>

#include "ads/AdgSlot.h"
#include "engine/scene/SingletonComponent.h"

/// What the ordinary and the trap manager of the second rectangle SDK share: one slot, the calls into it and
/// the callbacks the SDK delivers by method name on the manager's node. A manager adds its slot's profile and
/// its set-up.
template <class Self> class AdgSlotManager : public SingletonComponent<Self> {
public:
    void ShowADGRectangle(int type) { _slot.ShowADGRectangle(type); }
    void HideADGRectangle() { _slot.HideADGRectangle(); }
    void LoadADGRectangle() { _slot.LoadADGRectangle(); }

    // Delivered by the SDK by method name.
    void ADGReceiveAd(const std::string& msg) { _slot.ADGReceiveAd(msg); }
    void ADGFailedToReceiveAd(const std::string& msg) { _slot.ADGFailedToReceiveAd(*this, msg); }
    void ADGExceedErrorLimit(const std::string& msg) { _slot.ADGExceedErrorLimit(msg); }
    void ADGNeedConnection(const std::string& msg) { _slot.ADGNeedConnection(*this, msg); }

    [[nodiscard]] const AdgSlot& Slot() const { return _slot; }

    /// The methods the SDK and the layouts call by name, for the manager's COMPONENT_CLASS.
    template <class Builder> static void BindSlotMethods(Builder& b) {
        b.Method("SetupADG", &Self::SetupADG);
        b.Method("LoadADGRectangle", &Self::LoadADGRectangle);
        b.Method("ADGReceiveAd", &Self::ADGReceiveAd);
        b.Method("ADGFailedToReceiveAd", &Self::ADGFailedToReceiveAd);
        b.Method("ADGExceedErrorLimit", &Self::ADGExceedErrorLimit);
        b.Method("ADGNeedConnection", &Self::ADGNeedConnection);
    }

protected:
    explicit AdgSlotManager(AdgSlot::Profile profile) : _slot(std::move(profile)) {}
    AdgSlotManager(const AdgSlotManager& other) = default;

    void AwakeSingleton() override { _slot.ReadIdentifiers(*this); }

    AdgSlot _slot;
};
