/*
 * Turns a press and its release into a direction word and, for left and right, runs the callback
 * registered for it. UpdateTask polls the mouse only while IsFlick is on; Flick stores both end
 * points, and the release hands them to GetDirection. Up, down and touch set Direction but run
 * nothing.
 */
#include "ui/ModelManager.h"

#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(ModelManager, b) { b.Field("IsFlick", &ModelManager::IsFlick); }

void ModelManager::Initialize() {
    engine::Engine* world = GetWorld();
    if (!world) return;
    ScreenSize = world->GetInput().ScreenSize();
    IsFlick = false;
}

void ModelManager::UpdateTask() {
    if (IsFlick) Flick();
}

void ModelManager::Flick() {
    engine::Engine* world = GetWorld();
    if (!world) return;
    const engine::Input& input = world->GetInput();
    if (input.GetMouseButtonDown(0)) {
        engine::Vec2 p = input.MousePosition();
        touchStartPos = {p.x, p.y, 0};
    }
    if (input.GetMouseButtonUp(0)) {
        engine::Vec2 p = input.MousePosition();
        touchEndPos = {p.x, p.y, 0};
        GetDirection();
    }
}

void ModelManager::GetDirection() {
    // Only the start point counts: a drag that begins lower and ends above the limit is still
    // judged.
    if (touchStartPos.y > TOP_AREA_Y) {
        Direction.clear();
        return;
    }
    const float dy = touchEndPos.y - touchStartPos.y;
    const float dx = touchEndPos.x - touchStartPos.x;
    // A short movement is no gesture: it clears the direction rather than repeating the previous flick.
    std::string direction;
    // The larger axis decides: dx 40 with dy 10 gives "right", dx 20 with dy 10 gives an empty
    // string. Equal distances, such as a tap that does not move, give "touch".
    if (std::fabs(dy) < std::fabs(dx)) {
        if (dx > FLICK_DISTANCE)
            direction = "right";
        else if (dx < -FLICK_DISTANCE)
            direction = "left";
    } else if (std::fabs(dy) > std::fabs(dx)) {
        if (dy > FLICK_DISTANCE)
            direction = "up";
        else if (dy < -FLICK_DISTANCE)
            direction = "down";
    } else {
        direction = "touch";
    }
    Direction = direction;
    if (Direction == "right")
        Run(FlickDirection::Right);
    else if (Direction == "left")
        Run(FlickDirection::Left);
}

void ModelManager::Run(FlickDirection direct) {
    auto it = _gestureCallbacks.find(direct);
    if (it == _gestureCallbacks.end() || !it->second) return;
    // Calls a copy, because the action may show another screen, whose Initialize erases this map
    // entry while it is still running.
    std::function<void()> callback = it->second;
    callback();
}

void ModelManager::AddGestureCallback(FlickDirection direct, std::function<void()> callback) {
    _gestureCallbacks.emplace(direct, std::move(callback)); // the first registration stays
}

void ModelManager::RemoveGetstureCallback(FlickDirection direct) { _gestureCallbacks.erase(direct); }

int ModelManager::Gcd(int a, int b) {
    if (a < b) std::swap(a, b);
    // Euclid's method: 12 and 18 are swapped, 18 % 12 leaves 6, 12 % 6 leaves 0, and 6 is
    // returned.
    while (b != 0) {
        int r = a % b;
        a = b;
        b = r;
    }
    return a;
}
