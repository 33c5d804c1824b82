/*
 * Adds an opening to the shared title screen. Startup mode shows it from a delayed routine,
 * Playtap mode from EnterPlay in place of the play screen; both ask the game manager's
 * IsFirstOpen, which ShowOpening clears and saves. The opening button skips that question and
 * needs only LoadDone.
 */
#include "screens/front/TopLayer.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "screens/front/FrontKit.h"
#include "screens/front/OpeningLayer.h"
#include "screens/front/TopLayerFields.h"

COMPONENT_CLASS(TopLayer, b) {
    RegisterTopLayerFields(b);
    b.Field("_isOpening", &TopLayer::_isOpening)
        .Field("OpeningLayer", &TopLayer::OpeningLayer)
        .Method("OnPointerBtnOpening", &TopLayer::OnPointerBtnOpening)
        .Method("OnPointerBtnProfile", &TopLayer::OnPointerBtnProfile);
}

using engine::Log;

void TopLayer::OnInitialize() {
    TopLayerBase::OnInitialize();
    if (_isOpening == IsOpening::Startup) {
        // IsFirstOpen is read when the delay ends, not when it starts: an opening shown by the
        // button meanwhile has cleared it, and a second copy is not made.
        StartRoutine("DelayMethod", DelayMethod(STARTUP_OPENING_DELAY, [this] {
                         const GameManager* g = GameManager::Find(*this);
                         if (g && g->IsFirstOpen) ShowOpening();
                     }));
    }
}

engine::Routine TopLayer::DelayMethod(float waitTime, std::function<void()> action) {
    co_await engine::WaitForSeconds(waitTime);
    action();
}

void TopLayer::ShowOpening() {
    if (GameManager* game = GameManager::Instance(*this); game && game->IsFirstOpen) {
        game->IsFirstOpen = false;
        [[maybe_unused]] const Utilities::JsonValue record = game->Save();
    }
    const engine::Node* source = OpeningLayer.Get();
    if (!source) {
        Log::Warning("TopLayer: " + GetNode()->Path() + " has no OpeningLayer template");
        return;
    }
    engine::Node* copy = engine::Instantiate(*source, GetNode());
    // The mode has to be handed over before SetActive, because the opening's Start picks its form
    // from it.
    if (auto* opening = copy->GetComponent<::OpeningLayer>())
        opening->_isOpening = _isOpening;
    else
        Log::Warning("TopLayer: the opening template " + source->Path() + " has no OpeningLayer component");
    copy->SetActive(true);
    _opening = copy->Ref();
}

void TopLayer::EnterPlay() {
    const GameManager* game = GameManager::Find(*this);
    // ShowOpening clears IsFirstOpen, so the next "start" takes the other branch.
    if (_isOpening == IsOpening::Playtap && game && game->IsFirstOpen) {
        ShowOpening();
    } else {
        TopLayerBase::EnterPlay();
    }
}

void TopLayer::OnBackKey() {
    // A copy already closed can still be reachable until its destruction is carried out. In
    // Startup mode OnClickClose returns at once, so the key does not cut the pictures short.
    if (engine::Node* copy = _opening.Get(); copy && !copy->IsPendingDestroy()) {
        if (auto* opening = copy->GetComponent<::OpeningLayer>()) opening->OnClickClose();
    }
}

void TopLayer::OnPointerBtnOpening() {
    if (front::LoadDone(*this)) ShowOpening();
}

void TopLayer::OnPointerBtnProfile() {
    if (!front::LoadDone(*this)) return;
    front::PlaySound(*this, "btn_click");
    front::SetLayer(*this, "ProfileLayer");
}
