#pragma once

#include <functional>
#include <vector>

#include "engine/base/WeakRef.h"

namespace engine {
class Node;
}

/// The rows of a long vertical list, one under the other from the top of a scrolled content node. Only the
/// rows that overlap the viewport are active: the others cost nothing in the update and draw passes. A row is
/// made the first time it comes into view and kept from then on. Update works out the visible index range
/// from the content's offset alone and touches only the rows that enter or leave it, so a frame costs the
/// same with ten rows or a thousand.
class StageListView {
public:
    /// Makes row `index` under the content (inactive); null when it cannot.
    std::function<engine::Node*(int)> MakeRow;
    /// Runs each time a row comes into view, with its index.
    std::function<void(int)> OnRowShown;

    /// Starts over with `count` rows to come: rowHeight tall, pitch apart, the first padding below the top;
    /// the content is made tall enough for all of them.
    void Reset(engine::Node* viewport, engine::Node* content, int count, float rowHeight, float pitch, float padding);
    /// Shows the rows that overlap the viewport now and hides those that no longer do.
    void Update();

    [[nodiscard]] int RowCount() const { return static_cast<int>(_rows.size()); }
    /// The row made for `index`, or null while it has never been in view.
    [[nodiscard]] engine::Node* Row(int index) const;
    /// The visible rows: indices first (inclusive) to last (exclusive).
    [[nodiscard]] int FirstVisible() const { return _first; }
    [[nodiscard]] int LastVisible() const { return _last; }
    [[nodiscard]] bool IsVisible(int index) const { return index >= _first && index < _last; }
    /// Canvas units from the content's top to row `index`'s top.
    [[nodiscard]] float RowTop(int index) const;

private:
    engine::WeakRef<engine::Node> _viewport;
    engine::WeakRef<engine::Node> _content;
    std::vector<engine::WeakRef<engine::Node>> _rows;
    float _rowHeight = 0;
    float _pitch = 1;
    float _padding = 0;
    int _first = 0;
    int _last = 0;

    /// How far the content's top lies above the viewport's top (0 at rest at the top).
    [[nodiscard]] float ScrollOffset() const;
    [[nodiscard]] float ViewportHeight() const;
    void Show(int index);
    void Hide(int index);
};
