#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

/// Makes its node's text blink: from full opacity to none over BLINK_SECONDS (in-out cubic), again and again.
class TextEffect : public engine::Component {
public:
    static constexpr float BLINK_SECONDS = 1.5f;

    void Start() override;

private:
    engine::Tween _blink;
};
