#include "screens/play/PlayLayer.h"

#include <cmath>
#include <optional>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "dialogs/DialogKit.h"
#include "dialogs/ReviewDialog.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayKit.h"
#include "screens/play/FrontispieceLayer.h"
#include "screens/play/PlayTitleLayer.h"
#include "sdk/HapticFeedback.h"
#include "ui/DialogBase.h"
#include "ui/LayerManager.h"
#include "ui/ModelManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "util/Timer.h"

template <> struct engine::EnumNames<PlayLayer::AnswerPattern> {
    static std::vector<std::pair<std::string, PlayLayer::AnswerPattern>> Get() {
        return {{"TapImage", PlayLayer::AnswerPattern::TapImage},
                {"TapAnserButton", PlayLayer::AnswerPattern::TapAnserButton}};
    }
};

COMPONENT_CLASS(PlayLayer, b) {
    b.Base("LayerBase");
    b.Field("_answerPattern", &PlayLayer::_answerPattern)
        .Field("_isEffect", &PlayLayer::_isEffect)
        .Field("_isTitle", &PlayLayer::_isTitle)
        .Field("_isFrontispiece", &PlayLayer::_isFrontispiece)
        .Field("_frontispieceNum", &PlayLayer::_frontispieceNum)
        .Field("_isMojiire", &PlayLayer::_isMojiire)
        .Field("_isFadeStageImage", &PlayLayer::_isFadeStageImage)
        .Field("_isShake", &PlayLayer::_isShake)
        .Field("_comparisonMode", &PlayLayer::_comparisonMode)
        .Field("_tutorialDialog", &PlayLayer::_tutorialDialog)
        .Field("_confirmDialog", &PlayLayer::_confirmDialog)
        .Field("_answerIcon", &PlayLayer::_answerIcon)
        .Field("_touchBlock", &PlayLayer::_touchBlock)
        .Field("_progressList", &PlayLayer::_progressList)
        .Field("_progresOffImage", &PlayLayer::_progresOffImage)
        .Field("_progresOnImage", &PlayLayer::_progresOnImage)
        .Field("_progresOffColor", &PlayLayer::_progresOffColor)
        .Field("_progresOnColor", &PlayLayer::_progresOnColor)
        .Field("_titleLayer", &PlayLayer::_titleLayer)
        .Field("_frontispieceLayer", &PlayLayer::_frontispieceLayer)
        .Field("_selectDialog", &PlayLayer::_selectDialog)
        .Method("OnClickStageImage", &PlayLayer::OnClickStageImage)
        .Method("OnClickAnswer", &PlayLayer::OnClickAnswer)
        .Method("CheckAnswerConfirmation", &PlayLayer::CheckAnswerConfirmation)
        .Method("ShowQuestion", &PlayLayer::ShowQuestion)
        .Method("OnPointerClickBtnBack", &PlayLayer::OnPointerClickBtnBack);
}

using engine::Log;

namespace {

constexpr const char* STAGE_SELECT = "StageSelectLayer";
constexpr engine::Vec3 TITLE_SCALE{2, 2, 1};
constexpr engine::Vec3 PLAIN_SCALE{1, 1, 1};
constexpr float OVER_FADE_AFTER_TITLE = 0.8f;

void PlaySound(const engine::Component& from, const std::string& id) {
    if (SoundManager* sound = SoundManager::Instance(from)) sound->Play(id);
}

/// A picture of the content, from the stage folder; none for an empty name.
engine::PictureRef StagePicture(const std::string& name) {
    return {name.empty() ? std::string() : "illust/stage/" + dialogs::WithoutPng(name)};
}

template <class T> engine::WeakRef<engine::Component> WidgetAt(engine::Node& owner, const char* path) {
    engine::Node* node = owner.Find(path);
    T* widget = node ? node->GetComponent<T>() : nullptr;
    return widget ? widget->Ref() : engine::WeakRef<engine::Component>();
}

template <class T> T* As(const engine::WeakRef<engine::Component>& ref) { return static_cast<T*>(ref.Get()); }

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetShown(engine::Component* widget, bool shown) {
    if (widget) widget->GetNode()->SetActive(shown);
}

} // namespace

// --- creation and entry ---

