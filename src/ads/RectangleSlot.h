#pragma once

#include <string>

#include "content/Advertisement.h"
#include "engine/base/WeakRef.h"

namespace engine {
class Component;
}
namespace sdk {
class RectangleAdView;
}

/// One single-view slot of the rectangle ad SDK, as the second and third ordinary slots and the three trap
/// slots run it; the five managers differ only in their Profile. Setup (re)creates the view and loads it; a
/// loaded view stays hidden until a screen shows it; hiding a loaded view reloads it, so each showing gets a
/// fresh ad; a failed load schedules Setup again on the manager (or only logs).
class RectangleSlot {
public:
    struct Profile {
        std::string Advertisement::*unit = &Advertisement::ADMOB_RECTANGLE;
        bool trap = false; // centre of the screen, and ShowTrap
        bool useDebugIds = false;
        bool resetLoadedOnFailure = false;
        float retrySeconds = 0; // 0: a failure only logs
        // Log lines; an empty one is not written.
        std::string iosIdLog, androidIdLog;
        std::string debugIosLog, debugAndroidLog;
        std::string setupLog;
        std::string showRequestLog, shownLog;
        std::string hideLog, hideBeforeLog, reloadLog;
        std::string loadedLog, failedLog;
        std::string openedLog, closedLog, leavingLog;
    };

    explicit RectangleSlot(Profile profile) : _profile(std::move(profile)) {}
    /// A copy keeps the profile and identifiers, never the view.
    RectangleSlot(const RectangleSlot& other)
        : iOSAdUnitId(other.iOSAdUnitId), AndroidAdUnitId(other.AndroidAdUnitId), _profile(other._profile) {}
    RectangleSlot& operator=(const RectangleSlot&) = delete;

    /// When the manager is created: the identifiers from AdvertisementData.
    void ReadIdentifiers(const engine::Component& owner);
    void Setup(engine::Component& owner);
    void RequestRectangle(engine::Component& owner);
    /// Shows the view when it has loaded.
    void ShowRectangle();
    /// Shows the view whether or not it has loaded (the trap panel's rectangle).
    void ShowTrap();
    /// Hides a loaded view and loads a fresh ad into it.
    void HideRectangle();
    void ReloadRectangle();

    [[nodiscard]] bool IsLoaded() const { return isLoaded; }
    [[nodiscard]] sdk::RectangleAdView* View() const;

    std::string iOSAdUnitId;
    std::string AndroidAdUnitId;
    bool isLoaded = false;

private:
    Profile _profile;
    engine::WeakRef<engine::Component> rectangleView;

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(engine::Component& owner, const std::string& message);
};
