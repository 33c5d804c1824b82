/*
 * Runs one showing of a play stage, from the title through the question to the judged tap or the
 * timer's end, which opens the clear or miss screen. OnCreate binds the widgets; OnPreInitialize
 * readies the picture; OnInitialize resets the round and lets OpenShowing choose between title and
 * question. Stage and section come from the game's flow, whose playing flag also decides whether
 * the tool bar may open a dialog. _answerCheck lets one judgement through per showing, and
 * OnDisable cancels whatever is still waiting to happen.
 */
#include "screens/common/PlayScreenBase.h"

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
#include "engine/scene/Node.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"
#include "screens/common/FrontispieceLayer.h"
#include "screens/common/PlayKit.h"
#include "screens/common/PlayScreenAddOn.h"
#include "screens/common/PlayTitleLayer.h"
#include "ui/DialogBase.h"
#include "ui/LayerManager.h"
#include "ui/ModelManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "util/Timer.h"

using engine::Log;

namespace {

// FocusTitleZoom passes the x of this scale to TitleFocus as the zoom, so the chosen corner always
// matches the size the title really shows.
constexpr engine::Vec3 TITLE_SCALE{2, 2, 1};
constexpr engine::Vec3 PLAIN_SCALE{1, 1, 1};
constexpr float OVER_FADE_AFTER_TITLE = 0.8f;

void PlaySound(const engine::Component& from, const std::string& id) {
    if (SoundManager* sound = SoundManager::Instance(from)) sound->Play(id);
}

// A missing node or component gives an empty reference rather than an error, so a layout may leave
// widgets out; every use has to test Get() for null.
template <class T> engine::WeakRef<T> WidgetAt(engine::Node& owner, const char* path) {
    engine::Node* node = owner.Find(path);
    return engine::WeakRef<T>(node ? node->GetComponent<T>() : nullptr);
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void SetShown(engine::Component* widget, bool shown) {
    if (widget) widget->GetNode()->SetActive(shown);
}

} // namespace

// --- creation and entry ---

void PlayScreenBase::OnCreate() {
    _copyIsTitle = _isTitle;
    // Starting from Plain means the first OpenShowing sees a retry or a next only if one is set
    // after this screen was created.
    if (GameManager* game = GameManager::Instance(*this)) game->Flow().SetEntry(PlayFlow::Entry::Plain);
    SetShown(_answerIcon.Get(), false);
    SetShown(_touchBlock.Get(), false);

    engine::Node* node = GetNode();
    // The illustration may sit in a clipping frame (the title zooms it to twice its size).
    if (engine::Node* image = node->FindDeep("StageImage")) {
        UseIllustration(*image);
        image->Rect().localScale = TITLE_SCALE;
    }
    _cover = WidgetAt<engine::Image>(*node, "Cover");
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

    if (auto* timer = node->GetComponent<Timer>()) {
        _gameTimer = engine::WeakRef(timer);
        timer->Create();
        // Running out of time opens the miss screen directly, without Judge and its delay.
        timer->TimeUpCallback = [this] { ShowMissLayer(); };
    }
    OnPlayCreate();
    // Checked only after OnPlayCreate, so that an illustration chosen in that hook counts too.
    if (!_stageImageObj.Get()) Log::Error("PlayLayer: no illustration \"StageImage\" under " + node->Path());
}

// Makes this node the illustration and remembers its position as the place of rest. It has to be
// called while the node stands at its plain position: FocusTitleZoom offsets from the remembered
// value and EndTitleFocus returns to it, so a position taken in the middle of a title would shift
// the picture for good.
void PlayScreenBase::UseIllustration(engine::Node& image) {
    _stageImageObj = image.Ref();
    _stageImage = engine::WeakRef(image.GetComponent<engine::Image>());
    _plainImagePosition = image.Rect().anchoredPosition;
    _answerLayer = WidgetAt<engine::Image>(image, "AnswerLayer");
    SetShown(_answerLayer.Get(), isDebugMode);
}

void PlayScreenBase::OnPreInitialize() {
    // A title cut short by leaving the screen never reached its own EndTitleFocus, so the pivot
    // and position may still be those of the zoom.
    EndTitleFocus();
    if (engine::Node* image = _stageImageObj.Get()) image->Rect().localScale = _isEffect ? TITLE_SCALE : PLAIN_SCALE;
    // The callers choose the section first and show the screen a moment later: the picture is decoded now,
    // not in the frame that shows it.
    if (const StageData* stage = SelectedStage()) SetStageImage(*stage);
    if (engine::Image* image = StageImage(); image && _isEffect) image->PrepareEffect();
}

void PlayScreenBase::OnInitialize() {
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
    // Without a stage the showing ends here, before BeginResult, so no new round is started.
    if (!selected) return;
    const StageData& stage = *selected;
    [[maybe_unused]] auto record = game->GetPlayData();
    PlayFlow& flow = game->Flow();
    // A new showing is a new round: its result is recorded once, whatever screen comes back later.
    flow.BeginResult();
    _answerCheck = false;
    // Read on every showing: the debug unlock may have switched it since the screen was built.
    isDebugMode = game->isDebugMode;
    SetShown(_answerLayer.Get(), isDebugMode);

    // Section and picture have to be settled before OpenShowing below: the title's zoom and length
    // are chosen from currentSectionData and the measured picture size, and the debug rectangle
    // uses the magnification.
    currentSectionData = flow.Current();
    SetStageImage(stage);

    if (engine::Image* cover = _cover.Get()) {
        cover->GetNode()->SetActive(true);
        cover->SetColor({0, 0, 0, 0});
        cover->SetEnabled(false);
    }
    SetShown(_titlePlate.Get(), false);
    SetShown(_titleText.Get(), false);
    SetShown(_stageText.Get(), false);
    if (engine::Node* image = _stageImageObj.Get()) {
        image->SetActive(false);
        image->SetActive(true);
    }
    if (engine::Text* text = _stageText.Get()) {
        text->GetNode()->Rect().localScale = PLAIN_SCALE;
        text->SetText("CASE " + std::to_string(std::int64_t{game->Flow().Stage()} + 1));
    }

    SetProgress(static_cast<int>(stage.Section.size()));
    if (engine::Text* text = _clearText.Get())
        text->SetText(std::to_string(game->GetAllClearCount()) + "/" + std::to_string(game->GetAllStageCount()));

    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnPointerClickBtnBack(); });
    if (ModelManager* model = ModelManager::Find(*this)) {
        model->AddGestureCallback(ModelManager::FlickDirection::Right, [this] { FlickRightCallback(); });
        model->AddGestureCallback(ModelManager::FlickDirection::Left, [this] { FlickLeftCallback(); });
    }
    OpenShowing();

    if (Timer* timer = GameTimer()) timer->Initialize();
    SetShown(GetNode()->Find("IamgeBackGround"), false);
    OnPlayShown();
}

