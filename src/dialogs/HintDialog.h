#pragma once

#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/scene/Routine.h"
#include "ui/DialogBase.h"

/// The hint of the section being played, under a cover whose hint button unlocks it. The first three
/// unlocks of an installation are free; the fourth takes the review (or video) route and every later one
/// the questionnaire (or video) route, as the remote status says; in review mode every unlock is free and
/// uncounted. An unlocked hint stays open: its marker is kept in the stage's save record.
///
/// Opened by name ("HintDialog") from the play screens, which close the play gate and stop their countdown
/// first; closing resumes the countdown at once and play 0.5 s later.
class HintDialog : public DialogBase {
public:
    enum class HintPattern { Text = 0, PartiallyHidden = 1 };

    static constexpr const char* PROMPT_FREE = "ヒントを見ますか？";
    static constexpr const char* PROMPT_REVIEW = "レビューをして\nヒントを見ますか？";
    static constexpr const char* PROMPT_VIDEO = "動画を視聴して\nヒントを見ますか？";
    static constexpr const char* PROMPT_QUESTIONNAIRE = "アンケートに答えて\nヒントを見ますか？";
    static constexpr float PRE_OPEN_SECONDS = 0.5f;
    static constexpr float REWARD_DELAY_SECONDS = 0.5f;
    static constexpr float RESUME_PLAY_SECONDS = 0.5f;

    // Layout fields.
    /// A text hint, or a picture from "illust/hint/".
    HintPattern _hintPattern = HintPattern::Text;
    /// On the review route: ask through "ReviewDialog" (true) or open the store page at once (false).
    bool _isReviewDialog = true;
    engine::WeakRef<engine::Node> _backFade; // hidden while a picture hint is open
    engine::WeakRef<engine::Node> _imageBG;  // behind an open picture hint

    /// The current stage's markers, as read when the dialog was last shown or a hint unlocked.
    std::vector<std::string> hints;

    /// The cover's hint button: chooses and starts the unlock route from HintCount.
    void OnPointerClickHintButton();
    /// Uncovers and records the hint of the current section (also called by the review dialog).
    void OpneHint(bool isStop);
    void OnPointerClickBtnClose();
    void SetIsPlaying();
    void OnBackKey() override { OnPointerClickBtnClose(); }

protected:
    void OnCreate() override;
    void OnInitialize() override;

private:
    engine::WeakRef<engine::Node> _hintTitleText; // "cover/Text": the unlock prompt
    engine::WeakRef<engine::Node> _coverHint;     // "cover"
    engine::WeakRef<engine::Node> _closeButton;   // "btn_close"
    engine::WeakRef<engine::Node> _hintImage;     // "hintimage", picture pattern only
    engine::WeakRef<engine::Node> _hintText;      // "explane/Text", text pattern only

    [[nodiscard]] bool IsPicture() const { return _hintPattern == HintPattern::PartiallyHidden; }
    [[nodiscard]] std::string Prompt() const;
    void ShowUncovered();
    void StartReview();
    void StartQuestionnaire();
    void StartRewardedVideo();
    engine::Routine preOpenHint();
    engine::Routine ShowReward();
};
