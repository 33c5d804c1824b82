/*
 * Copies the first touch into the fields; without one, position and phase keep their last values.
 */
#include "ui/TouchManager.h"

void TouchManager::update(const engine::Input& input) {
    _touch_flag = false;
    if (input.TouchCount() > 0) {
        engine::Touch touch = input.GetTouch(0);
        _touch_flag = true;
        _touch_position = touch.position;
        _touch_phase = touch.phase;
    }
}
