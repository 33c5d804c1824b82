/*
 * Turns the ad requests of screens and of the game manager into calls on manager components,
 * looked up in the world each time, so a missing manager is skipped. A weighted draw picks the
 * rectangle slot, and GameManager's CurrentRectangle remembers it between screens, so that a later
 * screen can show the same slot again or hide it. The next and retry screens combine this with the
 * banner and with a counter that brings up an interstitial every so many screens. The remote
 * status switches rectangles on and sets that number.
 */
#include "ads/GameAds.h"

#include "ads/AdSlotDraw.h"
#include "ads/AdgRectangleManager.h"
#include "ads/AdgTrapRectangleManager.h"
#include "ads/MaxAdManager.h"
#include "ads/QZADCodeManager.h"
#include "ads/RectangleManager.h"
#include "ads/RectangleManager2nd.h"
#include "ads/RectangleManager3rd.h"
#include "ads/TrapAd.h"
#include "ads/TrapRectangleManager.h"
#include "ads/TrapRectangleManager2nd.h"
#include "ads/TrapRectangleManager3rd.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "sdk/AdgSdk.h"
#include "sdk/RectangleAdSdk.h"

using engine::Log;

// The manager is looked up on every call and never cached, so managers may come and go with their
// scenes. If there is none, fn does not run, and results that fn would set keep their defaults.
template <class T, class Fn> void GameAds::With(Fn fn) const {
    if (T* manager = T::Find(&_world)) fn(*manager);
}

GameAds::GameAds(engine::Engine& world, std::uint32_t seed) : _world(world), _random(seed) {}

void GameAds::LoadHouseAd() {
    With<QZADCodeManager>([](QZADCodeManager& m) { m.LoadQZAD(); });
}

void GameAds::OpenMediationDebugger() {
    With<MaxAdManager>([](MaxAdManager& m) { m.OpenMediationDebugger(); });
}

// Set-up counts its slots from 1, while showing and hiding count from 0: slot 1 here is the one
// ShowRectangle calls 0. The ordinary and the trap manager of a slot are set up together.
void GameAds::SetupRectangleSlot(int slot) {
    switch (slot) {
    case 1:
        With<RectangleManager>([](auto& m) { m.Setup(); });
        With<TrapRectangleManager>([](auto& m) { m.Setup(); });
        break;
    case 2:
        With<RectangleManager2nd>([](auto& m) { m.Setup(); });
        With<TrapRectangleManager2nd>([](auto& m) { m.Setup(); });
        break;
    case 3:
        With<RectangleManager3rd>([](auto& m) { m.Setup(); });
        With<TrapRectangleManager3rd>([](auto& m) { m.Setup(); });
        break;
    default:
        engine::Log::Warning("GameAds: no rectangle slot " + std::to_string(slot));
        break;
    }
}

void GameAds::SetupAdgSlot() {
    With<AdgRectangleManager>([](auto& m) { m.SetupADG(); });
    With<AdgTrapRectangleManager>([](auto& m) { m.SetupADG(); });
}

// --- banner ---

void GameAds::ShowBanner() {
    // The flag is what IsBannerWanted reports. It is set before the call, so the wish for a banner
    // is on record by the time the manager acts on it.
    With<MaxAdManager>([](MaxAdManager& m) {
        m.ShownBanner = true;
        m.ShowBanner();
    });
}

// The wanted flag is not touched here; whether it changes is up to the manager.
void GameAds::HideBanner() {
    With<MaxAdManager>([](MaxAdManager& m) { m.HideBanner(); });
}

bool GameAds::IsBannerWanted() const {
    bool wanted = false;
    With<MaxAdManager>([&wanted](MaxAdManager& m) { wanted = m.ShownBanner; });
    return wanted;
}

// --- rectangles ---

int GameAds::CheckRectangleAdPercent(bool trapFlag) {
    Log::Info("### Check Rectangle Ad Percent ###");
    // The generator gives 0 to 99, and adding 1 makes it the 1 to 100 that Pick expects. When
    // _draw is set it replaces the generator and must return a number in that same range.
    const int b = _draw ? _draw() : std::uniform_int_distribution<int>(0, 99)(_random) + 1;
    // With weights 50, 30, 20, 0, 0 and 0 for the second SDK, a draw of 60 lies in 50 to 80 and
    // gives slot 1. A draw of 80 lies in both 50 to 80 and 80 to 100, and the later slot, 2, wins.
    const int result = AdSlotDraw::Pick(AdSlotDraw::From(RemoteDataManager::GetStatus(&_world), trapFlag), b);
    Log::Info("### Show AD Num : " + std::to_string(result));
    return result;
}

namespace {

/// The centre of a node's rectangle in canvas units, where a rectangle ad over it goes.
engine::Vec2 CentreOf(const engine::Node& frame) { return frame.WorldMatrix().Apply(frame.LocalRect().Center()); }

} // namespace

