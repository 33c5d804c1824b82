/*
 * Runs a section that is answered either by confirming one of two tools or by tapping the
 * illustration. The shared state is _selectedItemNum: at -1 a tap can be judged or a tool picked,
 * while 1 or 2 means a tool is waiting and taps are ignored. Picking, yes and no change it at once
 * and move the panels later through named Invoke steps, so the panels trail the state. Both ways
 * of answering stop play and end in Judge. OnPlayCreate finds the nodes and OnPlayShown resets
 * them for a showing.
 */
#include "screens/modes/ItemToolPlayLayer.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayKit.h"
#include "screens/common/PlayScreenFields.h"
#include "screens/common/ScreenKit.h"
#include "screens/modes/ItemKit.h"

COMPONENT_CLASS(ItemToolPlayLayer, b) { RegisterPlayScreenFields(b); }

using engine::Log;

// A lookup that finds nothing leaves its reference empty, so a layout may lack any of these nodes;
// code that uses the references tests Get() first.
void ItemToolPlayLayer::OnPlayCreate() {
    engine::Node* node = GetNode();
    if (engine::Node* panel = node->Find("ItemSelect")) _itemSelect = panel->Ref();
    if (engine::Node* panel = node->Find("ItemConfirm")) _itemConfirm = panel->Ref();
    _selectedImage = engine::WeakRef(node->FindComponentOrNull<engine::Image>("ItemConfirm/ImageBg/SelectedImage"));
    _btnAImage = engine::WeakRef(node->FindComponentOrNull<engine::Image>("ItemSelect/btn_A"));
    _btnBImage = engine::WeakRef(node->FindComponentOrNull<engine::Image>("ItemSelect/btn_B"));
    _sectionText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("stage_clear/clear_text"));
    // Taps are judged where the click was: the pointer may have moved on by the time anything asks.
    if (engine::Node* image = StageImageNode()) {
        if (auto* button = image->GetComponent<engine::Button>())
            button->ClickedAt().Add(*this, [this](engine::Vec2 at) { OnClickStageImage(at); });
        if (engine::Node* answer = image->Find("AnswerButton")) {
            _answerButton = answer->Ref();
            if (auto* button = answer->GetComponent<engine::Button>())
                button->ClickedAt().Add(*this, [this](engine::Vec2 at) { OnClickAnswer(at); });
        }
    }
    SetPointerClick("ItemSelect/btn_A", [this] { OnPointerBtnA(); });
    SetPointerClick("ItemSelect/btn_B", [this] { OnPointerBtnB(); });
    SetPointerClick("ItemConfirm/btn_yes", [this] { OnPointerBtnYes(); });
    SetPointerClick("ItemConfirm/btn_no", [this] { OnPointerBtnNo(); });
    // Hidden here as well as in OnPlayShown, so the confirm panel is closed before the first
    // showing.
    ShowItemConfirm(false);
}

void ItemToolPlayLayer::OnPlayShown() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    // Panel steps left from an earlier showing go first; a late HideItemSelect would otherwise
    // close the panel opened below.
    CancelInvoke();
    _selectedItemNum = -1;
    if (auto* image = _btnAImage.Get()) image->picture.path = SetAnswerImage(1);
    if (auto* image = _btnBImage.Get()) image->picture.path = SetAnswerImage(2);
    // The sections already passed, not the number of this one.
    if (auto* text = _sectionText.Get())
        text->SetText(std::to_string(game->Flow().Section()) + "/" + std::to_string(game->Flow().SectionCount()));
    PlaceAnswerButton();
    ShowItemConfirm(false);
    ShowItemSelect(true);
    ScreenKit::PlaySound(*this, "scene_switch");
}

// The names must match those given to Invoke in PickTool, OnPointerBtnYes and OnPointerBtnNo. A
// new delayed panel step needs its own line here, or it could still run after the screen has been
// left.
void ItemToolPlayLayer::OnDisable() {
    PlayScreenBase::OnDisable();
    CancelInvoke("HideItemSelect");
    CancelInvoke("ShowItemSelect");
    CancelInvoke("HideItemConfirm");
    CancelInvoke("ShowItemConfirm");
}

