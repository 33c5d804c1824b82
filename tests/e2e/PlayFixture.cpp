/*
 * Walks the headless app into the play screen and through question, answer and result, one harness
 * step at a time. BootPlayable comes first, since it creates the app and adds the empty result
 * screens; EnterPlay then reaches the play screen, and CloseQuestion or OpenPlay leaves play live
 * for a tap. A failed STEP returns only from the helper it is in, so the caller runs on unless it
 * checks for the failure.
 */
#include "e2e/PlayFixture.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/LayerBase.h"

namespace {

/// An empty screen: what a result screen of the other half of the play loop shows here.
class StandInResultLayer : public LayerBase {};

} // namespace

COMPONENT_CLASS(StandInResultLayer, b) { b.Base("LayerBase"); }

void PlayTest::AddStandInLayer(const std::string& name) {
    engine::Node* layers = Node("Layers");
    if (layers->Find(name)) return;
    engine::Node* node = layers->CreateChild(name);
    node->Rect().anchorMin = {0, 0};
    node->Rect().anchorMax = {1, 1};
    std::unique_ptr<engine::Component> screen = engine::ComponentRegistry::Get().Create("StandInResultLayer");
    engine::ComponentRegistry::SetClassName(*screen, name);
    node->AttachComponent(std::move(screen));
    LayerManager::Find(&E())->_layers.push_back(node->Ref());
}

void PlayTest::BootPlayable(engine::RunOptions options) {
    Boot(std::move(options));
    // After Boot, which builds the tree that Node searches, and before the first harness step runs
    // a frame.
    for (const char* name : {"ClearLayer", "MissLayer", "StageSelectLayer"})
        AddStandInLayer(name);
    STEP(H().UntilLayer("TopLayer", 10));
    STEP(H().Wait(0.5));
}

void PlayTest::EnterPlay() {
    STEP(H().Tap("btn_start"));
    STEP(H().Wait(0.3));
    if (Top().OpeningCopy()) STEP(H().Tap("OpeningLayer"));
    STEP(H().UntilLayer("PlayLayer", 2));
}

void PlayTest::CloseQuestion() {
    STEP(H().UntilDialog("QuestionDialog", 6));
    STEP(H().Wait(0.6)); // slid in
    STEP(H().Tap("btn_close"));
    STEP(H().Wait(0.6));
    ASSERT_TRUE(Game().Flow().IsPlaying());
}

void PlayTest::OpenPlay(double questionSeconds) {
    STEP(H().UntilDialog("QuestionDialog", questionSeconds));
    STEP(H().Wait(0.6));
    // Each pass closes one dialog and waits for it to go before looking again. The cap of three
    // stops a dialog that stays open from looping forever; the assert below then fails.
    for (int i = 0; i < 3 && !UI().ShownDialogs().empty(); ++i) {
        STEP(H().KeyBack());
        STEP(H().Wait(0.6));
    }
    ASSERT_TRUE(UI().ShownDialogs().empty());
    ASSERT_TRUE(Game().Flow().IsPlaying());
}

engine::StepResult PlayTest::TapAnswer() {
    const Section& s = Current();
    return H().TapIllust({static_cast<float>(s.AnswerX), static_cast<float>(s.AnswerY)});
}

engine::StepResult PlayTest::TapWrong() {
    const Section& s = Current();
    // The far side of the picture on both axes is outside a rectangle smaller than half the picture.
    const float x = s.AnswerX < 375 ? 700.0f : 50.0f;
    // An answer at (200, 300) gives a tap at (700, 950); one at (375, 500) gives (50, 50).
    const float y = s.AnswerY < 500 ? 950.0f : 50.0f;
    return H().TapIllust({x, y});
}

void PlayTest::NextAsTheNextScreenDoes() {
    GameManager& game = Game();
    game.AddClearCount(game.Flow().Stage(), game.Flow().Section());
    // Read before Advance moves the selection, so LevelCompleted gets the stage just played.
    const int stage = game.Flow().Stage();
    if (game.Flow().Advance()) game.LevelCompleted(stage);
    game.Flow().SetEntry(PlayFlow::Entry::Next);
    Layers().ChangeLayer("PlayLayer", true);
    STEP(H().RunFrames(2));
    STEP(H().ExpectLayer("PlayLayer"));
}

void PlayTest::RetryAsTheRetryScreenDoes() {
    Game().Flow().SetEntry(PlayFlow::Entry::Retry);
    Layers().ChangeLayer("PlayLayer", false);
    STEP(H().RunFrames(2));
    STEP(H().ExpectLayer("PlayLayer"));
}
