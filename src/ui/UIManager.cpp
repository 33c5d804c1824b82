/*
 * Keeps a map from node name to dialog node and a list of the shown dialogs, which decides who
 * gets the back key and when the dimming ends. Initialize has to run first, because it fills the
 * map that GetDialog and HideDialog look in. Show fades in two images and places the second just
 * below the new dialog. HideDialog slides a dialog away, then fades both images out or moves the
 * second down to the dialog beneath. Running fades are held in members so that a later call can
 * kill them.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "sdk/NativeDialogPlugin.h"
#include "sdk/SdkOverlay.h"
#include "ui/DialogBase.h"
#include "ui/Header.h"
#include "ui/LayerBase.h"
#include "ui/LayerManager.h"

// The page counters are not registered here, so they start from their defaults in the class.
COMPONENT_CLASS(UIManager, b) {
    b.Field("_dialogs", &UIManager::_dialogs);
    b.Field("_header", &UIManager::_header);
    b.Field("_dialogFade", &UIManager::_dialogFade);
    b.Field("OverFade", &UIManager::OverFade);
    b.Field("KeyText", &UIManager::KeyText);
    b.Field("HeaderDispTime", &UIManager::HeaderDispTime);
    b.Field("DialogDispTime", &UIManager::DialogDispTime);
}

namespace {

// Looks the component up by the node's own name, so a dialog node must be named exactly like its
// component. The cast gives null both for a missing component and for one that is not a dialog.
DialogBase* DialogOf(engine::Node& node) { return dynamic_cast<DialogBase*>(node.GetComponent(node.Name())); }

engine::Image* ImageOf(const engine::WeakRef<engine::Node>& ref) {
    engine::Node* node = ref.Get();
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

} // namespace

engine::Image* UIManager::OverFadeImage() const { return ImageOf(OverFade); }
engine::Image* UIManager::DialogFadeImage() const { return ImageOf(_dialogFade); }

void UIManager::Initialize() {
    SetIsHeader(false);
    for (const auto& ref : _dialogs) {
        engine::Node* node = ref.Get();
        if (!node) continue;
        DialogBase* dialog = DialogOf(*node);
        if (!dialog) {
            engine::Log::Error("UIManager: dialog node " + node->Path() + " has no component named " + node->Name());
            continue;
        }
        // Registered before Create, so a Create that looks itself up through GetDialog finds it;
        // dialogs later in _dialogs are not in the map yet. Of two nodes with the same name, the
        // later one replaces the earlier.
        _dialogsDictionary[node->Name()] = node->Ref();
        dialog->Create();
        node->SetActive(false);
    }
    if (engine::Image* over = OverFadeImage()) over->SetEnabled(false);
    if (engine::Node* header = _header.Get()) {
        if (auto* h = header->GetComponent<Header>()) h->Create();
    }
    if (engine::Engine* world = GetWorld()) world->GetInput().BackListeners().Add(*this, [this] { OnBackKey(); });
}

void UIManager::OnBackKey() {
    // A full-screen ad covers everything, so the key is the ad's and never reaches the screen behind it.
    if (sdk::SdkOverlay::TakeBackKey(*GetNode())) return;
    if (NativeDialogPlugin* native = NativeDialogPlugin::Find(*this); native && native->IsShown()) {
        native->OnBackKey();
        return;
    }
    if (!_shownOrder.empty()) {
        // The key ends here even if the top dialog's node is gone, so the screen behind never
        // reacts while the list has an entry.
        if (DialogBase* top = GetDialog(_shownOrder.back())) top->OnBackKey();
        return;
    }
    LayerManager* layers = LayerManager::Find(*this);
    if (LayerBase* shown = layers ? layers->GetLayer(layers->LayerNanme()) : nullptr) shown->OnBackKey();
}

// Null for an unknown name as well as for a dialog whose node has since been destroyed.
DialogBase* UIManager::GetDialog(const std::string& dialogname) const {
    auto it = _dialogsDictionary.find(dialogname);
    engine::Node* node = it == _dialogsDictionary.end() ? nullptr : it->second.Get();
    return node ? DialogOf(*node) : nullptr;
}

void UIManager::Show(const std::string& name, float overFadeAlpha, float overFadeTime, float dialogFadeAlpha,
                     float dialogFadeTime) {
    DialogBase* dialog = GetDialog(name);
    if (!dialog) {
        engine::Log::Error("UIManager: no dialog named \"" + name + "\"");
        return;
    }
    engine::Image* over = OverFadeImage();
    engine::Image* dim = DialogFadeImage();
    // A hide that is still fading must not switch the dimming off under the dialog shown now.
    _overFadeTween.Kill();
    _dialogFadeTween.Kill();
    if (over) over->SetEnabled(true);
    if (dim) {
        dim->SetEnabled(true);
        dim->GetNode()->SetActive(true);
        // Each show fades the second image in from 0, also when it was already dark under another
        // dialog.
        dim->SetAlpha(0);
    }
    if (over) _overFadeTween = engine::FadeTo(over, overFadeAlpha, overFadeTime);
    // A screen's rectangle would be drawn over the dialog and take its taps; one the dialog shows is its own.
    if (_shownOrder.empty()) sdk::SdkOverlay::CoverRectangles(*GetNode(), true);
    dialog->Initialize();
    dialog->Show();
    // A dialog shown again moves to the end instead of being listed twice, so one HideDialog is
    // enough to clear it.
    std::erase(_shownOrder, name);
    _shownOrder.push_back(name);
    PlaceDialogFadeUnder(*dialog->GetNode());
    if (dim) {
        dim->SetAlpha(0);
        _dialogFadeTween = engine::FadeTo(dim, dialogFadeAlpha, dialogFadeTime);
    }
}

void UIManager::ShowDialog(const std::string& name) { Show(name, DIM_ALPHA, 0.3f, DIM_ALPHA, 0.5f); }

// Both images are still enabled but fade to alpha 0, so this also clears the dimming left by a
// dialog already open.
void UIManager::ShowNoAniDialog(const std::string& name) { Show(name, 0, 0.01f, 0, 0.01f); }

// With isFadeOut false the dialog slides away and leaves the list, but both dimming images stay as
// they are.
void UIManager::HideDialog(const std::string& name, bool isFadeOut) {
    auto it = _dialogsDictionary.find(name);
    engine::Node* node = it == _dialogsDictionary.end() ? nullptr : it->second.Get();
    if (!node) return;
    // The node only slides to the hidden position; it is not deactivated here.
    engine::MoveYTo(node, DialogBase::HIDDEN_Y, DialogDispTime);
    // Has to come before the emptiness checks below, or the last dialog would still count itself
    // as open.
    std::erase(_shownOrder, name);
    if (_shownOrder.empty()) sdk::SdkOverlay::CoverRectangles(*node, false);
    if (!isFadeOut) return;
    // A dialog still open underneath keeps the screen dimmed, and the second dimming moves down to it.
    if (DialogBase* below = _shownOrder.empty() ? nullptr : GetDialog(_shownOrder.back())) {
        PlaceDialogFadeUnder(*below->GetNode());
        return;
    }
    if (engine::Image* over = OverFadeImage()) {
        _overFadeTween.Kill();
        // The image is disabled only when the fade completes; the weak reference covers an image
        // destroyed before that.
        _overFadeTween = engine::FadeTo(over, 0, 0.3f).OnComplete([ref = engine::WeakRef(over)] {
            if (engine::Image* image = ref.Get()) image->SetEnabled(false);
        });
    }
    if (engine::Image* dim = DialogFadeImage()) {
        _dialogFadeTween.Kill();
        engine::WeakRef<engine::Node> dimNode = dim->GetNode()->Ref();
        _dialogFadeTween = engine::FadeTo(dim, 0, 0.5f).OnComplete([dimNode] {
            // This fade switches off the whole node, not just the image, which is why Show turns
            // both back on.
            if (engine::Node* n = dimNode.Get()) n->SetActive(false);
        });
    }
}

void UIManager::PlaceDialogFadeUnder(engine::Node& dialog) {
    engine::Image* dim = DialogFadeImage();
    engine::Node* fade = dim ? dim->GetNode() : nullptr;
    if (!fade || !dialog.Parent() || fade == &dialog) return;
    // Sibling indices compare only under one parent, so the image moves there before either index
    // is read.
    if (fade->Parent() != dialog.Parent()) fade->SetParent(dialog.Parent());
    const int at = dialog.SiblingIndex();
    // Taking the image out from below the dialog shifts the dialog down by one. With the image at
    // 2 and the dialog at 5, the target is 4 and the dialog ends at 5 again. With the image at 7,
    // the target is 5 and the dialog is pushed up to 6.
    fade->SetSiblingIndex(fade->SiblingIndex() < at ? at - 1 : at);
}

// The list runs oldest first, so it is copied in reverse: showing A and then B gives B, A.
std::vector<std::string> UIManager::ShownDialogs() const { return {_shownOrder.rbegin(), _shownOrder.rend()}; }

void UIManager::SetIsHeader(bool shown) {
    engine::Node* header = _header.Get();
    if (!header) return;
    // Without this, a quick reversal would leave two slides pulling the header to different
    // heights.
    _headerTween.Kill();
    _headerTween = engine::MoveYTo(header, shown ? HEADER_SHOWN_Y : HEADER_HIDDEN_Y, HeaderDispTime);
}

void UIManager::SetCallbackBtnBack(std::function<void()> callback) {
    engine::Node* header = _header.Get();
    if (auto* h = header ? header->GetComponent<Header>() : nullptr) h->BackCallback = std::move(callback);
}

// Every screen shows the same header, so there is nothing to refresh.
void UIManager::SetHeaderItem() {}

void UIManager::FlickDialog(DialogType, int, int) {}

void UIManager::FlickRight(DialogType type) {
    if (NowPage == 1) return;
    // NowPage still holds the old page during the call: from page 3, the call gets direction 0 and
    // page 2, and only then does NowPage become 2.
    FlickDialog(type, 0, NowPage - 1);
    NowPage -= 1;
}

void UIManager::FlickLeft(DialogType type) {
    if (NowPage == MaxPage) return;
    FlickDialog(type, 1, NowPage + 1);
    NowPage += 1;
}