// Chooses how the showing opens. Coming from the stage list or the top screen plays the title. A
// retry, or a next into a later section, goes straight to the question, while a next into section
// 0 starts a new stage and plays its title. OnInitialize has already returned if there is no game
// manager, which is why it is used here without a test.
void PlayScreenBase::OpenShowing() {
    PlayFlow& flow = GameManager::Find(*this)->Flow();
    const LayerManager* layers = LayerManager::Find(*this);
    const std::string previous = layers ? layers->PrevLayerName() : std::string();
    const std::string stageSelect = layers ? layers->Route(ScreenRole::StageSelect) : std::string();
    const std::string top = layers ? layers->Route(ScreenRole::Top) : std::string();
    if (previous == stageSelect || previous == top) ShowTitle();
    // A plain entry is finished at this point: the title, if one was started, opens the question
    // itself.
    if (!flow.IsRetry() && !flow.IsNext()) return;
    if (flow.IsRetry() || flow.Section() != 0) {
        ShowQuestion();
    } else {
        if (engine::Node* image = _stageImageObj.Get()) image->Rect().localScale = TITLE_SCALE;
        ShowTitle();
    }
    // The entry is used up, so that the next showing is not taken for another retry or next.
    flow.SetEntry(PlayFlow::Entry::Plain);
}

