#include "engine/tween/WidgetTweens.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Graphic.h"

namespace engine {
namespace {

// The getter and setter hold the widget through a checked reference: a widget removed from its node
// before the tween ends is simply no longer written.
template <class W> Tween FadeWidget(W* widget, float alpha, float duration) {
    if (!widget || !widget->GetNode()) {
        Log::Warning("FadeTo: no widget to fade");
        return {};
    }
    WeakRef<Component> ref = widget->Ref();
    return FadeTo(
        widget->GetNode()->Ref(),
        [ref] {
            auto* w = static_cast<W*>(ref.Get());
            return w ? w->GetAlpha() : 0.0f;
        },
        [ref](float a) {
            if (auto* w = static_cast<W*>(ref.Get())) w->SetAlpha(a);
        },
        alpha, duration);
}

} // namespace

Tween FadeTo(Graphic* graphic, float alpha, float duration) { return FadeWidget(graphic, alpha, duration); }
Tween FadeTo(CanvasGroup* group, float alpha, float duration) { return FadeWidget(group, alpha, duration); }

Tween ColorTo(Graphic* graphic, Color color, float duration) {
    if (!graphic || !graphic->GetNode()) {
        Log::Warning("ColorTo: no widget to tint");
        return {};
    }
    WeakRef<Component> ref = graphic->Ref();
    return ColorTo(
        graphic->GetNode()->Ref(),
        [ref] {
            auto* g = static_cast<Graphic*>(ref.Get());
            return g ? g->GetColor() : Color::Clear();
        },
        [ref](const Color& c) {
            if (auto* g = static_cast<Graphic*>(ref.Get())) g->SetColor(c);
        },
        color, duration);
}

} // namespace engine
