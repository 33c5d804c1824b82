#pragma once

#include <string>

#include "engine/base/WeakRef.h"
#include "ui/LayerBase.h"

class GameManager;
struct LevelSaveData;
namespace engine {
class Image;
class Text;
} // namespace engine

/// What both stage selects (the scrolling list and the paged grid) share: how a stage's record reads, what a
/// tap on its entry may do, the zoom from the entry into the play screen, and the way back to the top screen.
/// A locked entry is refused (opened in debug mode); one tap starts one stage, further taps and the way back
/// are ignored until the play screen shows. Each form lays out its entries and chooses where play starts.
class StageSelectBase : public LayerBase {
public:
    enum class StageStatus { Open = 0, Lock = 1, Clear = 2, None = 3 };

    /// Seconds of each step of the zoom, and the wait between preparing the play screen and showing it.
    static constexpr float TRANSITION_STEP = 0.3f;
    static constexpr float PLAY_PREPARE_SECONDS = 0.1f;

    /// A tap on the entry of the stage whose index (in decimal) is itemName.
    void OnPointerClickBtnListItem(const std::string& itemName);
    /// The back key: to the top screen, the header staying hidden.
    void OnPointerBtnBack();
    void OnBackKey() override { OnPointerBtnBack(); }

    /// A tap is being carried out: other taps are ignored until the play screen shows.
    [[nodiscard]] bool OnClicked() const { return _onClicked; }

    /// The record of stage `index` (list position), or null.
    [[nodiscard]] static LevelSaveData* Record(GameManager& game, int index);
    /// How the entry of stage `index` shows. A record that is neither open nor cleared (a stage never
    /// classified, or a value no rule knows) is set to locked in memory.
    static StageStatus Classify(GameManager& game, int index);

protected:
    engine::WeakRef<engine::Image> _selectImage;
    engine::WeakRef<engine::Text> _clearText;
    int _stageNum = 0;
    bool _onClicked = false;

    /// Finds "SelectImage" and the counter text, and wires "btn_back"; the forms call it from OnCreate.
    void CreateCommon(const char* clearTextName);
    /// What every showing starts with: the network check, taps accepted again, the stage count, the
    /// selection image reset and the back key. Null without a game manager.
    GameManager* BeginShowing();
    /// What every showing ends with: the diagnosis and miss counters start over.
    static void EndShowing(GameManager& game);

    /// The entry node of the stage whose index is itemName, or null.
    [[nodiscard]] virtual engine::Node* Entry(const std::string& itemName) const = 0;
    /// Whether the entry shows its lock now.
    [[nodiscard]] virtual bool IsLocked(int stage) const = 0;
    /// Carries the accepted tap on (the selection is made, input is blocked): where play starts, and the way
    /// into it, ZoomToPlay at the latest.
    virtual void GoToPlay(const std::string& itemName, GameManager& game) = 0;
    /// The selection image grows from the entry towards the illustration's place while the header slides
    /// away; the play screen is prepared, and shown 0.1 s later (0.4 s after the start).
    void ZoomToPlay(const std::string& itemName);
};
