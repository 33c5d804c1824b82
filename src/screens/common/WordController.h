#pragma once

#include <string>

#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}
class WordPanel;

/// One tile of a word-entry panel: a select tile that carries a word, or an answer slot that holds the word
/// of a select tile. Its taps go to the WordPanel above it, which keeps the rules of the whole row; the tile
/// itself only shows its word and remembers its state. Nodes are named "Word_" + a number from 1.
class WordController : public engine::Component {
public:
    static constexpr const char* FREE_PICTURE = "illust/moji/select_word";
    static constexpr const char* USED_PICTURE = "illust/moji/answer_word";

    /// A tap on a select tile (bound by the panel layout).
    void SelectEvent();
    /// A tap on an answer slot (bound by the panel layout).
    void AnswerEvent();

    /// Free again: its word may be chosen.
    void SelectInit();
    /// The free tile's picture and colour, leaving its state alone.
    void InitSelect();
    /// Used: its word is in a slot.
    void SetUsed();
    /// The slot holds no tile's word.
    void AnswerInit() { _selectId = 0; }
    void SetWord(std::string word);
    void SetSelectId(int id) { _selectId = id; }
    [[nodiscard]] const std::string& GetWord() const { return _word; }
    /// The number of its node name ("Word_3" -> 3); 0 when the name carries none.
    [[nodiscard]] int GetId() const;
    [[nodiscard]] int GetSelectId() const { return _selectId; }
    [[nodiscard]] bool IsOff() const { return _isOff; }

    /// The number of a tile's node name: "Word_12" -> 12; 0 for any other name.
    [[nodiscard]] static int IdOfName(const std::string& name);

private:
    std::string _word;
    bool _isOff = false;
    int _selectId = 0;

    [[nodiscard]] WordPanel* Panel() const;
    /// The child "Text" (a tile may never have been active, so it is looked up when needed).
    [[nodiscard]] engine::Text* TextWidget() const;
    void SetLook(const char* picture, float shade);
};

/// The tiles of the standard play screen's word panel; they work exactly as those of the word-entry screen.
class PlayWordController : public WordController {};
