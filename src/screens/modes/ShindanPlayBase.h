#pragma once

#include <array>
#include <string>

#include "content/Section.h"
#include "engine/base/WeakRef.h"
#include "screens/modes/ModePlayLayer.h"

namespace engine {
class Image;
class Text;
} // namespace engine

/// What the two diagnosis play screens share: the question box ("QuestionBox/Text") filled from the section,
/// the four answer buttons "ShindanSelect/btn_A" ... "btn_D" with their labels ("…/Text") taken from the
/// section's answers or choices (the layout's labels where the content gives none), the cover and the stage
/// picture, and the entry steps of every showing. Nothing is scored on the screen: the pick is the game's
/// SelectedShindanNum, -1 until one is made.
class ShindanPlayBase : public ModePlayLayer {
public:
    static constexpr int ANSWERS = 4;

    // Layout fields.
    /// The stage picture starts enlarged (scale 2).
    bool _isEffect = false;

    /// A pick, 1 to 4 for A to D.
    virtual void OnPointerShindanBtn(int num) = 0;

    [[nodiscard]] const Section& CurrentSectionData() const { return currentSectionData; }
    /// The label of button A, B, C or D (1 to 4) as shown.
    [[nodiscard]] std::string ButtonLabel(int num) const;

protected:
    Section currentSectionData;

    /// Looks up the shared widgets and registers the answer and common buttons.
    void CreateShindan();
    /// The shared entry of a showing; false when there is nothing to play.
    bool InitializeShindan();
    /// The label of button `num` (1 to 4) the content gives for it, or nothing.
    [[nodiscard]] virtual const std::string* ContentLabel(int num) const = 0;
    void OnPreInitialize() override;
    [[nodiscard]] bool BackCrossFades() const override { return false; }

    [[nodiscard]] engine::Text* QuestionText() const { return _questionText.Get(); }

private:
    engine::WeakRef<engine::Node> _stageImageObj;
    engine::WeakRef<engine::Image> _cover;
    engine::WeakRef<engine::Text> _questionText;
    std::array<engine::WeakRef<engine::Text>, ANSWERS> _buttonTexts;
    std::array<std::string, ANSWERS> _layoutLabels;
};
