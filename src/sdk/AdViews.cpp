#include "sdk/AdViews.h"

#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace sdk::views {
namespace {

constexpr float CLOSE_SIZE = 88;
constexpr float CLOSE_MARGIN = 24;

} // namespace

engine::Node* Panel(engine::Node& parent, const std::string& name, ViewPlace place, engine::Vec2 size,
                    engine::Color color) {
    engine::Node* node = parent.CreateChild(name);
    engine::RectTransform& r = node->Rect();
    switch (place) {
    case ViewPlace::Bottom:
        r.anchorMin = r.anchorMax = {0.5f, 0};
        r.pivot = {0.5f, 0};
        r.sizeDelta = size;
        break;
    case ViewPlace::Center:
        r.sizeDelta = size;
        break;
    case ViewPlace::FullScreen:
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
        break;
    }
    node->AddComponent<engine::Image>()->color = color;
    return node;
}

engine::Text* Caption(engine::Node& parent, const std::string& name, const std::string& text, int fontSize,
                      float bottom, float top) {
    engine::Node* node = parent.CreateChild(name);
    engine::RectTransform& r = node->Rect();
    r.anchorMin = {0, bottom};
    r.anchorMax = {1, top};
    r.sizeDelta = {-40, 0};
    auto* label = node->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = engine::Color::White();
    label->raycastTarget = false;
    return label;
}

engine::Node* CloseButton(engine::Node& parent, std::function<void()> onClick) {
    engine::Node* node = parent.CreateChild("btn_close");
    engine::RectTransform& r = node->Rect();
    r.anchorMin = r.anchorMax = {1, 1};
    r.pivot = {1, 1};
    r.anchoredPosition = {-CLOSE_MARGIN, -CLOSE_MARGIN};
    r.sizeDelta = {CLOSE_SIZE, CLOSE_SIZE};
    node->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 0.85f};
    Caption(*node, "label", "×", 56);
    OnTap(*node, std::move(onClick));
    return node;
}

void OnTap(engine::Node& node, std::function<void()> onClick) {
    auto* button = node.GetComponent<engine::Button>();
    if (!button) button = node.AddComponent<engine::Button>();
    button->Clicked().Add(std::move(onClick));
}

} // namespace sdk::views
