#pragma once

#include "engine/platform/AppLifecycle.h"
#include "engine/scene/Component.h"

/// Two reminders for lapsed players: whenever the app goes to the background both are scheduled (after
/// three and seven days, with the settings record's texts and the title "Come Back!!"); whenever it comes
/// back every scheduled notification is cancelled, so a reminder fires only if the player stays away for
/// its whole delay.
class LocalPushManager : public engine::Component, public engine::IApplicationPauseHandler {
public:
    static constexpr double DELAY_TIME3 = 259200; // 72 hours
    static constexpr double DELAY_TIME7 = 604800; // 168 hours
    static constexpr const char* TITLE = "Come Back!!";

    void Awake() override;
    void OnApplicationPause(bool paused) override;
};
