#pragma once

#include <string>

#include "ads/AdgSlot.h"
#include "engine/scene/SingletonComponent.h"

/// The ordinary slot of the second rectangle SDK (ADGENE_RECTANGLE), at the bottom of the screen. Its
/// callbacks arrive by method name on the node of its name; a failed load, or a missing connection, loads
/// again after 10 s.
class AdgRectangleManager : public SingletonComponent<AdgRectangleManager> {
public:
    static constexpr const char* NODE_NAME = "AdgRectangleManager";
    /// Layout setting: the SDK's test mode.
    bool isEnableTest = false;

    AdgRectangleManager();
    AdgRectangleManager(const AdgRectangleManager& other) = default;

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