void PlayScreenBase::OnDisable() {
    // The sequence ends in a callback that opens the question; left running, it would do so after
    // the player had gone elsewhere.
    _titleSequence.Kill();
    // A result dropped here takes its mark along; a mark left shown would refuse every later tap.
    CancelInvoke("ShowClearLayer");
    CancelInvoke("ShowMissLayer");
    SetShown(_answerIcon.Get(), false);
    SetShown(_touchBlock.Get(), false);
    // A card left behind would open the question over whatever screen comes next.
    for (const auto& overlay : _overlays) {
        // An overlay that closed itself may be waiting for destruction already, and is not
        // destroyed twice.
        if (engine::Node* node = overlay.Get(); node && !node->IsPendingDestroy()) node->Destroy();
    }
    _overlays.clear();
}

// Settles the flow before reading the stage from it. Null means there is no game manager or no
// stage to play, and callers then leave the screen as it is.
const StageData* PlayScreenBase::SelectedStage() {
    GameManager* game = GameManager::Instance(*this);
    if (!game || !game->Flow().Settle("PlayLayer")) return nullptr;
    return game->Flow().CurrentStage();
}

// --- the illustration ---

engine::Image* PlayScreenBase::StageImage() const { return _stageImage.Get(); }

void PlayScreenBase::SetStageImage(const StageData& stage) {
    const int k = GameManager::Find(*this)->Flow().Section();
    const Section& section = stage.Section[k];
    // Called before StageImage is read, so that a change of illustration made in it holds for the
    // rest of this method.
    ChooseIllustration(section);
    engine::Image* image = StageImage();
    if (!image) return;
    // The stage's own picture is the one for every section only when the sections have none: in a
    // document that gives both, the stage picture is the one of the stage lists.
    if (section.Illust.empty() && !stage.Illust.empty()) {
        image->picture = StagePicture(stage.Illust);
    } else {
        SetSectionPicture(*image, stage, k);
    }
    // Add-ons speak last and override the choice above; when several give a name, the last in
    // component order wins. Measuring has to wait until after this loop, because the widget's
    // height follows the final picture.
    for (const auto& component : GetNode()->Components()) {
        const auto* addOn = dynamic_cast<const PlayScreenAddOn*>(component.get());
        if (std::string name = addOn ? addOn->IllustrationName(stage, k) : std::string(); !name.empty())
            image->picture = StagePicture(name);
    }
    MeasureStageImage();
}

// Offers the key to the add-ons in component order and stops at the first that takes it, so one
// press closes one view; only an untaken key leaves the screen.
void PlayScreenBase::OnBackKey() {
    for (const auto& component : GetNode()->Components()) {
        auto* addOn = dynamic_cast<PlayScreenAddOn*>(component.get());
        if (addOn && addOn->TakeBackKey()) return;
    }
    OnPointerClickBtnBack();
}

engine::PictureRef PlayScreenBase::StagePicture(const std::string& name) {
    // A missing name gives an empty reference instead of a path that is only the folder.
    return {name.empty() ? std::string() : "illust/stage/" + dialogs::WithoutPng(name)};
}

void PlayScreenBase::SetSectionPicture(engine::Image& image, const StageData& stage, int section) {
    image.picture = StagePicture(stage.Section[section].Illust);
}

