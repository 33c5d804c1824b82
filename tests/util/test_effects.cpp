// The animation components, the time-limit bar and the particle registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ParticleEmitter.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "ui/UiFixture.h"
#include "util/IconAnimation.h"
#include "util/ParaparaAnimation.h"
#include "util/ParticleManager.h"
#include "util/PointMater.h"
#include "util/SpriteAnimation.h"
#include "util/Timer.h"

namespace {

// Names count from 1 while indexes count from 0, so Pictures(3) ends with answer_circle_3 at index
// 2. Tests compare frame indexes, not the numbers in the names.
std::vector<engine::PictureRef> Pictures(int n) {
    std::vector<engine::PictureRef> frames;
    for (int i = 0; i < n; ++i)
        frames.push_back({"image/play/answer_circle_" + std::to_string(i + 1)});
    return frames;
}

class EffectsTest : public UiFixture {};

// The limit is a strict comparison: 30 of 30 seconds is still in time, 30.01 is over. The callback
// fires on that crossing and not again while the clock runs on, until Initialize clears the state.
TEST_F(EffectsTest, TheTimeLimitCallsBackOnceOnTheFirstFramePastItAndOnlyInitializeArmsItAgain) {
    engine::Node* node = canvas->CreateChild("Play");
    node->CreateChild("timer")->AddComponent<engine::Slider>();
    auto* timer = node->AddComponent<Timer>();
    timer->_gameTime = 30;
    int calls = 0;
    timer->TimeUpCallback = [&calls] { ++calls; };
    timer->Create();
    timer->Initialize();
    auto* bar = node->Find("timer")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(bar->maxValue, 30);

    timer->Update(10); // not counting
    EXPECT_FLOAT_EQ(timer->Time(), 0);
    timer->IsCount = true;
    // Three steps of 10 add up to exactly 30 in floating point, so the boundary itself is tested
    // with no rounding error.
    for (int i = 0; i < 3; ++i)
        timer->Update(10);
    EXPECT_FLOAT_EQ(timer->Time(), 30);
    EXPECT_EQ(calls, 0) << "exactly the limit is not past it";
    EXPECT_FLOAT_EQ(bar->GetValue(), 30);
    timer->Update(0.01f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timer->IsTimeUp());
    timer->Update(5);
    EXPECT_EQ(calls, 1);
    EXPECT_GT(timer->Time(), 35) << "counting goes on after the time is up";

    // Initialize also switches counting off, so IsCount has to be set again before Update has any
    // effect. The counter in the test is not reset, hence the expected total of 2.
    timer->Initialize();
    EXPECT_FALSE(timer->IsCount);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0);
    timer->IsCount = true;
    timer->Update(31);
    EXPECT_EQ(calls, 2);
}

