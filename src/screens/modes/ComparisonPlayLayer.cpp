/*
 * Puts a before-and-after phase on top of the play screen that sits on the same node. StartBefore
 * shows the before picture, and a tap on it leads through ChangeAfter to the play screen's
 * question once the banner has ended. During play, the before button and a tap area of its own
 * show and hide that picture without asking the question again. PlayEffectText and EndBanner share
 * the touch block and the queue of callbacks, which are reset at every enable and disable.
 */
#include "screens/modes/ComparisonPlayLayer.h"

#include "content/StageData.h"
#include "core/GameManager.h"
#include "core/PlayFlow.h"
#include "dialogs/DialogKit.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/PlayScreenBase.h"
#include "screens/common/ScreenKit.h"
#include "ui/PointerWiring.h"

COMPONENT_CLASS(ComparisonPlayLayer, b) {
    b.Method("OnPointerUpTouchBefore", &ComparisonPlayLayer::OnPointerUpTouchBefore)
        .Method("OnPointerUpBtnBefore", &ComparisonPlayLayer::OnPointerUpBtnBefore)
        .Method("OnPointerUpBtnTouchPlayBefore", &ComparisonPlayLayer::OnPointerUpBtnTouchPlayBefore);
}

namespace {

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

// Null both for a widget the layout lacks and for one destroyed since, which SetShown then
// ignores.
engine::Node* NodeOf(const engine::WeakRef<engine::Component>& widget) {
    engine::Component* component = widget.Get();
    return component ? component->GetNode() : nullptr;
}

void WarnMissing(const engine::Node& owner, std::string_view path) {
    std::string line = "ComparisonPlayLayer: no \"";
    line.append(path).append("\" under ").append(owner.Path());
    engine::Log::Warning(line);
}

/// A widget at `path` under the owner; a plain name may also lie deeper (the before picture sits in the
/// illustration's clipping frame).
template <class T> engine::WeakRef<engine::Component> WidgetAt(engine::Node& owner, const char* path) {
    engine::Node* node = owner.Find(path);
    // "BeforeImage" may be found at a deeper level this way, while "Effect/Text" has to match its
    // path exactly.
    if (!node && std::string_view(path).find('/') == std::string_view::npos) node = owner.FindDeep(path);
    T* widget = node ? node->GetComponent<T>() : nullptr;
    if (!widget) WarnMissing(owner, path);
    return widget ? widget->Ref() : engine::WeakRef<engine::Component>();
}

engine::WeakRef<engine::Node> NodeAt(engine::Node& owner, const char* path) {
    engine::Node* node = owner.Find(path);
    if (!node) WarnMissing(owner, path);
    return node ? node->Ref() : engine::WeakRef<engine::Node>();
}

} // namespace

// The lookup is done once, the reset at every showing; the reset uses the references the lookup
// stores.
void ComparisonPlayLayer::OnEnable() {
    Create();
    Initialize();
}

void ComparisonPlayLayer::OnDisable() {
    _banner.Kill();
    // Dropped without being run: a question still waiting for its banner must not be asked after
    // the screen has been left.
    _bannerDone.clear();
    _touchBlock = false;
}

// The flag guards the pointer handlers as well as the lookups, so enabling the screen again does
// not wire them twice. A missing node is only warned about, and its handler is left out.
void ComparisonPlayLayer::Create() {
    if (_created) return;
    _created = true;
    engine::Node& node = *GetNode();
    _effectImage = NodeAt(node, "Effect");
    _effectText = WidgetAt<engine::Text>(node, "Effect/Text");
    _beforeImage = WidgetAt<engine::Image>(node, "BeforeImage");
    _touchBefore = NodeAt(node, "TouchBefore");
    _touchPlayBefore = NodeAt(node, "TouchPlayBefore");
    _btnBefore = NodeAt(node, "btn_before");
    _tapText = WidgetAt<engine::Text>(node, "TapText");
    _tapTextBg = NodeAt(node, "TapText_Bg");
    if (_touchBefore.Get()) PointerWiring::SetPointerUp(node, "TouchBefore", [this] { OnPointerUpTouchBefore(); });
    if (_btnBefore.Get()) PointerWiring::SetPointerUp(node, "btn_before", [this] { OnPointerUpBtnBefore(); });
    if (_touchPlayBefore.Get())
        PointerWiring::SetPointerUp(node, "TouchPlayBefore", [this] { OnPointerUpBtnTouchPlayBefore(); });
}

