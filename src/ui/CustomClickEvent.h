#pragma once

#include <functional>
#include <map>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"

/// Routes the five pointer events of a pressable node to registered actions and gives every press a
/// small shrink-and-restore animation. Under the mouse the node's picture darkens a little, as desktop
/// controls do (a node that is also a Button leaves that to the Button's own tints).
class CustomClickEvent : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
public:
    enum class CallbackType { PointerEnter = 0, PointerDown = 1, PointerUp = 2, PointerClick = 3, PointerExit = 4 };
    enum class Animation { Shrink = 0, Original = 1, None = 2, Default = 3 };

    static constexpr float SHRINK = 0.1f;
    static constexpr float PRESS_SECONDS = 0.1f;
    static constexpr engine::Color HOVER_TINT{0.8f, 0.8f, 0.8f, 1};

    /// One action per event type; a second registration of a type is refused with an error line.
    void RegisterCallback(CallbackType type, std::function<void()> callback, Animation animation);
    void DeleteCallback();
    [[nodiscard]] bool HasCallback(CallbackType type) const { return _clickActionCallback.contains(type); }
    void ClickAnimation(Animation animation);
    /// Runs the click action as a tap would (the back key standing in for a close control); false when there
    /// is none.
    bool Click();

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerUp(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;
    void OnPointerEnter(engine::PointerEventData& event) override;
    void OnPointerExit(engine::PointerEventData& event) override;
    void OnDisable() override;

    [[nodiscard]] engine::Vec3 OriginalScale() const { return _originalScale; }

private:
    std::map<CallbackType, std::pair<std::function<void()>, Animation>> _clickActionCallback;
    engine::Vec3 _originalScale{1, 1, 1};
    bool _scaleCaptured = false;

    void CaptureScale();
    void SetHover(bool hovered);
    /// Runs the pair's action and its animation; true when a pair exists.
    bool RunPair(CallbackType type, Animation& animation);
    void PressOrRelease(CallbackType type, Animation fallback);
};
