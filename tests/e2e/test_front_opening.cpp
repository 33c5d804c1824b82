// The two openings of the top screen: pictures at the first showing of a run, or a typed story at the
// first "start" of a run.
#include "e2e/FrontFixture.h"
#include "engine/base/Utf8.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace {

std::size_t Utf8Count(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += engine::Utf8::CharLength(text, i))
        ++count;
    return count;
}

float AlphaOf(const engine::Node* node) { return node->GetComponent<engine::Image>()->GetColor().a; }

} // namespace

TEST_F(FrontTest, TheStartupOpeningPlaysOnceAtTheFirstShowingOfARun) {
    Boot();
    Top()._isOpening = TopLayer::IsOpening::Startup;
    STEP(H().UntilLayer("TopLayer", 10));
    const double shown = Now();
    STEP(H().Wait(1.4));
    EXPECT_EQ(Opening(), nullptr);
    ASSERT_TRUE(E().RunUntil([this] { return Opening() != nullptr; }, 0.2));
    EXPECT_NEAR(Now() - shown, 1.5, 2.0 / 60);
    EXPECT_FALSE(Game().IsFirstOpen);

    OpeningLayer& opening = *Opening();
    const engine::Node* copy = opening.GetNode();
    const engine::Node* fade = copy->Find("Fade");
    const float motion = opening._motionTime;
    ASSERT_GT(motion, 0);
    const std::size_t pictures = opening._prorogueList.size();
    ASSERT_GE(pictures, 2U);
    const double start = Now();
    auto at = [&](double seconds) { STEP(H().Wait(start + seconds - Now())); };

    at(1.0); // the cover darkens over the top screen
    EXPECT_FALSE(copy->Find("TextPanel")->ActiveSelf());
    EXPECT_FLOAT_EQ(AlphaOf(copy), 0);
    EXPECT_GT(AlphaOf(fade), 0.1f);
    EXPECT_LT(AlphaOf(fade), 0.99f);
    at(2.5); // the pictures are up and the cover clears
    EXPECT_FLOAT_EQ(AlphaOf(copy), 1);
    EXPECT_EQ(opening.PictureIndex(), 0);
    at(3.1 + motion / 2);
    EXPECT_GT(opening.PictureIndex(), 0);
    EXPECT_LT(opening.PictureIndex(), static_cast<int>(pictures) - 1);
    at(3.05 + motion);
    EXPECT_EQ(opening.PictureIndex(), static_cast<int>(pictures) - 1);
    at(7.5 + motion); // pictures gone, the cover clearing over the top screen
    EXPECT_FLOAT_EQ(AlphaOf(copy), 0);
    at(8.1 + motion);
    EXPECT_EQ(Opening(), nullptr);
    EXPECT_EQ(Node("Layers/TopLayer")->FindDeep("OpeningText"), nullptr);
    STEP(H().ExpectLayer("TopLayer"));

    // A second showing in the same run has no opening.
    Layers().SetLayer("ProfileLayer");
    Layers().SetLayer("TopLayer");
    STEP(H().Wait(3));
    EXPECT_EQ(Opening(), nullptr);
}

TEST_F(FrontTest, ThePlaytapOpeningComesWithTheFirstStartAndTheSecondGoesToPlay) {
    Boot();
    AddStandInPlayLayer();
    ASSERT_EQ(Top()._isOpening, TopLayer::IsOpening::Playtap); // the standard edition's choice
    STEP(H().UntilLayer("TopLayer", 10));
    STEP(H().Wait(1.6)); // no picture opening in this mode
    EXPECT_EQ(Opening(), nullptr);

    STEP(H().Tap("btn_start"));
    STEP(H().Wait(0.2));
    STEP(H().ExpectLayer("TopLayer"));
    ASSERT_NE(Opening(), nullptr);
    const std::string story = Opening()->_openingText;
    const engine::Text* text = Opening()->DisplayText();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(Opening()->GetNode()->Find("TextPanel")->ActiveSelf());
    EXPECT_FALSE(Game().Flow().IsPlaying());
    EXPECT_FALSE(Game().IsFirstOpen);

    STEP(H().Wait(1));
    const std::size_t typed = Utf8Count(text->GetText());
    EXPECT_GE(typed, 7U);
    EXPECT_LE(typed, 11U);
    EXPECT_TRUE(story.starts_with(text->GetText()));

    // A tap while typing shows the whole text and goes to play; the copy stays, complete.
    STEP(H().Tap("OpeningLayer"));
    STEP(H().ExpectLayer("PlayLayer"));
    ASSERT_NE(Opening(), nullptr);
    EXPECT_EQ(Opening()->DisplayText()->GetText(), story);
    EXPECT_TRUE(Opening()->setCompleted);

    // Back at the top, the finished story is still on view; a tap leaves to play and removes it.
    Layers().SetLayer("TopLayer");
    STEP(H().Wait(2));
    EXPECT_EQ(Opening()->DisplayText()->GetText(), story);
    STEP(H().Tap("OpeningLayer"));
    STEP(H().ExpectLayer("PlayLayer"));
    STEP(H().RunFrames(1));
    EXPECT_EQ(Opening(), nullptr);

    // The second start of the run goes straight to play.
    Layers().SetLayer("TopLayer");
    STEP(H().Tap("btn_start"));
    STEP(H().Wait(0.2));
    STEP(H().ExpectLayer("PlayLayer"));
    EXPECT_EQ(Opening(), nullptr);
}

TEST_F(FrontTest, ThePlaytapStoryTypesToTheEndAndOneTapGoesToPlay) {
    Boot();
    AddStandInPlayLayer();
    STEP(H().UntilLayer("TopLayer", 10));
    STEP(H().Tap("btn_start"));
    STEP(H().Wait(0.2));
    ASSERT_NE(Opening(), nullptr);
    const std::string story = Opening()->_openingText;
    const double typing = static_cast<double>(Utf8Count(story)) * Opening()->_textSpeed;
    const double started = Now();

    // Each character waits at least its time, to the next whole frame.
    ASSERT_TRUE(E().RunUntil([this] { return Opening()->setCompleted; }, typing * 1.2 + 1));
    EXPECT_GE(Now() - started, typing - 0.2);
    EXPECT_EQ(Opening()->DisplayText()->GetText(), story);
    STEP(H().Tap("OpeningLayer"));
    STEP(H().ExpectLayer("PlayLayer"));
    STEP(H().RunFrames(1));
    EXPECT_EQ(Opening(), nullptr);
}

TEST_F(FrontTest, TheOpeningIgnoresTapsOutsideThePlaytapMode) {
    Boot();
    AddStandInPlayLayer();
    Top()._isOpening = TopLayer::IsOpening::Startup;
    STEP(H().UntilLayer("TopLayer", 10));
    ASSERT_TRUE(E().RunUntil([this] { return Opening() != nullptr; }, 2));
    STEP(H().Wait(3));
    STEP(H().Tap("OpeningLayer"));
    STEP(H().Wait(0.2));
    STEP(H().ExpectLayer("TopLayer"));
    EXPECT_NE(Opening(), nullptr);
}
