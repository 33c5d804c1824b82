/*
 * Covers the screen with the "bg" image while the layer changes. OnCreate must find that image
 * first; without it CrossFade and SetCover do nothing. CrossFade is one tween sequence: cover
 * opaque, layer switched, cover clear, image off and header set.
 */
#include "ui/FadeLayer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(FadeLayer, b) { b.Base("LayerBase"); }

engine::Image* FadeLayer::Bg() const { return _bg.Get(); }

void FadeLayer::OnCreate() {
    auto* bg = GetNode()->FindComponent<engine::Image>("bg");
    if (!bg) return;
    _bg = engine::WeakRef(bg);
    bg->SetEnabled(false);
    FitImageToScreen(*bg->GetNode());
}

void FadeLayer::CrossFade(const std::string& name, bool dispHeader) {
    engine::Image* bg = Bg();
    if (!bg) return;
    bg->SetEnabled(true);
    if (UIManager* ui = UIManager::Find(*this)) ui->SetIsHeader(false);
    // Both fades take no time: the switch happens at the next tween update, without a visible cover.
    Tweens()
        .Sequence()
        .Append(engine::FadeTo(bg, 1, 0))
        .AppendCallback([world = GetWorld(), name] {
            // Runs after CrossFade has returned, so it works from the captured world and its own
            // copy of the name.
            if (LayerManager* layers = LayerManager::Instance(world)) layers->SetLayer(name);
            if (UIManager* ui = UIManager::Find(world)) ui->HeaderDispTime = 0.25f;
        })
        .Append(engine::FadeTo(bg, 0, 0))
        .AppendCallback([this, dispHeader] {
            // Fetched again through the weak reference, as the image may be gone by now.
            if (engine::Image* cover = Bg()) cover->SetEnabled(false);
            if (UIManager* ui = UIManager::Find(*this)) ui->SetIsHeader(dispHeader);
        })
        .SetTarget(*GetNode());
}

// Leaves the image enabled when the fade ends; the last step of CrossFade turns it off.
void FadeLayer::SetCover(float param, float time) {
    engine::Image* bg = Bg();
    if (!bg) return;
    bg->SetEnabled(true);
    engine::FadeTo(bg, param, time);
}
