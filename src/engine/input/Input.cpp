#include "engine/input/Input.h"

#include <deque>

#include <SDL.h>

namespace engine {
namespace {

// Headless has no window: the screen is the canvas design size at scale 1.
constexpr float DEFAULT_SCREEN_WIDTH = 750;
constexpr float DEFAULT_SCREEN_HEIGHT = 1334;

ScreenMapping DefaultMapping() {
    return {
        [](Vec2 w) {
            return Vec2{w.x - DEFAULT_SCREEN_WIDTH / 2, DEFAULT_SCREEN_HEIGHT / 2 - w.y};
        },
        [](Vec2 c) {
            return Vec2{c.x + DEFAULT_SCREEN_WIDTH / 2, DEFAULT_SCREEN_HEIGHT / 2 - c.y};
        },
        [] {
            return Vec2{DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT};
        },
    };
}

struct QueuedEvent {
    bool back = false;
    PointerSample sample;
};

struct State {
    ScreenMapping mapping = DefaultMapping();
    std::deque<QueuedEvent> queue;
    std::vector<PointerSample> frameSamples;

    // Pointer, as of the current frame.
    bool held = false;
    bool down = false;
    bool up = false;
    bool touchVisible = false; // held, or released/canceled this frame
    TouchPhase phase = TouchPhase::Began;
    Vec2 window;
    Vec2 canvas;
    Vec2 windowAtFrameStart;
    float scroll = 0;

