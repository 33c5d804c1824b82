#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/SingletonComponent.h"

/// The registry of particle effects: templates are loaded once by name, instances are played at a
/// position and destroyed once every emitter in them has finished.
///
/// Positions are in world units of 100 canvas units each, from the canvas centre, y up (the third
/// coordinate is depth and does not move a flat effect).
class ParticleManager : public SingletonComponent<ParticleManager> {
public:
    /// Effect templates are the prefabs ASSET_PATH + name.
    static constexpr const char* ASSET_PATH = "prefabs/Particle/";
    static constexpr float UNITS_PER_WORLD_UNIT = 100;

    // Layout fields: the effects this edition plays; where instances go (unset: the canvas above this node).
    std::vector<std::string> _useParticles;
    engine::WeakRef<engine::Node> _parent;

    ParticleManager() = default;
    /// A copy keeps the settings, never the loaded templates or running effects.
    ParticleManager(const ParticleManager& other)
        : SingletonComponent(other), _useParticles(other._useParticles), _parent(other._parent) {}

    /// Loads the template of every name in _useParticles.
    void Initialize();
    /// Destroys every effect that has finished (walked once a frame by the game manager's task list).
    void UpdateTask();
    /// Plays the effect at position with a uniform scale; null (with a warning) for an unknown name.
    engine::Node* PlayParticle(const std::string& name, engine::Vec3 position, float Scale);
    /// Plays the effect at position tinted with color ("_Color" and "_EmissionColor" of its material).
    engine::Node* PlayParticle(const std::string& name, engine::Vec3 position, engine::Color color);
    void DestroyParticle(engine::Node* particle);

    [[nodiscard]] bool HasTemplate(const std::string& name) const { return _particleCaches.contains(name); }
    /// Effects playing now, oldest first.
    [[nodiscard]] std::size_t PlayingCount() const { return _checkParticleList.size(); }

private:
    std::map<std::string, std::unique_ptr<engine::Node>> _particleCaches;
    std::vector<engine::WeakRef<engine::Node>> _checkParticleList;

    engine::Node* Spawn(const std::string& name, engine::Vec3 position);
    [[nodiscard]] static bool IsPlaying(const engine::Node& particle);
};
