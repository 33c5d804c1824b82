/*
 * Tracks which rows of a scrolled list are in view and makes their nodes on demand. Reset must
 * come first, since until then there are no rows and Update shows nothing. Update compares the new
 * range with the stored one, hides the rows that left, then shows those that entered. Show makes
 * and places a row if needed, activates it and reports it through OnRowShown.
 */
#include "screens/play/StageListView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

void StageListView::Reset(engine::Node* viewport, engine::Node* content, int count, float rowHeight, float pitch,
                          float padding) {
    _viewport = viewport ? viewport->Ref() : engine::WeakRef<engine::Node>();
    _content = content ? content->Ref() : engine::WeakRef<engine::Node>();
    // Only the references are dropped; nodes of earlier rows are not destroyed here.
    _rows.assign(static_cast<std::size_t>(std::max(0, count)), {});
    _rowHeight = rowHeight;
    // Update divides by the pitch, so it must not be zero.
    _pitch = std::max(1.0f, pitch);
    _padding = padding;
    _first = 0;
    _last = 0;
    if (content) {
        // Uses RowTop, so _pitch and _padding must be set by now. Three rows of height 100, pitch
        // 110 and padding 20 give 20 + 220 + 100 + 20 = 360.
        const float height = count > 0 ? RowTop(count - 1) + _rowHeight + _padding : 0;
        content->SetSize({content->Size().x, height});
    }
}

float StageListView::RowTop(int index) const { return _padding + static_cast<float>(index) * _pitch; }

engine::Node* StageListView::Row(int index) const {
    if (index < 0 || index >= RowCount()) return nullptr;
    return _rows[static_cast<std::size_t>(index)].Get();
}

float StageListView::ScrollOffset() const {
    const engine::Node* view = _viewport.Get();
    const engine::Node* content = _content.Get();
    if (!view || !content) return 0;
    const engine::Rect v = view->LocalRect();
    const engine::Rect c = content->LocalRect();
    // Going through world space keeps the result in viewport units even if the content is scaled.
    // Y points up, so scrolling down the list gives a growing positive offset.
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
    // With padding 20, height 100, pitch 110, offset 250 and a view 400 high, first is floor(1.18)
    // + 1 = 2 and last is ceil(5.73) = 6: rows 2 to 5 show.
    const int last =
        std::clamp(static_cast<int>(std::ceil((offset + ViewportHeight() - _padding) / _pitch)), first, count);
    if (first == _first && last == _last) return;
    const int oldFirst = _first;
    const int oldLast = _last;
    // Stored before the loops because IsVisible, which decides what to hide, reads the new range.
    _first = first;
    _last = last;
    for (int i = oldFirst; i < oldLast; ++i) {
        if (!IsVisible(i)) Hide(i);
    }
    for (int i = first; i < last; ++i) {
        if (i < oldFirst || i >= oldLast) Show(i);
    }
}

void StageListView::Show(int index) {
    engine::WeakRef<engine::Node>& ref = _rows[static_cast<std::size_t>(index)];
    engine::Node* row = ref.Get();
    if (!row && MakeRow) {
        row = MakeRow(index);
        // The slot stays empty, so the row is tried again the next time it enters the view.
        if (!row) return;
        engine::RectTransform& rect = row->Rect();
        // Anchor and pivot at the top centre let RowTop, negated, serve directly as the position.
        rect.anchorMin = {0.5f, 1};
        rect.anchorMax = {0.5f, 1};
        rect.pivot = {0.5f, 1};
        rect.anchoredPosition = {0, -RowTop(index)};
        ref = row->Ref();
    }
    if (!row) return;
    row->SetActive(true);
    if (OnRowShown) OnRowShown(index);
}

void StageListView::Hide(int index) {
    if (engine::Node* row = Row(index)) row->SetActive(false);
}
