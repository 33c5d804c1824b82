#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/SingletonComponent.h"

/// The flick-gesture detector, run by the game manager's task list. It stays off (IsFlick false) until
/// something switches it on; screens register one callback per direction.
class ModelManager : public SingletonComponent<ModelManager> {
public:
    enum class FlickDirection { Right = 0, Left = 1 };

    /// Presses above this height (pixels from the bottom) are the header's, not flicks.
    static constexpr float TOP_AREA_Y = 1150;
    /// Pixels the dominant axis must move for a flick.
    static constexpr float FLICK_DISTANCE = 30;

    bool IsFlick = false;
    engine::Vec2 ScreenSize;
    engine::Vec2 ScreenAspectRatio;
    engine::Vec3 touchStartPos;
    engine::Vec3 touchEndPos;
    std::string Direction;
    bool oneplay = false;

    void Initialize();
    void UpdateTask();
    void Flick();
    void GetDirection();
    void AddGestureCallback(FlickDirection direct, std::function<void()> callback);
    void RemoveGetstureCallback(FlickDirection direct);
    [[nodiscard]] bool HasGestureCallback(FlickDirection direct) const { return _gestureCallbacks.contains(direct); }
    [[nodiscard]] static int Gcd(int a, int b);

private:
    std::map<FlickDirection, std::function<void()>> _gestureCallbacks;

    void Run(FlickDirection direct);
};
