/*
 * Keeps the header's buttons in step with the game and turns their presses into layer changes and
 * dialogs. OnCreate stores weak references to the buttons and wires four of them; Update then
 * shows or hides the back and hint buttons. Opening the hint stops play and the shown layer's
 * timer, and Update hides the hint button as a result.
 */
#include "ui/Header.h"

#include "core/GameManager.h"
#include "core/ScreenAdServices.h"
#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "ui/LayerBase.h"
#include "ui/LayerManager.h"
#include "ui/SoundManager.h"

COMPONENT_CLASS(Header, b) {
    b.Base("DialogBase");
    b.Method("OnPointerClickBtnList", &Header::OnPointerClickBtnList);
    b.Method("OnPointerClickBtnBack", &Header::OnPointerClickBtnBack);
    b.Method("OnPointerBtnConfig", &Header::OnPointerBtnConfig);
    b.Method("OnPointerClickBtnHint", &Header::OnPointerClickBtnHint);
}

namespace {

// A button the layout lacks gives an empty reference, which Update skips.
engine::WeakRef<engine::Node> RefOf(engine::Node* node) { return node ? node->Ref() : engine::WeakRef<engine::Node>(); }

} // namespace

void Header::OnCreate() {
    engine::Node* node = GetNode();
    _btnBack = RefOf(node->Find("btn_back"));
    _btnList = RefOf(node->Find("btn_list"));
    _btnSpecial = RefOf(node->Find("btn_special"));
    _btnConfig = RefOf(node->Find("btn_config"));
    _btnQ = RefOf(node->Find("btn_Q"));
    _btnHint = RefOf(node->Find("btn_hint"));
    SetPointerClick("btn_list", [this] { OnPointerClickBtnList(); });
    SetPointerClick("btn_back", [this] { OnPointerClickBtnBack(); });
    SetPointerClick("btn_config", [this] { OnPointerBtnConfig(); });
    SetPointerClick("btn_hint", [this] { OnPointerClickBtnHint(); });
}

void Header::Update() {
    // Calls SetActive only on a change, so an unchanged button costs no more than a comparison.
    const auto show = [](engine::Node* button, bool shown) {
        if (button && button->ActiveSelf() != shown) button->SetActive(shown);
    };
    // Setting or clearing BackCallback is all it takes to show or hide the back button.
    show(_btnBack.Get(), static_cast<bool>(BackCallback));
    GameManager* game = GameManager::Instance(*this);
    show(_btnHint.Get(), game && game->Flow().IsPlaying());
}

void Header::OnPointerClickBtnList() {
    // The interstitial cadence is the ads' own; the header only counts its press.
    engine::Engine* world = GetWorld();
    // The ads part is optional: without a world or the part, the press still changes the layer.
    if (ScreenAdServices* ads = world ? world->Part<ScreenAdServices>() : nullptr) {
        // A result screen's rectangles stay up until a screen hides them; the list has none of its own.
        ads->HideRectangle();
        ads->HideTrapRectangle();
        ads->CountInterstitial();
    }
    // Until the layout has a case list, the list button opens the edition's own stage list.
    if (LayerManager* layers = LayerManager::Instance(*this))
        layers->ChangeLayer(layers->GetLayer("ListLayer") ? "ListLayer" : layers->Route(ScreenRole::StageSelect), true);
}

void Header::OnPointerClickBtnBack() {
    if (BackCallback) {
        // Runs a copy, because going back may replace or clear BackCallback during the call.
        std::function<void()> callback = BackCallback;
        callback();
    }
}

void Header::OnPointerClickBtnSpecial() {}

void Header::OnPointerBtnConfig() {
    if (UIManager* ui = UIManager::Instance(*this)) {
        // Set before ShowDialog, since DialogBase::Show reads it as the length of the slide.
        ui->DialogDispTime = 0.5f;
        ui->ShowDialog("ConfigDialog");
    }
}

void Header::OnPointerClickBtnHint() {
    if (SoundManager* sound = SoundManager::Find(*this)) sound->Play("btn_click");
    GameManager* game = GameManager::Instance(*this);
    // Stops a second press from opening the hint again, as the first one has already set playing
    // to false; the click sound is still heard.
    if (!game || !game->Flow().IsPlaying()) return;
    game->Flow().SetPlaying(false);
    if (UIManager* ui = UIManager::Instance(*this)) {
        // With no slide time the hint appears at once, unlike the config dialog with its half
        // second.
        ui->DialogDispTime = 0;
        ui->ShowDialog("HintDialog");
    }
    LayerManager* layers = LayerManager::Find(*this);
    // Play is already stopped; this also halts the shown layer's timer, so the time spent reading
    // the hint is not counted. Both the manager and the layer may be null, and then no timer is
    // touched.
    if (LayerBase* shown = layers ? layers->GetLayer(layers->LayerNanme()) : nullptr) shown->SetGameTimerCount(false);
}

// Like FlickLeftCallback, leaves the flick to UIManager and does nothing without one.
void Header::FlickRightCallback() {
    if (UIManager* ui = UIManager::Instance(*this)) ui->FlickRight(_selectDialog);
}

void Header::FlickLeftCallback() {
    if (UIManager* ui = UIManager::Instance(*this)) ui->FlickLeft(_selectDialog);
}
