// The debug unlock as a player (a developer) reaches it on the top screen of the standard edition, and what it
// changes on screens that were built long before it was switched on.
#include "content/DebugModeSettingData.h"
#include "e2e/PlayFixture.h"

namespace {

class DebugUnlock : public PlayTest {
protected:
    /// The build's sequence, then one tap anywhere.
    void TapTheSequence() {
        const std::optional<DebugModeSettingData> record = DebugModeSettingData::Load();
        ASSERT_TRUE(record.has_value());
        for (const auto& p : record->TARGETS)
            STEP(H().TapAt({p.x, p.y}));
        STEP(H().TapAt({0, 20}));
        STEP(H().RunFrames(2));
    }
};

TEST_F(DebugUnlock, TheSequenceOnTheTopScreenOpensALockedStageAndDrawsTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    STEP(H().UntilLayer("TopLayer", 10));
    STEP(H().Wait(0.5));
    // The screens are all built; the mode comes on afterwards.
    ASSERT_FALSE(Game().isDebugMode);
    ASSERT_NO_FATAL_FAILURE(TapTheSequence());
    EXPECT_TRUE(Game().isDebugMode);
    STEP(H().ExpectVisible("Layers/TopLayer/debug_badge"));
    STEP(H().ExpectVisible("SdkOverlay/MediationDebugger"));
    STEP(H().Tap("SdkOverlay/MediationDebugger/btn_close"));
    STEP(H().Wait(0.3));
    EXPECT_EQ(H().Find("SdkOverlay/MediationDebugger"), nullptr);
    STEP(H().ExpectLayer("TopLayer"));

    STEP(H().Tap("btn_list"));
    STEP(H().UntilLayer("StageSelectLayer", 2));
    STEP(H().Wait(0.5));
    const std::string row = "ScrollView/Viewport/Content/2/Button";
    STEP(H().ExpectVisible(row + "/lock"));
    STEP(H().Tap(row));
    STEP(H().Wait(0.3));
    STEP(H().ExpectVisible(row + "/open_icon"));
    STEP(H().Tap(row));
    STEP(H().UntilLayer("PlayLayer", 2));
    STEP(H().UntilDialog("QuestionDialog", 8));
    STEP(H().ExpectVisible("Layers/PlayLayer/Illustration/StageImage/AnswerLayer"));
    const engine::Node* drawn = Node("Layers/PlayLayer/Illustration/StageImage/AnswerLayer");
    const Section& s = Current();
    const float m = Play().SpriteMagnification();
    EXPECT_FLOAT_EQ(drawn->Size().x, static_cast<float>(static_cast<int>(m * static_cast<float>(s.AnswerW))));
    EXPECT_GT(drawn->Size().x, 0);
}

TEST_F(DebugUnlock, WithoutTheSequenceNothingIsDrawnAndLockedStagesStayShut) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    STEP(H().UntilLayer("TopLayer", 10));
    STEP(H().Wait(0.5));
    STEP(H().TapAt({0, 20}));
    EXPECT_FALSE(Game().isDebugMode);
    STEP(H().ExpectHidden("Layers/TopLayer/debug_badge"));
    EnterPlay();
    STEP(H().UntilDialog("QuestionDialog", 8));
    STEP(H().ExpectHidden("Layers/PlayLayer/Illustration/StageImage/AnswerLayer"));
}

} // namespace
