#pragma once

#include "engine/script/ScriptHost.h"

/// What scripts and the harness ask of the game, answered from the screen and dialog managers.
namespace engine {
class Engine;
}

class GameScriptHost : public engine::ScriptHost {
public:
    /// The world whose managers the script sees.
    void SetWorld(engine::Engine* world) { _world = world; }

    [[nodiscard]] engine::ShownScreen ShownLayer() const override;
    [[nodiscard]] std::vector<engine::ShownScreen> ShownDialogs() const override;
    [[nodiscard]] std::optional<engine::ShownIllustration> Illustration() const override;
    [[nodiscard]] nlohmann::json GameState() const override;

private:
    engine::Engine* _world = nullptr;
};
