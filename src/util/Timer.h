#pragma once

#include <functional>

#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class Slider;
}

/// The time-limit bar of a play screen: while counting, the slider "timer" fills with the seconds counted,
/// and the first frame on which more than _gameTime seconds have been counted runs TimeUpCallback once.
/// Counting goes on after the time is up; only Initialize arms the callback again.
class Timer : public engine::Component {
public:
    // Layout field: the limit in seconds.
    float _gameTime = 60;

    /// Counting: the bar advances only while set.
    bool IsCount = false;
    std::function<void()> TimeUpCallback;

    /// Finds the slider "timer" and gives it the limit as its range.
    void Create();
    /// Back to zero, not counting, the callback armed.
    void Initialize();

    void Update() override;
    /// One frame of `seconds`.
    void Update(float seconds);

    [[nodiscard]] float Time() const { return _time; }
    [[nodiscard]] bool IsTimeUp() const { return _isTimeUp; }

private:
    engine::WeakRef<engine::Component> _timer;
    float _time = 0;
    bool _isTimeUp = false;

    [[nodiscard]] engine::Slider* Bar() const;
};
