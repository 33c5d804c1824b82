/*
 * Turns SDL events and injected input into one pointer state per frame. Both sources append to a
 * queue and leave the pointer state alone until BeginFrame drains it. BeginFrame applies samples
 * in order, keeps those that took effect for FrameSamples, and leaves the rest queued when a
 * second press, release or back press would share the frame. Window points count y downward,
 * screen points count it up from the bottom, and canvas points go through the ScreenMapping.
 */
#include "engine/input/Input.h"

#include <deque>

#include <SDL.h>

namespace engine {
namespace {

// Headless has no window: the screen is the canvas design size at scale 1.
constexpr float DEFAULT_SCREEN_WIDTH = 750;
constexpr float DEFAULT_SCREEN_HEIGHT = 1334;

// The window's origin is its top left corner with y down, the canvas's is the centre with y up:
// window (0, 0) is canvas (-375, 667). The two functions undo each other.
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

// Back presses share the queue with pointer samples so that their order is kept; `sample` has no
// meaning when `back` is set.
struct QueuedEvent {
    bool back = false;
    PointerSample sample;
};

} // namespace

struct InputState {
    ScreenMapping mapping = DefaultMapping();
    std::deque<QueuedEvent> queue;
    std::vector<PointerSample> frameSamples;

    // Pointer, as of the current frame.
    bool held = false;
    // `down` and `up` last one frame and are not both set in it, as BeginFrame admits one edge at
    // a time.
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

namespace {

using State = InputState;

// Both positions are fixed on queueing, so a later change of mapping does not move samples already
// waiting.
void QueuePointer(State& st, PointerSample::Action action, Vec2 window, Vec2 canvas, float scroll = 0) {
    QueuedEvent e;
    e.sample = {action, window, canvas, scroll};
    st.queue.push_back(e);
}

void QueueWindowPoint(State& st, PointerSample::Action action, Vec2 window, float scroll = 0) {
    QueuePointer(st, action, window, st.mapping.windowToCanvas(window), scroll);
}

void QueueCanvasPoint(State& st, PointerSample::Action action, Vec2 canvas, float scroll = 0) {
    QueuePointer(st, action, st.mapping.canvasToWindow(canvas), canvas, scroll);
}

// Edges change `held`. A press and its release in one frame would leave `held` false throughout,
// so BeginFrame spreads them out.
bool IsEdge(const QueuedEvent& e) {
    using A = PointerSample::Action;
    return !e.back && (e.sample.action == A::Down || e.sample.action == A::Up || e.sample.action == A::Cancel);
}

// With a window 1334 high, window y 100 is screen y 1234.
Vec2 WindowToScreen(const State& st, Vec2 window) { return {window.x, st.mapping.windowSize().y - window.y}; }

// Applies one pointer sample; returns false when it changes nothing (a release without a press) and
// should not reach the dispatcher.
bool ApplyPointer(State& s, const PointerSample& p) {
    using A = PointerSample::Action;
    // A second press while held is dropped, so `down` marks a real change from released to held.
    if (p.action == A::Down && s.held) return false;
    if ((p.action == A::Up || p.action == A::Cancel) && !s.held) return false;
    // Leave and Cancel carry the position known when they were queued. Moves queued ahead of them
    // may have gone further since, and copying it would pull the pointer back.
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
        // A cancel reads as a button release too; the phase is what tells them apart.
        s.up = true;
        s.phase = TouchPhase::Canceled;
        break;
    case A::Scroll:
        // Several wheel samples can land in one frame, so they add up.
        s.scroll += p.scroll;
        break;
    case A::Move:
    case A::Leave:
        break;
    }
    return true;
}

} // namespace

Input::Input() : _s(std::make_unique<InputState>()) {}

Input::~Input() = default;

int Input::TouchCount() const { return (*_s).touchVisible ? 1 : 0; }

// There is at most one touch, at index 0; other indices get a default Touch. The delta is measured
// in screen space, so moving up is positive y.
Touch Input::GetTouch(int index) const {
    const State& s = (*_s);
    if (index != 0 || !s.touchVisible) return {};
    Touch t;
    t.position = WindowToScreen(*_s, s.window);
    t.canvasPosition = s.canvas;
    Vec2 start = WindowToScreen(*_s, s.windowAtFrameStart);
    t.deltaPosition = t.position - start;
    t.phase = s.phase;
    return t;
}

bool Input::GetMouseButtonDown(int button) const { return button == 0 && (*_s).down; }
bool Input::GetMouseButtonUp(int button) const { return button == 0 && (*_s).up; }
bool Input::GetMouseButtonHeld(int button) const { return button == 0 && (*_s).held; }
Vec2 Input::MousePosition() const { return WindowToScreen(*_s, (*_s).window); }
Vec2 Input::MouseCanvasPosition() const { return (*_s).canvas; }
float Input::MouseScrollDelta() const { return (*_s).scroll; }

bool Input::GetKeyDownBack() const { return (*_s).backDown; }
Listeners<>& Input::BackListeners() { return (*_s).backListeners; }
void Input::SetFullscreenToggle(std::function<void()> toggle) { (*_s).fullscreenToggle = std::move(toggle); }

void Input::SetScreenMapping(ScreenMapping mapping) {
    // The three functions are called without checks elsewhere, so a mapping that lacks one is
    // refused whole.
    if (!mapping.windowToCanvas || !mapping.canvasToWindow || !mapping.windowSize) {
        ResetScreenMapping();
        return;
    }
    (*_s).mapping = std::move(mapping);
}
void Input::ResetScreenMapping() { (*_s).mapping = DefaultMapping(); }

Vec2 Input::CanvasToScreen(Vec2 canvas) const { return WindowToScreen(*_s, (*_s).mapping.canvasToWindow(canvas)); }

Vec2 Input::ScreenToCanvas(Vec2 screen) const {
    return (*_s).mapping.windowToCanvas({screen.x, (*_s).mapping.windowSize().y - screen.y});
}

Vec2 Input::ScreenSize() const { return (*_s).mapping.windowSize(); }

void Input::InjectPointer(TouchPhase phase, Vec2 canvasPoint) {
    using A = PointerSample::Action;
    switch (phase) {
    case TouchPhase::Began:
        QueueCanvasPoint(*_s, A::Down, canvasPoint);
        break;
    case TouchPhase::Moved:
        QueueCanvasPoint(*_s, A::Move, canvasPoint);
        break;
    case TouchPhase::Ended:
        QueueCanvasPoint(*_s, A::Up, canvasPoint);
        break;
    case TouchPhase::Canceled:
        QueueCanvasPoint(*_s, A::Cancel, canvasPoint);
        break;
    // Nothing to queue: BeginFrame works this phase out itself when a held pointer has not moved.
    case TouchPhase::Stationary:
        break;
    }
}

void Input::InjectScroll(Vec2 canvasPoint, float steps) {
    QueueCanvasPoint(*_s, PointerSample::Action::Scroll, canvasPoint, steps);
}

void Input::InjectBack() {
    QueuedEvent e;
    e.back = true;
    (*_s).queue.push_back(e);
}

void Input::PointerLeft() { QueuePointer(*_s, PointerSample::Action::Leave, (*_s).window, (*_s).canvas); }

// The cancel waits its turn behind queued events, and is dropped if nothing is held when it is
// reached.
void Input::CancelPointer() { QueuePointer(*_s, PointerSample::Action::Cancel, (*_s).window, (*_s).canvas); }

bool Input::HandleSdlEvent(const SDL_Event& event) {
    using A = PointerSample::Action;
    auto at = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    switch (event.type) {
    case SDL_MOUSEMOTION:
        QueueWindowPoint(*_s, A::Move, at(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return true;
        QueueWindowPoint(*_s, event.type == SDL_MOUSEBUTTONDOWN ? A::Down : A::Up, at(event.button.x, event.button.y));
        return true;
    case SDL_MOUSEWHEEL: {
        // preciseY carries fractions of a step; when it is 0 the whole steps are used.
        float steps = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
        // A flipped wheel reports the opposite sign; negating it gives both settings the same
        // meaning.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        QueueWindowPoint(*_s, A::Scroll, (*_s).window, steps);
        return true;
    }
    case SDL_KEYDOWN:
        // Auto-repeat is swallowed, so holding the key down gives one back press.
        if (event.key.repeat) return true;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
            InjectBack();
        } else if (event.key.keysym.sym == SDLK_F11 && (*_s).fullscreenToggle) {
            (*_s).fullscreenToggle();
        }
        return true;
    default:
        return false;
    }
}

void Input::BeginFrame() {
    State& s = (*_s);
    s.down = s.up = s.backDown = false;
    s.scroll = 0;
    s.frameSamples.clear();
    // A released touch stays visible for the frame of its release and goes here, before a new
    // press in the queue can show it again.
    if (!s.held) s.touchVisible = false;
    // Taken before the queue is drained, so that deltas cover the movement of this frame.
    s.windowAtFrameStart = s.window;

    bool edge = false;
    // Down, Move, Up, Down queued together take three frames: Down and Move, then Up, then the
    // second Down.
    while (!s.queue.empty()) {
        const QueuedEvent& e = s.queue.front();
        // One press or release and one back press per frame; the rest waits for the next frame.
        if ((IsEdge(e) && edge) || (e.back && s.backDown)) break;
        if (e.back) {
            s.backDown = true;
        } else if (ApplyPointer(s, e.sample)) {
            // Only an edge that took effect uses up the frame's slot; an ignored release does not
            // delay the press after it.
            edge = edge || IsEdge(e);
            s.frameSamples.push_back(e.sample);
        }
        // `e` refers into the queue, so the pop must come after its last use.
        s.queue.pop_front();
    }
    // The frame of the press keeps Began even if moves followed it. Later frames compare end
    // points, so a pointer that went away and came back counts as Stationary.
    if (s.held && !s.down) {
        s.phase = s.window == s.windowAtFrameStart ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    // Listeners run after the drain, so they see the finished state of the frame.
    if (s.backDown) s.backListeners.Notify();
}

const std::vector<PointerSample>& Input::FrameSamples() const { return (*_s).frameSamples; }

// After BeginFrame, true means that events were held over for a later frame.
bool Input::HasPending() const { return !(*_s).queue.empty(); }

// Replaces everything, including the mapping, the back listeners, the fullscreen toggle and queued
// events. A held pointer is forgotten without a release or cancel sample.
void Input::Reset() { *_s = State{}; }

} // namespace engine
