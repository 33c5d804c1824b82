#pragma once

#include <array>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "screens/common/PlayScreenBase.h"

namespace engine {
class Text;
} // namespace engine

/// The quiz: the section's question is typed out a character at a time ("question/questionText"), then four
/// numbered buttons ("choice/choice1" ... "choice4", labelled from the section's "choices" when it gives them)
/// pop in. A tap judges once; 1.2 s later the clear or miss screen replaces this one, and until then every
/// button only clicks. The markers of _progressList sit 30 units apart; "stage_clear/clear_text" is the header
/// line formatted from _headerText. The first question of a stage started from the list waits for the
/// tutorial dialog (the list clears the flag at every stage start). The stage's picture, where the layout
/// has a "StageImage", is the backdrop.
class QuizPlayLayer : public PlayScreenBase {
public:
    static constexpr int CHOICES = 4;
    static constexpr float QUIZ_MARKER_SPACING = 30;
    static constexpr float POP_SECONDS = 0.2f;

    // Layout fields.
    /// {0} clears over all stages, {1} sections over all stages, {2} this question's number, {3} the stage's
    /// questions, {4} questions left after this one plus one.
    std::string _headerText = "{2}/{3}";
    float novelSpeed = 0.05f;

    /// The review prompt and the debug mark for a new question; the question itself is typed on the screen.
    void ShowQuestion() override;
    [[nodiscard]] bool CheckAnswer(int choice) const;
    void OnPointerBtnChoice(int num);
    /// Leaving stops the typing too.
    void OnDisable() override;

    /// Questions shown since the last review prompt, over the whole run.
    [[nodiscard]] int QuizReviewCount() const { return _quizReviewCount; }

protected:
    void OnPlayCreate() override;
    void OnPlayShown() override;

private:
    engine::WeakRef<engine::Text> _text;
    std::array<engine::WeakRef<engine::Node>, CHOICES> _choices;
    std::array<engine::WeakRef<engine::Text>, CHOICES> _choiceTexts;
    std::array<engine::Color, CHOICES> _choiceColors{};
    std::array<std::string, CHOICES> _layoutLabels;
    engine::WeakRef<engine::Text> _headerLine;
    std::size_t _typed = 0;
    int _quizReviewCount = 0;

    void SetQuestion();
    void Novel();
    void PopChoices();
    void SetChoiceLabels();
    void PlaceMarkers(int sections);
    void MarkCorrectChoice();
    void CountReview();
};
