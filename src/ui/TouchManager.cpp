#include "ui/TouchManager.h"

void TouchManager::update() {
    _touch_flag = false;
    if (engine::Input::TouchCount() > 0) {
        engine::Touch touch = engine::Input::GetTouch(0);
        _touch_flag = true;
        _touch_position = touch.position;
        _touch_phase = touch.phase;
    }
}