TEST_F(EffectsTest, ASpriteAnimationOfFourFramesShowsEachForAQuarterSecondAndNeverAFifth) {
    engine::Node* node = canvas->CreateChild("Circle");
    // The node stays hidden while the fields are filled in, so the animation starts from the
    // finished settings when SetActive(true) shows it.
    node->SetActive(false);
    node->AddComponent<engine::Image>();
    auto* animation = node->AddComponent<SpriteAnimation>();
    animation->_answerCircleList = Pictures(4);
    animation->_motionTime = 1;
    animation->EaseType = engine::Ease::Linear;
    animation->_motionCount = 1;
    node->SetActive(true);
    const auto* image = node->GetComponent<engine::Image>();
    std::vector<int> seen;
    // 90 frames are 1.5 s, half a second longer than the single motion, which leaves time for a
    // wrong fifth index or a wrap to 0 to show up in the list.
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        // Only changes are recorded, so the list holds the order of the frames and not how long
        // each lasted; the two checks below cover the timing.
        if (seen.empty() || seen.back() != animation->Frame()) seen.push_back(animation->Frame());
        // The loop counts from 0, so 21 frames have run here: 21 / 60 = 0.35 s, and 0.35 * 4 = 1.4
        // gives index 1. Likewise 51 frames give 0.85 * 4 = 3.4, index 3.
        if (frame == 20) {
            EXPECT_EQ(animation->Frame(), 1); // 0.35 s
        }
        if (frame == 50) {
            EXPECT_EQ(animation->Frame(), 3); // 0.85 s
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(image->picture, animation->_answerCircleList[3]);

    // Hiding puts the index back to 0 at once, before another frame runs. After showing again, 0.3
    // * 4 = 1.2 gives index 1, as on a first run.
    node->SetActive(false);
    EXPECT_EQ(animation->Frame(), 0);
    node->SetActive(true);
    Seconds(0.3);
    EXPECT_EQ(animation->Frame(), 1) << "shown again, it starts over";
}

TEST_F(EffectsTest, AFlipBookWithoutLoopStillRepeatsButOneFrameLaterThanALoopingOne) {
    // Frame by frame, the frames at which each book turns back to its first picture.
    const auto restarts = [this](bool loop) {
        engine::Node* node = canvas->CreateChild(loop ? "Looping" : "Once");
        node->AddComponent<engine::Image>();
        auto* book = node->AddComponent<ParaparaAnimation>();
        book->spriteTextures = Pictures(3);
        book->animationFrameSeconds = 0.1f;
        book->loop = loop;
        std::vector<int> shown;
        std::vector<int> turns;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            // A turn is a change from a later picture to picture 0. The opening frames on picture
            // 0 therefore don't count.
            if (!shown.empty() && shown.back() != 0 && book->Shown() == 0) turns.push_back(frame);
            shown.push_back(book->Shown());
        }
        EXPECT_EQ(node->GetComponent<engine::Image>()->picture, book->spriteTextures[book->Shown()]);
        node->Destroy();
        return turns;
    };
    const std::vector<int> looping = restarts(true);
    const std::vector<int> once = restarts(false);
    // These stop the test before the indexing below could read past the end of a list.
    ASSERT_GE(looping.size(), 2U);
    ASSERT_GE(once.size(), 2U);
    // The extra frame comes in every measured round, not just the first: rounds last 3 * 0.1 * 60
    // = 18 frames when looping and 19 otherwise.
    EXPECT_EQ(once[0], looping[0] + 1);
    EXPECT_EQ(looping[1] - looping[0], 18) << "three pictures of 0.1 s at 60 frames a second";
    EXPECT_EQ(once[1] - once[0], 19);
}

// The pulse adds to the starting scale: 0.5 rises to 0.5 + 0.2 = 0.7 in half a second, and Yoyo
// takes it back to 0.5 in the next. Depth is left at 1. One frame moves the scale by about 0.007,
// so the tolerance of 0.01 allows a slip of one frame.
TEST_F(EffectsTest, AnIconPulsesFromItsOwnScaleAndStartsOverWhenShownAgain) {
    engine::Node* node = canvas->CreateChild("Icon");
    node->SetActive(false);
    node->Rect().localScale = {0.5f, 0.5f, 1};
    auto* icon = node->AddComponent<IconAnimation>();
    icon->_addScale = 0.2f;
    icon->_motionTime = 0.5f;
    icon->EaseType = engine::Ease::Linear;
    icon->_loopType = engine::LoopType::Yoyo;
    node->SetActive(true);
    Seconds(0.5);
    EXPECT_NEAR(node->Rect().localScale.x, 0.7f, 0.01f);
    EXPECT_FLOAT_EQ(node->Rect().localScale.z, 1);
    Seconds(0.5);
    EXPECT_NEAR(node->Rect().localScale.y, 0.5f, 0.01f);
    // A quarter second into the next rise the scale is near 0.6, so the icon is hidden in
    // mid-pulse. It must return to 0.5 when shown; taking the current scale as the new base would
    // make it grow with each showing.
    Seconds(0.25);
    node->SetActive(false);
    const float stopped = node->Rect().localScale.x;
    Seconds(0.2);
    EXPECT_FLOAT_EQ(node->Rect().localScale.x, stopped);
    node->SetActive(true);
    EXPECT_FLOAT_EQ(node->Rect().localScale.x, 0.5f);
}

