/*
 * The non-template part of the singleton base: it names types for log lines, removes duplicates
 * later through the scheduler, and reaches the scene and slot of a world that may be null.
 */
#include "engine/scene/SingletonComponent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scheduler.h"

namespace singleton_detail {

std::string TypeName(std::type_index type) {
    if (const auto* info = engine::ComponentRegistry::Get().Find(type)) return info->name;
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

void DestroySoon(engine::Component& component) {
    component.SetEnabled(false);
    engine::WorldBase* running = component.GetWorldBase();
    if (!running) return; // no frame loop to run the removal: it stays disabled
    // Scheduled as a global call holding a checked reference, so a component destroyed before the
    // stage runs is simply skipped.
    running->GetScheduler().Invoke("DestroyDuplicate", 0, [ref = component.Ref()] {
        engine::Component* duplicate = ref.Get();
        if (duplicate && duplicate->GetNode()) duplicate->GetNode()->RemoveComponent(duplicate);
    });
}

engine::Node* Scene(engine::WorldBase* world) { return world ? world->SceneOrNull() : nullptr; }

engine::WeakRef<engine::Component>* Slot(engine::WorldBase* world, std::type_index type) {
    return world ? &world->SingletonSlot(type) : nullptr;
}

} // namespace singleton_detail
