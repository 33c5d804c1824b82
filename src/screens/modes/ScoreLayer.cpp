/*
 * Rates a finished quiz stage, either by lighting a row of icons one after another or, in the text
 * form, by scrolling its text to the top. OnInitialize clears the icons, plays the sound and the
 * optional particles, picks the form from _useScore, sets the result line and then zeroes the
 * game's miss count. The icon form runs through one tween, _myAction, which feeds _iconProgress to
 * SetIcons; leaving the screen kills it.
 */
#include "screens/modes/ScoreLayer.h"

#include <algorithm>

#include "content/QuizResult.h"
#include "content/StageData.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "screens/common/ScreenKit.h"
#include "screens/modes/ModeKit.h"
#include "util/ParticleManager.h"

COMPONENT_CLASS(ScoreLayer, b) {
    b.Base("LayerBase");
    b.Field("_useScore", &ScoreLayer::_useScore)
        .Field("_useParticle", &ScoreLayer::_useParticle)
        .Field("ParticleScale", &ScoreLayer::ParticleScale)
        .Field("_motionTime", &ScoreLayer::_motionTime)
        .Field("EaseType", &ScoreLayer::EaseType)
        .Field("_loopType", &ScoreLayer::_loopType)
        .Field("_scoreIconList", &ScoreLayer::_scoreIconList)
        .Field("_scoreIconOn", &ScoreLayer::_scoreIconOn)
        .Field("_scoreIconOff", &ScoreLayer::_scoreIconOff)
        .Method("OnPointerClickBtnNext", &ScoreLayer::OnPointerClickBtnNext);
}

using engine::Log;

// Two misses cost one icon after the first step: 0 misses give 4, 1 or 2 give 3, 3 or 4 give 2, 5
// or 6 give 1, and 7 or more give 0. The result is an index, so even 0 leaves one icon lit.
int ScoreLayer::IconTarget(int missCount) {
    if (missCount <= 0) return 4;
    if (missCount <= 2) return 3;
    if (missCount <= 4) return 2;
    if (missCount <= 6) return 1;
    return 0;
}

void ScoreLayer::OnCreate() {
    engine::Node* node = GetNode();
    if (_useScore) {
        _score = engine::WeakRef(node->FindComponentOrNull<engine::Text>("bg/score"));
        _scoreText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("bg/explane/Text"));
    }
    _textScroll = engine::WeakRef(node->FindComponentOrNull<engine::ScrollView>("bg/explane"));
    _resultText = engine::WeakRef(node->FindComponentOrNull<engine::Text>("resultText"));
    SetPointerClick("btn_next", [this] { OnPointerClickBtnNext(); });
}

void ScoreLayer::OnInitialize() {
    _left = false;
    SetIcons(-1); // a showing left by the header's list button must not light this one's icons
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    game->CheckNetwork();
    ScreenKit::PlaySound(*this, "stage_clear");
    // The particles start PARTICLE_DELAY after the showing, through a sequence bound to this node;
    // the manager is looked up only then, and without one nothing plays.
    if (_useParticle) {
        Tweens()
            .Sequence()
            .AppendInterval(PARTICLE_DELAY)
            .AppendCallback([this] {
                if (ParticleManager* particles = ParticleManager::Instance(*this))
                    particles->PlayParticle("clear", {0, 2, 10}, ParticleScale);
            })
            .SetTarget(*GetNode());
    }
    if (_useScore) {
        SetScore(game->GetFirstClearCount(ModeKit::FinishedStage(*game)));
    } else {
        ScoreAnimation(game->StageMissCount);
    }
    SetResultLine(game->StageMissCount);
    // Zeroed last, because both the animation and the result line above read it; the next stage
    // then starts counting from 0.
    game->StageMissCount = 0;
}

// Stops a count still running, so it does not go on lighting icons after the screen has gone.
void ScoreLayer::OnDisable() { _myAction.Kill(); }

void ScoreLayer::SetScore(int firstClears) {
    Log::Info("setScore(" + std::to_string(firstClears) + ")");
    if (auto* scroll = _textScroll.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// Runs a value from 0 to the target and lights the icons up to its whole part. For 2 misses the
// target is 3: with a linear ease over 1 s, icon 1 lights at about 0.33 s, icon 2 at about 0.67 s
// and icon 3 at the end.
void ScoreLayer::ScoreAnimation(int missCount) {
    const int target = IconTarget(missCount);
    _myAction.Kill();
    _iconProgress = 0;
    // The icons light up to the target and never past it, whatever the ease does on the way.
    _myAction = engine::To(
                    GetNode()->Ref(), [this] { return _iconProgress; },
                    [this, target](float value) {
                        _iconProgress = value;
                        // The upper limit holds back an ease that overshoots, so 4.3 with a target
                        // of 3 still gives 3. The lower limit matters too: a negative index would
                        // make SetIcons put every icon out.
                        SetIcons(std::clamp(static_cast<int>(value), 0, target));
                    },
                    static_cast<float>(target), _motionTime)
                    .SetEase(EaseType)
                    .SetLoops(1, _loopType)
                    .OnComplete([this, target] { SetIcons(target); });
    // Lights the first icon right away instead of waiting for the tween's first step. With 7 or
    // more misses it is the only one lit.
    SetIcons(0);
}

// Lights the icons from 0 to lastLit: 2 lights the first three and leaves the rest as they are.
// Entries whose node is gone or has no image are passed over.
void ScoreLayer::SetIcons(int lastLit) {
    for (std::size_t i = 0; i < _scoreIconList.size(); ++i) {
        engine::Node* icon = _scoreIconList[i].Get();
        auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        const bool lit = static_cast<int>(i) <= lastLit;
        // Once lit an icon stays lit for the showing: only a reset (lastLit -1) puts it out.
        if (lit) {
            image->picture = _scoreIconOn;
        } else if (lastLit < 0) {
            image->picture = _scoreIconOff;
        }
    }
}

// Judges by the picture each icon holds, comparing its path with the "on" picture, so it reports
// what is shown rather than the tween's progress.
int ScoreLayer::LitIcons() const {
    int lit = 0;
    for (const auto& ref : _scoreIconList) {
        const engine::Node* icon = ref.Get();
        const auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
        if (image && image->picture.path == _scoreIconOn.path) ++lit;
    }
    return lit;
}

// A missing game, stage or matching result ends in an empty string, so the line of an earlier
// showing does not stay on screen.
void ScoreLayer::SetResultLine(int missCount) {
    engine::Text* text = _resultText.Get();
    if (!text) return;
    const GameManager* game = GameManager::Find(*this);
    const StageData* stage = game ? ScreenKit::StageAt(*this, ModeKit::FinishedStage(*game)) : nullptr;
    const QuizResult* result = stage ? QuizResult::Pick(stage->Results, missCount) : nullptr;
    text->SetText(result ? result->Text : std::string());
}

// The guard comes before the sound here, so a second press is silent. The back key takes this same
// path.
void ScoreLayer::OnPointerClickBtnNext() {
    if (_left) return;
    ScreenKit::PlaySound(*this, "btn_click");
    GameManager* game = GameManager::Instance(*this);
    if (!game) return;
    _left = true;
    // The tween is killed before the icons are put out; still running, it would light them again.
    _myAction.Kill();
    SetIcons(-1);
    ModeKit::LeadOnAfterStage(*this, *game);
}
