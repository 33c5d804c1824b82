#include "screens/play/StageListView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

void StageListView::Reset(engine::Node* viewport, engine::Node* content, float rowHeight, float pitch, float padding) {
    _viewport = viewport ? viewport->Ref() : engine::WeakRef<engine::Node>();
    _content = content ? content->Ref() : engine::WeakRef<engine::Node>();
    _rows.clear();
    _rowHeight = rowHeight;
    _pitch = std::max(1.0f, pitch);
    _padding = padding;
    _first = 0;
    _last = 0;
}

float StageListView::RowTop(int index) const { return _padding + static_cast<float>(index) * _pitch; }

void StageListView::AddRow(engine::Node& row) {
    const int index = RowCount();
    row.SetActive(false);
    engine::RectTransform& rect = row.Rect();
    rect.anchorMin = {0.5f, 1};
    rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {0, -RowTop(index)};
    _rows.push_back(row.Ref());
    if (engine::Node* content = _content.Get()) {
        const engine::Vec2 size = content->Size();
        content->SetSize({size.x, RowTop(index) + _rowHeight + _padding});
    }
}

float StageListView::ScrollOffset() const {
    const engine::Node* view = _viewport.Get();
    const engine::Node* content = _content.Get();
    if (!view || !content) return 0;
    const engine::Rect v = view->LocalRect();
    const engine::Rect c = content->LocalRect();
    const engine::Vec2 contentTop =
        (view->WorldMatrix().Inverse() * content->WorldMatrix()).Apply({c.x + c.w / 2, c.y + c.h});
    return contentTop.y - (v.y + v.h);
}

float StageListView::ViewportHeight() const {
    const engine::Node* view = _viewport.Get();
    return view ? view->LocalRect().h : 0;
}

void StageListView::Update() {
    const float offset = ScrollOffset();
    const int count = RowCount();
    // Row i spans [RowTop(i), RowTop(i) + height) below the content's top; the view shows [offset, offset + h).
    const int first = std::clamp(static_cast<int>(std::floor((offset - _padding - _rowHeight) / _pitch)) + 1, 0, count);
    const int last =
        std::clamp(static_cast<int>(std::ceil((offset + ViewportHeight() - _padding) / _pitch)), first, count);
    if (first == _first && last == _last) return;
    for (int i = _first; i < _last; ++i) {
        if (i < first || i >= last) SetRowActive(i, false);
    }
    const int oldFirst = _first;
    const int oldLast = _last;
    _first = first;
    _last = last;
    for (int i = first; i < last; ++i) {
        if (i >= oldFirst && i < oldLast) continue;
        SetRowActive(i, true);
        if (OnRowShown) OnRowShown(i);
    }
}

void StageListView::SetRowActive(int index, bool active) {
    if (engine::Node* row = _rows[static_cast<std::size_t>(index)].Get()) row->SetActive(active);
}
