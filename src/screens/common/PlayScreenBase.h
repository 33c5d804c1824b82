#pragma once

#include <string>
#include <vector>

#include "content/Section.h"
#include "dialogs/IPlayScreen.h"
#include "dialogs/IWordEntryScreen.h"
#include "engine/assets/AssetRef.h"
#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "engine/tween/Tween.h"
#include "ui/LayerBase.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct StageData;
class Timer;
class WordPanel;

/// What every play screen shares: one section of a stage over its illustration. Entry runs the stage
/// title (over the illustration with _isEffect, else a title card or a frontispiece copied under "OverUI"),
/// then the question; the progress markers, the cleared-of-total count, the time limit, the review prompt
/// and the debug drawing of the answer are set on every showing. A twin decides whether an answer is right
/// and calls Judge, which takes one answer per showing and shows the clear or miss screen 1.2 s later;
/// leaving the screen first drops that result, but a wrong answer stays the section's first attempt.
///
/// Children it works with, by path under its node: "StageImage" (the illustration), "StageImage/AnswerLayer"
/// (the answer rectangle, drawn in debug mode only), "Cover", "Title", "Title/txt_title",
/// "StageText", "stage_clear/clear_text", and the controls "btn_back", "btn_hint", "btn_question",
/// "btn_setting", "ConfirmDialog/btn_yes", "ConfirmDialog/btn_no", "Scroll View/btn_close".
class PlayScreenBase : public LayerBase, public IPlayScreen, public IWordEntryScreen {
public:
    static constexpr float RESULT_DELAY_SECONDS = 1.2f;
    static constexpr float MARKER_SPACING = 120;
    /// The debug drawing of the answer rectangle takes every illustration to be this high.
    static constexpr int DEBUG_ILLUST_HEIGHT = 800;

    // Layout settings.
    bool _isEffect = false;
    bool _isTitle = false;
    bool _isFrontispiece = false;
    /// Stage numbers (from 1) that open with a frontispiece; the index selects its picture.
    std::vector<int> _frontispieceNum;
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
    /// Read from the game manager on every showing.
    bool isDebugMode = false;
    /// The section being played, as it was when the screen was shown.
    Section currentSectionData;

    // --- IPlayScreen ---
    void ShowQuestion() override;
    /// A play screen whose illustration fades from one section's picture to the next says so.
    [[nodiscard]] bool IsFadeStageImage() const override { return false; }
    void FadeStageImage() override {}
    [[nodiscard]] engine::Node* IllustrationNode() const override { return _stageImageObj.Get(); }
    [[nodiscard]] engine::Vec2 IllustrationPixelSize() const override { return _originalTextureSize; }

    /// The time-limit bar on this screen's node, or null when it has none.
    [[nodiscard]] Timer* GameTimer() const;
    void SetGameTimerCount(bool isCount) override;
    /// The back key: an add-on's own view closes first, otherwise as the back button.
    void OnBackKey() override;

    [[nodiscard]] bool IsTitle() const { return _copyIsTitle; }

    void ShowClearLayer();
    void ShowMissLayer();
    /// Shows or hides the screen's own buttons.
    void SetHeader(bool status);

    void OnPointerClickBtnBack();
    virtual void OnPointerClickHint();
    void OnPointerClickQuestion();
    void OnPointerBtnConfig();
    void OnPointerBtnYes();
    void OnPointerBtnNo();
    void OnPointerBtnTutorialClose();
    void FlickRightCallback();
    void FlickLeftCallback();

    /// Leaving the screen drops what it still had under way (the title, its cards, a judged answer's result).
    void OnDisable() override;

    // Read by the script host and tests.
    [[nodiscard]] engine::Node* StageImageNode() const { return _stageImageObj.Get(); }
    [[nodiscard]] engine::Vec2 OriginalTextureSize() const { return _originalTextureSize; }
    [[nodiscard]] float SpriteMagnification() const { return _spriteMagnification; }
    /// This showing has judged its answer.
    [[nodiscard]] bool AnswerChecked() const { return _answerCheck; }
    [[nodiscard]] int ReviewCount() const { return _reviewCount; }

