#pragma once

#include <functional>
#include <typeindex>

#include "engine/base/WeakRef.h"

namespace engine {

class Clock;
class Component;
class Engine;
class LogLines;
class Node;
class Random;
class RoutineRunner;
class Scheduler;
struct Services;

/// One world as the engine's rooms below it see it: its scene, clock, scheduled calls, routines, platform
/// services, random generator, log, singleton slots, the parts attached to it (the input, the tweens and the
/// lifecycle among them) and its frames. The world (Engine) implements it; a room below the world reaches it
/// from a node (Node::GetWorldBase), never the world's own header.
class WorldBase {
public:
    [[nodiscard]] virtual Node* SceneOrNull() = 0;
    [[nodiscard]] virtual Clock& GetClock() = 0;
    [[nodiscard]] virtual Scheduler& GetScheduler() = 0;
    [[nodiscard]] virtual RoutineRunner& GetRoutines() = 0;
    [[nodiscard]] virtual Services& GetServices() = 0;
    [[nodiscard]] virtual Random& GetRandom() = 0;
    [[nodiscard]] virtual LogLines& GetLog() = 0;
    /// The singleton registry (SingletonComponent): the winning instance of each manager type.
    [[nodiscard]] virtual WeakRef<Component>& SingletonSlot(std::type_index type) = 0;

    /// The part of type T, or null when none was made or provided: a subsystem that is not there is absent.
    template <class T> [[nodiscard]] T* Part() const { return static_cast<T*>(PartOf(std::type_index(typeid(T)))); }

    /// Runs one frame of the clock's own length.
    virtual void RunFrame() = 0;
    /// Runs one frame that lasts exactly `seconds`.
    virtual void RunFrame(double seconds) = 0;
    /// Runs frames until done() holds (checked before each frame) or maxSeconds of game time have passed;
    /// returns whether done() held.
    virtual bool RunUntil(const std::function<bool()>& done, double maxSeconds) = 0;

protected:
    WorldBase() = default;
    ~WorldBase() = default;
    WorldBase(const WorldBase&) = default;
    WorldBase& operator=(const WorldBase&) = default;
    /// The part registered under `type` (always registered as that very type), or null.
    [[nodiscard]] virtual void* PartOf(std::type_index type) const = 0;
};

/// The world handle the layers above the engine pass around (Engine*), as the base it is; null for null. The
/// world defines it, so that a header down here can take the handle without the world's header.
[[nodiscard]] WorldBase* AsWorldBase(Engine* world);

} // namespace engine
