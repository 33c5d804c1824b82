#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class Node;
} // namespace engine

/// Base of every screen. The layer manager calls Create once and Initialize on every showing. The base
/// steps always run: screens extend OnCreate / OnInitialize / OnPreInitialize, which run after them.
/// Initialize clears the header's back callback: a screen with a way back installs its own every time.
class LayerBase : public engine::Component {
public:
    /// The canvas two levels up, used to size pictures to the screen; set by the layout or found by Create.
    engine::WeakRef<engine::Node> _canvas;
    /// Names the screen answers to besides its node's ("PlayLayer" for an edition's own play screen); the
    /// world's layer manager holds them.
    std::vector<std::string> _names;

    void Create();
    void Initialize();
    void PreInitialize();

    void InitializeGestures();
    void SetPointerClick(const std::string& name, std::function<void()> action);
    void SetPointerDown(const std::string& name, std::function<void()> action);
    void SetPointerUp(const std::string& name, std::function<void()> action);
    void SetButtonOnClickEvent(const std::string& name, std::function<void()> action);
    void FitImageToScreen(engine::Node& rect);
    void FitImageToScreenWidth(engine::Node& rect);

    /// Size of the canvas in design units (750 x 1334 without one).
    [[nodiscard]] engine::Vec2 CanvasSize() const;

    /// The back key while this screen is shown and no dialog is up; screens with a way back override it.
    virtual void OnBackKey() {}
    /// Dialogs opened over a play screen stop its countdown (false) and let it count again when they
    /// close (true); a screen with a game timer overrides this, every other screen ignores it.
    virtual void SetGameTimerCount(bool /*isCount*/) {}

protected:
    virtual void OnCreate() {}
    virtual void OnInitialize() {}
    virtual void OnPreInitialize() {}
};
