#pragma once

#include <string>

#include "screens/common/ResultLayerBase.h"

/// Shown 1.2 s after a wrong answer, or at once when the time limit runs out. "next" leads to the retry
/// screen (or, with _nextNextLayer, to the next screen, where the section counts as cleared). Its trap (the ads'
/// miss-screen trap) can be closed at once, and "next" works again as soon as the trap is open.
class MissLayer : public ResultLayerBase {
public:
    // Layout fields.
    bool _nextNextLayer = false;

protected:
    [[nodiscard]] TrapScreen TrapKind() const override { return TrapScreen::Miss; }
    [[nodiscard]] const char* ResultName() const override { return "Miss"; }
    [[nodiscard]] bool Cleared() const override { return false; }
    [[nodiscard]] ScreenRole NextRole() const override { return _nextNextLayer ? ScreenRole::Next : ScreenRole::Retry; }
    void OnResultRecorded(GameManager& game) override;
};
