#pragma once

#include <array>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "sdk/SdkOverlay.h"

namespace sdk {

/// The configuration of one bridge of the second rectangle SDK, set before it is initialised.
struct AdgConfig {
    std::string iosLocationId;
    std::string androidLocationId;
    std::string adType = "RECT";
    std::array<float, 4> margins{0, 0, 0, 0}; // left, top, right, bottom in the SDK's order
    std::string horizontal = "CENTER";        // LEFT, CENTER, RIGHT
    std::string vertical = "BOTTOM";          // TOP, CENTER, BOTTOM
    /// Name of the node whose components receive the callbacks by method name.
    std::string receiver;
    bool hidden = true; // the view starts hidden
    bool testMode = false;
};

/// One independent bridge of the second rectangle SDK stand-in, each with its own view (a node named after
/// the bridge under the overlay). It reports by method name to the receiver node: "ADGReceiveAd",
/// "ADGFailedToReceiveAd", "ADGNeedConnection" or "ADGExceedErrorLimit", each with a message. While not
/// paused it rotates to a new ad every ROTATION_SECONDS.
class AdgBridge : public engine::Component {
public:
    static constexpr float WIDTH = 600;
    static constexpr float HEIGHT = 500;
    static constexpr float ROTATION_SECONDS = 30;

    void Configure(const AdgConfig& config) { _config = config; }
    [[nodiscard]] const AdgConfig& Config() const { return _config; }
    /// (Re)creates the view from the configuration and starts a load.
    void Initialize();
    /// Shows the view, also out from under a cover, as RectangleAdView::Show.
    void Show();
    void Hide();
    /// As RectangleAdView::SetCovered.
    void SetCovered(bool covered);
    void Pause();
    void Resume();
    void Load();
    void SetEasyPosition(bool on) { _easyPosition = on; }
    /// Places the view: horizontal LEFT, CENTER or RIGHT; vertical TOP, CENTER or BOTTOM.
    void Move(const std::string& horizontal, const std::string& vertical);
    /// Places the view's centre at `centre` (canvas units, origin at the screen's centre).
    void MoveTo(engine::Vec2 centre);

    [[nodiscard]] bool IsInitialized() const { return _initialized; }
    [[nodiscard]] bool IsPaused() const { return _paused; }
    [[nodiscard]] bool IsVisible() const;
    [[nodiscard]] int Loads() const { return _loads; }
    [[nodiscard]] int Initializations() const { return _initializations; }
    [[nodiscard]] const std::string& Vertical() const { return _vertical; }

private:
    friend class AdgSdk;
    AdgConfig _config;
    AdBehaviour* _behaviour = nullptr;
    const StandInSettings* _settings = nullptr;
    bool _initialized = false;
    bool _paused = false;
    bool _shown = false;
    bool _hasAd = false;
    bool _loading = false;
    bool _covered = false;
    bool _easyPosition = false;
    int _loads = 0;
    int _initializations = 0;
    std::string _vertical = "BOTTOM";
    engine::WeakRef<engine::Node> _view;

    void Deliver(const char* method, const std::string& message);
    void Refresh();
    void Place(const std::string& horizontal, const std::string& vertical);
};

/// Stand-in for the second rectangle ad SDK: it hands out independent bridges.
class AdgSdk : public StandIn<AdgSdk> {
public:
    /// A new bridge; its view node is called `name` under the overlay.
    AdgBridge& CreateBridge(const std::string& name);
    /// Covers (or uncovers) the view of every bridge there is now.
    void SetCovered(bool covered);
};

} // namespace sdk