void PlayLayer::OnCreate() {
    _copyIsTitle = _isTitle;
    _copyIsFadeStageImage = _isFadeStageImage;
    if (GameManager* game = GameManager::Instance(*this)) {
        game->IsRetry = false;
        game->IsNext = false;
        isDebugMode = game->isDebugMode;
    }
    _touchManager = TouchManager();
    SetShown(_answerIcon.Get(), false);
    SetShown(_touchBlock.Get(), false);

    engine::Node* node = GetNode();
    if (engine::Node* image = node->Find("StageImage")) {
        _stageImageObj = image->Ref();
        if (auto* widget = image->GetComponent<engine::Image>()) _stageImage = widget->Ref();
        image->Rect().localScale = TITLE_SCALE;
    } else {
        Log::Error("PlayLayer: no illustration \"StageImage\" under " + node->Path());
    }
    if (_isFadeStageImage) _beforeStageImage = WidgetAt<engine::Image>(*node, "BeforeStageImage");
    if (_isMojiire) Log::Warning("PlayLayer: word entry is not part of this build; sections are answered by tapping");
    _cover = WidgetAt<engine::Image>(*node, "Cover");
    _answerLayer = WidgetAt<engine::Image>(*node, "StageImage/AnswerLayer");
    _titlePlate = WidgetAt<engine::Image>(*node, "Title");
    _titleText = WidgetAt<engine::Text>(*node, "Title/txt_title");
    _stageText = WidgetAt<engine::Text>(*node, "StageText");
    _clearText = WidgetAt<engine::Text>(*node, "stage_clear/clear_text");

    SetPointerClick("ConfirmDialog/btn_yes", [this] { OnPointerBtnYes(); });
    SetPointerClick("ConfirmDialog/btn_no", [this] { OnPointerBtnNo(); });
    SetPointerClick("Scroll View/btn_close", [this] { OnPointerBtnTutorialClose(); });
    SetPointerClick("btn_back", [this] { OnPointerClickBtnBack(); });
    SetPointerClick("btn_hint", [this] { OnPointerClickHint(); });
    SetPointerClick("btn_question", [this] { OnPointerClickQuestion(); });
    SetPointerClick("btn_setting", [this] { OnPointerBtnConfig(); });

    SetShown(As<engine::Image>(_answerLayer), isDebugMode);

    if (_answerPattern == AnswerPattern::TapAnserButton) {
        SetPointerClick("AnswerButton", [this] { CheckAnswerConfirmation(); });
        if (engine::Node* button = node->Find("AnswerButton")) {
            _answerButton = button->Ref();
            button->SetActive(false);
        }
    }
    if (auto* timer = node->GetComponent<Timer>()) {
        _gameTimer = timer->Ref();
        timer->Create();
        timer->TimeUpCallback = [this] { ShowMissLayer(); };
    }
}

void PlayLayer::OnPreInitialize() {
    if (engine::Node* image = _stageImageObj.Get()) image->Rect().localScale = _isEffect ? TITLE_SCALE : PLAIN_SCALE;
    // The callers choose the section first and show the screen a moment later: the picture is decoded now,
    // not in the frame that shows it.
    if (const StageData* stage = SelectedStage()) SetStageImage(*stage);
    if (engine::Image* image = StageImage(); image && _isEffect) image->PrepareEffect();
}

