#pragma once

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "engine/widgets/Graphic.h"

namespace engine {

/// A burst of confetti: Play() throws count coloured quads from the node's pivot, in directions within
/// spread degrees around angle, at startSpeed (give or take speedVariation of it), then gravity pulls them
/// down while they spin; each lives lifetime seconds and fades over its last quarter. Particles move in the
/// node's local space. Stepped each frame with the engine clock's delta time (Update(dt) steps by hand).
class ParticleEmitter : public Graphic {
public:
    // Layout fields ("count", "lifetime", "startSpeed", "speedVariation", "angle", "spread", "gravity",
    // "size", "spin", "colors", "playOnAwake", "seed", and "color", "raycastTarget").
    int count = 40; // at most MAX_PARTICLES a burst
    float lifetime = 2;
    float startSpeed = 700;      // canvas units per second
    float speedVariation = 0.4f; // 0..1
    float angle = 90;            // degrees, counter-clockwise from +x: up
    float spread = 120;          // degrees
    float gravity = 1400;        // canvas units per second squared, downwards
    Vec2 size{18, 10};
    float spin = 540;          // largest spin, degrees per second
    std::vector<Color> colors; // each particle picks one; empty: the graphic's colour
    bool playOnAwake = false;
    int seed = 0; // 0: a different burst every time

    /// More than any confetti needs: a layout's count past it is a mistake, not a reason to run out of memory.
    static constexpr int MAX_PARTICLES = 10000;

    ParticleEmitter();

    void Play();
    void Stop();
    /// True while any particle is still alive.
    [[nodiscard]] bool IsAlive() const { return !_particles.empty(); }
    [[nodiscard]] std::size_t ParticleCount() const { return _particles.size(); }
    /// How long a burst lasts from Play to its last particle's end.
    [[nodiscard]] float Duration() const { return lifetime; }
    /// Material colours by name: "_Color" and "_EmissionColor" both tint the whole burst (the graphic's
    /// colour). Unknown names are logged and ignored.
    void SetMaterialColor(std::string_view name, Color c);

    void Awake() override;
    void Update() override;
    void Update(float dt);
    void OnDisable() override { Stop(); }

    void Draw(Renderer& renderer, const Affine& world, float groupAlpha) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float rotation = 0;
        float spin = 0;
        float age = 0;
        Color color;
    };
    std::vector<Particle> _particles;
    std::mt19937 _random;
};

} // namespace engine
