/*
 * Counts seconds while IsCount is set, mirrors them on a slider and reports once when the limit is
 * passed. Create copies _gameTime into the slider's range, so the limit has to be set before it
 * runs. Initialize rewinds and leaves counting off until IsCount is set again.
 */
#include "util/Timer.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Slider.h"

COMPONENT_CLASS(Timer, b) { b.Field("_gameTime", &Timer::_gameTime); }

engine::Slider* Timer::Bar() const { return static_cast<engine::Slider*>(_timer.Get()); }

void Timer::Create() {
    engine::Node* node = GetNode()->Find("timer");
    auto* slider = node ? node->GetComponent<engine::Slider>() : nullptr;
    if (!slider) {
        engine::Log::Warning("Timer: no slider \"timer\" under " + GetNode()->Path() + "; the limit runs unseen");
        return;
    }
    slider->minValue = 0;
    slider->maxValue = _gameTime;
    _timer = slider->Ref();
}

void Timer::Initialize() {
    _time = 0;
    _isTimeUp = false;
    IsCount = false;
    if (engine::Slider* bar = Bar()) bar->SetValue(0);
}

void Timer::Update() {
    engine::Engine* world = GetWorld();
    Update(world ? world->GetClock().DeltaTime() : 0.0f);
}

void Timer::Update(float seconds) {
    if (!IsCount) return;
    _time += seconds;
    if (engine::Slider* bar = Bar()) bar->SetValue(_time);
    if (_isTimeUp || !(_time > _gameTime)) return;
    // Set before the call, so a callback that calls Initialize leaves the timer armed again.
    _isTimeUp = true;
    if (TimeUpCallback) {
        // The copy keeps the running function alive if it replaces TimeUpCallback.
        std::function<void()> callback = TimeUpCallback;
        callback();
    }
}
