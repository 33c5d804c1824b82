#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"

struct Section;
class WordController;
namespace engine {
class Node;
}

/// The word-entry panel of a play screen (its node "Mojiire"): a picture ("summary"), a row of select tiles
/// carrying the section's words ("SelectWord", in child order) and a row of answer slots, one per character
/// of the answer ("AnswerWord"). A tap on a free tile moves its word into the first empty slot; a tap on a
/// filled slot gives the word back to the tile it came from. When the last slot is filled the panel tells its
/// screen (OnFilled), which asks the player to confirm. The panel keeps every rule of the rows; the screens
/// only prepare it for each section and judge what it composed.
class WordPanel : public engine::Component {
public:
    /// Canvas units between two answer slots; the slots in use are centred on x = 0.
    static constexpr float SLOT_PITCH = 90;

    // Layout fields: the shown select tiles are laid out in centred rows of _tilesPerRow, _tilePitch apart and
    // _rowPitch below one another (0 keeps the layout's own places).
    int _tilesPerRow = 0;
    float _tilePitch = 92;
    float _rowPitch = 96;

    /// Runs when a select tap fills the last empty slot.
    std::function<void()> OnFilled;
    /// Whether a select tap is taken now (while play is live); every tap is without it.
    std::function<bool()> CanSelect;

    /// Readies the panel for a section: every select tile free, carrying word i of `words` (hidden when that
    /// is empty), and one empty slot per character of the section's answer. Returns false, with the panel
    /// hidden, for a section answered by tapping: an empty answer, or one the panel cannot hold (more
    /// characters than slots, logged as a content error).
    bool Prepare(const Section& section, const std::vector<std::string>& words, const std::string& picture);
    void Hide();

    void Select(WordController& tile);
    void GiveBack(WordController& slot);
    /// Gives back the word of the last slot in use (the confirmation's close).
    void Cancel();

    /// The words of the slots in use, in order.
    [[nodiscard]] std::string Composed() const;
    /// Every slot in use holds a word.
    [[nodiscard]] bool IsFull() const;
    /// Full, and what it composed is the answer, character for character.
    [[nodiscard]] bool IsCorrect() const;
    /// Slots in use for the section prepared last (0 for a tap section).
    [[nodiscard]] int UsedSlots() const { return _used; }

    [[nodiscard]] const std::vector<engine::WeakRef<engine::Node>>& SelectList();
    [[nodiscard]] const std::vector<engine::WeakRef<engine::Node>>& AnswerList();

    /// The section's words W1 ... W`count` (count at most 14), empty ones included.
    [[nodiscard]] static std::vector<std::string> Words(const Section& section, int count);
    /// Characters of UTF-8 text (not bytes).
    [[nodiscard]] static std::size_t CharacterCount(std::string_view text);

private:
    std::vector<engine::WeakRef<engine::Node>> _selectList;
    std::vector<engine::WeakRef<engine::Node>> _answerList;
    std::string _correct;
    int _used = 0;
    bool _collected = false;

    /// Finds the tiles of both rows, once; a tile without a number of its own, or with one another tile
    /// has, is a layout error (its word could not be given back).
    void Collect();
    [[nodiscard]] std::vector<WordController*> Tiles(const std::vector<engine::WeakRef<engine::Node>>& row) const;
    [[nodiscard]] std::vector<WordController*> UsedSlotTiles() const;
    void LayOutShownTiles(const std::vector<WordController*>& tiles) const;
};
