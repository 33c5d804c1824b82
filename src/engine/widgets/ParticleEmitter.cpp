/*
 * Simulates and draws a one-shot burst of coloured quads. Play fills _particles in one go, Update
 * moves them and erases the expired ones, and Draw turns the rest into quads for a single renderer
 * call. Nothing is added between two calls of Play, so an empty list means the burst is over, and
 * Update and Draw then return at once. Gravity, lifetime, size and tint are read live, while
 * starting velocity, spin and particle colour are settled in Play.
 */
#include "engine/widgets/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"

using engine::ParticleEmitter;

COMPONENT_CLASS(ParticleEmitter, b) {
    engine::Graphic::RegisterFields(b);
    b.Field("count", &ParticleEmitter::count)
        .Field("lifetime", &ParticleEmitter::lifetime)
        .Field("startSpeed", &ParticleEmitter::startSpeed)
        .Field("speedVariation", &ParticleEmitter::speedVariation)
        .Field("angle", &ParticleEmitter::angle)
        .Field("spread", &ParticleEmitter::spread)
        .Field("gravity", &ParticleEmitter::gravity)
        .Field("size", &ParticleEmitter::size)
        .Field("spin", &ParticleEmitter::spin)
        .Field("colors", &ParticleEmitter::colors)
        .Field("playOnAwake", &ParticleEmitter::playOnAwake)
        .Field("seed", &ParticleEmitter::seed)
        .Method("Play", &ParticleEmitter::Play)
        .Method("Stop", &ParticleEmitter::Stop);
}

namespace engine {
namespace {

constexpr float FADE_PART = 0.25f; // of the lifetime, at its end

} // namespace

// The random_device seed matters only when Play finds neither a seed field nor a world to draw
// from.
ParticleEmitter::ParticleEmitter() : _random(std::random_device{}()) { raycastTarget = false; }

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    if (seed != 0) {
        _random.seed(static_cast<std::mt19937::result_type>(seed));
    } else if (WorldBase* world = GetWorldBase()) {
        // A burst of its own every time, drawn from the world so that a seeded run repeats it.
        _random.seed(world->GetRandom().Bits());
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Playing during a burst replaces it instead of adding to it.
    _particles.clear();
    // A negative count becomes 0 and plays nothing, without the warning; 25000 warns and plays
    // 10000.
    const int burst = std::clamp(count, 0, MAX_PARTICLES);
    if (burst != count && count > 0) {
        Log::Warning((GetNode() ? GetNode()->Path() : std::string("a particle emitter")) + ": count " +
                     std::to_string(count) + " is over " + std::to_string(MAX_PARTICLES) + "; playing " +
                     std::to_string(MAX_PARTICLES));
    }
    _particles.reserve(static_cast<std::size_t>(burst));
    for (int i = 0; i < burst; ++i) {
        // With angle 90 and spread 120 the directions run from 30 to 150 degrees.
        const float degrees = angle + (unit(_random) - 0.5f) * spread;
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        // A startSpeed of 700 with a variation of 0.4 gives speeds from 420 to 980.
        const float speed = startSpeed * (1 + (unit(_random) * 2 - 1) * std::clamp(speedVariation, 0.0f, 1.0f));
        Particle p;
        p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
        p.rotation = unit(_random) * 360;
        p.spin = (unit(_random) * 2 - 1) * spin;
        // Rounding can bring the scaled draw up to the size itself, so the index is capped at the
        // last colour. White leaves the graphic's own colour unchanged when Draw multiplies the
        // two.
        p.color = colors.empty()
                      ? Color::White()
                      : colors[std::min(colors.size() - 1,
                                        static_cast<std::size_t>(unit(_random) * static_cast<float>(colors.size())))];
        _particles.push_back(p);
    }
}

void ParticleEmitter::Stop() { _particles.clear(); }

void ParticleEmitter::SetMaterialColor(std::string_view name, Color c) {
    if (name == "_Color" || name == "_EmissionColor") {
        color = c;
        return;
    }
    Log::Warning((GetNode() ? GetNode()->Path() : std::string("ParticleEmitter")) +
                 ": the particle material has no colour \"" + std::string(name) + "\"");
}

void ParticleEmitter::Update() {
    WorldBase* engine = GetWorldBase();
    Update(engine ? engine->GetClock().DeltaTime() : 0.0f);
}

void ParticleEmitter::Update(float dt) {
    if (dt <= 0 || _particles.empty()) return;
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity changes before position, so each step already moves at its new speed.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(_particles, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleEmitter::Draw(Renderer& renderer, const Affine& world, float groupAlpha) {
    if (_particles.empty()) return;
    const Color base = DrawColor();
    std::vector<ColoredQuad> quads;
    quads.reserve(_particles.size());
    const float hw = size.x / 2;
    const float hh = size.y / 2;
    for (const Particle& p : _particles) {
        const float left = lifetime - p.age;
        // With a lifetime of 2 the fade takes the last 0.5 seconds: at age 1.75, 0.25 / 0.5 gives
        // half opacity. A lifetime of 0 skips the division.
        const float fade = lifetime > 0 ? std::clamp(left / (lifetime * FADE_PART), 0.0f, 1.0f) : 1.0f;
        ColoredQuad q;
        q.color = {p.color.r * base.r, p.color.g * base.g, p.color.b * base.b, p.color.a * base.a * groupAlpha * fade};
        // Applied from right to left: a corner turns about the particle's centre, shifts to its
        // position, then goes to canvas space.
        const Affine m = world * Affine::Translate(p.position) * Affine::Rotate(p.rotation);
        q.corners[0] = m.Apply({-hw, hh});
        q.corners[1] = m.Apply({hw, hh});
        q.corners[2] = m.Apply({hw, -hh});
        q.corners[3] = m.Apply({-hw, -hh});
        quads.push_back(q);
    }
    renderer.DrawQuads(quads);
}

} // namespace engine
