#pragma once

#include <functional>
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
    Input() = delete;

    // --- the first touch ---
    /// 1 while the pointer is down, and on the frame it was released; 0 otherwise.
    [[nodiscard]] static int TouchCount();
    /// The touch at index (only 0 exists); a default Touch when there is none.
    [[nodiscard]] static Touch GetTouch(int index);

    // --- mouse; button 0 is the primary button, the only one tracked ---
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static bool GetMouseButtonHeld(int button);
    /// Screen pixels, origin at the bottom left, y up.
    [[nodiscard]] static Vec2 MousePosition();
    [[nodiscard]] static Vec2 MouseCanvasPosition();
    /// Wheel steps this frame, positive up.
    [[nodiscard]] static float MouseScrollDelta();

    // --- back key (Escape on the desktop) ---
    /// True on the one frame the back key went down.
    [[nodiscard]] static bool GetKeyDownBack();
    /// Called from the input stage on every back press.
    static Listeners<>& BackListeners();

    /// Called when F11 is pressed; the window installs its fullscreen toggle here.
    static void SetFullscreenToggle(std::function<void()> toggle);

    // --- coordinates ---
    static void SetScreenMapping(ScreenMapping mapping);
    /// Restores the default headless mapping.
    static void ResetScreenMapping();
    [[nodiscard]] static Vec2 CanvasToScreen(Vec2 canvas);
    [[nodiscard]] static Vec2 ScreenToCanvas(Vec2 screen);
    [[nodiscard]] static Vec2 ScreenSize();

    // --- feeding ---
    /// Synthetic pointer input at a canvas point, queued exactly like the mouse: Began presses, Moved
    /// moves, Ended releases, Canceled aborts the press; Stationary queues nothing.
    static void InjectPointer(TouchPhase phase, Vec2 canvasPoint);
    static void InjectScroll(Vec2 canvasPoint, float steps);
    static void InjectBack();
    /// Translates a mouse, wheel or key event; returns false for events it does not handle.
    static bool HandleSdlEvent(const SDL_Event& event);
    /// The pointer left the window (hover ends).
    static void PointerLeft();
    /// Aborts a held press (focus loss): the touch ends as Canceled.
    static void CancelPointer();

    // --- frame ---
    /// Applies the queued input for a new frame and calls the back listeners.
    static void BeginFrame();
    /// Pointer samples applied by the last BeginFrame, in order.
    [[nodiscard]] static const std::vector<PointerSample>& FrameSamples();
    /// True while input is still queued for later frames.
    [[nodiscard]] static bool HasPending();
    /// Forgets all state, queued input, listeners and hooks (tests, a new run).
    static void Reset();
};

} // namespace engine
