#pragma once

#include <string>

#include "dialogs/IPlayScreen.h"
#include "ui/LayerBase.h"

class GameManager;
struct Section;
struct StageData;

/// What the quiz and diagnosis play screens share: the back, hint, question and settings buttons (the three
/// dialogs only while play is live, each pausing it), the flicks that page the dialog of type _selectDialog,
/// the review prompt counted per question shown, and the selection of the section they show. A screen that
/// leaves drops every step it still had scheduled.
class ModePlayLayer : public LayerBase, public IPlayScreen {
public:
    // Layout fields.
    int _selectDialog = 0;

    // --- IPlayScreen ---
    [[nodiscard]] bool IsFadeStageImage() const override { return false; }
    void FadeStageImage() override {}

    void OnPointerClickBtnBack();
    void OnPointerClickHint();
    void OnPointerClickQuestion();
    void OnPointerBtnConfig();
    void FlickRightCallback();
    void FlickLeftCallback();
    void OnBackKey() override { OnPointerClickBtnBack(); }

    /// Questions shown since the last review prompt, over the whole run.
    [[nodiscard]] int ReviewCount() const { return _reviewCount; }

protected:
    /// The layer base's steps for every play screen: the header's back button, the flicks, the buttons.
    void RegisterCommonButtons();
    void InstallBackAndFlicks();
    /// The selected stage and section; a selection the content lacks moves to the first stage or section
    /// (logged). Null when the content has nothing to play.
    [[nodiscard]] const StageData* SelectedStage(GameManager& game) const;
    /// Counts a question shown and prompts for a review when the remote ReviewCount is reached (`orEqual`) or
    /// passed, unless the player has given one.
    void CountReview(bool orEqual);
    /// Where "back" leads: the stage select behind the cover, or at once.
    [[nodiscard]] virtual bool BackCrossFades() const { return true; }

    void OnDisable() override;

private:
    int _reviewCount = 0;

    void PauseForDialog(const std::string& name, bool setDispTime, float dispTime);
};
