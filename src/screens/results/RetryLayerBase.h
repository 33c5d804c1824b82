#pragma once

#include <functional>
#include <string>

#include "engine/base/WeakRef.h"
#include "engine/scene/Routine.h"
#include "ui/LayerBase.h"

/// What the retry screens share. Follows a wrong answer: "retry" plays the same section again, "answer" offers a
/// rewarded video after which the game goes on as after a correct answer, "list" returns to the stage select. It tells
/// the ads it is shown (the interstitial count, else a rectangle ad); while the rectangle is due (its first 0.5 s) the
/// buttons are refused.
class RetryLayerBase : public LayerBase {
public:
    static constexpr float VIDEO_DELAY = 0.5f;
    static constexpr const char* VIDEO_MESSAGE = "動画を再生すると答えを見ることができます。動画をみますか？";

    // Layout fields.
    engine::WeakRef<engine::Node> _AD; // NOLINT(bugprone-reserved-identifier): the system's own name

    virtual void OnPointerClickBtnRetry();
    virtual void OnPointerClickBtnAnswer();
    virtual void OnPointerClickBtnList();
    /// The back key: as "list".
    void OnBackKey() override { OnPointerClickBtnList(); }
    /// The player's answer to the video question: true starts the video half a second later.
    void OnVideoDialogResult(bool decide);
    /// What the rewarded video's reward does: the clear screen, as after a correct answer.
    void OnRewarded();

    /// The buttons may be used.
    [[nodiscard]] bool IsShownRectangle() const { return _isShownRectangle; }
    [[nodiscard]] const std::string& ShareText() const { return _shareText; }

protected:
    void OnCreate() override;
    void OnInitialize() override;
    /// The rectangle comes from a new draw of the slots rather than from the one the result drew.
    [[nodiscard]] virtual bool NewRectangleDraw() const { return false; }

private:
    std::string _shareText;
    bool _isShownRectangle = false;

    /// The steps every button starts with; false while the buttons are refused.
    bool Press();
    engine::Routine ShowVideoAfter(float seconds);
};
