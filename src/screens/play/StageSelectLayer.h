#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "screens/play/StageListView.h"
#include "ui/LayerBase.h"

class GameManager;
struct LevelSaveData;
namespace engine {
class Image;
class RawImage;
class Text;
} // namespace engine

/// The scrolling list of every stage: number, name, thumbnail and an open, cleared or locked marker per
/// row, and the player's progress counters. A tap on an open row selects the stage and shows the play screen
/// after a 0.7 s transition, at section 0 (or at the continue point with _startContinue); a locked row does
/// nothing (in debug mode it opens the stage).
///
/// A list of a thousand stages costs what one of ten does: only the rows in view are active; a row is made
/// from the Listitem template the first time it comes into view and kept for the run; every showing
/// classifies all the records but refreshes only the rows in view, the others when they come into view; and
/// thumbnails are decoded as their rows come into view, one a frame, so that no frame waits for several.
class StageSelectLayer : public LayerBase {
public:
    enum class StageStatus { Open = 0, Lock = 1, Clear = 2, None = 3 };

    static constexpr const char* CANVAS_SCROLLVIEW_PATH = "ScrollView/Viewport/Content/";
    /// Seconds of each step of the transition to the play screen (fade, then move and zoom), and the wait
    /// between preparing the play screen and showing it.
    static constexpr float TRANSITION_STEP = 0.3f;
    static constexpr float PLAY_PREPARE_SECONDS = 0.1f;

    // Layout fields.
    engine::WeakRef<engine::Node> _contentNode;
    /// The row template, copied once per stage.
    engine::WeakRef<engine::Node> Listitem;
    bool _useRestartDialog = false;
    bool _startContinue = false;
    bool _isDoubleObjectClearText = false;
    engine::Color _openTitleColor = engine::Color::Black();
    engine::Color _clearTitleColor = engine::Color::Black();
    engine::Color _closeTitleColor = engine::Color::Black();
    engine::Color _openIdColor = engine::Color::Black();
    engine::Color _clearIdColor = engine::Color::Black();
    engine::Color _closeIdColor = engine::Color::Black();
    std::string _stageIdText;
    std::string _stageIdStringType;
    /// Thumbnails decoded in one frame.
    static constexpr int THUMBNAILS_PER_FRAME = 1;
    /// The widest stage number a layout may ask for: every int32 fits in it.
    static constexpr std::size_t MAX_NUMBER_WIDTH = 10;

    /// Canvas units between two rows, and above the first and below the last.
    float _rowSpacing = 16;
    float _listPadding = 12;

    void OnPointerBtnBack();
    /// The back key: as OnPointerBtnBack.
    void OnBackKey() override { OnPointerBtnBack(); }
    void OnPointerBtnConfig();
    /// A tap on the row named itemName (its stage index in decimal).
    void OnPointerClickBtnListItem(const std::string& itemName);

    void Update() override;

    [[nodiscard]] const StageListView& ListView() const { return _listView; }
    /// A row tap is being carried out: other taps are ignored until the play screen shows.
    [[nodiscard]] bool OnClicked() const { return _onClicked; }
    /// The stage number as a row shows it: _stageIdText, then the number in _stageIdStringType ("", "D3" or
    /// "000" zero-padded to three digits).
    [[nodiscard]] std::string StageNumberText(int stageId) const;

protected:
    void OnCreate() override;
    void OnInitialize() override;

private:
    /// The widgets of one row, found once when it is made.
    struct Row {
        engine::WeakRef<engine::Node> node, lock, clear, open;
        engine::WeakRef<engine::Text> stageText, titleText;
        engine::WeakRef<engine::RawImage> image;
        /// The showing whose data the row shows (0: none yet).
        int refreshed = 0;
    };

    StageListView _listView;
    std::vector<Row> _rows;
    /// Rows in view whose thumbnail is still to be decoded, in the order they came into view.
    std::vector<int> _pendingThumbnails;
    /// Counts the showings, so that a row coming into view knows whether it shows this one's data.
    int _showing = 0;
    engine::WeakRef<engine::Image> _selectImage;
    engine::WeakRef<engine::Text> _clearText;
    engine::WeakRef<engine::Text> _allText;
    int _stageNum = 0;
    bool _isFirstCreateDone = false;
    bool _onClicked = false;

    void CreateList();
    /// Makes the row of stage `index` from the template, with its click handler.
    engine::Node* MakeRow(int index);
    void OnRowShown(int index);
    void RefreshRow(int index, GameManager& game);
    /// The thumbnail of stage `index`: its picture, else that of its section at CurrentSection; "" for none.
    [[nodiscard]] std::string ThumbnailPath(int index, const GameManager& game) const;
    void LoadPendingThumbnails();
    /// The record the row of stage `index` shows: list element `index`, or null.
    [[nodiscard]] static LevelSaveData* RowRecord(GameManager& game, int index);
    /// The transition to the play screen: the over-fade, then ZoomToPlay.
    void GoToPlay(const std::string& itemName);
    /// Zooms the selection image from the row and shows the play screen 0.4 s later; sends the play event.
    void ZoomToPlay(const std::string& itemName);
};
