#pragma once

#include <string>

#include "core/GameServices.h"

namespace engine {
class Engine;
}

/// The screen framework as the game manager sees it: each call finds its manager in the world when it is
/// made. A manager missing from the scene is an error line (Instance), never a crash.
class UiScreenServices : public ScreenServices {
public:
    explicit UiScreenServices(engine::Engine& world) : _world(world) {}

    void InitializeModelManager() override;
    void InitializeUIManager() override;
    void InitializeLayerManager() override;
    void ModelManagerUpdateTask() override;
    void ShowNoAniDialog(const std::string& dialog, float dispTime) override;
    void PlaySound(const std::string& sound) override;

private:
    engine::Engine& _world;
};
