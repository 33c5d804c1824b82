/*
 * Asks questions drawn at random from a JSON file until the remote QuestionNum is reached. Opening
 * loads the file and shows a question; yes or no leads to ShowCushion, and next leads back to
 * SetQuestion until only closing is left. questNum counts the questions of one showing. Ads run
 * alongside: the banner is hidden on opening, a rectangle is refreshed with each question, and
 * _trap holds what an answer set off, blocking next while IsTrap() is true. Closing ends these and
 * restores the banner if it was wanted.
 */
#include "dialogs/QandADialog.h"

#include <algorithm>

#include "content/JsonMapping.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "dialogs/DialogKit.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/widgets/Text.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(QandADialog, b) {
    b.Base("DialogBase");
    b.Field("_trapBg", &QandADialog::_trapBg)
        .Field("_AD", &QandADialog::_AD)
        .Field("_bg", &QandADialog::_bg)
        .Field("_countBg", &QandADialog::_countBg)
        .Field("_noBtn", &QandADialog::_noBtn)
        .Field("_yesBtn", &QandADialog::_yesBtn)
        .Field("_nextBtn", &QandADialog::_nextBtn)
        .Field("_closeBtn", &QandADialog::_closeBtn)
        .Field("_titleLabel", &QandADialog::_titleLabel)
        .Field("_questionLabel", &QandADialog::_questionLabel)
        .Field("_yesLabel", &QandADialog::_yesLabel)
        .Field("_noLabel", &QandADialog::_noLabel)
        .Field("_optionLabel", &QandADialog::_optionLabel)
        .Field("_QandACountLabel", &QandADialog::_QandACountLabel)
        .Method("OnPointerClickBtnYes", &QandADialog::OnPointerClickBtnYes)
        .Method("OnPointerClickBtnNo", &QandADialog::OnPointerClickBtnNo)
        .Method("OnPointerClickBtnNext", &QandADialog::OnPointerClickBtnNext)
        .Method("OnPointerBtnTrapClose", &QandADialog::OnPointerBtnTrapClose)
        .Method("OnPointerBtnClose", &QandADialog::OnPointerBtnClose);
}

// Ties the JSON keys to the members of one question. The mapping is a function-local static, built
// on the first call and shared afterwards.
template <> const JsonMapping<QandAJson>& JsonMapping<QandAJson>::Of() {
    static const JsonMapping mapping{
        {"mes", &QandAJson::mes},
        {"yes", &QandAJson::yes},
        {"no", &QandAJson::no},
    };
    return mapping;
}

template <> const JsonMapping<InputJson>& JsonMapping<InputJson>::Of() {
    static const JsonMapping mapping{{"data", &InputJson::data}};
    return mapping;
}

using engine::Log;

namespace {

void SetText(const engine::WeakRef<engine::Node>& node, const std::string& text) {
    if (engine::Text* widget = dialogs::TextOf(node)) widget->SetText(text);
}

} // namespace

// Gives the questions, or nullopt with `error` filled in when the text is not JSON, holds too many
// questions or does not fit the mapping.
std::optional<InputJson> QandADialog::Parse(std::string_view text, std::string& error) {
    nlohmann::json document;
    if (!engine::ParseJson(text, document, error)) return std::nullopt;
    // The size is checked before the mapping, so an oversized list is turned down without being
    // converted. Exactly MAX_QUESTIONS entries still pass. A document of another shape skips this
    // test and is left to the mapping.
    if (document.is_object() && document.contains("data") && document["data"].is_array() &&
        document["data"].size() > MAX_QUESTIONS) {
        error = "more than " + std::to_string(MAX_QUESTIONS) + " questions";
        return std::nullopt;
    }
    InputJson input;
    JsonReadError readError;
    if (!JsonMapping<InputJson>::Of().Read(document, input, readError)) {
        error = readError.Text();
        return std::nullopt;
    }
    return input;
}

ScreenAdServices* QandADialog::Ads() const {
    engine::Engine* world = GetWorld();
    return world ? world->Part<ScreenAdServices>() : nullptr;
}