void ComparisonPlayLayer::Initialize() {
    _banner.Kill();
    _bannerDone.clear();
    _touchBlock = false;
    // A banner killed halfway would otherwise still be partly unfolded at the next showing.
    if (engine::Node* banner = _effectImage.Get()) banner->Rect().localScale.y = 0;
    HideBeforePicture();
    SetShown(_touchBefore.Get(), false);
    SetShown(_touchPlayBefore.Get(), false);
    // The header may have been left hidden by a before phase the player backed out of.
    if (PlayScreenBase* play = PlayScreen()) play->SetHeader(true);
    const GameManager* game = GameManager::Find(*this);
    const StageData* stage = game ? game->Flow().CurrentStage() : nullptr;
    // Without a stage or a before picture there is nothing to look back at, so the button stays
    // hidden.
    const bool hasBefore = stage && !stage->Illust.empty();
    SetShown(_btnBefore.Get(), hasBefore);
    // Decoded while the title card runs, not in the frame that first shows it.
    if (engine::Image* before = BeforeImage()) {
        before->picture = engine::PictureRef{hasBefore ? "illust/stage/" + dialogs::WithoutPng(stage->Illust) : ""};
        if (engine::Assets* assets = GetServices().assets; assets && hasBefore)
            assets->Prefetch({before->picture.path});
    }
}

// Null when the node has no play screen; callers then skip the header and question steps.
PlayScreenBase* ComparisonPlayLayer::PlayScreen() const { return GetNode()->GetComponent<PlayScreenBase>(); }

// Illust2 is the after picture, the one played on, for every section of the stage; Illust is the
// before picture.
std::string ComparisonPlayLayer::IllustrationName(const StageData& stage, int /*section*/) const {
    return stage.Illust2;
}

// The cast holds because Create fills this reference through WidgetAt<engine::Image> only.
engine::Image* ComparisonPlayLayer::BeforeImage() const { return static_cast<engine::Image*>(_beforeImage.Get()); }

engine::Text* ComparisonPlayLayer::TapText() const { return static_cast<engine::Text*>(_tapText.Get()); }

// The picture passed in replaces the one Initialize chose. The before button is hidden because its
// picture is already up, and the tap area takes over until ChangeAfter.
void ComparisonPlayLayer::StartBefore(const std::string& picture) {
    if (engine::Image* before = BeforeImage())
        before->picture = engine::PictureRef{"illust/stage/" + dialogs::WithoutPng(picture)};
    PlayEffectText(BEFORE, nullptr);
    ShowBeforePicture(TAP_TO_CHANGE);
    SetShown(_touchBefore.Get(), true);
    SetShown(_btnBefore.Get(), false);
}

// A new banner replaces a running one, but callbacks already queued stay and run when the new one
// ends. If the before button is tapped while the "after" banner is still up, the question
// therefore waits for the "before" banner instead of being lost.
void ComparisonPlayLayer::PlayEffectText(const std::string& txt, std::function<void()> callback) {
    _banner.Kill();
    _touchBlock = true;
    if (callback) _bannerDone.push_back(std::move(callback));
    if (auto* text = static_cast<engine::Text*>(_effectText.Get())) text->SetText(txt);
    engine::Node* banner = _effectImage.Get();
    // Without a banner node the callbacks run at once, inside this call; otherwise the touch block
    // would never be lifted.
    if (!banner) {
        EndBanner();
        return;
    }
    _banner = Tweens()
                  .Sequence()
                  .Append(engine::ScaleYTo(banner, 1, UNFOLD_SECONDS))
                  .AppendInterval(HOLD_SECONDS)
                  .Append(engine::ScaleYTo(banner, 0, UNFOLD_SECONDS))
                  .AppendCallback([this] { EndBanner(); })
                  .SetTarget(*GetNode());
}

