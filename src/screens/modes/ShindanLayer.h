#pragma once

#include <string>

#include "engine/base/WeakRef.h"
#include "screens/modes/ShindanPlayBase.h"

namespace engine {
class Image;
class Text;
} // namespace engine

/// The single-question diagnosis: the question, four answers, and a confirm panel ("ShindanConfirm") that shows
/// the chosen answer's background ("illust/choice_A" ... "choice_D"), its picture and its words. "yes" records
/// the stage as answered and completed and leads to "ConfirmLayer"; "no" goes back to picking. A pick, a "yes"
/// and a "no" each count once per showing; "yes" with nothing picked does nothing.
///
/// A stage whose question gives no "answers" is a multi-question diagnosis: its showing goes on at once to the
/// screen _multiQuestionScreen names.
class ShindanLayer : public ShindanPlayBase {
public:
    static constexpr float CONFIRM_SHOW_SECONDS = 0.25f;
    static constexpr float CONFIRM_HIDE_SECONDS = 0.25f;
    static constexpr float NO_HIDE_SECONDS = 0.2f;
    static constexpr float RESULT_SECONDS = 0.26f;

    // Layout fields.
    std::string _multiQuestionScreen = "ShindanSummaryPlayLayer";

    void OnPointerShindanBtn(int num) override;
    void OnPointerBtnYes();
    void OnPointerBtnNo();
    void ShowConfirmLayer();

    /// The background of the chosen answer: "illust/choice_A" for 1 ... "choice_D" for 4 or any other number.
    [[nodiscard]] static std::string SetAnswerBGImage(int num);
    [[nodiscard]] int SelectedItemNum() const { return _selectedItemNum; }

    /// Leaving drops the confirm panel with the steps still due.
    void OnDisable() override;

protected:
    void OnPlayCreate() override;
    void OnPlayShown() override;
    [[nodiscard]] const std::string* ContentLabel(int num) const override;

private:
    engine::WeakRef<engine::Node> _shindanSelect;
    engine::WeakRef<engine::Node> _shindanConfirm;
    engine::WeakRef<engine::Image> _selectedImage;
    engine::WeakRef<engine::Image> _resultImage;
    engine::WeakRef<engine::Text> _resultText;
    engine::WeakRef<engine::Text> _clearText;
    int _selectedItemNum = -1;
    bool _confirmed = false;

    void SetConfirmShown(bool shown);
};