// Fits the widget to its picture and derives the numbers that taps and the debug rectangle rely
// on. The caller has made sure that the illustration has an Image. It has to run again after each
// change of picture, or taps would be mapped with the old picture's size.
void PlayScreenBase::MeasureStageImage() {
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
        // Taking the frame's own size as the picture's makes the magnification 1, so a tap is
        // measured in the widget's own units.
        _originalTextureSize = size;
    }
    OnIllustrationSized(size);
    // A clipping frame around the illustration keeps the title's zoom inside the picture's own place.
    if (engine::Node* frame = node->Parent(); frame && frame != GetNode() && frame->GetComponent<engine::RectMask>())
        frame->SetSize(size);
    _stageImageSize = size;
    // A widget 600 wide showing a 1200 by 1600 picture becomes 600 by 800, with a magnification of
    // 0.5.
    _spriteMagnification = _originalTextureSize.x > 0 ? _stageImageSize.x / _originalTextureSize.x : 1;
}

void PlayScreenBase::SetProgress(int sections) {
    const GameManager* game = GameManager::Find(*this);
    const float spacing = MarkerSpacing();
    // Centres the row on 0: three sections at a spacing of 40 start at -40 and stand at -40, 0 and
    // 40. Markers past the section count are hidden, and sections beyond the marker list get none.
    float x = static_cast<float>(sections - 1) * -(spacing / 2);
    for (std::size_t i = 0; i < _progressList.size(); ++i) {
        engine::Node* marker = _progressList[i].Get();
        if (!marker) continue;
        if (static_cast<int>(i) + 1 > sections) {
            marker->SetActive(false);
            continue;
        }
        marker->SetActive(true);
        marker->Rect().anchoredPosition.x = x;
        x += spacing;
        const bool current = game && static_cast<int>(i) == game->Flow().Section();
        if (auto* image = marker->GetComponent<engine::Image>())
            image->picture = current ? _progresOnImage : _progresOffImage;
        engine::Node* label = marker->Find("Text");
        if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
            text->SetColor(current ? _progresOnColor : _progresOffColor);
    }
}

// --- the stage title ---

engine::Node* PlayScreenBase::OverUI() const {
    // The overlay parent is looked up from the grandparent, so this screen's node must sit two
    // levels below the one that holds "OverUI"; otherwise the result is null and AddOverlay skips
    // the overlay.
    engine::Node* parent = GetNode()->Parent();
    engine::Node* grand = parent ? parent->Parent() : nullptr;
    return grand ? grand->Find("OverUI") : nullptr;
}

void PlayScreenBase::ShowTitle() {
    const GameManager* game = GameManager::Find(*this);
    const StageData* selected = SelectedStage();
    if (!game || !selected) return;
    const StageData& stage = *selected;
    if (_isEffect) {
        FocusTitleZoom();
        if (engine::Text* text = _titleText.Get()) text->SetText(stage.StageName);
        if (engine::Image* image = StageImage()) image->SetMaterialFloat("_EffectAmount", 1);
        // Stays up for the length of the title. ShowQuestion takes it away, and OnDisable does so
        // when the title is cut short.
        SetShown(_touchBlock.Get(), true);
        const LayerManager* layers = LayerManager::Find(*this);
        const bool fromTop = layers && layers->PrevLayerName() == "TopLayer";
        // The full title plays when coming from the top screen or on the section with ID 1; other
        // sections get the short one.
        RunEffectTitle(fromTop || currentSectionData.SectionID == 1);
        return;
    }
    SetShown(_stageText.Get(), false);
    if (engine::Node* image = _stageImageObj.Get()) image->Rect().localScale = PLAIN_SCALE;
    if (_isFrontispiece) {
        for (std::size_t j = 0; j < _frontispieceNum.size(); ++j) {
            // The list counts stages from 1 and the flow from 0, so an entry of 3 matches Stage()
            // == 2. The entry's index also picks the picture, so both lists have to keep the same
            // order.
            if (_frontispieceNum[j] != game->Flow().Stage() + 1) continue;
            engine::Node* copy = AddOverlay(_frontispieceLayer, "frontispiece");
            if (!copy) continue;
            if (auto* frontispiece = copy->GetComponent<FrontispieceLayer>())
                frontispiece->SetImage(static_cast<int>(j));
            // Without a title card the frontispiece is the whole opening, and closing it leads to
            // the question. With one, the loop goes on and the card is added as well. If no copy
            // could be made, the code below still gets play started.
            if (!_isTitle) return;
        }
    }
    if (!_isTitle) {
        ShowQuestion();
        return;
    }
    ShowTitleCard(stage);
}

