#pragma once

#include <string>

#include "engine/scene/Component.h"

/// Plays a named sound whenever its node's button is clicked.
class ButtonSound : public engine::Component {
public:
    std::string soundId;

    void Awake() override;
};