    bool backDown = false;
    Listeners<> backListeners;
    std::function<void()> fullscreenToggle;
};

State& S() {
    static State state;
    return state;
}

void QueuePointer(PointerSample::Action action, Vec2 window, Vec2 canvas, float scroll = 0) {
    QueuedEvent e;
    e.sample = {action, window, canvas, scroll};
    S().queue.push_back(e);
}

void QueueWindowPoint(PointerSample::Action action, Vec2 window, float scroll = 0) {
    QueuePointer(action, window, S().mapping.windowToCanvas(window), scroll);
}

void QueueCanvasPoint(PointerSample::Action action, Vec2 canvas, float scroll = 0) {
    QueuePointer(action, S().mapping.canvasToWindow(canvas), canvas, scroll);
}

bool IsEdge(const QueuedEvent& e) {
    using A = PointerSample::Action;
    return !e.back && (e.sample.action == A::Down || e.sample.action == A::Up || e.sample.action == A::Cancel);
}

Vec2 WindowToScreen(Vec2 window) { return {window.x, S().mapping.windowSize().y - window.y}; }

// Applies one pointer sample; returns false when it changes nothing (a release without a press) and
// should not reach the dispatcher.
bool ApplyPointer(const PointerSample& p) {
    State& s = S();
    using A = PointerSample::Action;
    if (p.action == A::Down && s.held) return false;
    if ((p.action == A::Up || p.action == A::Cancel) && !s.held) return false;
    if (p.action != A::Leave && p.action != A::Cancel) {
        s.window = p.window;
        s.canvas = p.canvas;
    }
    switch (p.action) {
    case A::Down:
        s.held = s.down = s.touchVisible = true;
        s.phase = TouchPhase::Began;
        break;
    case A::Up:
        s.held = false;
        s.up = true;
        s.phase = TouchPhase::Ended;
        break;
    case A::Cancel:
        s.held = false;
        s.up = true;
        s.phase = TouchPhase::Canceled;
        break;
    case A::Scroll:
        s.scroll += p.scroll;
        break;
    case A::Move:
    case A::Leave:
        break;
    }
    return true;
}

} // namespace

int Input::TouchCount() { return S().touchVisible ? 1 : 0; }

Touch Input::GetTouch(int index) {
    const State& s = S();
    if (index != 0 || !s.touchVisible) return {};
    Touch t;
    t.position = WindowToScreen(s.window);
    t.canvasPosition = s.canvas;
    Vec2 start = WindowToScreen(s.windowAtFrameStart);
    t.deltaPosition = t.position - start;
    t.phase = s.phase;
    return t;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
bool Input::GetMouseButtonHeld(int button) { return button == 0 && S().held; }
Vec2 Input::MousePosition() { return WindowToScreen(S().window); }
Vec2 Input::MouseCanvasPosition() { return S().canvas; }
float Input::MouseScrollDelta() { return S().scroll; }

bool Input::GetKeyDownBack() { return S().backDown; }
Listeners<>& Input::BackListeners() { return S().backListeners; }
void Input::SetFullscreenToggle(std::function<void()> toggle) { S().fullscreenToggle = std::move(toggle); }

void Input::SetScreenMapping(ScreenMapping mapping) {
    if (!mapping.windowToCanvas || !mapping.canvasToWindow || !mapping.windowSize) {
        ResetScreenMapping();
        return;
    }
    S().mapping = std::move(mapping);
}
void Input::ResetScreenMapping() { S().mapping = DefaultMapping(); }

Vec2 Input::CanvasToScreen(Vec2 canvas) { return WindowToScreen(S().mapping.canvasToWindow(canvas)); }

Vec2 Input::ScreenToCanvas(Vec2 screen) {
    return S().mapping.windowToCanvas({screen.x, S().mapping.windowSize().y - screen.y});
}

Vec2 Input::ScreenSize() { return S().mapping.windowSize(); }

void Input::InjectPointer(TouchPhase phase, Vec2 canvasPoint) {
    using A = PointerSample::Action;
    switch (phase) {
    case TouchPhase::Began:
        QueueCanvasPoint(A::Down, canvasPoint);
        break;
    case TouchPhase::Moved:
        QueueCanvasPoint(A::Move, canvasPoint);
        break;
    case TouchPhase::Ended:
        QueueCanvasPoint(A::Up, canvasPoint);
        break;
    case TouchPhase::Canceled:
        QueueCanvasPoint(A::Cancel, canvasPoint);
        break;
    case TouchPhase::Stationary:
        break;
    }
}

void Input::InjectScroll(Vec2 canvasPoint, float steps) {
    QueueCanvasPoint(PointerSample::Action::Scroll, canvasPoint, steps);
}

void Input::InjectBack() {
    QueuedEvent e;
    e.back = true;
    S().queue.push_back(e);
}

void Input::PointerLeft() { QueuePointer(PointerSample::Action::Leave, S().window, S().canvas); }

void Input::CancelPointer() { QueuePointer(PointerSample::Action::Cancel, S().window, S().canvas); }

bool Input::HandleSdlEvent(const SDL_Event& event) {
    using A = PointerSample::Action;
    auto at = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    switch (event.type) {
    case SDL_MOUSEMOTION:
        QueueWindowPoint(A::Move, at(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return true;
        QueueWindowPoint(event.type == SDL_MOUSEBUTTONDOWN ? A::Down : A::Up, at(event.button.x, event.button.y));
        return true;
    case SDL_MOUSEWHEEL: {
        float steps = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        QueueWindowPoint(A::Scroll, S().window, steps);
        return true;
    }
    case SDL_KEYDOWN:
        if (event.key.repeat) return true;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
            InjectBack();
        } else if (event.key.keysym.sym == SDLK_F11 && S().fullscreenToggle) {
            S().fullscreenToggle();
        }
        return true;
    default:
        return false;
    }
}

void Input::BeginFrame() {
    State& s = S();
    s.down = s.up = s.backDown = false;
    s.scroll = 0;
    s.frameSamples.clear();
    if (!s.held) s.touchVisible = false;
    s.windowAtFrameStart = s.window;

    bool edge = false;
    while (!s.queue.empty()) {
        const QueuedEvent& e = s.queue.front();
        // One press or release and one back press per frame; the rest waits for the next frame.
        if ((IsEdge(e) && edge) || (e.back && s.backDown)) break;
        if (e.back) {
            s.backDown = true;
        } else if (ApplyPointer(e.sample)) {
            edge = edge || IsEdge(e);
            s.frameSamples.push_back(e.sample);
        }
        s.queue.pop_front();
    }
    if (s.held && !s.down) {
        s.phase = s.window == s.windowAtFrameStart ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    if (s.backDown) s.backListeners.Notify();
}

const std::vector<PointerSample>& Input::FrameSamples() { return S().frameSamples; }

bool Input::HasPending() { return !S().queue.empty(); }

void Input::Reset() { S() = State{}; }

} // namespace engine