void QandADialog::OnCreate() {
    SetPointerClick("btn_no", [this] { OnPointerClickBtnNo(); });
    SetPointerClick("btn_yes", [this] { OnPointerClickBtnYes(); });
    SetPointerClick("btn_next", [this] { OnPointerClickBtnNext(); });
    SetPointerClick("Trap/btn_close", [this] { OnPointerBtnTrapClose(); });
    SetPointerClick("btn_close", [this] { OnPointerBtnClose(); });
    dialogs::SetActive(_trapBg, false);
}

void QandADialog::OnInitialize() {
    LoadQuestions();
    // SetQuestion increments before it displays, so starting from 0 makes the first question
    // number 1.
    questNum = 0;
    ClearTrap();
    SetQuestion();
    // Closing puts back what the screen underneath wanted (the play screen keeps its bottom bar clear).
    ScreenAdServices* ads = Ads();
    // Noted before the banner is hidden, so it holds the state found on opening. Without ad
    // services it is false, and closing then shows no banner.
    _bannerWanted = ads && ads->IsBannerWanted();
    if (GameManager* game = GameManager::Instance(*this)) game->HideBanner();
}

void QandADialog::LoadQuestions() {
    // Emptied first, so that a failed load cannot leave the questions of an earlier showing.
    // SetQuestion then finds an empty list and shows the closing page.
    qandAJson = {};
    const GameManager* game = GameManager::Instance(*this);
    engine::Assets* assets = GetServices().assets;
    if (!game || !assets || game->QandAData.Empty()) {
        Log::Warning("QandADialog: no questionnaire file is set");
        return;
    }
    const std::optional<std::string> text = assets->LoadText(game->QandAData.path);
    if (!text) return; // the loader has warned
    std::string error;
    if (std::optional<InputJson> parsed = Parse(*text, error)) {
        qandAJson = std::move(*parsed);
    } else {
        Log::Warning("QandADialog: " + game->QandAData.path + " is unreadable: " + error);
    }
}

// Resets the widgets to the question page before filling them, because ShowCushion hides the
// answer buttons and the counter to turn the same widgets into the result page.
void QandADialog::SetQuestion() {
    ShowRectangle();
    const Status& status = dialogs::RemoteStatus(*this);
    dialogs::SetActive(_closeBtn, false);
    dialogs::SetActive(_nextBtn, false);
    dialogs::SetActive(_optionLabel, false);
    dialogs::SetActive(_countBg, true);
    dialogs::SetActive(_yesBtn, true);
    dialogs::SetActive(_noBtn, true);
    ++questNum;
    SetText(_titleLabel, TITLE_QUESTION);
    if (qandAJson.data.empty()) {
        // Nothing to ask: the player can only leave.
        SetText(_questionLabel, "");
        dialogs::SetActive(_countBg, false);
        dialogs::SetActive(_yesBtn, false);
        dialogs::SetActive(_noBtn, false);
        dialogs::SetActive(_optionLabel, true);
        SetText(_optionLabel, OPTION_THANKS);
        dialogs::SetActive(_closeBtn, true);
        return;
    }
    engine::Engine* world = GetWorld();
    // Each draw is independent and nothing records what was asked, so one showing can repeat a
    // question. Without a world the first entry is used.
    const int index = world ? world->GetRandom().Range(0, static_cast<int>(qandAJson.data.size())) : 0;
    const QandAJson& question = qandAJson.data[static_cast<std::size_t>(index)];
    SetText(_questionLabel, question.mes);
    SetText(_yesLabel, question.yes);
    SetText(_noLabel, question.no);
    // The text on each button is also the reply shown after pressing it. Both are kept here
    // because the drawn index is not stored.
    _answerYes = question.yes;
    _answerNo = question.no;
    SetText(_QandACountLabel, std::to_string(questNum) + "/" + std::to_string(status.QuestionNum));
}

void QandADialog::OnPointerClickBtnYes() { ShowCushion(_answerYes); }

void QandADialog::OnPointerClickBtnNo() { ShowCushion(_answerNo); }

