#pragma once

#include <string>

#include "ads/AdgSlot.h"
#include "engine/scene/SingletonComponent.h"

/// The trap slot of the second rectangle SDK (ADGENE_RECTANGLE) through a bridge of its own, in the centre
/// of the screen (at the bottom when asked for the ordinary type). Callbacks and retries as AdgRectangleManager.
class AdgTrapRectangleManager : public SingletonComponent<AdgTrapRectangleManager> {
public:
    static constexpr const char* NODE_NAME = "AdgTrapRectangleManager";

    AdgTrapRectangleManager();
    AdgTrapRectangleManager(const AdgTrapRectangleManager& other) = default;

    void SetupADG();
    void ShowADGRectangle(int type) { _slot.ShowADGRectangle(type); }
    void HideADGRectangle() { _slot.HideADGRectangle(); }
    void LoadADGRectangle() { _slot.LoadADGRectangle(); }

    // Delivered by the SDK by method name.
    void ADGReceiveAd(const std::string& msg) { _slot.ADGReceiveAd(msg); }
    void ADGFailedToReceiveAd(const std::string& msg) { _slot.ADGFailedToReceiveAd(*this, msg); }
    void ADGExceedErrorLimit(const std::string& msg) { _slot.ADGExceedErrorLimit(msg); }
    void ADGNeedConnection(const std::string& msg) { _slot.ADGNeedConnection(*this, msg); }

    [[nodiscard]] const AdgSlot& Slot() const { return _slot; }

protected:
    void AwakeSingleton() override { _slot.ReadIdentifiers(*this); }

private:
    AdgSlot _slot;
};
