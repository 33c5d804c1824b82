#pragma once

#include "engine/base/WeakRef.h"
#include "screens/results/NextLayerBase.h"

/// The standard next screen. Beside the answer picture it knows the word-entry answer: when the screen that
/// plays is in word-entry mode, a section with a `Correct` word shows that word ("mojiire_text") instead.
class NextLayer : public NextLayerBase {
protected:
    void ShowAnswer(const Section& section) override;
    void OnEpilogueShown() override;

private:
    engine::WeakRef<engine::Node> _mojiObj;
};
