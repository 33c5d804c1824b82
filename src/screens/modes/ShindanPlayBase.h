#pragma once

#include <array>
#include <string>

#include "engine/base/WeakRef.h"
#include "screens/common/PlayScreenBase.h"

namespace engine {
class Text;
} // namespace engine

/// What the two diagnosis play screens share: the question box ("QuestionBox/Text") filled from the section,
/// the four answer buttons "ShindanSelect/btn_A" ... "btn_D" with their labels ("…/Text") taken from the
/// section's answers or choices (the layout's labels where the content gives none), and the entry steps of
/// every showing. There is no question dialog and no right answer: play is live as soon as the screen shows,
/// and the pick is the game's SelectedShindanNum, -1 until one is made.
class ShindanPlayBase : public PlayScreenBase {
public:
    static constexpr int ANSWERS = 4;

    /// No dialog: the question stands in its box.
    void ShowQuestion() override;
    /// A pick, 1 to 4 for A to D.
    virtual void OnPointerShindanBtn(int num) = 0;

    /// The label of button A, B, C or D (1 to 4) as shown.
    [[nodiscard]] std::string ButtonLabel(int num) const;

protected:
    /// Looks up the shared widgets and registers the answer buttons.
    void OnPlayCreate() override;
    /// The shared steps of a showing.
    void OnPlayShown() override;
    /// The label of button `num` (1 to 4) the content gives for it, or nothing.
    [[nodiscard]] virtual const std::string* ContentLabel(int num) const = 0;

private:
    engine::WeakRef<engine::Text> _questionText;
    std::array<engine::WeakRef<engine::Text>, ANSWERS> _buttonTexts;
    std::array<std::string, ANSWERS> _layoutLabels;
};
