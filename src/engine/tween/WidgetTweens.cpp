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
    const WeakRef<W> ref(widget);
    return FadeTo(
        widget->GetNode()->Ref(),
        [ref] {
            W* w = ref.Get();
            return w ? w->GetAlpha() : 0.0f;
        },
        [ref](float a) {
            if (W* w = ref.Get()) w->SetAlpha(a);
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
    const WeakRef<Graphic> ref(graphic);
    return ColorTo(
        graphic->GetNode()->Ref(),
        [ref] {
            const Graphic* g = ref.Get();
            return g ? g->GetColor() : Color::Clear();
        },
        [ref](const Color& c) {
            if (Graphic* g = ref.Get()) g->SetColor(c);
        },
        color, duration);
}

} // namespace engine
