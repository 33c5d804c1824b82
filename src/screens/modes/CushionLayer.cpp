/*
 * Lets the player confirm, retract or move on after an answer, with an optional trap ad in
 * between. Each showing clears leftovers, fills in the question and choice texts, and asks the ad
 * services for a trap object that is kept in _trap. Yes, no and next first pass MayLeave, which
 * needs both _left unset and no trap due or open; the list button skips that test. Yes and no
 * switch screens after a short delay, so DropPending has to cancel those steps when the screen is
 * left another way.
 */
#include "screens/modes/CushionLayer.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "core/MilestoneServices.h"
#include "core/PlayFlow.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Text.h"
#include "screens/common/ResultKit.h"
#include "screens/common/ScreenKit.h"
#include "screens/modes/ModeKit.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(CushionLayer, b) {
    b.Base("LayerBase");
    b.Field("_trapBg", &CushionLayer::_trapBg)
        .Field("_AD", &CushionLayer::_AD)
        .Method("OnPointerClickBtnYes", &CushionLayer::OnPointerClickBtnYes)
        .Method("OnPointerClickBtnNo", &CushionLayer::OnPointerClickBtnNo)
        .Method("OnPointerClickBtnNext", &CushionLayer::OnPointerClickBtnNext)
        .Method("OnPointerClickBtnList", &CushionLayer::OnPointerClickBtnList)
        .Method("OnPointerBtnTrapClose", &CushionLayer::OnPointerBtnTrapClose);
}

using engine::Log;

namespace {

constexpr const char* SUMMARY_PLAY = "ShindanSummaryPlayLayer";

} // namespace

void CushionLayer::OnCreate() {
    engine::Node* node = GetNode();
    SetPointerClick("Trap/btn_close", [this] { OnPointerBtnTrapClose(); });
    // The buttons of the form this layout is for; a cushion of the item mode has no yes and no.
    const std::pair<const char*, void (CushionLayer::*)()> buttons[] = {
        {"btn_yes", &CushionLayer::OnPointerClickBtnYes},
        {"btn_no", &CushionLayer::OnPointerClickBtnNo},
        {"btn_next", &CushionLayer::OnPointerClickBtnNext},
        {"btn_list", &CushionLayer::OnPointerClickBtnList},
    };
    // A path the layout does not have is skipped, so one class serves both forms. The init-capture
    // copies the member pointer into the lambda, which lives on after the local array is gone.
    for (const auto& [path, handler] : buttons) {
        if (node->Find(path)) SetPointerClick(path, [this, handler = handler] { (this->*handler)(); });
    }
    _questionText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("questionText"));
    _choiceText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("choiceText"));
}

void CushionLayer::OnInitialize() {
    // A showing must not begin with an earlier one's delayed step or trap.
    DropPending();
    _left = false;
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnBackKey(); });
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->CheckNetwork();
    game->HideBanner();
    // After a clear (the item mode) the clear screen's rectangle is still up: this screen brings its own.
    game->HideRectangle();
    ShowChoice();
    engine::Engine* world = GetWorld();
    if (const Section* section = game->Flow().CurrentSectionOrNull()) {
        if (MilestoneServices* milestones = world ? world->Part<MilestoneServices>() : nullptr)
            milestones->SendInstallMilestone(section->TurnID);
    }
    // Without ad services _trap stays null, which OpenTrap reads as no trap, so the buttons work
    // at once.
    if (ScreenAdServices* ads = world ? world->Part<ScreenAdServices>() : nullptr)
        _trap = ads->TrapScreenShown({TrapScreen::Cushion, this, _trapBg.Get(), _AD.Get(), "Cushion"});
}

void CushionLayer::OnDisable() { DropPending(); }

// Runs when a showing starts, when it ends and from the list button. Close needs the live trap
// object, so it comes before the reset; a trap that is only due has nothing to close and is just
// released.
void CushionLayer::DropPending() {
    CancelInvoke();
    // An open trap goes down with its rectangle: left up, it would sit over the next screen.
    if (TrapShown()) _trap->Close();
    _trap.reset();
    if (engine::Node* trap = _trapBg.Get()) trap->SetActive(false);
}

