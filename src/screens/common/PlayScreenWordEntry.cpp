// The word entry of the play screens: the panel prepared for each section, the confirmation asked for when it is
// full, and its answer judged as any other.
#include "core/GameManager.h"
#include "dialogs/MojiSelectionDialog.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "screens/common/PlayScreenBase.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/WordPanel.h"
#include "ui/UIManager.h"

using engine::Log;

namespace {

// One name serves both the lookup and the showing, so the dialog OnMojiFilled prepares is the one
// it opens.
constexpr const char* CONFIRMATION = "MojiSelectionDialog";

} // namespace

// When the node or its WordPanel is missing, this returns before _mojiObj is set. The two
// callbacks capture a bare this, so they may be called only while this screen is alive.
void PlayScreenBase::AttachWordPanel() {
    engine::Node* node = GetNode()->Find("Mojiire");
    auto* panel = node ? node->GetComponent<WordPanel>() : nullptr;
    if (!panel) {
        Log::Error(GetNode()->Path() + ": word entry needs the panel \"Mojiire\" with a WordPanel");
        return;
    }
    _mojiObj = engine::WeakRef(panel);
    panel->OnFilled = [this] { OnMojiFilled(); };
    // Evaluated at each call and not stored as a value, so selection follows the current play
    // state and stops once the answer is checked.
    panel->CanSelect = [this] { return IsPlaying() && !AnswerChecked(); };
    panel->Hide();
}

WordPanel* PlayScreenBase::GetWordPanel() const { return _mojiObj.Get(); }

std::string PlayScreenBase::WordPanelPicture(const StageData& /*stage*/, const Section& section) const {
    return ScreenKit::PicturePath("illust/question_image/", section.QuestionImage);
}

// Needs the panel, the stage and the section together; if one is missing, the panel and the
// illustration stay as they are.
void PlayScreenBase::CheckMojiire() {
    WordPanel* panel = GetWordPanel();
    const GameManager* game = GameManager::Find(*this);
    const StageData* stage = game ? game->Flow().CurrentStage() : nullptr;
    const Section* section = game ? game->Flow().CurrentSectionOrNull() : nullptr;
    if (!panel || !stage || !section) return;
    const bool words =
        panel->Prepare(*section, WordPanel::Words(*section, WordCount()), WordPanelPicture(*stage, *section));
    // The illustration gives way when Prepare accepts the section as a word entry, and comes back
    // for a section it does not.
    if (engine::Node* image = IllustrationNode()) image->SetActive(!words);
}

// Pauses play and lets the dialog ask for confirmation; the dialog is given this screen before it
// opens.
void PlayScreenBase::OnMojiFilled() {
    GameManager* game = GameManager::Instance(*this);
    UIManager* ui = UIManager::Instance(*this);
    if (!game || !ui) return;
    // The cast gives null both for a missing dialog and for one of another type, so both take the
    // fallback below.
    auto* dialog = dynamic_cast<MojiSelectionDialog*>(ui->GetDialog(CONFIRMATION));
    if (!dialog) {
        Log::Warning(GetNode()->Path() +
                     ": no \"MojiSelectionDialog\" in this layout; the word is judged as it stands");
        ShowMojiResult(MojiClearCheck());
        return;
    }
    game->Flow().SetPlaying(false);
    dialog->SetScreen(*this);
    // ShowDialog takes only the name, so the display time has to be on the manager before the
    // call.
    ui->DialogDispTime = 0.5f;
    ui->ShowDialog(CONFIRMATION);
}

std::string PlayScreenBase::MojiComposed() const {
    const WordPanel* panel = GetWordPanel();
    return panel ? panel->Composed() : std::string();
}

// A missing panel counts as a wrong answer.
bool PlayScreenBase::MojiClearCheck() {
    const WordPanel* panel = GetWordPanel();
    return panel && panel->IsCorrect();
}

void PlayScreenBase::MojiCancel() {
    if (WordPanel* panel = GetWordPanel()) panel->Cancel();
}

void PlayScreenBase::ShowMojiResult(bool correct) {
    Log::Info("$$$ word \"" + MojiComposed() + "\": " + (correct ? "correct" : "wrong"));
    Judge(correct, 0);
}
