/*
 * Runs one quiz question on screen: it fills the header, choice labels and progress markers, types
 * the question out, pops the choices in and hands the tapped answer to the base's Judge.
 * OnPlayCreate looks up the widgets and keeps the layout's own labels and colours; OnPlayShown
 * then redraws the screen from currentSectionData. SetQuestion, Novel and PopChoices form a chain,
 * started at once or from the tutorial dialog's callback, with _typed as the position in the
 * question. ShowQuestion stands apart from that chain and deals with the review prompt and the
 * debug mark.
 */
#include "screens/modes/QuizPlayLayer.h"

#include <optional>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "content/StageData.h"
#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "dialogs/ReviewDialog.h"
#include "dialogs/TutorialDialog.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayScreenFields.h"
#include "screens/common/ScreenKit.h"
#include "ui/DialogBase.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(QuizPlayLayer, b) {
    RegisterPlayScreenFields(b);
    b.Field("_headerText", &QuizPlayLayer::_headerText).Field("novelSpeed", &QuizPlayLayer::novelSpeed);
}

using engine::Log;

namespace {

constexpr engine::Color DEBUG_COLOR{1, 0, 0, 1};

} // namespace

void QuizPlayLayer::OnPlayCreate() {
    engine::Node* node = GetNode();
    _text = engine::WeakRef(node->FindComponentOrNull<engine::Text>("question/questionText"));
    _headerLine = engine::WeakRef(node->FindComponentOrNull<engine::Text>("stage_clear/clear_text"));
    // Choices count from 1 in the node names, the section data and the click handler, but from 0
    // in the arrays: i = 0 is "choice/choice1", kept at index 0 and reported as 1.
    for (int i = 0; i < CHOICES; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::string path = "choice/choice" + std::to_string(i + 1);
        if (engine::Node* choice = node->Find(path)) _choices[at] = choice->Ref();
        auto* label = node->FindComponentOrNull<engine::Text>(path + "/Text");
        _choiceTexts[at] = engine::WeakRef(label);
        // What the layout gives, for a section without "choices" and for the debug mark to be undone.
        if (label) {
            _choiceColors[at] = label->GetColor();
            _layoutLabels[at] = label->GetText();
        }
        SetPointerClick(path, [this, i] { OnPointerBtnChoice(i + 1); });
    }
}

void QuizPlayLayer::OnPlayShown() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    PlayFlow& flow = game->Flow();
    const StageData* stage = flow.CurrentStage();
    if (!stage) return;
    // The labels go first: SetChoiceLabels puts back each label's layout colour and would wipe out
    // a debug mark made before it.
    SetChoiceLabels();
    MarkCorrectChoice();
    const int sections = static_cast<int>(stage->Section.size());
    Log::Info("StageCount " + std::to_string(sections));
    PlaceMarkers(sections);
    // With 5 sections, Section() at 1 and a SectionID of 2, the last three values are "2", "5" and
    // "4" (5 + 1 - 2), so the default format gives "2/5".
    if (auto* text = _headerLine.Get()) {
        text->SetText(ScreenKit::Format(_headerText, {std::to_string(game->GetAllClearCount()),
                                                      std::to_string(game->GetAllStageCount()),
                                                      std::to_string(flow.Section() + 1), std::to_string(sections),
                                                      std::to_string(sections + 1 - currentSectionData.SectionID)}));
    }
    flow.SetPlaying(true);

    UIManager* ui = UIManager::Instance(*this);
    auto* tutorial = ui ? dynamic_cast<TutorialDialog*>(ui->GetDialog("TutorialDialog")) : nullptr;
    // A later section, a tutorial already played or a layout without the dialog starts the typing
    // at once. Past this point tutorial is non-null, which also means ui is.
    if (flow.Section() != 0 || game->IsTutorialPlayed || !tutorial) {
        SetQuestion();
        return;
    }
    // The callback is stored before the dialog opens, and the played flag is set when it runs, not
    // when the dialog appears. The game is looked up again because this runs later.
    tutorial->callback = [this] {
        SetQuestion();
        if (GameManager* later = GameManager::Find(*this)) later->IsTutorialPlayed = true;
    };
    ui->ShowDialog("TutorialDialog");
}

void QuizPlayLayer::OnDisable() {
    PlayScreenBase::OnDisable();
    // Novel schedules one further call at a time, so dropping the pending one ends the typing.
    CancelInvoke("Novel");
}

void QuizPlayLayer::SetChoiceLabels() {
    for (std::size_t i = 0; i < _choiceTexts.size(); ++i) {
        engine::Text* label = _choiceTexts[i].Get();
        if (!label) continue;
        label->SetColor(_choiceColors[i]);
        // A choice the section does not name gets its layout label back, so no label from an
        // earlier question stays behind.
        const SectionChoice* choice = currentSectionData.ChoiceFor(static_cast<int>(i) + 1);
        label->SetText(choice ? choice->ChoiceName : _layoutLabels[i]);
    }
}