// Copies a template under "OverUI" and keeps a weak reference to it, through which OnDisable
// destroys the copies still open. Returns null when the parent or the template is missing; the
// callers then go on without the overlay.
engine::Node* PlayScreenBase::AddOverlay(const engine::WeakRef<engine::Node>& source, const char* what) {
    engine::Node* overUI = OverUI();
    const engine::Node* templ = source.Get();
    if (!overUI || !templ) {
        Log::Warning(std::string("PlayLayer: no \"OverUI\" or ") + what + " template; it is skipped");
        return nullptr;
    }
    engine::Node* copy = engine::Instantiate(*templ, overUI);
    copy->SetActive(true);
    // Overlays already gone are dropped on each addition, which keeps the list from growing over
    // many stages.
    std::erase_if(_overlays, [](const engine::WeakRef<engine::Node>& ref) { return !ref.Get(); });
    _overlays.push_back(copy->Ref());
    return copy;
}

void PlayScreenBase::ShowTitleCard(const StageData& stage) {
    engine::Node* copy = AddOverlay(_titleLayer, "title card");
    // With no card to wait for, the question opens at once, so that the stage can still be played.
    if (!copy) {
        ShowQuestion();
        return;
    }
    if (auto* card = copy->GetComponent<PlayTitleLayer>())
        card->SetText(GameManager::Find(*this)->Flow().Stage() + 1, stage.StageName);
}

// The title zooms into the corner farthest from the clue; the pivot moves there with the position made up
// for, so at rest the picture stands where it did.
void PlayScreenBase::FocusTitleZoom() {
    engine::Node* image = _stageImageObj.Get();
    if (!image) return;
    const engine::Vec2 pivot = PlayKit::TitleFocus(currentSectionData, _originalTextureSize, TITLE_SCALE.x);
    const engine::Vec2 size = image->Size();
    image->Rect().pivot = pivot;
    // Moving the pivot alone would shift the picture, so the position moves by the same distance.
    // For a 600 by 800 picture and the top left pivot (0, 1) that is (-300, +400). The sum assumes
    // that the plain position was taken with a centred pivot, which is what EndTitleFocus puts
    // back.
    image->Rect().anchoredPosition = {_plainImagePosition.x + (pivot.x - 0.5f) * size.x,
                                      _plainImagePosition.y + (pivot.y - 0.5f) * size.y};
}

// Repeating this does no harm, but while the picture is still zoomed it makes it jump, since pivot
// and position balance out only at plain scale. That is why the title waits for its scale tween
// before calling it.
void PlayScreenBase::EndTitleFocus() {
    engine::Node* image = _stageImageObj.Get();
    if (!image) return;
    image->Rect().pivot = {0.5f, 0.5f};
    image->Rect().anchoredPosition = _plainImagePosition;
}