void ItemToolPlayLayer::Update() {
    if (!IsPlaying()) return;
    _touchManager.update(GetWorld()->GetInput());
    const TouchManager touch = _touchManager.getTouch();
    if (!touch._touch_flag) return;
    if (touch._touch_phase == engine::TouchPhase::Began) Log::Info("$$$ Began");
    if (touch._touch_phase == engine::TouchPhase::Moved) Log::Info("$$$ Moved");
    if (touch._touch_phase != engine::TouchPhase::Ended) return;
    const engine::Vec2 at = touch._touch_position;
    Log::Info("$$$ Ended");
    Log::Info("$$$ x = " + std::to_string(at.x));
    Log::Info("$$$ y = " + std::to_string(at.y));
    // The play area of the design in screen pixels: the screen's width over the illustration's layout width.
    const engine::Node* image = StageImageNode();
    const float layoutWidth = image ? GameManager::GetRectSize(*image).x : 0;
    // A missing illustration counts as width 0 and ends here, which also keeps the division below
    // from dividing by zero.
    if (layoutWidth <= 0) return;
    // With a screen 1080 wide and a layout width of 750, r is 1.44, so the area runs from 64.8 to
    // 1015.2 across and from 396 to 1663.2 down.
    const float r = GetWorld()->GetInput().ScreenSize().x / layoutWidth;
    if (at.x < 45 * r || at.x > (45 + 660) * r || at.y < 275 * r || at.y > (275 + 880) * r) Log::Info("### 範囲外");
}

std::string ItemToolPlayLayer::SetAnswerImage(int num) const {
    return ScreenKit::PicturePath("illust/result/",
                                  num == 1 ? currentSectionData.ItemImage1st : currentSectionData.ItemImage2nd);
}

void ItemToolPlayLayer::ShowItemSelect(bool shown) {
    if (engine::Node* panel = _itemSelect.Get()) panel->SetActive(shown);
}

void ItemToolPlayLayer::ShowItemConfirm(bool shown) {
    if (engine::Node* panel = _itemConfirm.Get()) panel->SetActive(shown);
}

// Worked out again at a showing because the frame depends on the current section's data and on the
// scale and height of its illustration.
void ItemToolPlayLayer::PlaceAnswerButton() {
    engine::Node* button = _answerButton.Get();
    if (!button) return;
    // Laid on the answer rectangle, as the debug drawing of the answer is; only the debug build shows it.
    const PlayKit::AnswerFrame frame =
        PlayKit::DebugAnswerFrame(currentSectionData, SpriteMagnification(), static_cast<int>(OriginalTextureSize().y));
    button->SetSize(frame.size);
    button->Rect().anchoredPosition = frame.position;
    button->SetActive(isDebugMode);
}

// The tool is recorded before any panel moves. During the 0.25 s in which the select panel is
// still visible, a second press therefore finds _selectedItemNum set and gets no further than the
// click sound, and taps on the illustration are refused too.
void ItemToolPlayLayer::PickTool(int tool) {
    ScreenKit::PlaySound(*this, "btn_click");
    // One tool waits for its yes or no; after a judgement nothing more is picked.
    if (AnswerChecked() || _selectedItemNum != -1) return;
    if (auto* image = _selectedImage.Get()) image->picture.path = SetAnswerImage(tool);
    _selectedItemNum = tool;
    // The two delays are ordered: the select panel goes at 0.25 s and the confirm panel comes at
    // 0.26 s, so they are not open together. Keep CONFIRM_SHOW_SECONDS the larger when changing
    // either.
    Invoke("HideItemSelect", PANEL_HIDE_SECONDS, [this] { ShowItemSelect(false); });
    Invoke("ShowItemConfirm", CONFIRM_SHOW_SECONDS, [this] { ShowItemConfirm(true); });
}

