/*
 * Carries out what both diagnosis screens do at creation and at each showing. Creation finds the
 * widgets and saves the layout's button labels. A showing then clears the old pick, fills in the
 * question and the labels, for which it asks the subclass through ContentLabel, and marks play as
 * live. Button clicks go straight to the subclass's OnPointerShindanBtn.
 */
#include "screens/modes/ShindanPlayBase.h"

#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Text.h"
#include "screens/common/ScreenKit.h"

namespace {

constexpr const char* BUTTONS[] = {"ShindanSelect/btn_A", "ShindanSelect/btn_B", "ShindanSelect/btn_C",
                                   "ShindanSelect/btn_D"};

} // namespace

void ShindanPlayBase::OnPlayCreate() {
    engine::Node* node = GetNode();
    _questionText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("QuestionBox/Text"));
    for (int i = 0; i < ANSWERS; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string path = BUTTONS[i];
        auto* label = node->FindComponentOrNull<engine::Text>(path + "/Text");
        _buttonTexts[at] = engine::WeakRef(label);
        // Saved before a showing overwrites it, so a section without text for this button gets the
        // layout's label back and not the previous section's.
        if (label) _layoutLabels[at] = label->GetText();
        // Slots count from 0 but picks from 1: button C is i = 2 and reports 3.
        SetPointerClick(path, [this, i] { OnPointerShindanBtn(i + 1); });
    }
}

void ShindanPlayBase::OnPlayShown() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->SelectedShindanNum = -1;
    if (auto* text = _questionText.Get()) text->SetText(currentSectionData.Question);
    for (std::size_t i = 0; i < _buttonTexts.size(); ++i) {
        engine::Text* label = _buttonTexts[i].Get();
        if (!label) continue;
        const std::string* content = ContentLabel(static_cast<int>(i) + 1);
        label->SetText(content ? *content : _layoutLabels[i]);
    }
    if (engine::Node* image = StageImageNode()) image->SetActive(false);
    game->Flow().SetPlaying(true);
    ScreenKit::PlaySound(*this, "scene_switch");
}

void ShindanPlayBase::ShowQuestion() {
    if (GameManager* game = GameManager::Instance(*this)) game->Flow().SetPlaying(true);
}

std::string ShindanPlayBase::ButtonLabel(int num) const {
    // Checked before the subtraction, since num 0 would turn into a huge unsigned index.
    if (num < 1 || num > ANSWERS) return {};
    const engine::Text* label = _buttonTexts[static_cast<std::size_t>(num - 1)].Get();
    return label ? label->GetText() : std::string();
}
