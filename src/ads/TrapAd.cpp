/*
 * Decides for one showing whether a trap, a rectangle or a banner appears, and carries a trap
 * through to its close. Begin chooses the counting rule by screen kind. The counters live in
 * GameManager and so carry over from one TrapAd to the next, while isTrap, readyTrap and open
 * belong to this showing alone. Delayed steps run through Schedule on the screen's component, and
 * a panel or frame that no longer exists is skipped.
 */
#include "ads/TrapAd.h"

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

using engine::Log;

namespace {

engine::WeakRef<engine::Node> RefOf(engine::Node* node) { return node ? node->Ref() : engine::WeakRef<engine::Node>(); }

} // namespace

TrapAd::TrapAd(ScreenAdServices& ads, engine::Engine& world, const TrapAdScreen& screen)
    : _ads(ads), _world(world), _kind(screen.kind),
      _screen(screen.screen ? screen.screen->Ref() : engine::WeakRef<engine::Component>()),
      _panel(RefOf(screen.trapPanel)), _frame(RefOf(screen.adFrame)), _logName(screen.logName),
      _trapAllowed(screen.trapAllowed) {}

void TrapAd::SetPanel(bool shown) {
    if (engine::Node* panel = _panel.Get()) panel->SetActive(shown);
}

void TrapAd::SetFrame(bool shown) {
    if (engine::Node* frame = _frame.Get()) frame->SetActive(shown);
}

// The callback captures this as a raw pointer, so the weak state must be checked before the step
// is called. That works because this object is the lasting owner of the state: both go together.
void TrapAd::Schedule(const std::string& method, float seconds, void (TrapAd::*step)()) {
    engine::Component* screen = _screen.Get();
    if (!screen) return;
    screen->Invoke(method, seconds, [this, step, alive = std::weak_ptr<State>(_state)] {
        if (alive.lock()) (this->*step)();
    });
}

void TrapAd::Begin() {
    switch (_kind) {
    case TrapScreen::Clear:
    case TrapScreen::Miss:
        BeginResult();
        break;
    case TrapScreen::Cushion:
        BeginCushion();
        break;
    case TrapScreen::Questionnaire:
        BeginAnswer();
        break;
    }
}

void TrapAd::ScheduleTrap() {
    const Status& status = RemoteDataManager::GetStatus(&_world);
    // Set now rather than when the panel opens, so BlocksForward already holds during the TrapTime
    // wait.
    _state->isTrap = true;
    Schedule("ShowTrap", status.TrapTime, &TrapAd::ShowTrap);
    Log::Info("### " + _logName + " TrapTime = " + std::to_string(status.TrapTime));
}

void TrapAd::BeginResult() {
    GameManager* game = GameManager::Find(&_world);
    if (!game) return;
    const Status& status = RemoteDataManager::GetStatus(&_world);
    _ads.HideBanner();
    ++game->TrapCount;
    // With a remote TrapCount of 3, the first two showings count 1 and 2 and get a rectangle or
    // the banner; the third reaches 3, resets to 0 and schedules the trap.
    if (game->TrapCount >= status.TrapCount) {
        game->TrapCount = 0;
        // With the traps off this result shows neither a trap nor a rectangle.
        if (status.TrapOn == 1) ScheduleTrap();
        return;
    }
    if (status.RectangleOn == 1) {
        game->CurrentRectangle = _ads.CheckRectangleAdPercent(false);
        _ads.ShowRectangle(game->CurrentRectangle, RectanglePosition::BeforeResult, _frame.Get());
        return;
    }
    SetFrame(false);
    _ads.ShowBanner();
}

void TrapAd::BeginCushion() {
    GameManager* game = GameManager::Find(&_world);
    if (!game) return;
    const Status& status = RemoteDataManager::GetStatus(&_world);
    if (_ads.CountInterstitial()) {
        // An interstitial now counts no trap on this showing.
        SetFrame(false);
        _ads.ShowBanner();
        return;
    }
    // Clear, miss and cushion screens share this counter, so a showing of one brings the next trap
    // closer on the others.
    ++game->TrapCount;
    if (game->TrapCount < status.TrapCount) {
        if (status.RectangleOn == 1) {
            SetFrame(true);
            Schedule("ShowRectangle", CUSHION_RECTANGLE_SECONDS, &TrapAd::ShowCushionRectangle);
        } else {
            SetFrame(false);
            _ads.ShowBanner();
        }
        return;
    }
    // The reset happens even with traps off, so a full count must pass before the next chance.
    game->TrapCount = 0;
    if (status.TrapOn == 1) ScheduleTrap();
}

void TrapAd::BeginAnswer() {
    GameManager* game = GameManager::Find(&_world);
    if (!game) return;
    const Status& status = RemoteDataManager::GetStatus(&_world);
    // The questionnaire has its own counter and limit, so its showings do not move the result
    // screens' count.
    ++game->QATrapCount;
    if (game->QATrapCount < status.QaTrapCount) {
        ShowAnswerRectangle();
        return;
    }
    game->QATrapCount = 0;
    // A showing that is not allowed a trap still uses up the count.
    if (status.TrapOn == 1 && _trapAllowed) ScheduleTrap();
}

void TrapAd::ShowAnswerRectangle() {
    if (RemoteDataManager::GetStatus(&_world).RectangleOn != 1) SetFrame(false);
    _ads.ShowFreshRectangle(RectanglePosition::QandA, _frame.Get());
}

void TrapAd::ShowCushionRectangle() { _ads.ShowFreshRectangle(RectanglePosition::BeforeResult, _frame.Get()); }

void TrapAd::ShowTrap() {
    const bool delayedClose = _kind == TrapScreen::Clear || _kind == TrapScreen::Questionnaire;
    if (delayedClose) Log::Info("=== Trap ===");
    SetPanel(true);
    _state->open = true;
    // On these two screens Close refuses until MarkReady runs 0.5 s later, so a tap meant for the
    // screen beneath cannot dismiss the trap at once.
    if (delayedClose) {
        _state->readyTrap = false;
        Schedule("ReadyTrap", READY_SECONDS, &TrapAd::MarkReady);
    } else {
        _state->readyTrap = true;
    }
    // The ordinary rectangle is taken down before the trap's one goes up, so the two are not on
    // screen together.
    _ads.HideRectangle();
    const int slot = _ads.CheckRectangleAdPercent(true);
    if (GameManager* game = GameManager::Find(&_world)) game->CurrentTrapRectangle = slot;
    _ads.ShowTrapRectangle(slot);
    // The miss screen's forward button works again as soon as the trap is up.
    if (_kind == TrapScreen::Miss) _state->isTrap = false;
    _ads.HideBanner();
}

void TrapAd::MarkReady() { _state->readyTrap = true; }

// Returns false and changes nothing while the trap is not ready. After a close the questionnaire
// gets a fresh rectangle; the other screens get back the banner that ShowTrap hid.
bool TrapAd::Close() {
    switch (_kind) {
    case TrapScreen::Clear:
    case TrapScreen::Questionnaire:
        if (!_state->readyTrap) return false;
        break;
    case TrapScreen::Miss:
    case TrapScreen::Cushion:
        break;
    }
    _state->isTrap = false;
    _state->open = false;
    SetPanel(false);
    _ads.HideTrapRectangle();
    if (_kind == TrapScreen::Questionnaire) {
        ShowAnswerRectangle();
    } else {
        _ads.ShowBanner();
    }
    return true;
}
