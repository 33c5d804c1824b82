#pragma once

#include <string>
#include <vector>

#include "content/Section.h"
#include "dialogs/IPlayScreen.h"
#include "engine/assets/AssetRef.h"
#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/tween/Tween.h"
#include "ui/LayerBase.h"
#include "ui/TouchManager.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct StageData;
class Timer;

/// The play screen: one section of a stage, answered by tapping the spot of the illustration that the
/// question asks for. Entry runs the stage title (over the illustration with _isEffect, else a title card
/// or a frontispiece copied under "OverUI"), then the question; play is live from 0.5 s after the
/// question closes. A tap is turned into illustration pixels and judged against the section's answer
/// rectangle; 1.2 s later "ClearLayer" or "MissLayer" replaces this screen.
///
/// Children it works with, by path under its node: "StageImage" (the illustration, whose button is bound
/// to OnClickStageImage), "StageImage/AnswerLayer" (the answer rectangle, drawn in debug mode only),
/// "BeforeStageImage", "Cover", "Title", "Title/txt_title", "StageText", "stage_clear/clear_text",
/// "AnswerButton", and the controls "btn_back", "btn_hint", "btn_question", "btn_setting",
/// "ConfirmDialog/btn_yes", "ConfirmDialog/btn_no", "Scroll View/btn_close".
class PlayLayer : public LayerBase, public IPlayScreen {
public:
    enum class AnswerPattern { TapImage = 0, TapAnserButton = 1 };

    static constexpr float RESULT_DELAY_SECONDS = 1.2f;
    static constexpr float MARKER_SPACING = 120;
    static constexpr float FADE_STAGE_IMAGE_SECONDS = 2.5f;
    static constexpr float SHAKE_SECONDS = 0.5f;
    /// The debug drawing of the answer rectangle takes every illustration to be this high.
    static constexpr int DEBUG_ILLUST_HEIGHT = 800;

    // Layout settings.
    AnswerPattern _answerPattern = AnswerPattern::TapImage;
    bool _isEffect = false;
    bool _isTitle = false;
    bool _isFrontispiece = false;
    /// Stage numbers (from 1) that open with a frontispiece; the index selects its picture.
    std::vector<int> _frontispieceNum;
    bool _isMojiire = false;
    bool _isFadeStageImage = false;
    bool _isShake = false;
    bool _comparisonMode = false;
    engine::WeakRef<engine::Node> _tutorialDialog;
    engine::WeakRef<engine::Node> _confirmDialog;
    engine::WeakRef<engine::Node> _answerIcon;
    engine::WeakRef<engine::Node> _touchBlock;
    std::vector<engine::WeakRef<engine::Node>> _progressList;
    engine::PictureRef _progresOffImage;
    engine::PictureRef _progresOnImage;
    engine::Color _progresOffColor = engine::Color::White();
    engine::Color _progresOnColor = engine::Color::White();
    /// Inactive templates copied under "OverUI": the case-title card and the frontispiece.
    engine::WeakRef<engine::Node> _titleLayer;
    engine::WeakRef<engine::Node> _frontispieceLayer;
    int _selectDialog = 0;

    // Run-time state.
    bool isDebugMode = false;
    /// The section being played, as it was when the screen was shown.
    Section currentSectionData;

    // --- IPlayScreen ---
    void ShowQuestion() override;
    /// The time-limit bar on this screen's node, or null when it has none.
    [[nodiscard]] Timer* GameTimer() const;
    void SetGameTimerCount(bool isCount) override;
    /// The back key: as the back button.
    void OnBackKey() override { OnPointerClickBtnBack(); }
    [[nodiscard]] bool IsFadeStageImage() const override { return _copyIsFadeStageImage; }
    void FadeStageImage() override;

    [[nodiscard]] bool IsTitle() const { return _copyIsTitle; }

    // Bound by the layout.
    void OnClickStageImage();
    void OnClickAnswer();
    void CheckAnswerConfirmation();

