#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/WeakRef.h"
#include "screens/common/StageSelectBase.h"
#include "screens/play/StageListView.h"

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
class StageSelectLayer : public StageSelectBase {
public:
    static constexpr const char* CANVAS_SCROLLVIEW_PATH = "ScrollView/Viewport/Content/";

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

    void OnPointerBtnConfig();

    void Update() override;

    [[nodiscard]] const StageListView& ListView() const { return _listView; }
    /// The stage number as a row shows it: _stageIdText, then the number in _stageIdStringType ("", "D3" or
    /// "000" zero-padded to three digits).
    [[nodiscard]] std::string StageNumberText(int stageId) const;

protected:
    void OnCreate() override;
    void OnInitialize() override;
    [[nodiscard]] engine::Node* Entry(const std::string& itemName) const override;
    [[nodiscard]] bool IsLocked(int stage) const override;
    /// From the continue point with _startContinue; the over-fade, then the zoom and the play event.
    void GoToPlay(const std::string& itemName, GameManager& game) override;
    /// What a twin adds to a row it has just refreshed for a stage of that status.
    virtual void OnRowRefreshed(engine::Node& /*row*/, StageStatus /*status*/, const GameManager& /*game*/) {}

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
    engine::WeakRef<engine::Text> _allText;
    bool _isFirstCreateDone = false;

    void CreateList();
    /// Makes the row of stage `index` from the template, with its click handler.
    engine::Node* MakeRow(int index);
    void OnRowShown(int index);
    void RefreshRow(int index, GameManager& game);
    /// The thumbnail of stage `index`: its picture, else that of its section at CurrentSection; "" for none.
    [[nodiscard]] std::string ThumbnailPath(int index, const GameManager& game) const;
    void LoadPendingThumbnails();
    /// The play event of the stage and section selected.
    void SendPlayEvent(GameManager& game);
};
