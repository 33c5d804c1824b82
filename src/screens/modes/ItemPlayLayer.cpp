/*
 * Runs a question answered by picking an item and, if the layout asks for it, placing its picture
 * on the scene. SetConfirm takes the pick, hides the item panel and shows the picture with yes and
 * no; a tap on the scene then moves the picture. Yes judges the pick and its place through
 * ItemKit, while no undoes the pick and brings the panel back. _selectedItemNum ties these steps
 * together: it is -1 while nothing is picked and otherwise the slot number counted from 1, the
 * same numbering as CorrectNumber.
 */
#include "screens/modes/ItemPlayLayer.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayKit.h"
#include "screens/common/PlayScreenFields.h"
#include "screens/common/ScreenKit.h"
#include "screens/modes/ItemKit.h"

COMPONENT_CLASS(ItemPlayLayer, b) {
    RegisterPlayScreenFields(b);
    b.Field("_isQuestion", &ItemPlayLayer::_isQuestion)
        .Field("_useAnswerLocation", &ItemPlayLayer::_useAnswerLocation)
        .Field("_itemSelect", &ItemPlayLayer::_itemSelect)
        .Field("_items", &ItemPlayLayer::_items)
        .Field("_itemImage", &ItemPlayLayer::_itemImage)
        .Field("_zoomOnScale", &ItemPlayLayer::_zoomOnScale)
        .Field("_zoomOffScale", &ItemPlayLayer::_zoomOffScale)
        .Method("OnPointerClickBtnYes", &ItemPlayLayer::OnPointerClickBtnYes)
        .Method("OnPointerClickBtnNo", &ItemPlayLayer::OnPointerClickBtnNo);
}

using engine::Log;

void ItemPlayLayer::OnPlayCreate() {
    engine::Node* node = GetNode();
    if (engine::Node* answer = node->FindDeep("AnswerImage")) _answerImageObj = answer->Ref();
    _questionText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("question_text"));
    if (engine::Node* panel = node->Find("ConfirmPanel")) _confirmPanel = panel->Ref();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const int itemNum = static_cast<int>(i) + 1;
        // SetPointerClick gets a path relative to this node, so the node's own path and the slash
        // after it are cut off: under "A/B", the item "A/B/C/D" becomes "C/D". This needs every
        // entry of _items to lie below this node.
        if (engine::Node* item = _items[i].Get())
            SetPointerClick(item->Path().substr(node->Path().size() + 1), [this, itemNum] { SetConfirm(itemNum); });
    }
    // A tap places the item where the click was: the pointer may have moved on by the time anything asks.
    if (engine::Node* image = StageImageNode()) {
        if (auto* button = image->GetComponent<engine::Button>())
            button->ClickedAt().Add(*this, [this](engine::Vec2 at) { OnClickStageImage(at); });
    }
    SetPointerClick("btn_yes", [this] { OnPointerClickBtnYes(); });
    SetPointerClick("btn_no", [this] { OnPointerClickBtnNo(); });
    SetConfirmShown(false);
}

void ItemPlayLayer::OnPlayShown() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    // Has to be reset on each showing: SetConfirm refuses a new pick while an old one stands.
    _selectedItemNum = -1;
    SetItemImages();
    if (const StageData* stage = game->Flow().CurrentStage()) PlaceMarkers(static_cast<int>(stage->Section.size()));
    if (engine::Node* answer = _answerImageObj.Get()) {
        answer->SetActive(false);
        // Only an ItemZoom of exactly 1 selects the zoomed scale; any other value gets
        // _zoomOffScale.
        answer->Rect().localScale = currentSectionData.ItemZoom == 1 ? _zoomOnScale : _zoomOffScale;
    }
    SetConfirmShown(false);
    // With _isQuestion the text stays blank and play is not started here, because ShowQuestion
    // leaves the question to the base screen. Without it the question is on screen and open to
    // answers from the start.
    if (auto* text = _questionText.Get()) text->SetText(_isQuestion ? std::string() : currentSectionData.Question);
    if (!_isQuestion) game->Flow().SetPlaying(true);
    SetItemPanelShown(true);
    ScreenKit::PlaySound(*this, "scene_switch");
}

