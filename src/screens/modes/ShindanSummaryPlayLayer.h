#pragma once

#include <string>

#include "engine/base/WeakRef.h"
#include "screens/modes/ShindanPlayBase.h"

namespace engine {
class Text;
} // namespace engine

/// The multi-question diagnosis: one question per showing ("stageText" shows "Q.n", "stage_clear/clear_text"
/// n over the stage's questions), four answers labelled from the section's "choices". A pick counts once per
/// showing and goes on to "CushionLayer" 0.4 s later, which confirms it and leads to the next question.
class ShindanSummaryPlayLayer : public ShindanPlayBase {
public:
    static constexpr float CUSHION_SECONDS = 0.4f;

    void OnPointerShindanBtn(int num) override;
    void OnPointerBtnShare();
    void SetCushionLayer();

    [[nodiscard]] bool Answered() const { return _answered; }

protected:
    void OnPlayCreate() override;
    void OnPlayShown() override;
    [[nodiscard]] const std::string* ContentLabel(int num) const override;

private:
    engine::WeakRef<engine::Text> _stageText;
    engine::WeakRef<engine::Text> _progressText;
    bool _answered = false;
};
