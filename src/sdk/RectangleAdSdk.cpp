#include "sdk/RectangleAdSdk.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "sdk/AdViews.h"

namespace sdk {
namespace {

void Say(const std::string& text) { engine::Log::Info("[RectangleAdSdk] " + text); }

} // namespace

RectangleAdView& RectangleAdSdk::CreateView(const std::string& unit, Position position) {
    engine::Node* node = views::RectangleAd(
        ViewRoot(), "Rectangle", position == Position::Center ? ViewPlace::Center : ViewPlace::Bottom,
        {RectangleAdView::WIDTH, RectangleAdView::HEIGHT}, {0.95f, 0.94f, 0.9f, 1}, "広告 (レクタングル)", unit);
    auto* view = node->AddComponent<RectangleAdView>();
    view->_unit = unit;
    view->_behaviour = &Settings().rectangle;
    views::OnTap(*node, [ref = view->Ref()] {
        if (auto* v = static_cast<RectangleAdView*>(ref.Get())) v->Open();
    });
    view->Refresh();
    std::erase_if(_views, [](const auto& ref) { return !ref.Alive(); });
    _views.push_back(view->Ref());
    return *view;
}

std::vector<RectangleAdView*> RectangleAdSdk::VisibleViews() const {
    std::vector<RectangleAdView*> visible;
    for (const auto& ref : _views) {
        auto* view = static_cast<RectangleAdView*>(ref.Get());
        if (view && view->IsVisible()) visible.push_back(view);
    }
    return visible;
}

void RectangleAdSdk::SetCovered(bool covered) {
    for (const auto& ref : _views) {
        if (auto* view = static_cast<RectangleAdView*>(ref.Get())) view->SetCovered(covered);
    }
}

void RectangleAdView::LoadAd() {
    if (_loading) return;
    _loading = true;
    ++_loads;
    Invoke("LoadAd", static_cast<float>(_behaviour->loadSeconds), [this] {
        _loading = false;
        if (!SdkOverlay::Online(*this)) {
            Say(_unit + " failed to load: Network error");
            FailedToLoad.Notify("Network error");
            return;
        }
        if (_behaviour->TakeLoad()) {
            _hasAd = true;
            Refresh();
            Say(_unit + " loaded");
            Loaded.Notify();
            return;
        }
        const std::string message = "No fill (code " + std::to_string(_behaviour->errorCode) + ")";
        Say(_unit + " failed to load: " + message);
        FailedToLoad.Notify(message);
    });
}

void RectangleAdView::SetPosition(engine::Vec2 centre) {
    engine::RectTransform& r = GetNode()->Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = centre;
}

void RectangleAdView::Show() {
    _shown = true;
    _covered = false;
    Refresh();
}

void RectangleAdView::SetCovered(bool covered) {
    _covered = covered;
    Refresh();
}

void RectangleAdView::Hide() {
    _shown = false;
    Refresh();
}

void RectangleAdView::Destroy() {
    _shown = false;
    if (engine::Node* node = GetNode()) node->Destroy();
}

bool RectangleAdView::IsVisible() const {
    const engine::Node* node = GetNode();
    return node && node->ActiveSelf() && !node->IsPendingDestroy();
}

void RectangleAdView::Refresh() {
    if (engine::Node* node = GetNode()) node->SetActive(_shown && _hasAd && !_covered);
}

void RectangleAdView::Open() {
    Say(_unit + " opened");
    Opened.Notify();
    LeavingApplication.Notify();
    Invoke("Closed", 0, [this] { Closed.Notify(); });
}

} // namespace sdk
