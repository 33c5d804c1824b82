#pragma once

#include <string>

// What the game manager asks of the subsystems above it. Each is a small interface that the upper layer
// implements and the app provides to the world (Engine::Provide); one that is not provided is absent, and
// the game manager skips what it would have done with it, so start-up keeps its order whichever
// subsystems a build or a test has.

/// The screen framework: gesture detector, dialogs, screens and sound.
class ScreenServices {
public:
    virtual ~ScreenServices() = default;
    virtual void InitializeModelManager() = 0;
    virtual void InitializeUIManager() = 0;
    /// Builds every screen and shows the first.
    virtual void InitializeLayerManager() = 0;
    /// The per-frame task "ModelManager".
    virtual void ModelManagerUpdateTask() = 0;
    virtual void ShowNoAniDialog(const std::string& dialog, float dispTime) = 0;
    virtual void PlaySound(const std::string& sound) = 0;
};

/// Particle effects.
class ParticleServices {
public:
    virtual ~ParticleServices() = default;
    virtual void InitializeParticleManager() = 0;
    /// The per-frame task "ParticleManager".
    virtual void ParticleManagerUpdateTask() = 0;
};

/// Ads and analytics. Every call has a default that does nothing, so an implementation overrides only
/// what its build carries.
class AdServices {
public:
    virtual ~AdServices() = default;
    virtual void InitializeGameAnalytics() {}
    /// The house ad codes (QZADCodeManager.LoadQZAD).
    virtual void LoadHouseAdCodes() {}
    /// When OnMaxDebugMode.
    virtual void OpenMediationDebugger() {}
    /// Event collection and its dependency check.
    virtual void StartEventAnalytics() {}
    /// Rectangle ad slot 1, 2 or 3 (its rectangle and trap rectangle managers), once the content is there.
    virtual void SetupRectangleSlot(int /*slot*/) {}
    virtual void SetupAdgSlot() {}
    virtual void LogAnalyticsEvent(const std::string& /*event*/) {}
    virtual void HideRectangle() {}
    virtual void HideTrapRectangle() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void ShowInterstitial() {}
};