// Lifts the block before running the callbacks, so a callback that starts another banner keeps the
// block it sets.
void ComparisonPlayLayer::EndBanner() {
    _touchBlock = false;
    std::vector<std::function<void()>> due;
    // Emptied by the swap first: a callback may queue a new one while this loop runs, and that one
    // belongs to the next banner.
    due.swap(_bannerDone);
    for (const auto& fn : due)
        fn();
}

// The picture changes immediately under the banner, and only the question waits for its end. From
// here on the before button is available.
void ComparisonPlayLayer::ChangeAfter() {
    // Through the play screen's own question step: the review count and the debug drawing go with it.
    PlayEffectText(AFTER, [this] {
        if (PlayScreenBase* play = PlayScreen()) play->ShowQuestion();
    });
    if (PlayScreenBase* play = PlayScreen()) play->SetHeader(true);
    SetShown(_touchBefore.Get(), false);
    HideBeforePicture();
    SetShown(_btnBefore.Get(), true);
}

void ComparisonPlayLayer::SetBtnBeforeShown(bool shown) { SetShown(_btnBefore.Get(), shown); }

void ComparisonPlayLayer::OnPointerUpTouchBefore() {
    // Only this tap respects the block; the two handlers used during play replace the running
    // banner instead.
    if (_touchBlock) return;
    const engine::Node* area = _touchBefore.Get();
    // After ChangeAfter the area is hidden, so a repeated call stops here and cannot queue the
    // question a second time.
    if (!area || !area->ActiveInHierarchy()) return;
    ScreenKit::PlaySound(*this, "btn_click");
    ChangeAfter();
}

// Opens the peek during play. It shows TouchPlayBefore rather than TouchBefore, so the tap that
// ends it does not lead to ChangeAfter and a new question.
void ComparisonPlayLayer::OnPointerUpBtnBefore() {
    ScreenKit::PlaySound(*this, "btn_click");
    PlayEffectText(BEFORE, nullptr);
    ShowBeforePicture(TAP_TO_RETURN);
    SetShown(_touchPlayBefore.Get(), true);
    SetShown(_btnBefore.Get(), false);
}

// Undoes the peek step by step. No callback is passed because the question has been asked already.
void ComparisonPlayLayer::OnPointerUpBtnTouchPlayBefore() {
    ScreenKit::PlaySound(*this, "btn_click");
    PlayEffectText(AFTER, nullptr);
    HideBeforePicture();
    SetShown(_touchPlayBefore.Get(), false);
    SetShown(_btnBefore.Get(), true);
}

// Takes the key only while the peek is open, closing it as a tap would; false leaves the key to
// the caller.
bool ComparisonPlayLayer::TakeBackKey() {
    const engine::Node* peek = _touchPlayBefore.Get();
    if (!peek || !peek->ActiveInHierarchy()) return false;
    OnPointerUpBtnTouchPlayBefore();
    return true;
}

void ComparisonPlayLayer::ShowBeforePicture(const char* tapText) {
    engine::Node* before = NodeOf(_beforeImage);
    const PlayScreenBase* play = PlayScreen();
    // The after picture takes its height from its picture: the before one lies exactly over it.
    if (const engine::Node* after = play ? play->StageImageNode() : nullptr; before && after) {
        before->SetSize(after->Size());
        before->Rect().anchoredPosition = after->Rect().anchoredPosition;
    }
    SetShown(before, true);
    if (engine::Text* text = TapText()) text->SetText(tapText);
    SetShown(NodeOf(_tapText), true);
    SetShown(_tapTextBg.Get(), true);
}

// Hides the picture together with its hint text and backdrop; the tap areas are left to the
// callers, as each phase uses a different one.
void ComparisonPlayLayer::HideBeforePicture() {
    SetShown(NodeOf(_beforeImage), false);
    SetShown(NodeOf(_tapText), false);
    SetShown(_tapTextBg.Get(), false);
}
