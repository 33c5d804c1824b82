#pragma once

#include <string>

#include "content/RemoteDataManager.h"
#include "content/Section.h"
#include "e2e/FrontFixture.h"
#include "screens/play/PlayLayer.h"

/// The standard edition headless, on its way into the play screen. The result screens this build lacks
/// are stood in for by empty screens of their names, and the tests move on from them the way the next
/// and retry screens do.
class PlayTest : public FrontTest {
protected:
    /// Boots (a first launch unless the data folder holds a run), stands in for missing result screens
    /// and runs until the top screen has settled.
    void BootPlayable(engine::RunOptions options = {});
    /// "はじめる", through the story on a first launch, until the play screen shows.
    void EnterPlay();
    /// Until the question is up, then closes it and waits until play is live.
    void CloseQuestion();
    /// Until the question is up (at most `questionSeconds`), then closes it and whatever opened over it (a
    /// review request, the how-to) with the back key, until play is live.
    void OpenPlay(double questionSeconds = 6);
    /// Taps the centre of the current section's answer rectangle.
    engine::StepResult TapAnswer();
    /// Taps an illustration pixel well away from the current section's answer rectangle.
    engine::StepResult TapWrong();
    /// What the next screen does after a clear: the section counts, the selection moves on, and the play
    /// screen comes back with IsNext.
    void NextAsTheNextScreenDoes();
    /// What the retry screen's "retry" does.
    void RetryAsTheRetryScreenDoes();

    [[nodiscard]] PlayLayer& Play() const { return *Node("Layers/PlayLayer")->GetComponent<PlayLayer>(); }
    [[nodiscard]] const std::vector<StageData>& Stages() { return RemoteDataManager::GetData(&E()); }
    [[nodiscard]] const Section& Current() {
        const GameManager& game = Game();
        return Stages()[game.Flow().Stage()].Section[game.Flow().Section()];
    }
    [[nodiscard]] bool Shown(const std::string& path) const {
        engine::Node* node = Node(path);
        return node && node->ActiveInHierarchy();
    }
    /// A stand-in screen named `name`, added before the first frame unless the layout has that screen.
    void AddStandInLayer(const std::string& name);
};
