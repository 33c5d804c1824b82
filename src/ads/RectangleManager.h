#pragma once

#include <string>
#include <vector>

#include "core/ScreenAdServices.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/SingletonComponent.h"

namespace sdk {
class RectangleAdView;
}

/// The first ordinary rectangle slot (ADMOB_RECTANGLE), at the bottom of the screen, with one view per use
/// (RectanglePosition: after a result, before a result, in the questionnaire), each loaded side by side so
/// that every use has its own preloaded ad. Debug builds load the SDK's test unit; a failed load marks the
/// slot unloaded and sets it up again after 30 s.
class RectangleManager : public SingletonComponent<RectangleManager> {
public:
    static constexpr float RETRY_SECONDS = 30;

    std::string iOSAdUnitId;
    std::string AndroidAdUnitId;
    bool isLoaded = false;

    RectangleManager() = default;
    /// A copy keeps the identifiers, never the views.
    RectangleManager(const RectangleManager& other)
        : SingletonComponent(other), iOSAdUnitId(other.iOSAdUnitId), AndroidAdUnitId(other.AndroidAdUnitId) {}

    void Setup();
    void RequestRectangle();
    /// Shows the view of a use; another use's view still up is hidden (and reloads) first.
    void ShowRectangle(RectanglePosition position);
    void HideRectangle(RectanglePosition position);
    void HideRectangleAll();
    void ReloadRectangle(RectanglePosition position);
    void ReloadRectangleAll(RectanglePosition position);

    [[nodiscard]] std::size_t ViewCount() const { return rectangleViewList.size(); }
    [[nodiscard]] sdk::RectangleAdView* View(RectanglePosition position) const;

protected:
    void AwakeSingleton() override;

private:
    std::vector<engine::WeakRef<engine::Component>> rectangleViewList;

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
};
