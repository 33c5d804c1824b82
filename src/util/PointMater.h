#pragma once

#include <string>

#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"

/// Implemented by the component that knows the player's class (rank) name; the dial finds it in the scene.
class IClassNameSource {
public:
    virtual ~IClassNameSource() = default;
    [[nodiscard]] virtual std::string CurrentClassName() const = 0;
};

/// A dial: the hand "mater/hands" points at a score (0 at +90 degrees, 90 straight up, 180 and above at -90)
/// and "mater/classname" shows the player's class name.
class PointMater : public engine::Component {
public:
    static constexpr float TURN_SECONDS = 0.5f;
    static constexpr int FULL_SCALE = 180;

    void SetParamater(int point);

    /// Degrees about z the hand turns to for a score.
    [[nodiscard]] static float HandAngle(int point);

private:
    engine::WeakRef<engine::Node> _materHands;
    engine::WeakRef<engine::Node> _className;
    bool _init = false;
};
