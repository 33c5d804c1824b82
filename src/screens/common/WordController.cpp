/*
 * Keeps the state of one tile and passes its taps to the WordPanel found among its parents, which
 * answers by calling the setters here. A select tile uses _word and _isOff, an answer slot _word
 * and _selectId; the number in the node name links the two.
 */
#include "screens/common/WordController.h"

#include <charconv>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/WordPanel.h"

COMPONENT_CLASS(WordController, b) {
    b.Method("SelectEvent", &WordController::SelectEvent);
    b.Method("AnswerEvent", &WordController::AnswerEvent);
}

COMPONENT_CLASS(PlayWordController, b) { b.Base("WordController"); }

namespace {

constexpr std::string_view PREFIX = "Word_";
constexpr float USED_SHADE = 0.9f;

} // namespace

// The whole rest of the name has to be a positive number: "Word_12" gives 12, while "Word_3b"
// stops short of the end and "Word_0" fails the last test, so both give 0. Zero must stay out of
// the ids, because a slot's _selectId of 0 means empty.
int WordController::IdOfName(const std::string& name) {
    if (!name.starts_with(PREFIX)) return 0;
    const char* first = name.data() + PREFIX.size();
    const char* last = name.data() + name.size();
    int id = 0;
    const auto [end, error] = std::from_chars(first, last, id);
    return error == std::errc() && end == last && id > 0 ? id : 0;
}

int WordController::GetId() const { return GetNode() ? IdOfName(GetNode()->Name()) : 0; }

WordPanel* WordController::Panel() const { return GetNode() ? GetNode()->GetComponentInParent<WordPanel>() : nullptr; }

engine::Text* WordController::TextWidget() const {
    return GetNode() ? GetNode()->FindComponentOrNull<engine::Text>("Text") : nullptr;
}

void WordController::SelectEvent() {
    if (WordPanel* panel = Panel()) panel->Select(*this);
}

void WordController::AnswerEvent() {
    if (WordPanel* panel = Panel()) panel->GiveBack(*this);
}

void WordController::SetLook(const char* picture, float shade) {
    auto* image = GetNode() ? GetNode()->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    image->picture = engine::PictureRef{picture};
    image->SetColor({shade, shade, shade, 1});
}

// Changes state and look together; InitSelect alone would leave a used tile refused by the panel.
void WordController::SelectInit() {
    _isOff = false;
    InitSelect();
}

void WordController::InitSelect() { SetLook(FREE_PICTURE, 1); }

void WordController::SetUsed() {
    _isOff = true;
    SetLook(USED_PICTURE, USED_SHADE);
}

void WordController::SetWord(std::string word) {
    _word = std::move(word);
    // The word is kept even when there is no text widget, so the panel can still compose the
    // answer.
    if (engine::Text* text = TextWidget()) text->SetText(_word);
}
