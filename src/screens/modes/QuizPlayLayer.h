#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/Section.h"
#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "screens/modes/ModePlayLayer.h"

namespace engine {
class Text;
} // namespace engine

/// The quiz: the section's question is typed out a character at a time ("text"), then four numbered buttons
/// ("choice/choice1" ... "choice4", labelled from the section's "choices" when it gives them) pop in. A tap
/// judges once; 1.2 s later "ClearLayer" or "MissLayer" replaces the screen, and until then every button only
/// clicks. The markers of _progressList show where the stage stands; "stage_clear/clear_text" is the header
/// line formatted from _headerText. The first question of a stage started from the list waits for the
/// tutorial dialog.
class QuizPlayLayer : public ModePlayLayer {
public:
    static constexpr int CHOICES = 4;
    static constexpr float RESULT_DELAY_SECONDS = 1.2f;
    static constexpr float MARKER_SPACING = 30;
    static constexpr float POP_SECONDS = 0.2f;

    /// Copied from the game manager when the screen is made: the right choice's label is marked red.
    bool isDebugMode = false;

    // Layout fields.
    engine::Color _progresOffColor = engine::Color::White();
    engine::Color _progresOnColor = engine::Color::White();
    std::vector<engine::WeakRef<engine::Node>> _progressList;
    engine::WeakRef<engine::Node> _touchBlock;
    /// {0} clears over all stages, {1} sections over all stages, {2} this question's number, {3} the stage's
    /// questions, {4} questions left after this one plus one.
    std::string _headerText = "{2}/{3}";
    float novelSpeed = 0.05f;

    void ShowQuestion() override;
    void ShowClearLayer();
    void ShowMissLayer();
    [[nodiscard]] bool CheckAnswer(int choice) const;
    void OnPointerBtnChoice(int num);

    /// Read by tests.
    [[nodiscard]] const Section& CurrentSectionData() const { return currentSectionData; }
    [[nodiscard]] bool Judged() const { return _judged; }

protected:
    void OnCreate() override;
    void OnInitialize() override;
    void OnDisable() override;

private:
    Section currentSectionData;
    bool _judged = false;
    engine::WeakRef<engine::Text> _text;
    std::array<engine::WeakRef<engine::Node>, CHOICES> _choices;
    std::array<engine::WeakRef<engine::Text>, CHOICES> _choiceTexts;
    std::array<engine::Color, CHOICES> _choiceColors{};
    std::array<std::string, CHOICES> _layoutLabels;
    engine::WeakRef<engine::Text> _clearText;
    std::size_t _typed = 0;

    void SetQuestion();
    void Novel();
    void PopChoices();
    void SetChoiceLabels();
    void SetProgress(int sections, int current);
    void SetDebugMode();
};
