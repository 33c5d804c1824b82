#pragma once

#include <string>

#include "engine/base/WeakRef.h"

namespace engine {
class Component;
}
namespace sdk {
class AdgBridge;
}

/// One slot of the second rectangle SDK through a bridge of its own: set up hidden, shown on request,
/// resumed and reloaded on every hide, paused once an ad has arrived. The ordinary and the trap manager
/// differ only in their Profile. The SDK calls back by method name on the manager's node.
class AdgSlot {
public:
    struct Profile {
        std::string tag;      // "ADG" or "ADG Trap", leading every log line
        std::string receiver; // the manager's node name, where the SDK delivers its callbacks
        std::string vertical; // at set-up
        bool trap = false;    // moves the view by the requested type before showing
    };

    explicit AdgSlot(Profile profile) : _profile(std::move(profile)) {}
    AdgSlot(const AdgSlot& other)
        : iOSAdgUnitId(other.iOSAdgUnitId), AndroidAdgUnitId(other.AndroidAdgUnitId), _profile(other._profile) {}
    AdgSlot& operator=(const AdgSlot&) = delete;

    void ReadIdentifiers(const engine::Component& owner);
    void SetupADG(const engine::Component& owner, bool testMode);
    void ShowADGRectangle(int type);
    void HideADGRectangle();
    void LoadADGRectangle();

    void ADGReceiveAd(const std::string& msg);
    /// Failures that retry: the owner schedules LoadADGRectangle after 10 s.
    void ADGFailedToReceiveAd(engine::Component& owner, const std::string& msg);
    void ADGNeedConnection(engine::Component& owner, const std::string& msg);
    void ADGExceedErrorLimit(const std::string& msg);

    [[nodiscard]] sdk::AdgBridge* Bridge() const;
    [[nodiscard]] bool InitFlag() const { return adg_init_flag; }

    static constexpr float RETRY_SECONDS = 10;

    std::string iOSAdgUnitId;
    std::string AndroidAdgUnitId;

private:
    Profile _profile;
    engine::WeakRef<engine::Component> _bridge;
    /// Whether the view has been initialised for showing; one manager per class, so per instance.
    bool adg_init_flag = false;

    [[nodiscard]] sdk::AdgBridge* EnsureBridge(const engine::Component& owner);
    void Say(const std::string& text) const;
    void Retry(engine::Component& owner);
};
