/*
 * Shows a picture and turns pointer input on it into text for the print callback: a click gives a
 * point, a drag gives a rectangle. Scene builds the nodes and hands the picker its size, scale and
 * band. PixelAt converts pointer positions to picture pixels, with the origin at the top left and
 * y down, and only ShowBand converts back. _dragged, cleared on press and set when a drag begins,
 * keeps the two outputs apart.
 */
#include "app/AnswerPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"

namespace {

// A drag beyond the picture stops at its edge. The upper bound is the size itself, so x can be 800
// in a picture 800 wide.
engine::Vec2 Clamped(engine::Vec2 p, engine::Vec2 size) {
    return {std::clamp(p.x, 0.0f, size.x), std::clamp(p.y, 0.0f, size.y)};
}

int Rounded(float v) { return static_cast<int>(std::lround(v)); }

} // namespace

std::unique_ptr<engine::Node> AnswerPicker::Scene(std::shared_ptr<const engine::Picture> picture, Printer print) {
    auto root = std::make_unique<engine::Node>("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.12f, 1};
    // The size is read here because the picture pointer is moved away below. The picture must not
    // be null or have a zero side.
    const engine::Vec2 size{static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
    // The cap of 1 keeps small pictures at their own size; larger ones shrink by the tighter side.
    const float scale = std::min({1.0f, engine::Canvas::DESIGN_WIDTH / size.x, engine::Canvas::DESIGN_HEIGHT / size.y});
    engine::Node* shown = root->CreateChild("Picture");
    shown->SetSize({size.x * scale, size.y * scale});
    shown->AddComponent<engine::Image>()->SetPicture(std::move(picture));
    auto* picker = shown->AddComponent<AnswerPicker>();
    picker->_print = std::move(print);
    picker->_pictureSize = size;
    picker->_scale = scale;
    picker->_band = shown->CreateChild("Band");
    picker->_band->AddComponent<engine::Image>()->color = {1, 0.85f, 0, 0.35f};
    // The band lies over the picture and would otherwise take the pointer events meant for it.
    picker->_band->GetComponent<engine::Image>()->raycastTarget = false;
    picker->_band->SetActive(false);
    return root;
}

engine::Vec2 AnswerPicker::PixelAt(engine::Vec2 canvasPoint) const {
    // For an 800 by 600 picture at scale 0.5, canvas point (100, 50) becomes x 100 / 0.5 + 400 =
    // 600 and y 300 - 50 / 0.5 = 200.
    return Clamped({canvasPoint.x / _scale + _pictureSize.x / 2, _pictureSize.y / 2 - canvasPoint.y / _scale},
                   _pictureSize);
}

// The corners may come in any order. From (31, 40) and (10, 20) the result is x 20, y 30, w 21, h
// 20; integer division drops the half of 20.5.
std::string AnswerPicker::RectangleLine(engine::Vec2 a, engine::Vec2 b) {
    const int left = Rounded(std::min(a.x, b.x)), right = Rounded(std::max(a.x, b.x));
    const int top = Rounded(std::min(a.y, b.y)), bottom = Rounded(std::max(a.y, b.y));
    return "\"answer_x\": " + std::to_string((left + right) / 2) +
           ", \"answer_y\": " + std::to_string((top + bottom) / 2) + ", \"answer_w\": " + std::to_string(right - left) +
           ", \"answer_h\": " + std::to_string(bottom - top);
}

void AnswerPicker::OnPointerDown(engine::PointerEventData& event) {
    _pressPixel = PixelAt(event.position);
    _dragged = false;
}

void AnswerPicker::OnPointerClick(engine::PointerEventData& event) {
    // A release that ends a drag ends a rectangle, not a decoy.
    if (_dragged) return;
    const engine::Vec2 p = PixelAt(event.position);
    if (_print)
        _print("{\"x\": " + std::to_string(Rounded(p.x)) + ", \"y\": " + std::to_string(Rounded(p.y)) +
               ", \"why\": \"\"}");
}

void AnswerPicker::OnBeginDrag(engine::PointerEventData& event) {
    _dragged = true;
    // The rectangle starts where the button went down, not where the movement was recognised as a
    // drag.
    _pressPixel = PixelAt(event.pressPosition);
    ShowBand(_pressPixel, PixelAt(event.position));
}

void AnswerPicker::OnDrag(engine::PointerEventData& event) { ShowBand(_pressPixel, PixelAt(event.position)); }

void AnswerPicker::OnEndDrag(engine::PointerEventData& event) {
    const engine::Vec2 end = PixelAt(event.position);
    ShowBand(_pressPixel, end);
    if (_print) _print(RectangleLine(_pressPixel, end));
}

void AnswerPicker::ShowBand(engine::Vec2 a, engine::Vec2 b) {
    if (!_band) return;
    // The band is a child centred on the picture: canvas units from the picture's centre, y up.
    const engine::Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    // Reverses PixelAt: at scale 0.5 in an 800 by 600 picture, pixels (400, 100) to (800, 300)
    // give a 200 by 100 band at (100, 50).
    _band->SetSize({(hi.x - lo.x) * _scale, (hi.y - lo.y) * _scale});
    _band->Rect().anchoredPosition = {((lo.x + hi.x) / 2 - _pictureSize.x / 2) * _scale,
                                      (_pictureSize.y / 2 - (lo.y + hi.y) / 2) * _scale};
    _band->SetActive(true);
}