// Gives null for a slot past the end of _itemImage, an unset reference or a node without an Image,
// so callers can pass any index.
engine::Image* ItemPlayLayer::SlotImage(std::size_t slot) const {
    engine::Node* node = slot < _itemImage.size() ? _itemImage[slot].Get() : nullptr;
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

void ItemPlayLayer::SetItemImages() {
    const std::array<std::string, ItemKit::SLOTS> names = ItemKit::SlotItems(currentSectionData);
    for (std::size_t i = 0; i < _items.size(); ++i) {
        engine::Node* item = _items[i].Get();
        // A slot without an item would be a dead button: it goes, with any slot past the fifth.
        const bool shown = i < names.size() && !names[i].empty();
        if (item) item->SetActive(shown);
        // A hidden slot has its path emptied too, so it does not keep the previous section's
        // picture.
        if (engine::Image* image = SlotImage(i))
            image->picture.path = shown ? ScreenKit::PicturePath("illust/item/", names[i]) : std::string();
    }
}

void ItemPlayLayer::PlaceMarkers(int sections) {
    // Stops at the shorter of the marker list and the section count; markers past the count keep
    // their position. Only x is set, so two sections put the markers at -63 and 62 on the row's
    // own height.
    for (std::size_t i = 0; i < _progressList.size() && static_cast<int>(i) < sections; ++i) {
        if (engine::Node* marker = _progressList[i].Get())
            marker->Rect().anchoredPosition.x = ItemKit::MarkerX(static_cast<int>(i), sections);
    }
}

void ItemPlayLayer::SetConfirmShown(bool shown) {
    // The buttons are found directly under this node and not inside the panel, so hiding the panel
    // alone would leave them on screen.
    for (const char* path : {"ConfirmPanel", "btn_yes", "btn_no"}) {
        if (engine::Node* node = GetNode()->Find(path)) node->SetActive(shown);
    }
    // The hint shows only where a place is asked for, as taps on the scene do nothing otherwise.
    if (engine::Node* hint = GetNode()->Find("ConfirmPanel/place_hint")) hint->SetActive(shown && _useAnswerLocation);
}

void ItemPlayLayer::SetItemPanelShown(bool shown) {
    if (engine::Node* panel = _itemSelect.Get()) panel->SetActive(shown);
}

// Without _isQuestion this sets the same text and playing flag as OnPlayShown, then adds the
// review request.
void ItemPlayLayer::ShowQuestion() {
    Log::Info("=== show Question === ");
    if (_isQuestion) {
        PlayScreenBase::ShowQuestion();
        return;
    }
    if (auto* text = _questionText.Get()) text->SetText(currentSectionData.Question);
    if (GameManager* game = GameManager::Instance(*this)) game->Flow().SetPlaying(true);
    ShowReviewRequest();
}

void ItemPlayLayer::SetConfirm(int itemNum) {
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    // An itemNum of 0 would wrap to a huge index here, so the array is read only after the tests
    // below have passed.
    const auto slot = static_cast<std::size_t>(itemNum - 1);
    const std::array<std::string, ItemKit::SLOTS> names = ItemKit::SlotItems(currentSectionData);
    // One pick at a time, while the player may answer, of an item the section has.
    if (!game || !IsPlaying() || AnswerChecked() || _selectedItemNum != -1 || itemNum < 1 || slot >= names.size() ||
        names[slot].empty())
        return;
    _selectedItemNum = itemNum;
    game->SelectedItemNumber = itemNum;
    SetItemPanelShown(false);
    if (engine::Node* answer = _answerImageObj.Get()) {
        if (auto* image = answer->GetComponent<engine::Image>())
            image->picture.path = ScreenKit::PicturePath("illust/item/", names[slot]);
        // It shows over the middle of the scene, where a tap moves it when a place is asked for.
        const engine::Node* stage = StageImageNode();
        // The picture gets a starting position on every pick, so a place chosen before a "no" is
        // not carried over.
        answer->Rect().anchoredPosition = stage ? stage->Rect().anchoredPosition : engine::Vec2{};
        answer->SetActive(true);
    }
    SetConfirmShown(true);
}

void ItemPlayLayer::OnClickStageImage(engine::Vec2 canvasPoint) {
    // A tap counts only between the pick and the verdict; before a pick there is no picture to
    // move.
    if (!_useAnswerLocation || _selectedItemNum == -1 || AnswerChecked() || !IsPlaying()) return;
    engine::Node* answer = _answerImageObj.Get();
    if (!answer || !answer->Parent()) return;
    ScreenKit::PlaySound(*this, "play_tap");
    // The tap comes in canvas coordinates, while anchoredPosition is relative to the parent, hence
    // the conversion through the parent node.
    answer->Rect().anchoredPosition = PlayKit::CanvasToLocal(*answer->Parent(), canvasPoint);
}

// Turns the picture's position into illustration pixels. Adding half the stage's size moves the
// origin from its centre to its lower left corner, dividing by the magnification undoes the
// scaling, and the last step flips y to run down. With a 600x800 stage at (0, 100), magnification
// 2, texture height 400 and the picture at (30, 140), this gives (330, 440), then (165, 220), then
// (165, 180).
engine::Vec2 ItemPlayLayer::GetStageImagePosition() const {
    const engine::Node* answer = _answerImageObj.Get();
    const engine::Node* stage = StageImageNode();
    // NAN stands for a position that cannot be worked out; the test also keeps a zero
    // magnification out of the division below.
    if (!answer || !stage || SpriteMagnification() <= 0) return {NAN, NAN};
    engine::Vec2 v = answer->Rect().anchoredPosition + stage->Size() * 0.5f - stage->Rect().anchoredPosition;
    v = v * (1 / SpriteMagnification());
    return {v.x, OriginalTextureSize().y - v.y};
}

void ItemPlayLayer::OnPointerClickBtnYes() {
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game || !IsPlaying() || AnswerChecked() || _selectedItemNum == -1) return;
    // Play stops before the position is read, so later taps on the scene no longer move the
    // picture and a second yes is turned away by IsPlaying.
    game->Flow().SetPlaying(false);
    const engine::Vec2 placed = GetStageImagePosition();
    const bool right = ItemKit::ItemAnswerRight(currentSectionData, _selectedItemNum, _useAnswerLocation, placed);
    Log::Info("$$$ item " + std::to_string(_selectedItemNum) +
              (_useAnswerLocation ? " at (" + std::to_string(placed.x) + ", " + std::to_string(placed.y) + ")" : "") +
              (right ? ": correct" : ": wrong"));
    SetConfirmShown(false);
    // Judged now, shown when the check and its pause are over: a screen that leaves first drops it.
    Judge(right, CHECK_DELAY_SECONDS + ITEM_RESULT_SECONDS);
}

// While a pick is open the key takes it back as "no" does; leaving the screen is left to the base
// and needs another press.
void ItemPlayLayer::OnBackKey() {
    if (_selectedItemNum != -1 && !AnswerChecked()) {
        OnPointerClickBtnNo();
        return;
    }
    PlayScreenBase::OnBackKey();
}

// Reverses SetConfirm step by step. The -1 is what lets the next item be picked, and the panel
// must return for the player to reach it.
void ItemPlayLayer::OnPointerClickBtnNo() {
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game || AnswerChecked() || _selectedItemNum == -1) return;
    _selectedItemNum = -1;
    game->Flow().SetPlaying(true);
    SetConfirmShown(false);
    if (engine::Node* answer = _answerImageObj.Get()) answer->SetActive(false);
    SetItemPanelShown(true);
}