    void ShowClearLayer();
    void ShowMissLayer();
    /// Shows or hides the screen's own buttons.
    void SetHeader(bool status);

    void OnPointerClickBtnBack();
    void OnPointerClickHint();
    void OnPointerClickQuestion();
    void OnPointerBtnConfig();
    void OnPointerBtnYes();
    void OnPointerBtnNo();
    void OnPointerBtnTutorialClose();
    void FlickRightCallback();
    void FlickLeftCallback();

    /// Samples the first touch while play is live.
    void Update() override;
    /// Leaving the screen drops what it still had under way (the title, its cards, a judged answer's result).
    void OnDisable() override;

    // Read by the script host and tests.
    [[nodiscard]] engine::Node* StageImageNode() const { return _stageImageObj.Get(); }
    [[nodiscard]] engine::Vec2 OriginalTextureSize() const { return _originalTextureSize; }
    [[nodiscard]] engine::Vec2 TouchPosition() const { return _touchPosition; }
    [[nodiscard]] float SpriteMagnification() const { return _spriteMagnification; }
    [[nodiscard]] bool AnswerChecked() const { return _answerCheck; }
    [[nodiscard]] int ReviewCount() const { return _reviewCount; }

protected:
    void OnCreate() override;
    void OnInitialize() override;
    void OnPreInitialize() override;

private:
    engine::WeakRef<engine::Node> _stageImageObj;
    engine::WeakRef<engine::Component> _stageImage;
    engine::WeakRef<engine::Component> _beforeStageImage;
    engine::WeakRef<engine::Component> _cover;
    engine::WeakRef<engine::Component> _answerLayer;
    engine::WeakRef<engine::Component> _titlePlate;
    engine::WeakRef<engine::Component> _titleText;
    engine::WeakRef<engine::Component> _stageText;
    engine::WeakRef<engine::Component> _clearText;
    engine::WeakRef<engine::Node> _answerButton;
    engine::WeakRef<engine::Component> _gameTimer;
    TouchManager _touchManager;
    engine::Sequence _titleSequence;
    /// The title card and frontispiece copies this showing laid under "OverUI".
    std::vector<engine::WeakRef<engine::Node>> _overlays;
    bool _answerCheck = false;
    bool _copyIsTitle = false;
    bool _copyIsFadeStageImage = false;
    engine::Vec2 _originalTextureSize;
    engine::Vec2 _plainImagePosition{}; // the illustration's anchored position at rest
    void FocusTitleZoom();
    void EndTitleFocus();
    engine::Vec2 _stageImageSize;
    engine::Vec2 _touchPosition;
    float _spriteMagnification = 1;
    /// Questions opened since the last review request, over the whole run.
    int _reviewCount = 0;

    [[nodiscard]] engine::Image* StageImage() const;
    [[nodiscard]] engine::Node* OverUI() const;
    /// The stage being played; a selection the content lacks moves to the first stage or section (logged);
    /// null when the content has nothing to play.
    [[nodiscard]] const StageData* SelectedStage();
    void SetStageImage(const StageData& stage);
    void SetFadeStageImage(const StageData& stage, int section);
    void MeasureStageImage();
    void SetProgress(int sections);
    void ShowTitle();
    void RunEffectTitle(bool full);
    void ShowTitleCard(const StageData& stage);
    /// A copy of an overlay template under "OverUI", shown; null (logged) without either.
    engine::Node* AddOverlay(const engine::WeakRef<engine::Node>& source, const char* what);
    void ShowReviewRequest();
    void SetDebugMode(int stageId, int sectionId);
    [[nodiscard]] engine::Vec2 GetStageImagePosition() const;
    [[nodiscard]] engine::Vec2 GetAnswerImagePosition() const;
    void PlaceAnswerIcon();
    void StopTimer();
    /// Shows a dialog over live play, pausing it; a dialog this layout lacks is a warning and play goes on.
    void PauseForDialog(const std::string& name, float dispTime, bool setDispTime);
};