void PlayLayer::OnInitialize() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->CheckNetwork();
    game->HideRectangle();
    game->HideTrapRectangle();
    // The illustration and the tool bar fill the screen to its bottom edge: a banner there would cover the
    // back, question, hint and settings buttons. The next screen that wants it brings it back.
    game->HideBanner();
    game->ReviewCount += 1;
    const StageData* selected = SelectedStage();
    if (!selected) return;
    const StageData& stage = *selected;
    [[maybe_unused]] auto record = game->GetPlayData();

    currentSectionData = stage.Section[game->CurrentSection];
    SetStageImage(stage);

    if (auto* cover = As<engine::Image>(_cover)) {
        cover->GetNode()->SetActive(true);
        cover->SetColor({0, 0, 0, 0});
        cover->SetEnabled(false);
    }
    SetShown(As<engine::Image>(_titlePlate), false);
    SetShown(As<engine::Text>(_titleText), false);
    SetShown(As<engine::Text>(_stageText), false);
    if (engine::Node* image = _stageImageObj.Get()) {
        image->SetActive(false);
        image->SetActive(true);
    }
    if (auto* text = As<engine::Text>(_stageText)) {
        text->GetNode()->Rect().localScale = PLAIN_SCALE;
        text->SetText("CASE " + std::to_string(std::int64_t{PlayKit::SelectedStageIndex(*game)} + 1));
    }

    SetProgress(static_cast<int>(stage.Section.size()));
    if (auto* text = As<engine::Text>(_clearText))
        text->SetText(std::to_string(game->GetAllClearCount()) + "/" + std::to_string(game->GetAllStageCount()));

    const LayerManager* layers = LayerManager::Find(*this);
    const std::string previous = layers ? layers->PrevLayerName() : std::string();
    if (previous == STAGE_SELECT || previous == "TopLayer") ShowTitle();

    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnPointerClickBtnBack(); });
    if (ModelManager* model = ModelManager::Find(*this)) {
        model->AddGestureCallback(ModelManager::FlickDirection::Right, [this] { FlickRightCallback(); });
        model->AddGestureCallback(ModelManager::FlickDirection::Left, [this] { FlickLeftCallback(); });
    }

    if (game->IsRetry || game->IsNext) {
        if (game->IsRetry || game->CurrentSection != 0) {
            ShowQuestion();
        } else {
            if (engine::Node* image = _stageImageObj.Get()) image->Rect().localScale = TITLE_SCALE;
            ShowTitle();
        }
        game->IsRetry = false;
        game->IsNext = false;
    }

    _answerCheck = false;
    if (Timer* timer = GameTimer()) timer->Initialize();
    SetShown(_answerButton.Get(), false);
    SetShown(GetNode()->Find("IamgeBackGround"), false);
}

void PlayLayer::OnDisable() {
    _titleSequence.Kill();
    // A result dropped here takes its mark along; a mark left shown would refuse every later tap.
    CancelInvoke("ShowClearLayer");
    CancelInvoke("ShowMissLayer");
    SetShown(_answerIcon.Get(), false);
    SetShown(_touchBlock.Get(), false);
    // A card left behind would open the question over whatever screen comes next.
    for (const auto& overlay : _overlays) {
        if (engine::Node* node = overlay.Get(); node && !node->IsPendingDestroy()) node->Destroy();
    }
    _overlays.clear();
}

const StageData* PlayLayer::SelectedStage() {
    GameManager* found = GameManager::Instance(*this);
    if (!found) return nullptr;
    GameManager& game = *found;
    const std::vector<StageData>& stages = RemoteDataManager::GetData(GetWorld());
    if (stages.empty() || stages.front().Section.empty()) {
        Log::Error("PlayLayer: the content has no stage to play");
        return nullptr;
    }
    // The selection comes from the preference store and the save file: both may be stale or damaged.
    if (game.SelectStageNumber < 0 || game.SelectStageNumber >= static_cast<int>(stages.size()) ||
        stages[game.SelectStageNumber].Section.empty()) {
        Log::Warning("PlayLayer: the content has no stage " + std::to_string(game.SelectStageNumber) +
                     "; playing the first stage");
        game.SelectStageNumber = 0;
        game.SelectStageName = "0";
        game.CurrentSection = 0;
    }
    const StageData& stage = stages[game.SelectStageNumber];
    if (game.CurrentSection < 0 || game.CurrentSection >= static_cast<int>(stage.Section.size())) {
        Log::Warning("PlayLayer: stage " + std::to_string(stage.StageId) + " has no section " +
                     std::to_string(game.CurrentSection) + "; playing its first section");
        game.CurrentSection = 0;
    }
    return &stage;
}

// --- the illustration ---

engine::Image* PlayLayer::StageImage() const { return As<engine::Image>(_stageImage); }

void PlayLayer::SetStageImage(const StageData& stage) {
    engine::Image* image = StageImage();
    if (!image) return;
    const int k = GameManager::Find(*this)->CurrentSection;
    const Section& section = stage.Section[k];
    // The stage's own picture is the one for every section only when the sections have none: in a
    // document that gives both, the stage picture is the one of the stage lists.
    if (section.Illust.empty() && !stage.Illust.empty()) {
        image->picture = StagePicture(stage.Illust);
    } else if (_isFadeStageImage && k != 0) {
        SetFadeStageImage(stage, k);
    } else {
        image->picture = StagePicture(section.Illust);
    }
    if (_comparisonMode) image->picture = StagePicture(stage.Illust2);
    MeasureStageImage();
}

