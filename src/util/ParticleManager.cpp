/*
 * Loads effect templates into a map and plays copies of them. Initialize has to run before
 * PlayParticle, since Spawn only looks in that map. Both PlayParticle overloads go through Spawn,
 * start the emitters and add a weak reference to the list that UpdateTask walks. UpdateTask hands
 * finished effects to DestroyParticle, which takes them off the list and destroys the node.
 */
#include "util/ParticleManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ParticleEmitter.h"

COMPONENT_CLASS(ParticleManager, b) {
    b.Field("_useParticles", &ParticleManager::_useParticles).Field("_parent", &ParticleManager::_parent);
}

using engine::Log;

namespace {

// The overlay directory, when there is one, goes ahead of the asset root in the list; without
// assets the loader gets no roots.
engine::LayoutLoader PrefabLoader(engine::Assets* assets) {
    if (!assets) return engine::LayoutLoader();
    std::vector<std::filesystem::path> roots;
    if (assets->Overlay()) roots.push_back(*assets->Overlay());
    roots.push_back(assets->Root());
    return engine::LayoutLoader(roots);
}

std::vector<engine::ParticleEmitter*> EmittersOf(const engine::Node& particle) {
    std::vector<engine::ParticleEmitter*> emitters;
    particle.GetComponentsInChildren(emitters, true);
    return emitters;
}

} // namespace

void ParticleManager::Initialize() {
    engine::LayoutLoader loader = PrefabLoader(GetServices().assets);
    for (const std::string& name : _useParticles) {
        std::unique_ptr<engine::Node> effect = loader.LoadPrefab(ASSET_PATH + name);
        if (!effect) {
            Log::Warning("ParticleManager: no effect template \"" + name + "\" (" + loader.LastError() + ")");
            // One failed template does not stop the others; playing that name later gives a
            // warning and null.
            continue;
        }
        // The map owns the template; running Initialize again replaces it, while instances already
        // playing are separate nodes.
        _particleCaches[name] = std::move(effect);
    }
}

engine::Node* ParticleManager::Spawn(const std::string& name, engine::Vec3 position) {
    auto found = _particleCaches.find(name);
    if (found == _particleCaches.end()) {
        Log::Warning("ParticleManager: no effect named \"" + name + "\" is loaded");
        return nullptr;
    }
    engine::Node* parent = _parent.Get();
    // Without a set parent the instance goes under the nearest canvas above, and under this node
    // if there is none.
    if (!parent) {
        auto* canvas = GetNode()->GetComponentInParent<engine::Canvas>();
        parent = canvas ? canvas->GetNode() : GetNode();
    }
    engine::Node* particle = engine::Instantiate(*found->second, parent);
    particle->SetActive(true);
    // A position of (1.5, -2) becomes (150, -200) on the canvas; z is dropped.
    particle->SetWorldPosition({position.x * UNITS_PER_WORLD_UNIT, position.y * UNITS_PER_WORLD_UNIT});
    particle->Rect().localRotationZ = 0;
    return particle;
}

engine::Node* ParticleManager::PlayParticle(const std::string& name, engine::Vec3 position, float Scale) {
    engine::Node* particle = Spawn(name, position);
    if (!particle) return nullptr;
    // Replaces the template's own scale rather than multiplying it; the colour overload leaves
    // that scale alone.
    particle->Rect().localScale = {Scale, Scale, Scale};
    for (engine::ParticleEmitter* emitter : EmittersOf(*particle))
        emitter->Play();
    _checkParticleList.push_back(particle->Ref());
    return particle;
}

engine::Node* ParticleManager::PlayParticle(const std::string& name, engine::Vec3 position, engine::Color color) {
    engine::Node* particle = Spawn(name, position);
    if (!particle) return nullptr;
    for (engine::ParticleEmitter* emitter : EmittersOf(*particle)) {
        emitter->SetMaterialColor("_Color", color);
        emitter->SetMaterialColor("_EmissionColor", color);
        emitter->Play();
    }
    _checkParticleList.push_back(particle->Ref());
    return particle;
}

bool ParticleManager::IsPlaying(const engine::Node& particle) {
    const std::vector<engine::ParticleEmitter*> emitters = EmittersOf(particle);
    // An effect without emitters counts as finished, so the next walk that reaches it removes it.
    return std::any_of(emitters.begin(), emitters.end(), [](const auto* e) { return e->IsAlive(); });
}

void ParticleManager::UpdateTask() {
    // The walk does not step back after a removal: the effect moved into the freed place waits a frame.
    for (std::size_t i = 0; i < _checkParticleList.size(); ++i) {
        engine::Node* particle = _checkParticleList[i].Get();
        // This can shorten the list during the walk, so the loop goes by index and reads the size
        // again each time. For a reference that is already dead, null is passed on, which removes
        // the first dead entry; as dead entries are all alike, it need not be the one at i.
        if (!particle || particle->IsPendingDestroy() || !IsPlaying(*particle)) DestroyParticle(particle);
    }
}

void ParticleManager::DestroyParticle(engine::Node* particle) {
    for (auto it = _checkParticleList.begin(); it != _checkParticleList.end(); ++it) {
        if (it->Get() == particle) {
            _checkParticleList.erase(it);
            break;
        }
    }
    // An effect that is not on the list is destroyed all the same; one already waiting for
    // destruction is not destroyed twice.
    if (particle && !particle->IsPendingDestroy()) particle->Destroy();
}
