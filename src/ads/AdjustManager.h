#pragma once

#include <string>

#include "engine/scene/SingletonComponent.h"

/// Starts the attribution SDK with the build's app token (SdkSettingData) in the sandbox or production
/// environment, passes the SDK's own log messages to the game's log, logs what its callbacks report, and
/// tracks the two remotely chosen milestone events.
class AdjustManager : public SingletonComponent<AdjustManager> {
public:
    /// Layout setting: false is the SDK's sandbox environment.
    bool isProduction = false;
    /// The app token (a secret: it goes to the SDK only); the same for both platforms.
    std::string iOSAppToken;
    std::string AndroidAppToken;

    AdjustManager() = default;
    AdjustManager(const AdjustManager& other) : SingletonComponent(other), isProduction(other.isProduction) {}

    /// The attribution event of the first milestone (`AdjustEventToken1st`).
    void SendTrackEvent1st();
    void SendTrackEvent2nd();

    void Start() override;

protected:
    void AwakeSingleton() override;

private:
    void Track(const std::string& token, const std::string& label) const;
};