void ItemToolPlayLayer::OnPointerBtnYes() {
    ScreenKit::PlaySound(*this, "btn_click");
    // A yes with no tool waiting (a second yes) judges nothing.
    if (AnswerChecked() || (_selectedItemNum != 1 && _selectedItemNum != 2)) return;
    // Copied out because the field is cleared before the tool is judged and logged.
    const int tool = _selectedItemNum;
    _selectedItemNum = -1;
    // Clearing _selectedItemNum has lifted one of the bars in JudgeTap, so play is stopped here to
    // keep a tap from being judged as a second answer.
    if (GameManager* game = GameManager::Instance(*this)) game->Flow().SetPlaying(false);
    Invoke("HideItemConfirm", PANEL_HIDE_SECONDS, [this] { ShowItemConfirm(false); });
    const bool right = ItemKit::ToolAnswerRight(currentSectionData, tool);
    Log::Info("$$$ tool " + std::to_string(tool) + (right ? ": correct" : ": wrong"));
    // The 0.26 s passed on lies just past the 0.25 s after which the confirm panel hides.
    Judge(right, TOOL_RESULT_SECONDS);
}

void ItemToolPlayLayer::OnBackKey() {
    // What counts is the pick, not the visible panel: a back key pressed before the confirm panel
    // has appeared takes the tool back as well.
    if (_selectedItemNum != -1 && !AnswerChecked()) {
        OnPointerBtnNo();
        return;
    }
    PlayScreenBase::OnBackKey();
}

void ItemToolPlayLayer::OnPointerBtnNo() {
    if (AnswerChecked() || _selectedItemNum == -1) return;
    ScreenKit::PlaySound(*this, "cancel");
    // Needed when the answer is taken back early. With back pressed 0.05 s after the pick, the
    // hide below falls due at 0.25 s, and the pending show at 0.26 s would open the confirm panel
    // again with no tool waiting.
    CancelInvoke("ShowItemConfirm");
    _selectedItemNum = -1;
    Invoke("HideItemConfirm", NO_HIDE_SECONDS, [this] { ShowItemConfirm(false); });
    // Due 0.01 s after the confirm panel hides, the reverse of the change made by PickTool.
    Invoke("ShowItemSelect", PANEL_BACK_SECONDS, [this] { ShowItemSelect(true); });
}

// Shared by both kinds of press. The tap is refused after a judgement, while play is stopped and
// while a tool waits; a refused tap places no icon and leaves the state as it was.
void ItemToolPlayLayer::JudgeTap(engine::Vec2 canvasPoint) {
    if (AnswerChecked() || !IsPlaying() || _selectedItemNum != -1) return;
    if (GameManager* game = GameManager::Instance(*this)) game->Flow().SetPlaying(false);
    // Placed before the verdict is known, so right and wrong taps are both marked.
    PlaceAnswerIcon(canvasPoint);
    // The icon takes the canvas point, but the answer rectangle is tested in illustration pixels,
    // hence the conversion.
    const engine::Vec2 pixel = IllustrationPixelAt(canvasPoint);
    const bool right = PlayKit::AnswerContains(currentSectionData, pixel);
    Log::Info("$$$ answer at (" + std::to_string(pixel.x) + ", " + std::to_string(pixel.y) +
              "): " + (right ? "correct" : "wrong"));
    Judge(right);
}

void ItemToolPlayLayer::OnClickStageImage(engine::Vec2 canvasPoint) {
    ScreenKit::PlaySound(*this, "play_tap");
    JudgeTap(canvasPoint);
}

// Pressing the answer button is not a right answer by itself: the point goes through the same test
// as a tap on the illustration, and just the sound differs. The sound plays even when JudgeTap
// refuses the press.
void ItemToolPlayLayer::OnClickAnswer(engine::Vec2 canvasPoint) {
    ScreenKit::PlaySound(*this, "btn_click");
    JudgeTap(canvasPoint);
}
