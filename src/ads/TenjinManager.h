#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/AppLifecycle.h"
#include "engine/scene/SingletonComponent.h"

/// Connects the install-tracking SDK with the build's API key (SdkSettingData) when it starts and every
/// time the app comes back from the background, and sends the milestone events "level_start_" + turn.
class TenjinManager : public SingletonComponent<TenjinManager>, public engine::IApplicationPauseHandler {
public:
    TenjinManager() = default;
    TenjinManager(const TenjinManager& other) : SingletonComponent(other) {}

    void TenjinConnect();
    void SendEventTenjin(std::int32_t eventVal);

    void Start() override { TenjinConnect(); }
    void OnApplicationPause(bool paused) override;

protected:
    void AwakeSingleton() override;

private:
    /// The API key, a secret: it goes to the SDK only.
    std::string _apiKey;
};
