#pragma once

// Small components for pointer tests that do not depend on the widgets: a rectangular hit area and a
// handler that records every event it gets as "node:event".

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/PointerEvents.h"

namespace pointer_kit {

/// Hit where the node's rectangle is (through its world transform).
class HitBox : public engine::Component, public engine::IRaycastTarget {
public:
    [[nodiscard]] bool RaycastHit(engine::Vec2 p) const override {
        engine::Vec2 local = GetNode()->WorldMatrix().Inverse().Apply(p);
        return GetNode()->LocalRect().Contains(local);
    }
};

/// Base of the recorders: writes "node:event" lines into a shared list.
class Noting : public engine::Component {
public:
    explicit Noting(std::vector<std::string>* log) : _log(log) {}

protected:
    void Note(const std::string& what) { _log->push_back(GetNode()->Name() + ":" + what); }

private:
    std::vector<std::string>* _log;
};

class Recorder : public Noting,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
public:
    using Noting::Noting;
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
};

class DragRecorder : public Noting, public engine::IDragHandler, public engine::IScrollHandler {
public:
    using Noting::Noting;
    void OnBeginDrag(engine::PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("end-drag"); }
    void OnScroll(engine::PointerEventData& e) override {
        Note("scroll " + std::to_string(static_cast<int>(e.scrollDelta)));
    }
};

/// A child of parent, centred at `at` (canvas units relative to the parent's centre) with a size.
inline engine::Node* Box(engine::Node* parent, const std::string& name, engine::Vec2 at, engine::Vec2 size) {
    engine::Node* n = parent->CreateChild(name);
    n->Rect().anchoredPosition = at;
    n->Rect().sizeDelta = size;
    n->AddComponent<HitBox>();
    return n;
}

} // namespace pointer_kit
