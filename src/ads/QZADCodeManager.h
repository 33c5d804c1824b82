#pragma once

#include <string>

#include "engine/base/WeakRef.h"
#include "engine/scene/SingletonComponent.h"

/// Holds the house ad's registration ids (the HOUSE field of each platform record) and moves or removes the
/// house-ad node when AdManager asks by method name.
class QZADCodeManager : public SingletonComponent<QZADCodeManager> {
public:
    std::string iOS_QZAD_ID;
    std::string Android_QZAD_ID;
    /// Layout setting: the node carrying the AdManager.
    engine::WeakRef<engine::Node> mAdManager;

    QZADCodeManager() = default;
    QZADCodeManager(const QZADCodeManager& other) = default;

    /// Once, from the game manager's start-up: the request with this platform's id.
    void LoadQZAD();
    /// Brings the house-ad node to the middle of the screen.
    void ShowQZAD();
    /// Removes the house-ad node, and the house ad with it.
    void CloseQZAD();

protected:
    void AwakeSingleton() override;
};
