#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Listeners.h"

union SDL_Event;

namespace engine {

/// Phase of a touch as the game samples it, once per frame.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// The first touch (the mouse on the desktop).
struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin at the bottom left, y up
    Vec2 canvasPosition; // canvas units, origin at the canvas centre, y up
    Vec2 deltaPosition;  // screen pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// One raw pointer event of the frame, in the order it arrived; the pointer dispatcher consumes these.
struct PointerSample {
    enum class Action { Move, Down, Up, Cancel, Scroll, Leave };
    Action action = Action::Move;
    Vec2 window;      // window pixels, origin at the top left, y down
    Vec2 canvas;      // canvas units
    float scroll = 0; // wheel steps, positive up
};

/// Conversion between window pixels (origin top left, y down) and canvas units. The window installs its
/// letterboxed mapping; the default is a window of the canvas design size at scale 1 (headless).
struct ScreenMapping {
    std::function<Vec2(Vec2 window)> windowToCanvas;
    std::function<Vec2(Vec2 canvas)> canvasToWindow;
    std::function<Vec2()> windowSize; // pixels
};

/// Keyboard, mouse and touch state of the current frame. SDL events and synthetic input (scripts,
/// tests) enter the same queue; BeginFrame, run by the input stage, applies it. At most one press or
/// release is applied per frame, so a press and a release that arrive together are seen as Began on one
/// frame and Ended on the next, as a finger would be.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- the first touch ---
    /// 1 while the pointer is down, and on the frame it was released; 0 otherwise.
    [[nodiscard]] int TouchCount() const;
    /// The touch at index (only 0 exists); a default Touch when there is none.
    [[nodiscard]] Touch GetTouch(int index) const;

    // --- mouse; button 0 is the primary button, the only one tracked ---
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    [[nodiscard]] bool GetMouseButtonHeld(int button) const;
    /// Screen pixels, origin at the bottom left, y up.
    [[nodiscard]] Vec2 MousePosition() const;
    [[nodiscard]] Vec2 MouseCanvasPosition() const;
    /// Wheel steps this frame, positive up.
    [[nodiscard]] float MouseScrollDelta() const;

    // --- back key (Escape on the desktop) ---
    /// True on the one frame the back key went down.
    [[nodiscard]] bool GetKeyDownBack() const;
    /// Called from the input stage on every back press.
    Listeners<>& BackListeners();

    /// Called when F11 is pressed; the window installs its fullscreen toggle here.
    void SetFullscreenToggle(std::function<void()> toggle);

    // --- coordinates ---
    void SetScreenMapping(ScreenMapping mapping);
    /// Restores the default headless mapping.
    void ResetScreenMapping();
    [[nodiscard]] Vec2 CanvasToScreen(Vec2 canvas) const;
    [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screen) const;
    [[nodiscard]] Vec2 ScreenSize() const;

    // --- feeding ---
    /// Synthetic pointer input at a canvas point, queued exactly like the mouse: Began presses, Moved
    /// moves, Ended releases, Canceled aborts the press; Stationary queues nothing.
    void InjectPointer(TouchPhase phase, Vec2 canvasPoint);
    void InjectScroll(Vec2 canvasPoint, float steps);
    void InjectBack();
    /// Translates a mouse, wheel or key event; returns false for events it does not handle.
    bool HandleSdlEvent(const SDL_Event& event);
    /// The pointer left the window (hover ends).
    void PointerLeft();
    /// Aborts a held press (focus loss): the touch ends as Canceled.
    void CancelPointer();

    // --- frame ---
    /// Applies the queued input for a new frame and calls the back listeners.
    void BeginFrame();
    /// Pointer samples applied by the last BeginFrame, in order.
    [[nodiscard]] const std::vector<PointerSample>& FrameSamples() const;
    /// True while input is still queued for later frames.
    [[nodiscard]] bool HasPending() const;
    /// Forgets all state, queued input, listeners and hooks (tests, a new run).
    void Reset();

private:
    std::unique_ptr<struct InputState> _s;
};

} // namespace engine