// Plays the title over the zoomed illustration and then reveals the picture and the question. The
// full form waits 0.3 s, opens the plate in 0.5 s, holds for 2 s and leaves 1 s for the collapse,
// so reveal comes after 3.8 s. The short form shows everything at once, collapses it in 0.01 s and
// reveals after 2 s.
void PlayScreenBase::RunEffectTitle(bool full) {
    // An earlier title still running would bring a second reveal, and with it a second question.
    _titleSequence.Kill();
    engine::Node* plate = _titlePlate ? _titlePlate->GetNode() : nullptr;
    engine::Node* stageText = _stageText ? _stageText->GetNode() : nullptr;
    engine::Node* titleText = _titleText ? _titleText->GetNode() : nullptr;
    const float step = full ? 0.5f : 0.01f;
    // The illustration comes back to its size and colour, the header returns and the question opens.
    const auto reveal = [this, step, full] {
        if (engine::Image* widget = StageImage()) {
            engine::ScaleTo(widget->GetNode(), PLAIN_SCALE, step);
            // The pivot goes back 0.05 s after the scale tween's length, at 0.55 s in the full
            // form, when the picture is at plain size and the change cannot be seen.
            Tweens()
                .Sequence()
                .AppendInterval(step + 0.05f)
                .AppendCallback([this] { EndTitleFocus(); })
                .SetTarget(*GetNode());
            // ShowTitle set the effect to 1; it fades to 0 over the same time as the zoom.
            engine::To(
                widget->GetNode()->Ref(), [widget] { return widget->GetMaterialFloat("_EffectAmount"); },
                [widget](float v) { widget->SetMaterialFloat("_EffectAmount", v); }, 0, step);
        }
        UIManager* ui = UIManager::Instance(*this);
        if (ui) ui->SetIsHeader(true);
        if (engine::Image* over = ui ? ui->OverFadeImage() : nullptr)
            engine::FadeTo(over, OVER_FADE_AFTER_TITLE, full ? 0.3f : 0.01f);
        // The question is opened as these tweens start, not after them.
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
    // Using up the retry here makes OpenShowing return once this title has started, instead of
    // opening the question right over it; reveal opens it later.
    if (GameManager* game = GameManager::Find(*this); game && game->Flow().IsRetry())
        game->Flow().SetEntry(PlayFlow::Entry::Plain);
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetIsHeader(true);
    SetShown(plate, true);
    SetShown(stageText, true);
    SetShown(titleText, true);
    collapse(0.01f);
    _titleSequence = Tweens().Sequence().AppendInterval(2).AppendCallback(reveal).SetTarget(*GetNode());
}

// --- the question ---

void PlayScreenBase::ShowQuestion() {
    GameManager* game = GameManager::Instance(*this);
    UIManager* ui = UIManager::Instance(*this);
    if (!game || !ui) return;
    // Play is off from here on, so the tool bar's dialogs are refused while the question is up.
    game->Flow().SetPlaying(false);
    ui->DialogDispTime = 0.5f;
    if (engine::Image* over = ui->OverFadeImage()) over->SetEnabled(true);
    if (ui->GetDialog("QuestionDialog")) {
        ui->ShowDialog("QuestionDialog");
    } else {
        Log::Warning("PlayLayer: no \"QuestionDialog\" in this layout; play starts without the question");
        // There is no dialog to wait for, so the shade switched on above is taken off again and
        // play begins at once. Leaving either out would strand the player on a darkened or
        // unresponsive screen.
        if (engine::Image* over = ui->OverFadeImage()) over->SetEnabled(false);
        game->Flow().SetPlaying(true);
    }
    ShowReviewRequest();
    SetShown(_touchBlock.Get(), false);
    SetDebugMode(game->Flow().Stage(), game->Flow().Section());
}

void PlayScreenBase::ShowReviewRequest() {
    const GameManager* game = GameManager::Find(*this);
    const RemoteData* content = RemoteDataManager::GetRemoteData(GetWorld());
    // Each question counts, even when the content is not there yet. With a ReviewCount of 5 the
    // first five questions return below and the sixth goes on to ask; once the review is done,
    // none does.
    ++_reviewCount;
    if (!game || !content || !content->Status || _reviewCount <= content->Status->ReviewCount || game->IsReviewDone)
        return;
    // Restarted before the dialog is looked up, so a layout without one logs its warning once per
    // full count rather than at every question.
    _reviewCount = 0;
    Log::Info("### Review request");
    UIManager* ui = UIManager::Instance(*this);
    DialogBase* dialog = ui ? ui->GetDialog("ReviewDialog") : nullptr;
    if (!dialog) {
        Log::Warning("PlayLayer: no \"ReviewDialog\" in this layout; the review request is skipped");
        return;
    }
    const std::optional<EditorSettingData> settings = EditorSettingData::Load(GetServices().assets);
    // When the settings cannot be loaded the dialog still opens, just without the default text
    // being set.
    if (auto* review = dynamic_cast<ReviewDialog*>(dialog); review && settings)
        review->SetDefaultEvent(settings->REVIEW_DEFAULT_TEXT);
    ui->ShowDialog("ReviewDialog");
}

// Shows or hides the answer rectangle and lays it over the current section's answer. It uses the
// magnification found by MeasureStageImage, so the picture has to be set first. An index outside
// the content leaves the rectangle's size and position as they were.
void PlayScreenBase::SetDebugMode(int stageId, int sectionId) {
    engine::Image* layer = _answerLayer.Get();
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

engine::Vec2 PlayScreenBase::GetAnswerImagePosition(engine::Vec2 canvasPoint) const {
    const engine::Node* icon = _answerIcon.Get();
    // The icon's anchored position is relative to its parent, so the point is converted into that
    // node's space; without an icon the screen's own node stands in.
    const engine::Node* parent = icon && icon->Parent() ? icon->Parent() : GetNode();
    return PlayKit::CanvasToLocal(*parent, canvasPoint);
}

bool PlayScreenBase::IsPlaying() const {
    const GameManager* game = GameManager::Find(*this);
    return game && game->Flow().IsPlaying();
}

engine::Vec2 PlayScreenBase::IllustrationPixelAt(engine::Vec2 canvasPoint) const {
    const engine::Node* image = _stageImageObj.Get();
    // NaN counts as outside in PlayKit::AnswerContains, so a tap with no illustration can never be
    // taken for a correct one.
    if (!image) return {NAN, NAN};
    return PlayKit::IllustrationPixel(*image, _originalTextureSize, canvasPoint);
}

void PlayScreenBase::PlaceAnswerIcon(engine::Vec2 canvasPoint) {
    engine::Node* icon = _answerIcon.Get();
    if (!icon) return;
    icon->Rect().anchoredPosition = GetAnswerImagePosition(canvasPoint);
    icon->Rect().localZ = 0;
    icon->SetActive(false); // shown again, its drawing animation starts over
    icon->SetActive(true);
}

// Accepts the first judgement of a showing and schedules its screen after the delay. A later call
// returns false and changes nothing, so a second tap during the delay cannot replace the result.
// The names given to Invoke have to match those that OnDisable cancels, or a result would open
// after the player has left.
bool PlayScreenBase::Judge(bool correct, float delaySeconds) {
    if (_answerCheck) return false;
    _answerCheck = true;
    GameManager* game = GameManager::Instance(*this);
    // A wrong answer is the section's first attempt even when the player leaves before its screen shows.
    if (game && !correct) game->SetFirstCheck(game->Flow().Stage(), game->Flow().Section(), false);
    if (correct)
        Invoke("ShowClearLayer", delaySeconds, [this] { ShowClearLayer(); });
    else
        Invoke("ShowMissLayer", delaySeconds, [this] { ShowMissLayer(); });
    // Stopped now rather than when the result shows, since time running out during the delay would
    // open the miss screen even after a correct answer.
    StopTimer();
    return true;
}

void PlayScreenBase::ShowClearLayer() {
    if (LayerManager* layers = LayerManager::Instance(*this)) layers->SetLayer(layers->Route(ScreenRole::Clear));
    SetShown(_answerIcon.Get(), false);
}

void PlayScreenBase::ShowMissLayer() {
    if (LayerManager* layers = LayerManager::Instance(*this)) layers->SetLayer(layers->Route(ScreenRole::Miss));
    SetShown(_answerIcon.Get(), false);
}

// --- controls ---

Timer* PlayScreenBase::GameTimer() const { return _gameTimer.Get(); }

void PlayScreenBase::SetGameTimerCount(bool isCount) {
    if (Timer* timer = GameTimer()) timer->IsCount = isCount;
}

void PlayScreenBase::StopTimer() { SetGameTimerCount(false); }

void PlayScreenBase::SetHeader(bool status) {
    // A button that the layout lacks is passed over, because SetShown accepts null.
    for (const char* name : {"btn_back", "btn_hint", "btn_question", "btn_setting"})
        SetShown(GetNode()->Find(name), status);
}

void PlayScreenBase::OnPointerClickBtnBack() {
    PlaySound(*this, "btn_click");
    // Play is switched off before the layer changes, so no tool bar dialog can open on the way
    // out.
    if (GameManager* game = GameManager::Instance(*this)) game->Flow().SetPlaying(false);
    if (LayerManager* layers = LayerManager::Instance(*this)) {
        // An edition without a stage list goes back to its title screen.
        const std::string list = layers->Route(ScreenRole::StageSelect);
        layers->ChangeLayer(layers->GetLayer(list) ? list : layers->Route(ScreenRole::Top), true);
    }
    StopTimer();
}

// Opens a dialog over running play and halts the timer. It does nothing but click when play is not
// running, so a second press cannot stack another dialog on the first.
void PlayScreenBase::PauseForDialog(const std::string& name, float dispTime, bool setDispTime) {
    PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game || !game->Flow().IsPlaying()) return;
    UIManager* ui = UIManager::Instance(*this);
    // The dialog is looked up before play is switched off; the other way round, a layout without
    // it would leave the game paused with nothing on screen to resume it.
    if (!ui || !ui->GetDialog(name)) {
        Log::Warning("PlayLayer: no \"" + name + "\" in this layout; play goes on");
        return;
    }
    game->Flow().SetPlaying(false);
    // The question button passes false, so its 0 is ignored and the display time last set stays in
    // force.
    if (setDispTime) ui->DialogDispTime = dispTime;
    ui->ShowDialog(name);
    StopTimer();
}

void PlayScreenBase::OnPointerClickHint() { PauseForDialog("HintDialog", 0, true); }

void PlayScreenBase::OnPointerClickQuestion() { PauseForDialog("QuestionDialog", 0, false); }

void PlayScreenBase::OnPointerBtnConfig() { PauseForDialog("ConfigDialog", 0.5f, true); }

void PlayScreenBase::OnPointerBtnYes() { SetShown(_confirmDialog.Get(), false); }

void PlayScreenBase::OnPointerBtnNo() { SetShown(_confirmDialog.Get(), false); }

void PlayScreenBase::OnPointerBtnTutorialClose() {
    SetShown(_tutorialDialog.Get(), false);
    // Kept on the game manager, so it outlives this screen.
    if (GameManager* game = GameManager::Instance(*this)) game->IsTutorialPlayed = true;
}

void PlayScreenBase::FlickRightCallback() {
    UIManager* ui = UIManager::Instance(*this);
    // Pages count from 1, and a flick to the right goes back one. On page 2 it asks for page 1 and
    // then lowers NowPage; on page 1 it does nothing.
    if (!ui || ui->NowPage == 1) return;
    ui->FlickDialog(static_cast<UIManager::DialogType>(_selectDialog), 0, ui->NowPage - 1);
    ui->NowPage -= 1;
}

void PlayScreenBase::FlickLeftCallback() {
    UIManager* ui = UIManager::Instance(*this);
    if (!ui || ui->NowPage == ui->MaxPage) return;
    // The target page is worked out before NowPage moves, so the two lines must stay in this
    // order. From page 2 of 3 this asks for 3, and the next flick stops at MaxPage.
    ui->FlickDialog(static_cast<UIManager::DialogType>(_selectDialog), 1, ui->NowPage + 1);
    ui->NowPage += 1;
}
