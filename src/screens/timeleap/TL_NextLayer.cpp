/*
 * Puts a time warp between the next screen and the play screen when the coming section is an
 * "after" one. GoOn decides between the warp and the base's ordinary route; showWarp builds the
 * sequence that hands over to the play screen. While it runs, _warping makes the three button
 * handlers and the back key do nothing. EndWarp is the single way back to rest, used on creation,
 * on each showing, before a new warp, at the sequence's end and when the screen is disabled.
 */
#include "screens/timeleap/TL_NextLayer.h"

#include <utility>

#include "core/GameManager.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "screens/common/ScreenKit.h"
#include "screens/results/NextLayerFields.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(TL_NextLayer, b) { RegisterNextLayerFields(b); }

namespace {

// The same alpha TL_PlayLayer::OpenShowing sets, so the fade ends at the dimming the play screen
// opens with.
constexpr float OVER_FADE_AFTER_WARP = 0.8f;

engine::Node* NodeOf(const engine::WeakRef<engine::Image>& ref) {
    engine::Image* image = ref.Get();
    return image ? image->GetNode() : nullptr;
}

} // namespace

void TL_NextLayer::OnCreate() {
    NextLayerBase::OnCreate();
    engine::Node* node = GetNode();
    // A child the layout lacks leaves its reference empty; NodeOf then gives null and EndWarp
    // skips it.
    for (auto [name, ref] : {std::pair{"warp", &_warpBg}, std::pair{"warpText", &_warpText}}) {
        engine::Node* found = node->FindDeep(name);
        *ref = engine::WeakRef(found ? found->GetComponent<engine::Image>() : nullptr);
    }
    EndWarp();
}

void TL_NextLayer::OnInitialize() {
    EndWarp();
    NextLayerBase::OnInitialize();
    // The play screen shows the section the selection moved on to, maybe in the other time's widget: its
    // picture is decoded while this screen is read, not in the frame the play screen comes up.
    const GameManager* game = GameManager::Find(*this);
    if (engine::Assets* assets = GetServices().assets; assets && game && game->Flow().HasCurrent())
        assets->Prefetch({ScreenKit::PicturePath("illust/stage/", game->Flow().Current().Illust)});
    // The back key belongs to the warp while it runs.
    if (UIManager* ui = UIManager::Instance(*this))
        ui->SetCallbackBtnBack([this] {
            if (!_warping) OnPointerClickBtnList();
        });
}

void TL_NextLayer::OnDisable() { EndWarp(); }

// Can be called at any time, warp or not. The sequence goes first so that none of its callbacks
// can start anything new; the scale tweens those callbacks started run on the nodes themselves and
// have to be killed separately, or they would overwrite the scale reset here.
void TL_NextLayer::EndWarp() {
    _warp.Kill();
    _warping = false;
    for (engine::Node* node : {NodeOf(_warpBg), NodeOf(_warpText)}) {
        if (!node) continue;
        Tweens().KillTweensOf(*node);
        node->Rect().localScale = {1, 1, 1};
        node->SetActive(false);
    }
}

void TL_NextLayer::OnPointerClickBtnNext() {
    if (!_warping) NextLayerBase::OnPointerClickBtnNext();
}

void TL_NextLayer::OnPointerClickBtnShare() {
    if (!_warping) NextLayerBase::OnPointerClickBtnShare();
}

void TL_NextLayer::OnPointerClickBtnList() {
    if (!_warping) NextLayerBase::OnPointerClickBtnList();
}

// Takes the warp only when the route leads to the play screen and the flow's current section has
// SectionID 2. A section with SectionID 1, or a route to another screen, goes on through the base.
void TL_NextLayer::GoOn(const PlayFlow::NextRoute& route) {
    const GameManager* game = GameManager::Find(*this);
    if (route.role == ScreenRole::Play && game && game->Flow().Current().SectionID == AFTER_SECTION_ID) {
        showWarp();
        return;
    }
    NextLayerBase::GoOn(route);
}

// Timeline from the call: 0 s picture and sound, 0.3 s the picture starts growing, 0.8 s the text
// appears, 3.8 s (0.3 + 0.5 + 3) the play screen is asked for, 6.8 s clean-up. The intervals up to
// the hand-over must add up to WARP_HAND_OVER.
void TL_NextLayer::showWarp() {
    // Has to come before _warping is set, because EndWarp clears it.
    EndWarp();
    _warping = true;
    // The callbacks keep these bare pointers for seconds, so the sequence must not outlive the
    // screen; OnDisable ends it.
    engine::Node* bg = NodeOf(_warpBg);
    engine::Node* text = NodeOf(_warpText);
    // The header's controls would leave in the middle of the warp, and the warp would pull the player back.
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetIsHeader(false);
    _warp = Tweens()
                .Sequence()
                .AppendCallback([this, bg] {
                    if (bg) bg->SetActive(true);
                    ScreenKit::PlaySound(*this, "warp");
                })
                .AppendInterval(0.3f)
                .AppendCallback([bg, text] {
                    // Grows to double size over 3 s, so it is done at 3.3 s, half a second before
                    // the hand-over shrinks it again.
                    engine::ScaleTo(bg, {2, 2, 0}, 3);
                    if (text) text->Rect().localScale.y = 0;
                    engine::ScaleYTo(text, 1, 0.5f);
                })
                .AppendInterval(0.5f)
                .AppendCallback([text] {
                    if (text) text->SetActive(true);
                    engine::ScaleTo(text, {2, 2, 0}, 0.5f);
                    engine::ScaleTo(text, {1, 1, 0}, 0.5f);
                })
                .AppendInterval(3)
                .AppendCallback([this, bg] {
                    engine::ScaleTo(bg, {1, 1, 1}, 0.5f);
                    UIManager* ui = UIManager::Instance(*this);
                    // Given back before the layer change, as the play screen is entered with its
                    // header.
                    if (ui) ui->SetIsHeader(true);
                    if (engine::Image* over = ui ? ui->OverFadeImage() : nullptr)
                        engine::FadeTo(over, OVER_FADE_AFTER_WARP, 0.3f);
                    engine::Log::Info("=== warp to the after time ===");
                    if (GameManager* game = GameManager::Instance(*this)) game->Flow().SetEntry(PlayFlow::Entry::Next);
                    ScreenKit::ChangeLayer(*this, ScreenRole::Play, true);
                })
                .AppendInterval(3)
                .AppendCallback([this] { EndWarp(); })
                .SetTarget(*GetNode());
}