void PlayLayer::SetFadeStageImage(const StageData& stage, int section) {
    engine::Image* image = StageImage();
    image->SetColor({1, 1, 1, 0});
    if (auto* before = As<engine::Image>(_beforeStageImage))
        before->picture = StagePicture(stage.Section[section - 1].Illust);
    image->picture = StagePicture(stage.Section[section].Illust);
}

void PlayLayer::MeasureStageImage() {
    engine::Image* image = StageImage();
    engine::Node* node = image->GetNode();
    const std::shared_ptr<const engine::Picture> picture = image->GetPicture();
    engine::Vec2 size = node->Size();
    if (picture && !picture->Empty()) {
        _originalTextureSize = {static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
        // The widget keeps the layout's width and takes the picture's aspect, so that a tap maps back onto
        // the picture's pixels whatever its height.
        size.y = size.x * _originalTextureSize.y / _originalTextureSize.x;
        node->SetSize(size);
    } else {
        Log::Warning("PlayLayer: no picture for the illustration; taps are measured on its frame");
        _originalTextureSize = size;
    }
    if (auto* before = As<engine::Image>(_beforeStageImage)) before->GetNode()->SetSize(size);
    _stageImageSize = size;
    _spriteMagnification = _originalTextureSize.x > 0 ? _stageImageSize.x / _originalTextureSize.x : 1;
}

void PlayLayer::FadeStageImage() {
    const GameManager* game = GameManager::Find(*this);
    if (!_isFadeStageImage || !game || game->CurrentSection == 0) return;
    engine::FadeTo(StageImage(), 1, FADE_STAGE_IMAGE_SECONDS);
}

void PlayLayer::SetProgress(int sections) {
    const GameManager* game = GameManager::Find(*this);
    float x = static_cast<float>(sections - 1) * -(MARKER_SPACING / 2);
    for (std::size_t i = 0; i < _progressList.size(); ++i) {
        engine::Node* marker = _progressList[i].Get();
        if (!marker) continue;
        if (static_cast<int>(i) + 1 > sections) {
            marker->SetActive(false);
            continue;
        }
        marker->SetActive(true);
        marker->Rect().anchoredPosition.x = x;
        x += MARKER_SPACING;
        const bool current = game && static_cast<int>(i) == game->CurrentSection;
        if (auto* image = marker->GetComponent<engine::Image>())
            image->picture = current ? _progresOnImage : _progresOffImage;
        engine::Node* label = marker->Find("Text");
        if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
            text->SetColor(current ? _progresOnColor : _progresOffColor);
    }
}

// --- the stage title ---

engine::Node* PlayLayer::OverUI() const {
    engine::Node* parent = GetNode()->Parent();
    engine::Node* grand = parent ? parent->Parent() : nullptr;
    return grand ? grand->Find("OverUI") : nullptr;
}

void PlayLayer::ShowTitle() {
    const GameManager* game = GameManager::Find(*this);
    const StageData* selected = SelectedStage();
    if (!game || !selected) return;
    const StageData& stage = *selected;
    if (_isEffect) {
        if (auto* text = As<engine::Text>(_titleText)) text->SetText(stage.StageName);
        if (engine::Image* image = StageImage()) image->SetMaterialFloat("_EffectAmount", 1);
        SetShown(_touchBlock.Get(), true);
        const LayerManager* layers = LayerManager::Find(*this);
        const bool fromTop = layers && layers->PrevLayerName() == "TopLayer";
        RunEffectTitle(fromTop || currentSectionData.SectionID == 1);
        return;
    }
    SetShown(As<engine::Text>(_stageText), false);
    if (engine::Node* image = _stageImageObj.Get()) image->Rect().localScale = PLAIN_SCALE;
    if (_isFrontispiece) {
        for (std::size_t j = 0; j < _frontispieceNum.size(); ++j) {
            if (_frontispieceNum[j] != game->SelectStageNumber + 1) continue;
            engine::Node* copy = AddOverlay(_frontispieceLayer, "frontispiece");
            if (!copy) continue;
            if (auto* frontispiece = copy->GetComponent<FrontispieceLayer>())
                frontispiece->SetImage(static_cast<int>(j));
            if (!_isTitle) return;
        }
    }
    if (!_isTitle) {
        ShowQuestion();
        return;
    }
    ShowTitleCard(stage);
}

engine::Node* PlayLayer::AddOverlay(const engine::WeakRef<engine::Node>& source, const char* what) {
    engine::Node* overUI = OverUI();
    const engine::Node* templ = source.Get();
    if (!overUI || !templ) {
        Log::Warning(std::string("PlayLayer: no \"OverUI\" or ") + what + " template; it is skipped");
        return nullptr;
    }
    engine::Node* copy = engine::Instantiate(*templ, overUI);
    copy->SetActive(true);
    std::erase_if(_overlays, [](const engine::WeakRef<engine::Node>& ref) { return !ref.Get(); });
    _overlays.push_back(copy->Ref());
    return copy;
}

void PlayLayer::ShowTitleCard(const StageData& stage) {
    engine::Node* copy = AddOverlay(_titleLayer, "title card");
    if (!copy) {
        ShowQuestion();
        return;
    }
    if (auto* card = copy->GetComponent<PlayTitleLayer>())
        card->SetText(GameManager::Find(*this)->SelectStageNumber + 1, stage.StageName);
}

void PlayLayer::RunEffectTitle(bool full) {
    _titleSequence.Kill();
    engine::Node* plate = As<engine::Image>(_titlePlate) ? As<engine::Image>(_titlePlate)->GetNode() : nullptr;
    engine::Node* stageText = As<engine::Text>(_stageText) ? As<engine::Text>(_stageText)->GetNode() : nullptr;
    engine::Node* titleText = As<engine::Text>(_titleText) ? As<engine::Text>(_titleText)->GetNode() : nullptr;
    const float step = full ? 0.5f : 0.01f;
    // The illustration comes back to its size and colour, the header returns and the question opens.
    const auto reveal = [this, step, full] {
        if (engine::Image* widget = StageImage()) {
            engine::ScaleTo(widget->GetNode(), PLAIN_SCALE, step);
            engine::To(
                widget->GetNode()->Ref(), [widget] { return widget->GetMaterialFloat("_EffectAmount"); },
                [widget](float v) { widget->SetMaterialFloat("_EffectAmount", v); }, 0, step);
        }
        UIManager* ui = UIManager::Instance(*this);
        if (ui) ui->SetIsHeader(true);
        if (engine::Image* over = ui ? ui->OverFadeImage() : nullptr)
            engine::FadeTo(over, OVER_FADE_AFTER_TITLE, full ? 0.3f : 0.01f);
        ShowQuestion();
    };
    const auto collapse = [plate, stageText](float seconds) {
        engine::ScaleYTo(plate, 0, seconds);
        engine::ScaleYTo(stageText, 0, seconds);
    };
    if (full) {
        _titleSequence = Tweens()
                             .Sequence()
                             .AppendInterval(0.3f)
                             .AppendCallback([plate] {
                                 SetShown(plate, true);
                                 if (plate) plate->Rect().localScale.y = 0;
                             })
                             .Append(engine::ScaleYTo(plate, 1, 0.5f))
                             .AppendCallback([stageText, titleText] {
                                 SetShown(stageText, true);
                                 SetShown(titleText, true);
                             })
                             .AppendInterval(2)
                             .AppendCallback([collapse] { collapse(0.5f); })
                             .AppendInterval(1)
                             .AppendCallback(reveal)
                             .SetTarget(*GetNode());
        return;
    }
    if (GameManager* game = GameManager::Find(*this)) game->IsRetry = false;
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetIsHeader(true);
    SetShown(plate, true);
    SetShown(stageText, true);
    SetShown(titleText, true);
    collapse(0.01f);
    _titleSequence = Tweens().Sequence().AppendInterval(2).AppendCallback(reveal).SetTarget(*GetNode());
}

// --- the question ---

void PlayLayer::ShowQuestion() {
    GameManager* game = GameManager::Instance(*this);
    UIManager* ui = UIManager::Instance(*this);
    if (!game || !ui) return;
    game->isPlaying = false;
    ui->DialogDispTime = 0.5f;
    if (engine::Image* over = ui->OverFadeImage()) over->SetEnabled(true);
    if (ui->GetDialog("QuestionDialog")) {
        ui->ShowDialog("QuestionDialog");
    } else {
        Log::Warning("PlayLayer: no \"QuestionDialog\" in this layout; play starts without the question");
        if (engine::Image* over = ui->OverFadeImage()) over->SetEnabled(false);
        game->isPlaying = true;
    }
    ShowReviewRequest();
    SetShown(_touchBlock.Get(), false);
    SetDebugMode(game->SelectStageNumber, game->CurrentSection);
}

void PlayLayer::ShowReviewRequest() {
    const GameManager* game = GameManager::Find(*this);
    const RemoteData* content = RemoteDataManager::GetRemoteData(GetWorld());
    ++_reviewCount;
    if (!game || !content || !content->Status || _reviewCount <= content->Status->ReviewCount || game->IsReviewDone)
        return;
    _reviewCount = 0;
    Log::Info("### Review request");
    UIManager* ui = UIManager::Instance(*this);
    DialogBase* dialog = ui ? ui->GetDialog("ReviewDialog") : nullptr;
    if (!dialog) {
        Log::Warning("PlayLayer: no \"ReviewDialog\" in this layout; the review request is skipped");
        return;
    }
    const std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets);
    if (auto* review = dynamic_cast<ReviewDialog*>(dialog); review && settings)
        review->SetDefaultEvent(settings->REVIEW_DEFAULT_TEXT);
    ui->ShowDialog("ReviewDialog");
}