// Centres the row on x = 0: 5 sections start at -30 / 2 * 4 = -60 and go on to -30, 0, 30 and 60.
// Markers past the section count are not moved.
void QuizPlayLayer::PlaceMarkers(int sections) {
    // The base has shown, hidden and coloured them; the quiz's sit closer.
    const float first = -QUIZ_MARKER_SPACING / 2 * static_cast<float>(sections - 1);
    for (std::size_t i = 0; i < _progressList.size() && static_cast<int>(i) < sections; ++i) {
        if (engine::Node* marker = _progressList[i].Get())
            marker->Rect().anchoredPosition = {first + QUIZ_MARKER_SPACING * static_cast<float>(i), 0};
    }
}

// Shrinks the choices to nothing until PopChoices brings them back. The pending typing step is
// cancelled first, since two running chains would both advance _typed.
void QuizPlayLayer::SetQuestion() {
    for (const auto& choice : _choices) {
        if (engine::Node* node = choice.Get()) node->Rect().localScale = {0, 0, 0};
    }
    if (auto* text = _text.Get()) text->SetText("");
    CancelInvoke("Novel");
    Tweens()
        .Sequence()
        .AppendCallback([this] {
            _typed = 0;
            Novel();
        })
        .SetTarget(*GetNode());
}

// Types one more character and schedules itself again. _typed counts bytes, not characters: with
// three-byte UTF-8 characters it goes 0, 3, 6, so substr does not cut a character in half. At the
// end of the text, or at once for an empty question, the choices pop in.
void QuizPlayLayer::Novel() {
    const std::string& question = currentSectionData.Question;
    if (_typed >= question.size()) {
        PopChoices();
        return;
    }
    _typed += engine::Utf8::CharLength(question, _typed);
    if (auto* text = _text.Get()) text->SetText(question.substr(0, _typed));
    Invoke("Novel", novelSpeed, [this] { Novel(); });
}

// Grows the choices to 1.2 and then settles them at 1.0. The interval equals the first tween's
// length, so the second starts as the first ends, 0.4 s in all; the first choice bounces, the
// others ease out.
void QuizPlayLayer::PopChoices() {
    Tweens()
        .Sequence()
        .AppendCallback([this] {
            for (const auto& choice : _choices)
                engine::ScaleTo(choice.Get(), 1.2f, POP_SECONDS);
        })
        .AppendInterval(POP_SECONDS)
        .AppendCallback([this] {
            for (std::size_t i = 0; i < _choices.size(); ++i)
                engine::ScaleTo(_choices[i].Get(), 1.0f, POP_SECONDS)
                    .SetEase(i == 0 ? engine::Ease::OutBounce : engine::Ease::OutSine);
        })
        .SetTarget(*GetNode());
}

void QuizPlayLayer::ShowQuestion() {
    Log::Info("=== show Question === ");
    if (UIManager* ui = UIManager::Instance(*this)) ui->DialogDispTime = 0.5f;
    CountReview();
    MarkCorrectChoice();
}

// Counts a question even when no prompt can follow. With a ReviewCount of 3 the first two calls
// return and the third resets the count and asks. If the content arrives late, the count may
// already be past the limit, and the next call asks.
void QuizPlayLayer::CountReview() {
    const GameManager* game = GameManager::Find(*this);
    const RemoteData* content = RemoteDataManager::GetRemoteData(GetWorld());
    ++_quizReviewCount;
    // The quiz asks at the count itself; the other play screens once past it.
    if (!game || !content || !content->Status || game->IsReviewDone || _quizReviewCount < content->Status->ReviewCount)
        return;
    // Reset before the dialog is looked up, so a layout without the dialog waits a full count
    // before the next attempt and its warning.
    _quizReviewCount = 0;
    Log::Info("### Review request");
    UIManager* ui = UIManager::Instance(*this);
    DialogBase* dialog = ui ? ui->GetDialog("ReviewDialog") : nullptr;
    if (!dialog) {
        Log::Warning("QuizPlayLayer: no \"ReviewDialog\" in this layout; the review request is skipped");
        return;
    }
    const std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets);
    // The settings only supply the default text; without them the dialog still opens.
    if (auto* review = dynamic_cast<ReviewDialog*>(dialog); review && settings)
        review->SetDefaultEvent(settings->REVIEW_DEFAULT_TEXT);
    ui->ShowDialog("ReviewDialog");
}

// CorrectId counts from 1, so 3 marks index 2. A value outside 1 to CHOICES marks nothing, which
// also keeps the array index in range.
void QuizPlayLayer::MarkCorrectChoice() {
    const int correct = currentSectionData.CorrectId;
    if (!isDebugMode || correct < 1 || correct > CHOICES) return;
    if (engine::Text* label = _choiceTexts[static_cast<std::size_t>(correct - 1)].Get()) label->SetColor(DEBUG_COLOR);
}

// Compares and logs only; acting on the result is left to Judge.
bool QuizPlayLayer::CheckAnswer(int choice) const {
    const bool correct = choice == currentSectionData.CorrectId;
    Log::Info(correct ? "### 正解" : "### 間違い！");
    return correct;
}

// The click sound comes before the guard, so a tap that is not judged is still heard. Playing is
// switched off before Judge runs, so the flow is already out of play while the answer is handled.
void QuizPlayLayer::OnPointerBtnChoice(int num) {
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game || !IsPlaying() || AnswerChecked()) return;
    game->Flow().SetPlaying(false);
    Log::Info("num = " + std::to_string(num));
    Judge(CheckAnswer(num));
}
