/*
 * Carries a stage list from its showing into play. BeginShowing reopens the list for taps and
 * reads the stage count; a tap is checked against that count and the entry's lock, and an accepted
 * one makes the selection and hands over to the form's GoToPlay, with ZoomToPlay as the timed way
 * into the play screen. _onClicked is the shared gate: an accepted tap sets it, and it turns away
 * further starts and both ways back until the zoom's last step or the next BeginShowing clears it.
 */
#include "screens/common/StageSelectBase.h"

#include <charconv>

#include "core/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/common/ScreenKit.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

namespace {

constexpr float SELECT_IMAGE_SCALE = 0.47f;
constexpr engine::Vec2 SELECT_IMAGE_TARGET{0, 85};
constexpr float SELECT_IMAGE_ZOOM = 2;

} // namespace

LevelSaveData* StageSelectBase::Record(GameManager& game, int index) {
    const auto i = static_cast<std::size_t>(index);
    // The sign is tested before the cast value counts, since -1 as size_t would be a huge number.
    // The list keeps ownership of the record.
    return index >= 0 && i < game.levelSaveDataList.size() ? game.levelSaveDataList[i].get() : nullptr;
}

// Writes as well as reads: a status other than 0 and 2, such as 3, is stored back as 1. A missing
// record also reads as Lock, with nothing to write to.
StageSelectBase::StageStatus StageSelectBase::Classify(GameManager& game, int index) {
    LevelSaveData* record = Record(game, index);
    if (!record) return StageStatus::Lock;
    if (record->status == static_cast<int>(StageStatus::Open)) return StageStatus::Open;
    if (record->status == static_cast<int>(StageStatus::Clear)) return StageStatus::Clear;
    record->status = static_cast<int>(StageStatus::Lock);
    return StageStatus::Lock;
}

void StageSelectBase::CreateCommon(const char* clearTextName) {
    engine::Node* node = GetNode();
    _selectImage = engine::WeakRef(node->FindComponentOrNull<engine::Image>("SelectImage"));
    _clearText = engine::WeakRef(node->FindComponentOrNull<engine::Text>(clearTextName));
    SetPointerClick("btn_back", [this] {
        if (_onClicked) return;
        ScreenKit::PlaySound(*this, "btn_click");
        ScreenKit::ChangeLayer(*this, ScreenRole::Top, true);
    });
}

GameManager* StageSelectBase::BeginShowing() {
    GameManager* game = GameManager::Instance(*this);
    if (!game) return nullptr;
    game->CheckNetwork();
    // A list wants the banner whatever the screen before it hid (the play screen does).
    game->ShowBanner();
    // A transition cut short (the screen left before it ended) must not keep every entry refused.
    _onClicked = false;
    _stageNum = ScreenKit::StageCount(*this);
    if (engine::Image* select = _selectImage.Get()) {
        select->GetNode()->SetActive(false);
        // ZoomToPlay leaves the image at scale 2, so each showing has to bring it back to its
        // resting size.
        select->GetNode()->Rect().localScale = {SELECT_IMAGE_SCALE, SELECT_IMAGE_SCALE, 1};
    }
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnPointerBtnBack(); });
    return game;
}

void StageSelectBase::EndShowing(GameManager& game) {
    game.ShindanScore = 0;
    game.StageMissCount = 0;
}

void StageSelectBase::OnPointerClickBtnListItem(const std::string& itemName) {
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    int stage = -1;
    // A name that doesn't begin with a number, or one too large for an int, ends here; "-1" parses
    // and is refused by the range check below.
    if (std::from_chars(itemName.data(), itemName.data() + itemName.size(), stage).ec != std::errc()) return;
    if (stage < 0 || stage >= _stageNum) return;
    // The lock is tested before the gate. In debug mode this tap only opens the stage and shows
    // the list again; starting it takes a second tap.
    if (IsLocked(stage)) {
        if (!game->isDebugMode) return;
        std::shared_ptr<LevelSaveData> record = game->GetLevelSaveData(stage);
        record->status = static_cast<int>(StageStatus::Open);
        game->levelSaveDatas.Set(stage, record);
        // Shown again as the route names it, whichever form answers to it.
        ScreenKit::SetLayer(*this, ScreenRole::StageSelect);
        return;
    }
    if (_onClicked) return;
    // Closed before GoToPlay, so a second tap during the transition can't select another stage.
    _onClicked = true;
    game->Flow().Select(stage, 0);
    if (UIManager* ui = UIManager::Instance(*this); engine::Image* over = ui ? ui->OverFadeImage() : nullptr) {
        over->SetAlpha(0);
        over->SetEnabled(true);
    }
    GoToPlay(itemName, *game);
}

void StageSelectBase::ZoomToPlay(const std::string& itemName) {
    UIManager* ui = UIManager::Instance(*this);
    // The same setting as in the tap handler; repeating it changes nothing if the fade is still at
    // alpha 0 and enabled.
    if (engine::Image* over = ui ? ui->OverFadeImage() : nullptr) {
        over->SetAlpha(0);
        over->SetEnabled(true);
    }
    if (ui) ui->SetIsHeader(false);
    engine::Image* select = _selectImage.Get();
    engine::Node* selectNode = select ? select->GetNode() : nullptr;
    engine::Sequence zoom = Tweens().Sequence();
    if (selectNode) {
        if (const engine::Node* entry = Entry(itemName)) selectNode->SetWorldPosition(entry->WorldPosition());
        // The two moves stay outside the sequence and last as long as its scale step, so position
        // and size arrive together.
        engine::MoveXTo(selectNode, SELECT_IMAGE_TARGET.x, TRANSITION_STEP);
        engine::MoveYTo(selectNode, SELECT_IMAGE_TARGET.y, TRANSITION_STEP);
        zoom.Append(engine::ScaleTo(selectNode, {SELECT_IMAGE_ZOOM, SELECT_IMAGE_ZOOM, 1}, TRANSITION_STEP));
    } else {
        // Without the image the step still takes its 0.3 s, so the play screen comes 0.4 s after
        // the start either way.
        zoom.AppendInterval(TRANSITION_STEP);
    }
    zoom.AppendCallback([this] {
            if (LayerManager* layers = LayerManager::Instance(*this))
                layers->PreInitialize(layers->Route(ScreenRole::Play));
        })
        .AppendInterval(PLAY_PREPARE_SECONDS)
        .AppendCallback([this] {
            // Set before the layer changes, so the entry is already in place when the play screen
            // is shown.
            if (GameManager* game = GameManager::Instance(*this)) game->Flow().SetEntry(PlayFlow::Entry::Plain);
            ScreenKit::SetLayer(*this, ScreenRole::Play);
            _onClicked = false;
        })
        .SetTarget(*GetNode());
}

void StageSelectBase::OnPointerBtnBack() {
    // The play screen is already on its way.
    if (_onClicked) return;
    ScreenKit::PlaySound(*this, "btn_click");
    // As the list's own back button: the top screen has its header too.
    ScreenKit::ChangeLayer(*this, ScreenRole::Top, true);
}