// A missing section or choice writes an empty text, so nothing of the previous showing stays on
// screen.
void CushionLayer::ShowChoice() {
    const GameManager* game = GameManager::Find(*this);
    const Section* section = game ? game->Flow().CurrentSectionOrNull() : nullptr;
    if (auto* text = _questionText.Get()) text->SetText(section ? section->Question : std::string());
    const SectionChoice* choice = section && game ? section->ChoiceFor(game->SelectedShindanNum) : nullptr;
    if (auto* text = _choiceText.Get()) text->SetText(choice ? choice->Choice : std::string());
}

void CushionLayer::OnPointerClickBtnYes() {
    if (!MayLeave()) return;
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    // Set only after the game is found, so a press without one does not use up the showing's
    // single step. From here it stops a second press during the delay from adding the score twice.
    _left = true;
    ScreenKit::PlaySound(*this, "btn_click");
    // The section is read before RecordDiagnosisAnswer runs, so the score belongs to the question
    // just answered: a choice worth 3 takes a ShindanScore of 10 to 13. With no matching choice
    // nothing is added, but the answer is still recorded.
    if (const Section* section = game->Flow().CurrentSectionOrNull()) {
        if (const SectionChoice* choice = section->ChoiceFor(game->SelectedShindanNum))
            game->ShindanScore += choice->Score;
    }
    const bool completed = ModeKit::RecordDiagnosisAnswer(*this, *game);
    game->HideRectangle();
    if (completed) {
        Invoke("SetConfirmLayerLayer", CONFIRM_DELAY,
               [this] { ScreenKit::ChangeLayer(*this, ScreenRole::Confirm, true); });
    } else {
        Invoke("SetNextLayer", NEXT_DELAY, [this] { ScreenKit::ChangeLayer(*this, SUMMARY_PLAY, true); });
    }
}

// Neither score nor record is touched here, since the question is going to be answered again.
void CushionLayer::OnPointerClickBtnNo() {
    if (!MayLeave()) return;
    _left = true;
    ScreenKit::PlaySound(*this, "btn_click");
    Invoke("SetBackLayer", BACK_DELAY, [this] { ScreenKit::ChangeLayer(*this, SUMMARY_PLAY, false); });
}

void CushionLayer::OnPointerClickBtnNext() {
    if (!MayLeave()) return;
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    _left = true;
    ScreenKit::PlaySound(*this, "btn_click");
    game->HideRectangle();
    game->ShowBanner();
    PlayFlow& flow = game->Flow();
    if (flow.IsLastSection()) {
        // The last section: the next screen records it and completes the stage.
        ScreenKit::ChangeLayer(*this, ScreenRole::Next, true);
        return;
    }
    // A section before the last is recorded here as the next screen records a clear.
    ResultKit::RecordClear(*this, *game);
    // Set before the switch, so the play screen already finds the entry when it opens.
    flow.SetEntry(PlayFlow::Entry::Next);
    ScreenKit::ChangeLayer(*this, ScreenRole::Play, true);
}

void CushionLayer::OnPointerClickBtnList() {
    ScreenKit::PlaySound(*this, "btn_click");
    // This button works even with a trap up or after yes or no, so a delayed switch may be
    // pending; left alone, it would change screens again after the stage select.
    DropPending();
    _left = true;
    ScreenKit::ChangeLayer(*this, ScreenRole::StageSelect, true);
    if (GameManager* game = GameManager::Instance(*this)) {
        game->HideRectangle();
        game->ShowBanner();
    }
}

void CushionLayer::OnPointerBtnTrapClose() {
    if (_trap) _trap->Close();
}

// Having a "btn_no" is what tells the diagnosis form from the item form. While a trap is due but
// not open, the handler called here returns at MayLeave and the key does nothing.
void CushionLayer::OnBackKey() {
    if (TrapShown()) {
        OnPointerBtnTrapClose();
    } else if (GetNode()->Find("btn_no")) {
        OnPointerClickBtnNo();
    } else {
        OnPointerClickBtnNext();
    }
}
