#include "screens/modes/QuizPlayLayer.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "dialogs/TutorialDialog.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/ScreenKit.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(QuizPlayLayer, b) {
    b.Base("LayerBase");
    b.Field("_progresOffColor", &QuizPlayLayer::_progresOffColor)
        .Field("_progresOnColor", &QuizPlayLayer::_progresOnColor)
        .Field("_progressList", &QuizPlayLayer::_progressList)
        .Field("_touchBlock", &QuizPlayLayer::_touchBlock)
        .Field("_headerText", &QuizPlayLayer::_headerText)
        .Field("novelSpeed", &QuizPlayLayer::novelSpeed)
        .Field("_selectDialog", static_cast<int QuizPlayLayer::*>(&ModePlayLayer::_selectDialog))
        .Method("ShowQuestion", &QuizPlayLayer::ShowQuestion)
        .Method("OnPointerClickBtnBack", &QuizPlayLayer::OnPointerClickBtnBack);
}

using engine::Log;

namespace {

constexpr engine::Color DEBUG_COLOR{1, 0, 0, 1};

} // namespace

void QuizPlayLayer::OnCreate() {
    if (GameManager* game = GameManager::Instance(*this)) {
        game->IsRetry = false;
        game->IsNext = false;
        game->isPlaying = true;
        isDebugMode = game->isDebugMode;
    }
    if (engine::Node* block = _touchBlock.Get()) block->SetActive(false);
    engine::Node* node = GetNode();
    _text = engine::WeakRef(node->FindComponentOrNull<engine::Text>("question/questionText"));
    _clearText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("stage_clear/clear_text"));
    for (int i = 0; i < CHOICES; ++i) {
        const std::string path = "choice/choice" + std::to_string(i + 1);
        if (engine::Node* choice = node->Find(path)) _choices[static_cast<std::size_t>(i)] = choice->Ref();
        auto* label = node->FindComponentOrNull<engine::Text>(path + "/Text");
        _choiceTexts[static_cast<std::size_t>(i)] = engine::WeakRef(label);
        // The colour the layout gives, for the debug mark to be undone on the next question.
        if (label) {
            _choiceColors[static_cast<std::size_t>(i)] = label->GetColor();
            _layoutLabels[static_cast<std::size_t>(i)] = label->GetText();
        }
        SetPointerClick(path, [this, i] { OnPointerBtnChoice(i + 1); });
    }
    RegisterCommonButtons();
}

void QuizPlayLayer::OnInitialize() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    if (auto* text = _text.Get()) text->SetText("");
    for (const auto& choice : _choices) {
        if (engine::Node* node = choice.Get()) node->Rect().localScale = {0, 0, 0};
    }
    _judged = false;
    game->isPlaying = true;
    game->CheckNetwork();
    game->HideRectangle();
    game->HideTrapRectangle();
    game->HideBanner();
    game->ReviewCount += 1;
    [[maybe_unused]] auto record = game->GetPlayData();
    const StageData* stage = SelectedStage(*game);
    if (!stage) return;
    currentSectionData = stage->Section[static_cast<std::size_t>(game->CurrentSection)];
    SetChoiceLabels();

    // The how-to shows before the first question of a stage started from the list, which clears the flag.
    UIManager* ui = UIManager::Instance(*this);
    auto* tutorial = ui ? dynamic_cast<TutorialDialog*>(ui->GetDialog("TutorialDialog")) : nullptr;
    if (game->CurrentSection != 0 || game->IsTutorialPlayed || !tutorial) {
        SetQuestion();
    } else {
        tutorial->callback = [this] {
            SetQuestion();
            if (GameManager* later = GameManager::Find(*this)) later->IsTutorialPlayed = true;
        };
        ui->ShowDialog("TutorialDialog");
    }

    const int sections = static_cast<int>(stage->Section.size());
    Log::Info("StageCount " + std::to_string(sections));
    SetProgress(sections, game->CurrentSection);
    if (auto* text = _clearText.Get()) {
        text->SetText(ScreenKit::Format(
            _headerText, {std::to_string(game->GetAllClearCount()), std::to_string(game->GetAllStageCount()),
                          std::to_string(game->CurrentSection + 1), std::to_string(sections),
                          std::to_string(sections + 1 - currentSectionData.SectionID)}));
    }
    InstallBackAndFlicks();

    if (!game->IsRetry && !game->IsNext) {
        ShowQuestion();
        return;
    }
    if (const LayerManager* layers = LayerManager::Find(*this)) Log::Info(layers->PrevLayerName());
    if (game->IsRetry || game->CurrentSection != 0) {
        ShowQuestion();
        game->isPlaying = true;
    }
    game->IsRetry = false;
    game->IsNext = false;
}