    // --- word entry, for a twin that attaches the panel: a section with a `Correct` text is answered on
    // the panel "Mojiire" ---
    /// Readies the panel for the current section: the illustration gives way to it for a word section.
    void CheckMojiire();
    /// The panel, or null on a screen without word entry.
    [[nodiscard]] WordPanel* GetWordPanel() const;
    [[nodiscard]] std::string MojiComposed() const override;
    [[nodiscard]] bool MojiClearCheck() override;
    void MojiCancel() override;
    /// The confirmed word's result screen follows at once; once per showing, as every answer.
    void ShowMojiResult(bool correct) override;

protected:
    void OnCreate() final;
    void OnInitialize() final;
    void OnPreInitialize() final;
    /// What a twin adds to creation, after the base has found its widgets.
    virtual void OnPlayCreate() {}
    /// What a twin adds to each showing, after the base has set it up.
    virtual void OnPlayShown() {}
    /// The picture the word panel shows for a section: its question picture.
    [[nodiscard]] virtual std::string WordPanelPicture(const StageData& stage, const Section& section) const;
    /// How many of a section's words (W1 ...) the panel carries.
    [[nodiscard]] virtual int WordCount() const { return 10; }
    /// A picture of the content, from the stage folder; none for an empty name.
    [[nodiscard]] static engine::PictureRef StagePicture(const std::string& name);
    /// Shows the section's own picture on the illustration; a twin may show another (the content gives the
    /// stage's picture instead when its sections have none, without asking).
    virtual void SetSectionPicture(engine::Image& image, const StageData& stage, int section);
    /// The illustration has taken its size for this section's picture.
    virtual void OnIllustrationSized(engine::Vec2 /*size*/) {}
    /// A twin with an illustration of its own for some sections (UseIllustration) picks it here, before the
    /// section's picture is set.
    virtual void ChooseIllustration(const Section& /*section*/) {}
    /// Makes `image` (an image widget with its "AnswerLayer") the illustration that is shown, tapped and
    /// measured.
    void UseIllustration(engine::Node& image);
    /// How a showing opens: the stage title when reached from the list or the top screen, after "next" at a
    /// stage's first section, else the question when the entry asks for it.
    virtual void OpenShowing();
    /// Canvas units between two progress markers.
    [[nodiscard]] virtual float MarkerSpacing() const { return MARKER_SPACING; }
    /// Shows a dialog over live play, pausing it; a dialog this layout lacks is a warning and play goes on.
    void PauseForDialog(const std::string& name, float dispTime, bool setDispTime);
    /// Finds the panel "Mojiire" and has it ask for confirmation once its last slot is filled.
    void AttachWordPanel();

    /// The answer of this showing: the clear or miss screen follows in 1.2 s. Only the first call of a
    /// showing counts; false for the later ones.
    bool Judge(bool correct, float delaySeconds = RESULT_DELAY_SECONDS);
    /// The player may answer now (the play gate is open).
    [[nodiscard]] bool IsPlaying() const;
    /// The illustration pixel (origin top left, y down) under a canvas point, such as a tap's; NaN without an
    /// illustration.
    [[nodiscard]] engine::Vec2 IllustrationPixelAt(engine::Vec2 canvasPoint) const;
    /// Shows the tap mark at a canvas point, its drawing started over.
    void PlaceAnswerIcon(engine::Vec2 canvasPoint);
    void StopTimer();
    [[nodiscard]] engine::Image* StageImage() const;
    /// Counts a question shown; past the remote count (and before a review) the review request opens.
    void ShowReviewRequest();

private:
    engine::WeakRef<engine::Node> _stageImageObj;
    engine::WeakRef<engine::Image> _stageImage;
    engine::WeakRef<engine::Image> _cover;
    engine::WeakRef<engine::Image> _answerLayer;
    engine::WeakRef<engine::Image> _titlePlate;
    engine::WeakRef<engine::Text> _titleText;
    engine::WeakRef<engine::Text> _stageText;
    engine::WeakRef<engine::Text> _clearText;
    engine::WeakRef<Timer> _gameTimer;
    engine::WeakRef<WordPanel> _mojiObj;
    engine::Sequence _titleSequence;
    /// The title card and frontispiece copies this showing laid under "OverUI".
    std::vector<engine::WeakRef<engine::Node>> _overlays;
    bool _answerCheck = false;
    bool _copyIsTitle = false;
    engine::Vec2 _originalTextureSize;
    engine::Vec2 _plainImagePosition{}; // the illustration's anchored position at rest
    engine::Vec2 _stageImageSize;
    float _spriteMagnification = 1;
    /// Questions opened since the last review request, over the whole run.
    int _reviewCount = 0;

    /// The last slot is filled: play stops and the confirmation asks.
    void OnMojiFilled();
    [[nodiscard]] engine::Node* OverUI() const;
    /// The stage being played; a selection the content lacks moves to the first stage or section (logged);
    /// null when the content has nothing to play.
    [[nodiscard]] const StageData* SelectedStage();
    void SetStageImage(const StageData& stage);
    void MeasureStageImage();
    void SetProgress(int sections);
    void ShowTitle();
    void RunEffectTitle(bool full);
    void FocusTitleZoom();
    void EndTitleFocus();
    void ShowTitleCard(const StageData& stage);
    /// A copy of an overlay template under "OverUI", shown; null (logged) without either.
    engine::Node* AddOverlay(const engine::WeakRef<engine::Node>& source, const char* what);
    void SetDebugMode(int stageId, int sectionId);
    [[nodiscard]] engine::Vec2 GetAnswerImagePosition(engine::Vec2 canvasPoint) const;
};
