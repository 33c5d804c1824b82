#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/PointerEvents.h"

namespace engine {
class Node;
class Picture;
} // namespace engine

/// Shows one illustration at its pixel size (smaller when it does not fit the canvas) and turns the author's
/// pointer into content values: a drag draws a rectangle and prints its "answer_x", "answer_y", "answer_w" and
/// "answer_h" (centre, full size, top-left origin, y down, in illustration pixels), a click prints a decoy.
class AnswerPicker : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerClickHandler,
                     public engine::IDragHandler {
public:
    using Printer = std::function<void(const std::string& line)>;

    /// A canvas showing `picture`, its picker printing to `print`.
    [[nodiscard]] static std::unique_ptr<engine::Node> Scene(std::shared_ptr<const engine::Picture> picture,
                                                             Printer print);

    /// The illustration pixel under a canvas point (canvas units, origin at the centre, y up).
    [[nodiscard]] engine::Vec2 PixelAt(engine::Vec2 canvasPoint) const;
    /// The line a rectangle between two illustration pixels gives, in the content's own convention.
    [[nodiscard]] static std::string RectangleLine(engine::Vec2 a, engine::Vec2 b);

    void OnPointerDown(engine::PointerEventData& event) override;
    void OnPointerClick(engine::PointerEventData& event) override;
    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

private:
    Printer _print;
    engine::Vec2 _pictureSize;
    float _scale = 1; // canvas units per illustration pixel
    engine::Vec2 _pressPixel;
    bool _dragged = false;         // since the last press
    engine::Node* _band = nullptr; // the rectangle being drawn, a child of this node

    void ShowBand(engine::Vec2 a, engine::Vec2 b);
};
