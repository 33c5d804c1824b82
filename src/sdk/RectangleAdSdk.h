#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Listeners.h"
#include "sdk/SdkOverlay.h"

namespace sdk {

/// One medium-rectangle view of the rectangle ad SDK stand-in, on a node of its own under the overlay.
/// A new view is hidden and empty; LoadAd fetches an ad into it (later frames), Show and Hide switch it; it
/// is drawn while shown and holding an ad. A failed load keeps the ad it had. A tap on the shown ad opens it
/// (opened, leaving the application, closed).
class RectangleAdView : public engine::Component {
public:
    static constexpr float WIDTH = 600;
    static constexpr float HEIGHT = 500;

    engine::Listeners<> Loaded;
    engine::Listeners<std::string> FailedToLoad; // the SDK's message
    engine::Listeners<> Opened;
    engine::Listeners<> Closed;
    engine::Listeners<> LeavingApplication;

    void LoadAd();
    /// Shows the view, also out from under a cover (what is shown while a dialog is up is the dialog's).
    void Show();
    void Hide();
    /// A covered view is not drawn, whatever it holds; uncovered, it is drawn again when still shown.
    void SetCovered(bool covered);
    /// Moves the view so that its centre is at `centre` (canvas units, origin at the screen's centre), as the
    /// SDK's custom position does; the next showing keeps it there.
    void SetPosition(engine::Vec2 centre);
    /// The view and its node go at the end of the frame; the handle reads null afterwards.
    void Destroy();

    [[nodiscard]] const std::string& UnitId() const { return _unit; }
    [[nodiscard]] bool IsShown() const { return _shown; }
    [[nodiscard]] bool HasAd() const { return _hasAd; }
    [[nodiscard]] bool IsVisible() const;
    [[nodiscard]] int Loads() const { return _loads; }

private:
    friend class RectangleAdSdk;
    std::string _unit;
    bool _shown = false;
    bool _hasAd = false;
    bool _loading = false;
    bool _covered = false;
    int _loads = 0;
    AdBehaviour* _behaviour = nullptr; // the overlay's rectangle settings

    void Refresh();
    void Open();
};

/// Stand-in for the rectangle ad SDK: medium-rectangle views at the bottom or the centre of the screen.
class RectangleAdSdk : public StandIn<RectangleAdSdk> {
public:
    enum class Position { Bottom, Center };
    /// The SDK's published test units, which debug builds request instead of their own.
    static constexpr const char* TEST_UNIT_ANDROID = "test-unit/rectangle/android";
    static constexpr const char* TEST_UNIT_IOS = "test-unit/rectangle/ios";

    /// A new view, hidden and empty; its node is named "Rectangle" under the overlay.
    RectangleAdView& CreateView(const std::string& unit, Position position);
    /// Every view on screen now (tests and scripts look at them).
    [[nodiscard]] std::vector<RectangleAdView*> VisibleViews() const;
    /// Covers (or uncovers) every view there is now: the game's dialogs are drawn under the overlay.
    void SetCovered(bool covered);

private:
    std::vector<engine::WeakRef<engine::Component>> _views;
};

} // namespace sdk
