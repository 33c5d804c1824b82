#include "screens/results/NextLayerBase.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/ScreenAdServices.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "screens/common/ResultKit.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ScreenShot.h"
#include "screens/common/ServiceCalls.h"
#include "ui/UIManager.h"

using engine::Log;

void NextLayerBase::OnCreate() {
    engine::Node* node = GetNode();
    _title = engine::WeakRef(node->FindComponentOrNull<engine::Text>("title"));
    if (_useIllust) {
        _answerObj = engine::WeakRef(node->Find("answerImage"));
        _answerImage = engine::WeakRef(node->FindComponentOrNull<engine::Image>("answerImage"));
    }
    _textScroll = engine::WeakRef(node->FindComponentOrNull<engine::ScrollView>("explane"));
    _answerText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("explane/Text"));
    SetPointerClick("btn_next", [this] { OnPointerClickBtnNext(); });
    SetPointerClick("btn_share", [this] { OnPointerClickBtnShare(); });
    SetPointerClick("btn_list", [this] { OnPointerClickBtnList(); });
}

void NextLayerBase::OnInitialize() {
    _epilogueShown = false;
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnPointerClickBtnList(); });
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->CheckNetwork();
    PlayFlow& flow = game->Flow();
    // Back from a list the screen stays as it was left: the clear is recorded, the selection has moved on.
    if (!flow.TakeResult(ScreenRole::Next)) {
        ScrollToTop();
        return;
    }
    // A new result: what the last one left (a stage completed towards its result screen) is not this one's.
    _stageCompleted = false;
    const Section* section = flow.CurrentSectionOrNull();
    if (!section) {
        // Nothing was played that could be recorded; the buttons still lead on.
        Log::Error("NextLayer: the content has no section " + std::to_string(flow.Section()) + " of stage " +
                   std::to_string(flow.Stage()));
        return;
    }
    SetAnswerData(*game, *section);
    _shareText = ResultKit::ShareText(*game);
    _stageCompleted = ResultKit::RecordClear(*this, *game, !_isResultLayer || AdvancesToResult());

    // The rectangle in the slot the result drew (or a new draw), or the banner; then the interstitial count.
    engine::Engine* world = GetWorld();
    if (ScreenAdServices* ads = world ? world->Part<ScreenAdServices>() : nullptr)
        ads->NextScreenShown(_useRectangle, _AD.Get(), NewRectangleDraw());
    ScrollToTop();
}

void NextLayerBase::SetAnswerData(const GameManager& game, const Section& section) {
    if (auto* title = _title.Get())
        title->SetText(ScreenKit::Format(_titleText, {std::to_string(game.Flow().Stage() + 1)}));
    if (auto* text = _answerText.Get()) {
        text->SetText(section.Answer);
        // The text is the scrolled content: as tall as its lines.
        engine::Node* node = text->GetNode();
        node->SetSize({node->Size().x, text->PreferredHeight()});
    }
    ScrollToTop();
    ShowAnswer(section);
}

void NextLayerBase::ShowAnswer(const Section& section) {
    if (engine::Node* answer = _answerObj.Get()) answer->SetActive(true);
    if (auto* image = _answerImage.Get())
        image->picture.path = ScreenKit::PicturePath("illust/answer/", section.AnswerImage);
}

void NextLayerBase::ScrollToTop() {
    if (auto* scroll = _textScroll.Get()) scroll->SetVerticalNormalizedPosition(1);
}

void NextLayerBase::OnPointerClickBtnNext() {
    Log::Info("LevelCompleted");
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->HideRectangle();
    game->ShowBanner();
    PlayFlow& flow = game->Flow();
    const PlayFlow::NextRoute route = flow.RouteAfterNext(_isScoreLayer, _isResultLayer, _stageCompleted);
    if (route.gameDone && ShowEpilogue()) return;
    if (route.gameDone) {
        // The last stage is done: the game starts over from the first one, on the list.
        Log::Info("check");
        game->LastCompletedLevel = 0;
        game->LastCompletedSection = 0;
        flow.Select(0, flow.Section());
        game->SaveLastStage();
        game->SaveLastSection();
        game->SaveProgress();
    }
    GoOn(route);
}

void NextLayerBase::GoOn(const PlayFlow::NextRoute& route) {
    if (GameManager* game = GameManager::Instance(*this)) game->Flow().SetEntry(PlayFlow::Entry::Next);
    ScreenKit::ChangeLayer(*this, route.role, true);
}

bool NextLayerBase::ShowEpilogue() {
    const RemoteData* content = RemoteDataManager::GetRemoteData(GetWorld());
    if (_epilogueShown || !content || !content->Epilogue || content->Epilogue->Text.empty()) return false;
    _epilogueShown = true;
    const Epilogue& ending = *content->Epilogue;
    Log::Info("=== EPILOGUE ===");
    if (auto* title = _title.Get()) title->SetText(ending.Title);
    if (auto* text = _answerText.Get()) {
        text->SetText(ending.Text);
        engine::Node* node = text->GetNode();
        node->SetSize({node->Size().x, text->PreferredHeight()});
    }
    OnEpilogueShown();
    if (engine::Node* answer = _answerObj.Get()) answer->SetActive(!ending.Image.empty());
    if (auto* image = _answerImage.Get(); image && !ending.Image.empty())
        image->picture.path = ScreenKit::PicturePath("illust/answer/", ending.Image);
    ScrollToTop();
    return true;
}

void NextLayerBase::OnPointerClickBtnShare() {
    ScreenKit::PlaySound(*this, "btn_click");
    // The answer the player shares is the picture they keep.
    ScreenShot::Start(*this);
    ServiceCalls::Share(*this, _shareText);
}

void NextLayerBase::OnPointerClickBtnList() { ResultKit::GoToList(*this); }
