/*
 * Runs the fixed steps around a screen's own hooks. Create settles the canvas that the size
 * helpers later read; Initialize activates the node, resets the header and the flick callbacks,
 * and only then calls OnInitialize. That order lets a screen install its back action and gestures
 * there without the base wiping them again.
 */
#include "ui/LayerBase.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "ui/ModelManager.h"
#include "ui/PointerWiring.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(LayerBase, b) { b.Field("_canvas", &LayerBase::_canvas).Field("_names", &LayerBase::_names); }

void LayerBase::Create() {
    // A canvas set by the layout is kept. Otherwise the grandparent is taken only if it carries a
    // Canvas, so _canvas can stay empty.
    if (!_canvas.Get()) {
        engine::Node* parent = GetNode()->Parent();
        engine::Node* grand = parent ? parent->Parent() : nullptr;
        if (grand && grand->GetComponent<engine::Canvas>()) _canvas = grand->Ref();
    }
    OnCreate();
}

void LayerBase::Initialize() {
    GetNode()->SetActive(true);
    if (UIManager* ui = UIManager::Find(*this)) {
        ui->SetHeaderItem();
        // The header's back button runs what this screen installs, never what the screen before left there.
        ui->SetCallbackBtnBack(nullptr);
    }
    InitializeGestures();
    OnInitialize();
}

void LayerBase::PreInitialize() { OnPreInitialize(); }

void LayerBase::InitializeGestures() {
    // AddGestureCallback keeps the first registration, so without this erase the previous screen's
    // flick actions would block the new ones.
    if (ModelManager* model = ModelManager::Find(*this)) {
        model->RemoveGetstureCallback(ModelManager::FlickDirection::Right);
        model->RemoveGetstureCallback(ModelManager::FlickDirection::Left);
    }
}

void LayerBase::SetPointerClick(const std::string& name, std::function<void()> action) {
    PointerWiring::SetPointerClick(*GetNode(), name, std::move(action), PointerWiring::MissingChild::Log);
}

void LayerBase::SetPointerDown(const std::string& name, std::function<void()> action) {
    PointerWiring::SetPointerDown(*GetNode(), name, std::move(action));
}

void LayerBase::SetPointerUp(const std::string& name, std::function<void()> action) {
    PointerWiring::SetPointerUp(*GetNode(), name, std::move(action));
}

void LayerBase::SetButtonOnClickEvent(const std::string& name, std::function<void()> action) {
    PointerWiring::SetButtonOnClickEvent(*GetNode(), name, std::move(action));
}

engine::Vec2 LayerBase::CanvasSize() const {
    if (engine::Node* canvas = _canvas.Get()) return canvas->Size();
    return {750, 1334};
}

void LayerBase::FitImageToScreen(engine::Node& rect) { rect.SetSize(CanvasSize()); }

void LayerBase::FitImageToScreenWidth(engine::Node& rect) {
    engine::Vec2 old = rect.Size();
    float width = CanvasSize().x;
    // Keeps the proportions: a 500 x 200 picture on a 750 wide canvas becomes 750 x 300. A zero
    // width cannot be divided by, so the height then stays.
    float height = old.x != 0 ? width / old.x * old.y : old.y;
    rect.SetSize({width, height});
}
