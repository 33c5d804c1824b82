#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScreenAdServices.h"
#include "engine/base/WeakRef.h"
#include "ui/DialogBase.h"

/// One question of the questionnaire file: the question and the two answers, each both a button label
/// and the text shown once it is chosen.
struct QandAJson {
    std::string mes;
    std::string yes;
    std::string no;
};

/// The questionnaire file: {"data": [{"mes": ..., "yes": ..., "no": ...}, ...]}.
struct InputJson {
    std::vector<QandAJson> data;
};

/// A short yes/no questionnaire, opened by the hint dialog's questionnaire route. Each opening asks
/// QuestionNum questions drawn at random (a question may come again), shows the chosen answer's text after
/// each, and ends on a thanks card with the close button. A rectangle ad sits below; every answer is handed
/// to the ads, which pace the questionnaire's trap ad over the card (every QaTrapCount answers of the run,
/// closable after 0.5 s). Answers are not kept anywhere.
class QandADialog : public DialogBase {
public:
    static constexpr const char* TITLE_QUESTION = "アンケート";
    static constexpr const char* TITLE_RESULT = "回答結果";
    static constexpr const char* OPTION_NEXT = "次の質問にお答えください！";
    static constexpr const char* OPTION_THANKS = "アンケートにご協力いただき\nありがとうございました！";
    /// On this question of an opening no trap is scheduled.
    static constexpr int NO_TRAP_QUESTION = 6;
    /// After the slide in, before the first rectangle goes over the frame (the slide's last step is drawn).
    static constexpr float SETTLE_SECONDS = 0.05f;
    /// More questions than this in one file are not read.
    static constexpr std::size_t MAX_QUESTIONS = 10000;

    // Layout fields.
    engine::WeakRef<engine::Node> _trapBg; // trap overlay, with its own "btn_close"
    engine::WeakRef<engine::Node> _AD;     // frame of the rectangle ad
    engine::WeakRef<engine::Node> _bg;
    engine::WeakRef<engine::Node> _countBg;
    engine::WeakRef<engine::Node> _noBtn, _yesBtn, _nextBtn, _closeBtn;
    // Nodes carrying text widgets.
    engine::WeakRef<engine::Node> _titleLabel, _questionLabel, _yesLabel, _noLabel, _optionLabel, _QandACountLabel;

    InputJson qandAJson;
    /// Questions asked in this opening.
    int questNum = 0;

    /// The questionnaire text as read, or nothing (with `error` set) when it is not one.
    [[nodiscard]] static std::optional<InputJson> Parse(std::string_view text, std::string& error);

    void SetQuestion();
    void ShowCushion(const std::string& answer);
    void ShowRectangle();
    void ShowNext();

    void OnPointerClickBtnYes();
    void OnPointerClickBtnNo();
    void OnPointerClickBtnNext();
    void OnPointerBtnTrapClose();
    void OnPointerBtnClose();
    /// The back key: closes the trap when it is up (once it may be closed), else the questionnaire.
    void OnBackKey() override;

    /// A trap is due or open and holds the next button back.
    [[nodiscard]] bool IsTrap() const { return _trap && _trap->BlocksForward(); }

protected:
    void OnCreate() override;
    void OnInitialize() override;

private:
    std::string _answerYes;
    /// The banner was wanted by the screen under the questionnaire when it opened.
    bool _bannerWanted = false;
    std::string _answerNo;
    /// The trap ad of the last answer, from the ads (none without them).
    std::unique_ptr<ITrapAd> _trap;

    [[nodiscard]] ScreenAdServices* Ads() const;
    void LoadQuestions();
    /// No trap pending or showing: what the player closed stays closed at the next opening.
    void ClearTrap();
};
