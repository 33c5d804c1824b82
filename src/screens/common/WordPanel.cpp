/*
 * Runs the word entry for one section at a time. Prepare collects the tiles on first use, fills
 * the select row and opens one slot per answer character; Select then moves words into slots and
 * GiveBack returns them, matched by the id the slot remembers. _used, the number of slots in play,
 * limits what IsFull, Composed and Cancel look at, and 0 means that no entry is going on. Rows are
 * held as weak references and resolved on each use.
 */
#include "screens/common/WordPanel.h"

#include <algorithm>
#include <set>

#include "content/Section.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "screens/common/WordController.h"

COMPONENT_CLASS(WordPanel, b) {
    b.Field("_tilesPerRow", &WordPanel::_tilesPerRow)
        .Field("_tilePitch", &WordPanel::_tilePitch)
        .Field("_rowPitch", &WordPanel::_rowPitch);
}

using engine::Log;

std::vector<std::string> WordPanel::Words(const Section& s, int count) {
    const std::string* all[] = {&s.W1, &s.W2, &s.W3,  &s.W4,  &s.W5,  &s.W6,  &s.W7,
                                &s.W8, &s.W9, &s.W10, &s.W11, &s.W12, &s.W13, &s.W14};
    std::vector<std::string> words;
    // The clamp keeps the index inside the table: a count of 20 gives 14 words, and -3 gives none.
    for (int i = 0; i < std::clamp(count, 0, static_cast<int>(std::size(all))); ++i)
        words.push_back(*all[i]);
    return words;
}

std::size_t WordPanel::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    // Steps by the byte length of each character, so "aé", three bytes in UTF-8, counts as 2.
    for (std::size_t at = 0; at < text.size(); ++count)
        at += engine::Utf8::CharLength(text, at);
    return count;
}

void WordPanel::Collect() {
    if (_collected) return;
    // Set before the search, so a missing row is logged once and not looked for again.
    _collected = true;
    for (const auto& [row, list] : {std::pair{"SelectWord", &_selectList}, std::pair{"AnswerWord", &_answerList}}) {
        engine::Node* parent = GetNode()->Find(row);
        if (!parent) {
            Log::Error("WordPanel: " + GetNode()->Path() + " has no \"" + row + "\" row");
            continue;
        }
        std::set<int> ids;
        for (const auto& child : parent->Children()) {
            list->push_back(child->Ref());
            const auto* tile = child->GetComponent<WordController>();
            const int id = tile ? tile->GetId() : 0;
            // The id goes into the set only when the tile and its number exist, so insert fails
            // just for a repeated number. A child with such an error is logged but stays in the
            // list.
            if (!tile || id == 0 || !ids.insert(id).second)
                Log::Error("WordPanel: " + child->Path() +
                           " needs a word tile named \"Word_\" and a number of its own");
        }
    }
}

const std::vector<engine::WeakRef<engine::Node>>& WordPanel::SelectList() {
    Collect();
    return _selectList;
}

const std::vector<engine::WeakRef<engine::Node>>& WordPanel::AnswerList() {
    Collect();
    return _answerList;
}

// Skips nodes that are gone or carry no tile, so the result can be shorter than the row and its
// positions can differ from the child order.
std::vector<WordController*> WordPanel::Tiles(const std::vector<engine::WeakRef<engine::Node>>& row) const {
    std::vector<WordController*> tiles;
    for (const auto& ref : row) {
        engine::Node* node = ref.Get();
        if (auto* tile = node ? node->GetComponent<WordController>() : nullptr) tiles.push_back(tile);
    }
    return tiles;
}

std::vector<WordController*> WordPanel::UsedSlotTiles() const {
    std::vector<WordController*> slots = Tiles(_answerList);
    if (slots.size() > static_cast<std::size_t>(_used)) slots.resize(static_cast<std::size_t>(_used));
    return slots;
}

void WordPanel::Hide() {
    GetNode()->SetActive(false);
    _used = 0;
}