void GameAds::ShowRectangle(int slot, RectanglePosition position, engine::Node* adFrame) {
    // A screen's frame is where its layout leaves room for the ad; the view goes there before it shows.
    if (adFrame) {
        // Taken once and captured by value, so the same point serves whichever manager is asked.
        const engine::Vec2 centre = CentreOf(*adFrame);
        auto place = [centre](sdk::RectangleAdView* view) {
            if (view) view->SetPosition(centre);
        };
        switch (slot) {
        case 0:
            // Slot 0 has a view for each position, so the one that is about to show is the one to
            // place.
            With<RectangleManager>([&](auto& m) { place(m.View(position)); });
            break;
        case 1:
            With<RectangleManager2nd>([&](auto& m) { place(m.Slot().View()); });
            break;
        case 2:
            With<RectangleManager3rd>([&](auto& m) { place(m.Slot().View()); });
            break;
        default:
            With<AdgRectangleManager>([&](auto& m) {
                // There is no bridge until the slot has been set up; then there is nothing to
                // move, and the show request below does nothing either.
                if (sdk::AdgBridge* bridge = m.Slot().Bridge()) bridge->MoveTo(centre);
            });
            break;
        }
    }
    switch (slot) {
    case 0:
        With<RectangleManager>([position](auto& m) { m.ShowRectangle(position); });
        break;
    case 1:
        With<RectangleManager2nd>([](auto& m) { m.ShowRectangle(); });
        break;
    case 2:
        With<RectangleManager3rd>([](auto& m) { m.ShowRectangle(); });
        break;
    // Results 3, 4 and 5 of the draw all end here.
    default:
        With<AdgRectangleManager>([](auto& m) { m.ShowADGRectangle(0); });
        break;
    }
}

// Uses the same slot numbers as ShowRectangle, but the trap managers decide the position
// themselves.
void GameAds::ShowTrapRectangle(int slot) {
    switch (slot) {
    case 0:
        With<TrapRectangleManager>([](auto& m) { m.ShowRectangle(); });
        break;
    case 1:
        With<TrapRectangleManager2nd>([](auto& m) { m.ShowRectangle(); });
        break;
    case 2:
        With<TrapRectangleManager3rd>([](auto& m) { m.ShowRectangle(); });
        break;
    default:
        // Any type other than 0 puts the trap view in the centre; 0 would send it to the bottom.
        With<AdgTrapRectangleManager>([](auto& m) { m.ShowADGRectangle(1); });
        break;
    }
}

// Hides every ordinary slot without asking which is up, so it also works when CurrentRectangle is
// out of step with the screen.
void GameAds::HideRectangle() {
    With<RectangleManager>([](auto& m) { m.HideRectangleAll(); });
    With<RectangleManager2nd>([](auto& m) { m.HideRectangle(); });
    With<RectangleManager3rd>([](auto& m) { m.HideRectangle(); });
    With<AdgRectangleManager>([](auto& m) {
        m.HideADGRectangle();
        // Receiving an ad paused this bridge. Loading resumes it and fetches the next ad while the
        // view is hidden, so each hide prepares the following show.
        m.LoadADGRectangle();
    });
}

void GameAds::HideTrapRectangle() {
    With<TrapRectangleManager>([](auto& m) { m.HideRectangle(); });
    With<TrapRectangleManager2nd>([](auto& m) { m.HideRectangle(); });
    With<TrapRectangleManager3rd>([](auto& m) { m.HideRectangle(); });
    With<AdgTrapRectangleManager>([](auto& m) {
        m.HideADGRectangle();
        m.LoadADGRectangle();
    });
}

// Without a new draw the remembered slot is shown again. With one, going from 2 to 0 hides slot 2
// first, and drawing 2 again leaves it up. Going from 0 to 0 still hides, because slot 0 may be
// showing its view for another position.
void GameAds::ShowResultRectangle(bool newDraw, engine::Node* adFrame) {
    GameManager* game = GameManager::Find(&_world);
    if (!game) return;
    if (newDraw) {
        // Read before the draw overwrites it, as the old slot is the one to hide.
        const int last = game->CurrentRectangle;
        game->CurrentRectangle = CheckRectangleAdPercent(false);
        // The result screen's rectangle (another slot, or the first slot's view for before the result) would
        // stay up over this screen's buttons.
        if (last != game->CurrentRectangle || last == 0) HideRectangleOf(last);
    }
    ShowRectangle(game->CurrentRectangle, RectanglePosition::AfterResult, adFrame);
}

void GameAds::HideRectangleOf(int slot) {
    switch (slot) {
    case 0:
        With<RectangleManager>([](auto& m) { m.HideRectangleAll(); });
        break;
    case 1:
        With<RectangleManager2nd>([](auto& m) { m.HideRectangle(); });
        break;
    case 2:
        With<RectangleManager3rd>([](auto& m) { m.HideRectangle(); });
        break;
    default:
        With<AdgRectangleManager>([](auto& m) {
            m.HideADGRectangle();
            m.LoadADGRectangle();
        });
        break;
    }
}

