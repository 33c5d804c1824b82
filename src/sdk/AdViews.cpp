/*
 * Builds simple ad views out of engine nodes: panels, captions, a bordered rectangle and a close
 * button. Panel and Caption are the building blocks; RectangleAd nests a content panel and a badge
 * in a Panel, and CloseButton puts a Caption on a small image. Taps are attached through OnTap,
 * which CloseButton calls itself, while a Panel or RectangleAd reacts only once its caller does
 * so. Every node is created as a child of the given parent, and the returned pointers serve for
 * further set-up.
 */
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
    // Bottom pins the panel's lower edge to the middle of the parent's. Center sets only the size,
    // relying on the anchors and pivot a new node has. FullScreen stretches between the parent's
    // corners, where a sizeDelta of zero means no inset.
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

engine::Node* RectangleAd(engine::Node& parent, const std::string& name, ViewPlace place, engine::Vec2 size,
                          engine::Color fill, const std::string& caption, const std::string& detail) {
    constexpr float BORDER = 6;
    constexpr engine::Vec2 BADGE{64, 36};
    engine::Node* frame = Panel(parent, name, place, size, {0.35f, 0.35f, 0.38f, 1});
    engine::Node* inner = frame->CreateChild("content");
    inner->Rect().anchorMin = {0, 0};
    inner->Rect().anchorMax = {1, 1};
    // With stretched anchors sizeDelta is added to the parent's size, so this leaves 6 units of
    // frame on each side: a 300 x 250 ad gets a 288 x 238 content.
    inner->Rect().sizeDelta = {-2 * BORDER, -2 * BORDER};
    auto* image = inner->AddComponent<engine::Image>();
    image->color = fill;
    // The content and the badge let the pointer through to the frame, the node that is returned
    // and that OnTap is meant for.
    image->raycastTarget = false;
    // The two bands must not overlap: the detail ends at 0.42 of the height and the label starts
    // at 0.45.
    Caption(*inner, "label", caption, 36, 0.45f, 0.65f)->color = {0.2f, 0.2f, 0.25f, 1};
    Caption(*inner, "detail", detail, 20, 0.3f, 0.42f)->color = {0.35f, 0.35f, 0.4f, 1};
    engine::Node* badge = inner->CreateChild("badge");
    // Anchors and pivot share the top left corner, so the badge sits flush in it at any ad size.
    badge->Rect().anchorMin = badge->Rect().anchorMax = badge->Rect().pivot = {0, 1};
    badge->Rect().sizeDelta = BADGE;
    auto* badgeImage = badge->AddComponent<engine::Image>();
    badgeImage->color = {0.95f, 0.75f, 0.2f, 1};
    badgeImage->raycastTarget = false;
    engine::Text* badgeLabel = Caption(*badge, "label", "AD", 24);
    badgeLabel->color = {0.1f, 0.1f, 0.1f, 1};
    // A caption's inset leaves the badge narrower than the word; wrapped, "AD" broke over two lines in
    // narrow windows.
    badgeLabel->GetNode()->Rect().sizeDelta = {0, 0};
    badgeLabel->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return frame;
}

// Anchors span the parent's full width and the given band of its height. The text is white and
// lets the pointer through; callers recolour it through the returned pointer.
engine::Text* Caption(engine::Node& parent, const std::string& name, const std::string& text, int fontSize,
                      float bottom, float top) {
    engine::Node* node = parent.CreateChild(name);
    engine::RectTransform& r = node->Rect();
    r.anchorMin = {0, bottom};
    r.anchorMax = {1, top};
    // Insets the text by 20 units on each side, which in a 64 wide badge would leave only 24.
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
    // Measured from the top right corner: on a 750 wide parent the button covers x from 638 to
    // 726.
    r.anchoredPosition = {-CLOSE_MARGIN, -CLOSE_MARGIN};
    r.sizeDelta = {CLOSE_SIZE, CLOSE_SIZE};
    node->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 0.85f};
    Caption(*node, "label", "×", 56);
    OnTap(*node, std::move(onClick));
    return node;
}

// Reuses a Button the node already has, so a second call adds another handler to it and not a
// second component.
void OnTap(engine::Node& node, std::function<void()> onClick) {
    auto* button = node.GetComponent<engine::Button>();
    if (!button) button = node.AddComponent<engine::Button>();
    button->Clicked().Add(std::move(onClick));
}

} // namespace sdk::views
