#pragma once

#include "core/GameServices.h"

namespace engine {
class Engine;
}

/// The particle registry as the game manager sees it. A layout without effects has no particle manager;
/// that is not an error.
class UiParticleServices : public ParticleServices {
public:
    explicit UiParticleServices(engine::Engine& world) : _world(world) {}

    void InitializeParticleManager() override;
    void ParticleManagerUpdateTask() override;

private:
    engine::Engine& _world;
};