// Shows the reply to the button pressed, with either next or close as the way on, and then reports
// the answer to the ads.
void QandADialog::ShowCushion(const std::string& answer) {
    const Status& status = dialogs::RemoteStatus(*this);
    dialogs::SetActive(_countBg, false);
    dialogs::SetActive(_yesBtn, false);
    dialogs::SetActive(_noBtn, false);
    dialogs::SetActive(_nextBtn, true);
    dialogs::SetActive(_optionLabel, true);
    SetText(_titleLabel, TITLE_RESULT);
    SetText(_optionLabel, OPTION_NEXT);
    SetText(_questionLabel, answer);
    // With a QuestionNum of 3, the replies to questions 1 and 2 offer next and the third offers
    // close. A QuestionNum of 0 or less still lets one question be asked, as the test comes only
    // after an answer.
    if (questNum >= status.QuestionNum) {
        dialogs::SetActive(_nextBtn, false);
        dialogs::SetActive(_closeBtn, true);
        SetText(_optionLabel, OPTION_THANKS);
    }
    // The ads count the answer towards the questionnaire's trap: a fresh rectangle, or the trap in time.
    if (ScreenAdServices* ads = Ads()) {
        // The returned handle replaces the one from the previous answer. The last value passed is
        // false only when questNum equals NO_TRAP_QUESTION.
        _trap = ads->TrapScreenShown(
            {TrapScreen::Questionnaire, this, _trapBg.Get(), _AD.Get(), "Q&A", questNum != NO_TRAP_QUESTION});
    }
}

void QandADialog::OnPointerClickBtnNext() { ShowNext(); }

void QandADialog::ShowNext() {
    // While a trap is in force next does nothing, and the reply stays on screen.
    if (!IsTrap()) SetQuestion();
}

void QandADialog::ShowRectangle() {
    const bool on = dialogs::RemoteStatus(*this).RectangleOn == 1;
    dialogs::SetActive(_AD, on);
    if (!on) return;
    // Over the dialog's own frame, which the layout leaves clear of every control, where the frame is at
    // rest: while the dialog still slides in, once it is there.
    CancelInvoke("ShowRectangle");
    auto show = [this] {
        if (ScreenAdServices* ads = Ads()) ads->ShowFreshRectangle(RectanglePosition::QandA, _AD.Get());
    };
    // A y of 0 is the dialog's place of rest. Questions after the first usually find it there and
    // show the rectangle without waiting.
    if (GetNode()->Rect().anchoredPosition.y == 0) {
        show();
        return;
    }
    const UIManager* ui = UIManager::Find(*this);
    // Waits for the slide-in time plus SETTLE_SECONDS; a DialogDispTime of 0.5 gives 0.5 +
    // SETTLE_SECONDS. `show` is captured by copy, since the local one ends with this call.
    Invoke("ShowRectangle", (ui ? ui->DialogDispTime : 0) + SETTLE_SECONDS, [this, show] {
        const UIManager* manager = UIManager::Find(*this);
        // The dialog may have been hidden during the wait, so the rectangle is shown only if its
        // name is still among the shown dialogs.
        const std::vector<std::string> shown = manager ? manager->ShownDialogs() : std::vector<std::string>{};
        if (std::find(shown.begin(), shown.end(), GetNode()->Name()) != shown.end()) show();
    });
}

void QandADialog::OnPointerBtnTrapClose() {
    // Only asks the trap to close; the handle is kept until ClearTrap or the next answer replaces
    // it.
    if (_trap) _trap->Close();
}

void QandADialog::ClearTrap() {
    // Tested before the reset below, while _trap still holds its handle.
    if (IsTrap()) {
        if (ScreenAdServices* ads = Ads()) ads->HideTrapRectangle();
    }
    // Dropping the trap ends its timers.
    _trap.reset();
    dialogs::SetActive(_trapBg, false);
}

void QandADialog::OnPointerBtnClose() {
    // Ends a wait begun by ShowRectangle, so that it cannot run after the rectangle is hidden
    // below.
    CancelInvoke("ShowRectangle");
    // A trap still pending would show over whatever screen follows, and block the next opening.
    ClearTrap();
    GameManager* game = GameManager::Instance(*this);
    if (game) game->HideRectangle();
    if (game && _bannerWanted) {
        Log::Info("### QandA MaxAdManager.Instance.ShowBanner");
        game->ShowBanner();
    }
    Hide(true);
}

// An open trap takes the first press and the dialog the next. A trap that is held but not open
// does not take the press: the dialog closes and clears it. This works on every page, even while
// _closeBtn is hidden.
void QandADialog::OnBackKey() {
    if (_trap && _trap->IsOpen()) {
        OnPointerBtnTrapClose();
        return;
    }
    OnPointerBtnClose();
}