bool WordPanel::Prepare(const Section& section, const std::vector<std::string>& words, const std::string& picture) {
    Collect();
    // Clears _used and hides the panel before any early return, so a section answered by tapping
    // can't keep the slots of the one before it.
    Hide();
    _correct = section.Correct;
    if (_correct.empty()) return false;
    const std::size_t characters = CharacterCount(_correct);
    if (characters > _answerList.size()) {
        Log::Error("content error: the answer \"" + _correct + "\" of section " + std::to_string(section.SectionID) +
                   " has " + std::to_string(characters) + " characters and the word panel " +
                   std::to_string(_answerList.size()) + " slots; it is answered by tapping");
        return false;
    }
    const std::vector<WordController*> tiles = Tiles(_selectList);
    // carried counts all non-empty words, shown only those within reach of a tile. With 14 filled
    // words and 10 tiles that is 14 against 10, and the loss is logged; empty words past the last
    // tile cost nothing.
    const auto carried = static_cast<std::size_t>(
        std::count_if(words.begin(), words.end(), [](const std::string& w) { return !w.empty(); }));
    const auto shown = static_cast<std::size_t>(
        std::count_if(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(std::min(words.size(), tiles.size())),
                      [](const std::string& w) { return !w.empty(); }));
    if (shown < carried) {
        Log::Error("content error: section " + std::to_string(section.SectionID) + " has " + std::to_string(carried) +
                   " words and the word panel " + std::to_string(tiles.size()) + " tiles; the others are left out");
    }

    GetNode()->SetActive(true);
    if (auto* summary = GetNode()->FindComponentOrNull<engine::Image>("summary"))
        summary->picture = engine::PictureRef{picture};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        WordController& tile = *tiles[i];
        tile.SelectInit();
        tile.SetWord(i < words.size() ? words[i] : std::string());
        // A tile without a word would fill a slot with nothing.
        tile.GetNode()->SetActive(!tile.GetWord().empty());
    }
    // Has to follow the loop above, because the layout goes by which tiles were left active.
    LayOutShownTiles(tiles);
    _used = static_cast<int>(characters);
    const std::vector<WordController*> slots = Tiles(_answerList);
    // Starts half the row's width left of centre: three slots stand at -90, 0 and 90, four at
    // -135, -45, 45 and 135.
    float x = static_cast<float>(_used - 1) * -(SLOT_PITCH / 2);
    for (std::size_t j = 0; j < slots.size(); ++j) {
        WordController& slot = *slots[j];
        slot.GetNode()->SetActive(static_cast<int>(j) < _used);
        slot.GetNode()->Rect().anchoredPosition = {x, 0};
        slot.AnswerInit();
        slot.SetWord("");
        x += SLOT_PITCH;
    }
    return true;
}

void WordPanel::LayOutShownTiles(const std::vector<WordController*>& tiles) const {
    if (_tilesPerRow <= 0) return;
    std::vector<engine::Node*> shown;
    for (WordController* tile : tiles) {
        if (tile->GetNode()->ActiveSelf()) shown.push_back(tile->GetNode());
    }
    const auto perRow = static_cast<std::size_t>(_tilesPerRow);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::size_t row = i / perRow;
        // The last row may be short and is centred on its own count. With 5 per row, a pitch of 92
        // and 7 tiles shown, the second row holds 2, at x -46 and 46.
        const std::size_t inRow = std::min(perRow, shown.size() - row * perRow);
        const float x = (static_cast<float>(i % perRow) - static_cast<float>(inRow - 1) / 2) * _tilePitch;
        shown[i]->Rect().anchoredPosition = {x, -static_cast<float>(row) * _rowPitch};
    }
}

bool WordPanel::IsFull() const {
    const std::vector<WordController*> slots = UsedSlotTiles();
    // all_of is true for an empty range, so without the test of _used a panel with no slots in
    // play would count as full.
    return _used > 0 &&
           std::all_of(slots.begin(), slots.end(), [](const WordController* s) { return s->GetSelectId() != 0; });
}

void WordPanel::Select(WordController& tile) {
    // Only nodes of the select row are taken; an answer slot or another panel's tile is ignored.
    const bool ours = std::any_of(_selectList.begin(), _selectList.end(),
                                  [&tile](const auto& ref) { return ref.Get() == tile.GetNode(); });
    if (!ours || tile.IsOff() || tile.GetWord().empty() || _used == 0 || IsFull()) return;
    if (CanSelect && !CanSelect()) return;
    tile.SetUsed();
    for (WordController* slot : UsedSlotTiles()) {
        // The first empty slot may be a gap: after the second of four filled slots is given back,
        // the next word goes there and not to the end.
        if (slot->GetSelectId() != 0) continue;
        slot->SetSelectId(tile.GetId());
        slot->SetWord(tile.GetWord());
        break;
    }
    // Told only after the slot holds its word, so the handler can already call Composed or
    // IsCorrect.
    if (IsFull() && OnFilled) OnFilled();
}

void WordPanel::GiveBack(WordController& slot) {
    // Read before AnswerInit clears it, as it is the only link back to the tile.
    const int id = slot.GetSelectId();
    if (id == 0) return;
    for (WordController* tile : Tiles(_selectList)) {
        if (tile->GetId() == id) tile->SelectInit();
    }
    slot.SetWord("");
    slot.AnswerInit();
}

void WordPanel::Cancel() {
    const std::vector<WordController*> slots = UsedSlotTiles();
    // Looks at the last slot alone; if that one is empty, GiveBack returns at once and earlier
    // slots keep their words.
    if (!slots.empty()) GiveBack(*slots.back());
}

std::string WordPanel::Composed() const {
    std::string text;
    for (const WordController* slot : UsedSlotTiles())
        text += slot->GetWord();
    return text;
}

// Empty slots add nothing to the composed text, so a gap would vanish from it; IsFull rules that
// out before the comparison.
bool WordPanel::IsCorrect() const { return IsFull() && Composed() == _correct; }