void PlayLayer::SetDebugMode(int stageId, int sectionId) {
    auto* layer = As<engine::Image>(_answerLayer);
    // The unlock may come long after this screen was built: every question looks again.
    if (const GameManager* game = GameManager::Find(*this)) isDebugMode = game->isDebugMode;
    SetShown(layer, isDebugMode);
    const auto& stages = RemoteDataManager::GetData(GetWorld());
    if (!layer || stageId < 0 || stageId >= static_cast<int>(stages.size())) return;
    const auto& sections = stages[stageId].Section;
    if (sectionId < 0 || sectionId >= static_cast<int>(sections.size())) return;
    const Section& s = sections[sectionId];
    const PlayKit::AnswerFrame frame = PlayKit::DebugAnswerFrame(s, _spriteMagnification, DEBUG_ILLUST_HEIGHT);
    engine::Node* node = layer->GetNode();
    node->SetSize(frame.size);
    node->Rect().anchoredPosition = frame.position;
}

// --- taps ---

void PlayLayer::Update() {
    const GameManager* game = GameManager::Find(*this);
    if (game && game->isPlaying) _touchManager.update(GetWorld()->GetInput());
}

engine::Vec2 PlayLayer::GetAnswerImagePosition() const {
    const engine::Node* icon = _answerIcon.Get();
    const engine::Node* parent = icon && icon->Parent() ? icon->Parent() : GetNode();
    return PlayKit::CanvasToLocal(*parent, GetWorld()->GetInput().MouseCanvasPosition());
}