void QuizPlayLayer::OnDisable() {
    ModePlayLayer::OnDisable();
    if (engine::Node* block = _touchBlock.Get()) block->SetActive(false);
}

void QuizPlayLayer::SetChoiceLabels() {
    for (int i = 0; i < CHOICES; ++i) {
        engine::Text* label = _choiceTexts[static_cast<std::size_t>(i)].Get();
        if (!label) continue;
        label->SetColor(_choiceColors[static_cast<std::size_t>(i)]);
        // Without "choices" the layout's labels stay.
        const SectionChoice* choice = currentSectionData.ChoiceFor(i + 1);
        label->SetText(choice ? choice->ChoiceName : _layoutLabels[static_cast<std::size_t>(i)]);
    }
}

void QuizPlayLayer::SetProgress(int sections, int current) {
    for (std::size_t i = 0; i < _progressList.size(); ++i) {
        engine::Node* marker = _progressList[i].Get();
        if (!marker) continue;
        const int index = static_cast<int>(i);
        if (index + 1 > sections) {
            marker->SetActive(false);
            continue;
        }
        marker->SetActive(true);
        marker->Rect().anchoredPosition = {
            -MARKER_SPACING / 2 * static_cast<float>(sections - 1) + MARKER_SPACING * static_cast<float>(index), 0};
        const bool on = index == current;
        if (auto* image = marker->GetComponent<engine::Image>())
            image->picture.path = on ? "image/progress_on" : "image/progress_off";
        if (auto* label = marker->FindComponentOrNull<engine::Text>("Text"))
            label->SetColor(on ? _progresOnColor : _progresOffColor);
    }
}

void QuizPlayLayer::SetQuestion() {
    Tweens()
        .Sequence()
        .AppendCallback([this] {
            for (const auto& choice : _choices) {
                if (engine::Node* node = choice.Get()) node->Rect().localScale = {0, 0, 0};
            }
            _typed = 0;
            if (auto* text = _text.Get()) text->SetText("");
            Novel();
        })
        .SetTarget(*GetNode());
}

void QuizPlayLayer::Novel() {
    const std::string& question = currentSectionData.Question;
    if (_typed >= question.size()) {
        PopChoices();
        return;
    }
    const std::size_t length = engine::Utf8::CharLength(question, _typed);
    _typed += length;
    if (auto* text = _text.Get()) text->SetText(question.substr(0, _typed));
    Invoke("Novel", novelSpeed, [this] { Novel(); });
}

void QuizPlayLayer::PopChoices() {
    engine::Sequence pop = Tweens().Sequence();
    pop.AppendCallback([this] {
        for (const auto& choice : _choices)
            engine::ScaleTo(choice.Get(), 1.2f, POP_SECONDS);
    });
    pop.AppendInterval(POP_SECONDS);
    pop.AppendCallback([this] {
        for (std::size_t i = 0; i < _choices.size(); ++i)
            engine::ScaleTo(_choices[i].Get(), 1.0f, POP_SECONDS)
                .SetEase(i == 0 ? engine::Ease::OutBounce : engine::Ease::OutSine);
    });
    pop.SetTarget(*GetNode());
}

void QuizPlayLayer::ShowQuestion() {
    Log::Info("=== show Question === ");
    if (UIManager* ui = UIManager::Instance(*this)) ui->DialogDispTime = 0.5f;
    CountReview(true);
    SetDebugMode();
}

void QuizPlayLayer::SetDebugMode() {
    if (!isDebugMode) return;
    const int correct = currentSectionData.CorrectId;
    if (correct < 1 || correct > CHOICES) return;
    if (engine::Text* label = _choiceTexts[static_cast<std::size_t>(correct - 1)].Get()) label->SetColor(DEBUG_COLOR);
}

bool QuizPlayLayer::CheckAnswer(int choice) const {
    const bool correct = choice == currentSectionData.CorrectId;
    Log::Info(correct ? "### 正解" : "### 間違い！");
    return correct;
}

void QuizPlayLayer::OnPointerBtnChoice(int num) {
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game || !game->isPlaying || _judged) return;
    _judged = true;
    game->isPlaying = false;
    Log::Info("num = " + std::to_string(num));
    if (CheckAnswer(num)) {
        Invoke("ShowClearLayer", RESULT_DELAY_SECONDS, [this] { ShowClearLayer(); });
    } else {
        Invoke("ShowMissLayer", RESULT_DELAY_SECONDS, [this] { ShowMissLayer(); });
    }
}

void QuizPlayLayer::ShowClearLayer() { ScreenKit::SetLayer(*this, "ClearLayer"); }

void QuizPlayLayer::ShowMissLayer() { ScreenKit::SetLayer(*this, "MissLayer"); }
