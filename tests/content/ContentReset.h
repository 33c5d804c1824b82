#pragma once

#include <memory>

#include "content/RemoteDataManager.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace contenttest {

/// The content of a test's world: every test starts with nothing loaded, in a world of its own.
class ContentReset {
public:
    explicit ContentReset(engine::Engine& world) : _world(world) {
        Reset();
        engine::Log::Clear();
    }
    ContentReset(const ContentReset&) = delete;
    ContentReset& operator=(const ContentReset&) = delete;

    /// Nothing loaded, no address override.
    void Reset() { RemoteDataManager::Content(_world) = RunContent{}; }
    /// A document in place, as the loader keeps it (not marked done).
    void Set(std::unique_ptr<RemoteData> document) {
        RemoteDataManager::Content(_world).remoteData = std::move(document);
    }

    /// A loader in the world whose node stays inactive, so it never starts a download by itself.
    RemoteDataManager& IdleLoader() {
        engine::Node* node = _world.Scene().CreateChild("Loader");
        node->SetActive(false);
        return *node->AddComponent<RemoteDataManager>();
    }

    [[nodiscard]] engine::Engine& World() { return _world; }

private:
    engine::Engine& _world;
};

/// A world with its content, for tests that need nothing else.
struct ContentWorld {
    engine::Engine world;
    ContentReset content{world};
};

} // namespace contenttest
