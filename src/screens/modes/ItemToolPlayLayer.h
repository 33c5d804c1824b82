#pragma once

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "screens/common/PlayScreenBase.h"
#include "ui/TouchManager.h"

namespace engine {
class Image;
class Text;
} // namespace engine

/// A section answered with one of two tools: "ItemSelect/btn_A" and "btn_B" show tool A and B (the section's
/// first and second item, from "illust/result/"); a pick hides the panel and shows it enlarged in the confirm
/// panel "ItemConfirm" ("ImageBg/SelectedImage"), where "ItemConfirm/btn_yes" judges it and "btn_no" goes back.
/// A tap on the illustration is judged against the answer rectangle, and "StageImage/AnswerButton", laid on
/// that rectangle and shown in debug mode, clears only when pressed over it. Every answer counts once per
/// showing, only while play is live and no tool waits for its confirmation. "stage_clear/clear_text" shows
/// the sections passed: 0/n on the first.
class ItemToolPlayLayer : public PlayScreenBase {
public:
    static constexpr float PANEL_HIDE_SECONDS = 0.25f;
    static constexpr float CONFIRM_SHOW_SECONDS = 0.26f;
    static constexpr float TOOL_RESULT_SECONDS = 0.26f;
    static constexpr float NO_HIDE_SECONDS = 0.2f;
    static constexpr float PANEL_BACK_SECONDS = 0.21f;

    void OnPointerBtnA() { PickTool(1); }
    void OnPointerBtnB() { PickTool(2); }
    void OnPointerBtnYes();
    void OnPointerBtnNo();
    /// The back key: "no" while a picked tool waits for its confirmation, else as the back button.
    void OnBackKey() override;
    /// A click on the illustration or on the answer button, at a canvas point.
    void OnClickStageImage(engine::Vec2 canvasPoint);
    void OnClickAnswer(engine::Vec2 canvasPoint);

    /// The tool waiting for its confirmation: 1, 2, or -1 for none.
    [[nodiscard]] int SelectedItemNum() const { return _selectedItemNum; }
    /// Leaving drops the panel steps still due.
    void OnDisable() override;
    /// While play is live, traces the first touch in the log ("$$$ Began", "$$$ Moved", "$$$ Ended" with its
    /// place, "### 範囲外" when it ends outside the play area); it changes nothing.
    void Update() override;

protected:
    void OnPlayCreate() override;
    void OnPlayShown() override;

private:
    engine::WeakRef<engine::Node> _itemSelect;
    engine::WeakRef<engine::Node> _itemConfirm;
    engine::WeakRef<engine::Image> _selectedImage;
    engine::WeakRef<engine::Image> _btnAImage;
    engine::WeakRef<engine::Image> _btnBImage;
    engine::WeakRef<engine::Node> _answerButton;
    engine::WeakRef<engine::Text> _sectionText;
    int _selectedItemNum = -1;
    TouchManager _touchManager;

    void PickTool(int tool);
    /// "illust/result/" + the first item's name for 1, the second's for any other number.
    [[nodiscard]] std::string SetAnswerImage(int num) const;
    void ShowItemSelect(bool shown);
    void ShowItemConfirm(bool shown);
    void PlaceAnswerButton();
    /// Judges a press of the illustration or the answer button at a canvas point.
    void JudgeTap(engine::Vec2 canvasPoint);
};