engine::Vec2 PlayLayer::GetStageImagePosition() const {
    const engine::Node* image = _stageImageObj.Get();
    if (!image) return {NAN, NAN};
    return PlayKit::IllustrationPixel(*image, _originalTextureSize, GetWorld()->GetInput().MouseCanvasPosition());
}

void PlayLayer::PlaceAnswerIcon() {
    if (!_touchManager.getTouch()._touch_flag) return;
    engine::Node* icon = _answerIcon.Get();
    if (!icon) return;
    icon->Rect().anchoredPosition = GetAnswerImagePosition();
    icon->Rect().localZ = 0;
    icon->SetActive(false); // shown again, its drawing animation starts over
    icon->SetActive(true);
}

void PlayLayer::OnClickStageImage() {
    PlaySound(*this, "play_tap");
    const engine::Node* icon = _answerIcon.Get();
    const bool iconShown = icon && icon->ActiveSelf();
    if (_answerCheck || (_answerPattern == AnswerPattern::TapImage && iconShown)) return;
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    if (game->isVivration) HapticFeedback::Impact(HapticFeedback::ImpactStyle::Medium);
    if (_isShake) engine::ShakePosition(_stageImageObj.Get(), SHAKE_SECONDS, 10, 10, 90, false, true);
    if (!game->isPlaying) return;
    PlaceAnswerIcon();
    _touchPosition = GetStageImagePosition();
    if (_answerPattern == AnswerPattern::TapAnserButton)
        SetShown(_answerButton.Get(), true);
    else
        CheckAnswerConfirmation();
}

void PlayLayer::OnClickAnswer() {
    PlaySound(*this, "btn_click");
    const engine::Node* icon = _answerIcon.Get();
    if (icon && icon->ActiveSelf()) return;
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    if (game->isVivration) HapticFeedback::Impact(HapticFeedback::ImpactStyle::Medium);
    if (!game->isPlaying) return;
    PlaceAnswerIcon();
    Invoke("ShowClearLayer", RESULT_DELAY_SECONDS, [this] { ShowClearLayer(); });
}