TEST_F(EffectsTest, TheDialPointsAtTheScoreAndShowsTheClassOfTheSceneSource) {
    struct Case {
        int point;
        float degrees;
    };
    // The angle is 90 - point, held at -90 from 180 points upwards. There is no matching limit
    // below zero: -20 gives 110.
    for (const Case& c : {Case{0, 90}, Case{90, 0}, Case{180, -90}, Case{250, -90}, Case{-20, 110}})
        EXPECT_FLOAT_EQ(PointMater::HandAngle(c.point), c.degrees) << c.point;

    struct ClassSource : engine::Component, IClassNameSource {
        [[nodiscard]] std::string CurrentClassName() const override { return "名探偵"; }
    };
    engine::Node* dial = canvas->CreateChild("Dial");
    dial->CreateChild("mater")->CreateChild("hands");
    dial->Find("mater")->CreateChild("classname")->AddComponent<engine::Text>();
    auto* mater = dial->AddComponent<PointMater>();
    // No class source is in the scene yet, so this call logs the lack of one. The source added
    // afterwards is picked up by the next call, so a failed lookup is not final.
    mater->SetParamater(250);
    EXPECT_TRUE(engine::Log::Contains("no class manager"));
    canvas->CreateChild("Classes")->AddComponent<ClassSource>();
    mater->SetParamater(45);
    // The wait gives the hand time to reach its angle, 90 - 45 = 45.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(dial->Find("mater/hands")->Rect().localRotationZ, 45);
    EXPECT_EQ(dial->Find("mater/classname")->GetComponent<engine::Text>()->GetText(), "名探偵");
    EXPECT_EQ(engine::Log::CountOf("start mater"), 1U);
}

class ParticlesTest : public UiFixture {
protected:
    ParticleManager* particles = nullptr;

    void SetUp() override {
        // The base set-up has to come first because it provides the canvas used below. The effect
        // list must likewise be filled before Initialize, which loads the templates from it.
        UiFixture::SetUp();
        canvas->AddComponent<engine::Canvas>();
        particles = canvas->CreateChild("Managers")->AddComponent<ParticleManager>();
        particles->_useParticles = {"clear", "smoke"};
        particles->Initialize();
    }
};

TEST_F(ParticlesTest, ListedEffectsLoadOnceAndPlayWhereAskedUnlistedOnesAreAWarning) {
    EXPECT_TRUE(particles->HasTemplate("clear"));
    EXPECT_FALSE(particles->HasTemplate("smoke"));
    EXPECT_TRUE(engine::Log::Contains("no effect template \"smoke\""));
    EXPECT_EQ(particles->PlayParticle("smoke", {0, 0, 0}, 1.0f), nullptr);

    // One world unit is 100 canvas units, so y = 2 lands at 200. The effect hangs from the canvas,
    // not from the node that carries the manager.
    engine::Node* burst = particles->PlayParticle("clear", {0, 2, 10}, 0.5f);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Parent(), canvas);
    EXPECT_FLOAT_EQ(burst->WorldPosition().x, 0);
    EXPECT_FLOAT_EQ(burst->WorldPosition().y, 200);
    EXPECT_FLOAT_EQ(burst->Rect().localScale.x, 0.5f);
    std::vector<engine::ParticleEmitter*> emitters;
    burst->GetComponentsInChildren(emitters);
    // Without this check, an effect with no emitters would pass the loop below untested.
    ASSERT_FALSE(emitters.empty());
    for (const auto* emitter : emitters)
        EXPECT_TRUE(emitter->IsAlive());

    engine::Node* tinted = particles->PlayParticle("clear", {1, 0, 0}, engine::Color{1, 0, 0, 1});
    ASSERT_NE(tinted, nullptr);
    std::vector<engine::ParticleEmitter*> tintedEmitters;
    tinted->GetComponentsInChildren(tintedEmitters);
    EXPECT_FLOAT_EQ(tintedEmitters.front()->GetColor().g, 0);
    // The refused "smoke" request adds nothing to the count; the scaled and the tinted burst make
    // 2.
    EXPECT_EQ(particles->PlayingCount(), 2U);
}

// Removing the first entry moves the second into its place, and the walk has already gone past
// that place. The second effect therefore waits for the next UpdateTask, even though it ended at
// the same time.
TEST_F(ParticlesTest, TwoEffectsEndingInTheSameFrameAreBothGoneWithinTwoFrames) {
    engine::Node* a = particles->PlayParticle("clear", {0, 0, 0}, 1.0f);
    engine::Node* b = particles->PlayParticle("clear", {1, 1, 0}, 1.0f);
    particles->UpdateTask();
    EXPECT_EQ(particles->PlayingCount(), 2U);
    Seconds(2.5); // both bursts are over; the task list has not run meanwhile
    particles->UpdateTask();
    EXPECT_EQ(particles->PlayingCount(), 1U) << "the walk does not step back after a removal";
    // The node is only marked for destruction, and no frame runs between the calls here, so the
    // pointer can still be read.
    EXPECT_TRUE(a->IsPendingDestroy());
    particles->UpdateTask();
    EXPECT_EQ(particles->PlayingCount(), 0U);
    EXPECT_TRUE(b->IsPendingDestroy());
}

} // namespace
