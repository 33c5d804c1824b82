/*
 * Shows rectangle ad views whose state is a handful of flags and named timers. Initialize builds a
 * bridge's view and calls Load; its delayed callback sets _hasAd, reports to the receiver node
 * and, unless paused, schedules the next Load. Show, Hide and SetCovered change flags and leave it
 * to Refresh to turn them into the view's active state. CreateBridge supplies the settings
 * pointers that Load dereferences, and Configure has to come before Initialize, which builds the
 * view from the configuration.
 */
#include "sdk/AdgSdk.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SendMessage.h"
#include "sdk/AdViews.h"

namespace sdk {
namespace {

void Say(const std::string& text) { engine::Log::Info("[AdgSdk] " + text); }

// Serves both axes. Any word other than the four edge names, such as CENTER, gives the middle,
// 0.5.
float Anchor(const std::string& word, float low, float high) {
    if (word == "LEFT" || word == "BOTTOM") return low;
    if (word == "RIGHT" || word == "TOP") return high;
    return 0.5f;
}

} // namespace

AdgBridge& AdgSdk::CreateBridge(const std::string& name) {
    engine::Node* node = ViewRoot().CreateChild(name + "Bridge");
    node->Rect().sizeDelta = {0, 0};
    auto* bridge = node->AddComponent<AdgBridge>();
    // Pointers into the overlay's settings, not copies, so a change to the settings affects loads
    // already under way.
    bridge->_behaviour = &Settings().adg;
    bridge->_settings = &Settings();
    return *bridge;
}

void AdgSdk::SetCovered(bool covered) {
    for (const auto& child : ViewRoot().Children()) {
        if (auto* bridge = child->GetComponent<AdgBridge>()) bridge->SetCovered(covered);
    }
}

void AdgBridge::Initialize() {
    ++_initializations;
    // A repeated call must not leave the earlier view behind, since _view can refer to only one.
    if (engine::Node* old = _view.Get()) old->Destroy();
    // The view becomes a sibling of the bridge's node, so deactivating the view leaves the node
    // that runs the timers active.
    engine::Node* view =
        views::RectangleAd(*GetNode()->Parent(), _config.receiver.empty() ? "Adg" : _config.receiver + "View",
                           ViewPlace::Center, {WIDTH, HEIGHT}, {0.88f, 0.93f, 0.98f, 1},
                           _config.testMode ? "広告 (テスト)" : "広告", _config.androidLocationId);
    _view = view->Ref();
    _initialized = true;
    _shown = !_config.hidden;
    _hasAd = false;
    _loading = false;
    // Drops timers of an earlier initialization. This has to come before Load, or an old callback
    // could complete against the new view.
    CancelInvoke();
    Place(_config.horizontal, _config.vertical);
    Load();
}

void AdgBridge::Show() {
    _shown = true;
    _covered = false;
    Refresh();
}

void AdgBridge::SetCovered(bool covered) {
    _covered = covered;
    Refresh();
}

void AdgBridge::Hide() {
    _shown = false;
    Refresh();
}

void AdgBridge::Pause() {
    _paused = true;
    // Stops only the rotation. A load in flight still completes and reports, but then schedules no
    // successor.
    CancelInvoke("Rotate");
}

void AdgBridge::Resume() { _paused = false; }

void AdgBridge::Load() {
    // One load at a time: a call while another is pending is ignored and not counted in _loads.
    if (!_initialized || _loading) return;
    _loading = true;
    ++_loads;
    Invoke("Load", static_cast<float>(_behaviour->loadSeconds), [this] {
        _loading = false;
        // Connectivity is tested when the load completes, not when it starts. A failure leaves
        // _hasAd alone, so an earlier ad stays up, and schedules no rotation.
        if (!SdkOverlay::Online(*this)) {
            Deliver("ADGNeedConnection", "no connection");
            return;
        }
        if (_behaviour->TakeLoad()) {
            _hasAd = true;
            // Refresh comes before the report, so a receiver that asks IsVisible gets the new
            // state.
            Refresh();
            Deliver("ADGReceiveAd", "loaded");
            if (!_paused) Invoke("Rotate", ROTATION_SECONDS, [this] { Load(); });
            return;
        }
        switch (_settings->adgFailure) {
        case AdgFailure::FailedToReceive:
            Deliver("ADGFailedToReceiveAd", "no ad (code " + std::to_string(_behaviour->errorCode) + ")");
            break;
        case AdgFailure::NeedConnection:
            Deliver("ADGNeedConnection", "no connection");
            break;
        case AdgFailure::ExceedErrorLimit:
            Deliver("ADGExceedErrorLimit", "error limit exceeded");
            break;
        }
    });
}

void AdgBridge::Move(const std::string& horizontal, const std::string& vertical) { Place(horizontal, vertical); }

void AdgBridge::MoveTo(engine::Vec2 centre) {
    engine::Node* view = _view.Get();
    if (!view) return;
    _vertical = "CUSTOM";
    engine::RectTransform& r = view->Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = centre;
}

bool AdgBridge::IsVisible() const {
    const engine::Node* view = _view.Get();
    return view && view->ActiveSelf() && !view->IsPendingDestroy();
}

void AdgBridge::Deliver(const char* method, const std::string& message) {
    Say(_config.androidLocationId + " " + method + " " + message);
    // Without a receiver the outcome is only logged.
    if (_config.receiver.empty()) return;
    engine::SendMessage(*GetNode()->Root(), _config.receiver, method, message);
}

void AdgBridge::Refresh() {
    if (engine::Node* view = _view.Get()) view->SetActive(_shown && _hasAd && !_covered);
}

void AdgBridge::Place(const std::string& horizontal, const std::string& vertical) {
    _vertical = vertical;
    engine::Node* view = _view.Get();
    if (!view) return;
    engine::RectTransform& r = view->Rect();
    // Using the same values for anchors and pivot puts the view's own edge on the parent's edge:
    // RIGHT and BOTTOM give {1, 0}, corner on corner.
    r.anchorMin = r.anchorMax = r.pivot = {Anchor(horizontal, 0, 1), Anchor(vertical, 0, 1)};
    // A margin (left, top, right, bottom) moves the view from the edge it is anchored to; a centred view
    // stays centred.
    const auto& m = _config.margins;
    // Right and top margins are negated to push inwards: RIGHT with a right margin of 20 gives x =
    // -20.
    const float x = horizontal == "LEFT" ? m[0] : horizontal == "RIGHT" ? -m[2] : 0;
    const float y = vertical == "TOP" ? -m[1] : vertical == "BOTTOM" ? m[3] : 0;
    r.anchoredPosition = {x, y};
    Refresh();
}

} // namespace sdk