// For screens that always draw anew. The earlier slot is not hidden here, so a caller that may
// still have one up has to hide it first. With rectangles switched off, the frame is hidden too,
// so that no gap is left for an ad that won't come.
void GameAds::ShowFreshRectangle(RectanglePosition position, engine::Node* adFrame) {
    if (RemoteDataManager::GetStatus(&_world).RectangleOn != 1) {
        if (adFrame) adFrame->SetActive(false);
        return;
    }
    const int slot = CheckRectangleAdPercent(false);
    // Remembered so that ShowResultRectangle can repeat this slot or hide it. Without a game
    // manager the rectangle still shows, but nothing is remembered.
    if (GameManager* game = GameManager::Find(&_world)) game->CurrentRectangle = slot;
    ShowRectangle(slot, position, adFrame);
}

// --- cadences ---

std::unique_ptr<ITrapAd> GameAds::TrapScreenShown(const TrapAdScreen& screen) {
    // The caller owns the returned trap and decides how long it lives. It has already begun when
    // it is handed over.
    auto trap = std::make_unique<TrapAd>(*this, _world, screen);
    trap->Begin();
    return trap;
}

// True means the interstitial's turn has come, not that an ad really appeared. With a remote count
// of 3, the first two calls return false, and the third resets the counter, asks for the ad and
// returns true. A remote count of 1 or less asks on every call.
bool GameAds::CountInterstitial() {
    GameManager* game = GameManager::Find(&_world);
    if (!game) return false;
    ++game->InterstitialCount;
    if (game->InterstitialCount < RemoteDataManager::GetStatus(&_world).InterstitialCount) return false;
    game->InterstitialCount = 0;
    ShowInterstitial();
    return true;
}

// With rectangles switched off, banner, rectangle and frame all stay as they are. The interstitial
// is counted in either case, and its result is not needed here.
void GameAds::NextScreenShown(bool useRectangle, engine::Node* adFrame, bool newDraw) {
    if (RemoteDataManager::GetStatus(&_world).RectangleOn == 1) {
        if (useRectangle) {
            HideBanner();
            if (adFrame) adFrame->SetActive(true);
            ShowResultRectangle(newDraw, adFrame);
        } else {
            ShowBanner();
            HideRectangle();
        }
    }
    CountInterstitial();
}

// Takes one of three ways: an interstitial, no rectangle at all, or a rectangle after a delay. The
// ready callback runs at the end of whichever is taken, but not if the screen has been left before
// the delay is over.
void GameAds::RetryScreenShown(engine::Component& screen, engine::Node* adFrame, bool newDraw,
                               std::function<void()> ready) {
    HideBanner();
    // The rectangle the miss screen showed stays up until a screen hides it: over this one's buttons.
    if (CountInterstitial()) {
        HideRectangle();
        if (ready) ready();
        return;
    }
    // The buttons wait only for a rectangle, so without one they are released at once.
    if (RemoteDataManager::GetStatus(&_world).RectangleOn != 1) {
        if (adFrame) adFrame->SetActive(false);
        if (ready) ready();
        return;
    }
    if (adFrame) adFrame->SetActive(true);
    // On the screen, so that the call goes with it; the buttons wait for the rectangle. A scheduled call still
    // fires on an inactive node, so a screen left in the meantime (the header's list) gets no rectangle.
    screen.Invoke("RetryShowRectangle", RETRY_RECTANGLE_SECONDS,
                  [this, newDraw, shown = screen.GetNode()->Ref(),
                   frame = adFrame ? adFrame->Ref() : engine::WeakRef<engine::Node>(), ready = std::move(ready)] {
                      // Both nodes are held weakly, since either may be destroyed during the
                      // delay. If only the frame is gone, the rectangle still shows, without being
                      // placed.
                      const engine::Node* node = shown.Get();
                      if (!node || !node->ActiveInHierarchy()) return;
                      ShowResultRectangle(newDraw, frame.Get());
                      if (ready) ready();
                  });
}

// --- full-screen ads ---

void GameAds::ShowInterstitial() {
    With<MaxAdManager>([](MaxAdManager& m) { m.ShowInterstitial(); });
}

// A missing manager counts as not ready.
bool GameAds::IsRewardedMovieReady() {
    const MaxAdManager* max = MaxAdManager::Find(&_world);
    return max && max->IsRewardedMovieReady();
}

// Replaces any earlier callback. Without a manager the new one is dropped, so it has to be set
// again once a manager exists.
void GameAds::SetRewardCallback(std::function<void()> callback) {
    With<MaxAdManager>([&callback](MaxAdManager& m) { m.RewardCallback = std::move(callback); });
}

// Set the reward callback before this call. The log line here covers only a missing manager, in
// which case no reward callback runs.
void GameAds::ShowRewardedAd() {
    if (MaxAdManager* max = MaxAdManager::Find(&_world)) {
        max->ShowRewardedAd();
    } else {
        Log::Info("Ad not ready");
    }
}