void PlayLayer::CheckAnswerConfirmation() {
    if (_answerCheck) return;
    _answerCheck = true;
    const StageData* stage = SelectedStage();
    if (!stage) return;
    const Section& section = stage->Section[GameManager::Find(*this)->CurrentSection];
    const bool correct = PlayKit::AnswerContains(section, _touchPosition);
    Log::Info("$$$ answer at (" + std::to_string(_touchPosition.x) + ", " + std::to_string(_touchPosition.y) +
              "): " + (correct ? "correct" : "wrong"));
    if (correct)
        Invoke("ShowClearLayer", RESULT_DELAY_SECONDS, [this] { ShowClearLayer(); });
    else
        Invoke("ShowMissLayer", RESULT_DELAY_SECONDS, [this] { ShowMissLayer(); });
    StopTimer();
}

void PlayLayer::ShowClearLayer() {
    if (LayerManager* layers = LayerManager::Instance(*this)) layers->SetLayer("ClearLayer");
    SetShown(_answerIcon.Get(), false);
}

void PlayLayer::ShowMissLayer() {
    if (LayerManager* layers = LayerManager::Instance(*this)) layers->SetLayer("MissLayer");
    SetShown(_answerIcon.Get(), false);
}

// --- controls ---

Timer* PlayLayer::GameTimer() const { return As<Timer>(_gameTimer); }

void PlayLayer::SetGameTimerCount(bool isCount) {
    if (Timer* timer = GameTimer()) timer->IsCount = isCount;
}

void PlayLayer::StopTimer() { SetGameTimerCount(false); }

void PlayLayer::SetHeader(bool status) {
    for (const char* name : {"btn_back", "btn_hint", "btn_question", "btn_setting"})
        SetShown(GetNode()->Find(name), status);
}

void PlayLayer::OnPointerClickBtnBack() {
    PlaySound(*this, "btn_click");
    if (GameManager* game = GameManager::Instance(*this)) game->isPlaying = false;
    if (LayerManager* layers = LayerManager::Instance(*this)) {
        // An edition without a stage list goes back to its title screen.
        layers->ChangeLayer(layers->GetLayer(STAGE_SELECT) ? STAGE_SELECT : "TopLayer", true);
    }
    StopTimer();
}

void PlayLayer::PauseForDialog(const std::string& name, float dispTime, bool setDispTime) {
    PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game || !game->isPlaying) return;
    UIManager* ui = UIManager::Instance(*this);
    if (!ui || !ui->GetDialog(name)) {
        Log::Warning("PlayLayer: no \"" + name + "\" in this layout; play goes on");
        return;
    }
    game->isPlaying = false;
    if (setDispTime) ui->DialogDispTime = dispTime;
    ui->ShowDialog(name);
    StopTimer();
}

void PlayLayer::OnPointerClickHint() { PauseForDialog("HintDialog", 0, true); }

void PlayLayer::OnPointerClickQuestion() { PauseForDialog("QuestionDialog", 0, false); }

void PlayLayer::OnPointerBtnConfig() { PauseForDialog("ConfigDialog", 0.5f, true); }

void PlayLayer::OnPointerBtnYes() { SetShown(_confirmDialog.Get(), false); }

void PlayLayer::OnPointerBtnNo() { SetShown(_confirmDialog.Get(), false); }

void PlayLayer::OnPointerBtnTutorialClose() {
    SetShown(_tutorialDialog.Get(), false);
    if (GameManager* game = GameManager::Instance(*this)) game->IsTutorialPlayed = true;
}

void PlayLayer::FlickRightCallback() {
    UIManager* ui = UIManager::Instance(*this);
    if (!ui || ui->NowPage == 1) return;
    ui->FlickDialog(static_cast<UIManager::DialogType>(_selectDialog), 0, ui->NowPage - 1);
    ui->NowPage -= 1;
}

void PlayLayer::FlickLeftCallback() {
    UIManager* ui = UIManager::Instance(*this);
    if (!ui || ui->NowPage == ui->MaxPage) return;
    ui->FlickDialog(static_cast<UIManager::DialogType>(_selectDialog), 1, ui->NowPage + 1);
    ui->NowPage += 1;
}
