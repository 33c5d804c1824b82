/*
 * Runs the layer manager, the dialog manager and the header together in a small scene built by
 * hand. SetUp creates the managers, the header and the fade images; a test then adds probe screens
 * and dialogs straight to the managers' lists and calls Initialize after that. Changes that are
 * animated or put off need frames to pass before positions, alpha and active flags are read. The
 * managers are linked: showing another screen also moves the header and drops its back callback.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/Image.h"
#include "ui/DialogBase.h"
#include "ui/FadeLayer.h"
#include "ui/Header.h"
#include "ui/LayerBase.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"
#include "ui/UiFixture.h"

namespace {

// Counts its calls so that a test can tell creation, done once per layer, from initialisation,
// repeated when a layer is shown again. OnCreate also asks for a child the test nodes lack, to
// bring out the log line for a missing target.
class ProbeLayer : public LayerBase {
public:
    int creates = 0, initializes = 0;

protected:
    void OnCreate() override {
        ++creates;
        SetPointerClick("btn_share", [] {});
    }
    void OnInitialize() override { ++initializes; }
};

// Adds nothing, so the dialog tests see the behaviour of DialogBase alone.
class ProbeDialog : public DialogBase {};

} // namespace

// Probe creates both classes by name through the registry, so they have to be registered here.
COMPONENT_CLASS(ProbeLayer, b) { b.Base("LayerBase"); }
COMPONENT_CLASS(ProbeDialog, b) { b.Base("DialogBase"); }

class LayersTest : public UiFixture {
protected:
    LayerManager* layers = nullptr;
    UIManager* ui = nullptr;
    Header* header = nullptr;

    /// A probe answering to the screen's or dialog's name, as a layout's alias makes it.
    static std::unique_ptr<engine::Component> Probe(const std::string& probeClass, const std::string& name) {
        std::unique_ptr<engine::Component> probe = engine::ComponentRegistry::Get().Create(probeClass);
        engine::ComponentRegistry::SetClassName(*probe, name);
        return probe;
    }
    ProbeLayer* AddLayer(const std::string& name) {
        engine::Node* node = canvas->CreateChild(name);
        // The cast holds because the registry was asked for "ProbeLayer"; the name set afterwards
        // does not alter the C++ type.
        auto* layer = static_cast<ProbeLayer*>(node->AttachComponent(Probe("ProbeLayer", name)));
        // Add layers before layers->Initialize(), which creates the listed ones and shows the
        // first, so the order of the AddLayer calls matters.
        layers->_layers.push_back(node->Ref());
        return layer;
    }
    engine::Node* AddDialog(const std::string& name) {
        engine::Node* node = canvas->CreateChild(name);
        node->AttachComponent(Probe("ProbeDialog", name));
        ui->_dialogs.push_back(node->Ref());
        return node;
    }
    engine::Image* AddImage(const std::string& name) {
        return canvas->CreateChild(name)->AddComponent<engine::Image>();
    }

    void SetUp() override {
        // Comes first because it makes the canvas that everything below hangs on.
        UiFixture::SetUp();
        layers = canvas->CreateChild("LayerManager")->AddComponent<LayerManager>();
        ui = canvas->CreateChild("UIManager")->AddComponent<UIManager>();
        engine::Node* fade = canvas->CreateChild("FadeLayer");
        fade->CreateChild("bg")->AddComponent<engine::Image>();
        fade->AddComponent<FadeLayer>();
        layers->_fade = fade->Ref();
        engine::Node* headerNode = canvas->CreateChild("Header");
        header = headerNode->AddComponent<Header>();
        ui->_header = headerNode->Ref();
        // There are two dimming images: OverFade dims the screen, and DialogFade is kept directly
        // under the topmost open dialog to dim what lies below it.
        ui->OverFade = AddImage("OverFade")->GetNode()->Ref();
        ui->_dialogFade = AddImage("DialogFade")->GetNode()->Ref();
    }
};

TEST_F(LayersTest, InitializeCreatesEveryLayerOnceAndShowsTheFirst) {
    ProbeLayer* splash = AddLayer("SplashLayer");
    ProbeLayer* top = AddLayer("TopLayer");
    layers->Initialize();
    EXPECT_EQ(splash->creates, 1);
    EXPECT_EQ(top->creates, 1);
    EXPECT_EQ(layers->LayerNanme(), "SplashLayer");
    EXPECT_TRUE(splash->GetNode()->ActiveSelf());
    EXPECT_FALSE(top->GetNode()->ActiveSelf());
    // A layout without the child named in SetPointerClick: one line per screen, no handler.
    EXPECT_EQ(engine::Log::CountOf("対象のUIが見つかりません.:btn_share"), 2u);
}

TEST_F(LayersTest, SetLayerToTheShownLayerReinitialisesItAndRemembersItself) {
    ProbeLayer* splash = AddLayer("SplashLayer");
    AddLayer("TopLayer");
    layers->Initialize();
    layers->SetLayer("SplashLayer");
    // One call comes from Initialize showing the first layer, the other from SetLayer showing it
    // again.
    EXPECT_EQ(splash->initializes, 2);
    EXPECT_EQ(layers->PrevLayerName(), "SplashLayer");
}

TEST_F(LayersTest, BackLayerTwiceShowsTheSamePreviousLayer) {
    AddLayer("SplashLayer");
    ProbeLayer* top = AddLayer("TopLayer");
    ProbeLayer* select = AddLayer("StageSelectLayer");
    layers->Initialize();
    layers->SetLayer("TopLayer");
    layers->SetLayer("StageSelectLayer");
    // The previous layer is TopLayer at this point. Going back must not record StageSelectLayer as
    // the new previous one, or the second call would return there.
    layers->BackLayer();
    EXPECT_EQ(layers->LayerNanme(), "TopLayer");
    layers->BackLayer();
    EXPECT_EQ(layers->LayerNanme(), "TopLayer");
    EXPECT_TRUE(top->GetNode()->ActiveSelf());
    EXPECT_FALSE(select->GetNode()->ActiveSelf());
}

TEST_F(LayersTest, ChangeLayerSwitchesAtTheNextTweenUpdateAndSlidesTheHeaderIn) {
    AddLayer("SplashLayer");
    ProbeLayer* top = AddLayer("TopLayer");
    ui->Initialize();
    layers->Initialize();
    Seconds(1); // the header has gone out of view
    EXPECT_FLOAT_EQ(header->GetNode()->Rect().anchoredPosition.y, UIManager::HEADER_HIDDEN_Y);

    // The switch waits for the next frame, so code right after this call still sees the old layer.
    layers->ChangeLayer("TopLayer", true);
    EXPECT_EQ(layers->LayerNanme(), "SplashLayer");
    Frames(1);
    EXPECT_EQ(layers->LayerNanme(), "TopLayer");
    EXPECT_TRUE(top->GetNode()->ActiveSelf());
    Seconds(0.1);
    // The hidden position is above the shown one, so y falls as the header slides in. After 7
    // frames it must be strictly between the two, and after 12 more it must have arrived.
    float y = header->GetNode()->Rect().anchoredPosition.y;
    EXPECT_LT(y, UIManager::HEADER_HIDDEN_Y);
    EXPECT_GT(y, UIManager::HEADER_SHOWN_Y);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(header->GetNode()->Rect().anchoredPosition.y, UIManager::HEADER_SHOWN_Y);
}

TEST_F(LayersTest, ShowDialogDimsTheScreenAndSlidesTheDialogIn) {
    engine::Node* hint = AddDialog("HintDialog");
    ui->Initialize();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(hint->Rect().anchoredPosition.y, DialogBase::HIDDEN_Y);

    // At 60 frames a second the slide takes 30 frames. The first check comes at frame 18, when the
    // dimming is already complete but the dialog is still below 0; the second comes at frame 30,
    // when it has arrived.
    ui->DialogDispTime = 0.5f;
    ui->ShowDialog("HintDialog");
    Seconds(0.3);
    EXPECT_NEAR(ui->OverFadeImage()->GetAlpha(), UIManager::DIM_ALPHA, 1e-3);
    EXPECT_LT(hint->Rect().anchoredPosition.y, 0);
    Seconds(0.2);
    EXPECT_NEAR(hint->Rect().anchoredPosition.y, 0, 1e-3);
    EXPECT_EQ(ui->ShownDialogs(), std::vector<std::string>{"HintDialog"});
}

TEST_F(LayersTest, HidingWithoutFadeThenShowingAnotherKeepsTheDimmingOn) {
    AddDialog("HintDialog");
    AddDialog("ReviewDialog");
    ui->Initialize();
    ui->ShowDialog("HintDialog");
    Seconds(0.6);
    ui->HideDialog("HintDialog", false);
    ui->ShowDialog("ReviewDialog");
    // Every frame is checked because a flicker of the dimming would be missed by a look at the
    // end. ASSERT stops at the first bad frame and names it.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_TRUE(ui->OverFadeImage()->Enabled()) << "frame " << i;
    }
    EXPECT_EQ(ui->ShownDialogs(), std::vector<std::string>{"ReviewDialog"});
}

TEST_F(LayersTest, AHideThatIsStillFadingDoesNotSwitchOffTheNextDialogsDimming) {
    AddDialog("HintDialog");
    AddDialog("ReviewDialog");
    ui->Initialize();
    ui->ShowDialog("HintDialog");
    Seconds(0.6);
    ui->HideDialog("HintDialog", true);
    // Two frames leave the fade-out of the first dialog unfinished when the second is shown. The
    // following second gives that old fade time to end, and its end must not switch off the image
    // the new dialog now uses.
    Frames(2);
    ui->ShowDialog("ReviewDialog");
    Seconds(1);
    EXPECT_TRUE(ui->OverFadeImage()->Enabled());
    EXPECT_NEAR(ui->OverFadeImage()->GetAlpha(), UIManager::DIM_ALPHA, 1e-3);
    EXPECT_TRUE(ui->DialogFadeImage()->GetNode()->ActiveSelf());
}

// A dialog closed with a fade leaves no dimming behind, however it was shown: the dim image would take the
// taps meant for the screen under it. (Hidden without a fade, the dimming stays for the dialog shown next.)
TEST_F(LayersTest, NoDimmingStaysActiveAfterADialogCloses) {
    struct Case {
        const char* name;
        bool animated;
    };
    for (const Case& c : {Case{"shown without animation", false}, Case{"shown animated", true}}) {
        SCOPED_TRACE(c.name);
        AddDialog("HintDialog");
        ui->Initialize();
        if (c.animated)
            ui->ShowDialog("HintDialog");
        else
            ui->ShowNoAniDialog("HintDialog");
        Seconds(0.6);
        // Hides through the dialog itself rather than ui->HideDialog, and the manager's dimming
        // has to go all the same.
        ui->GetDialog("HintDialog")->Hide(true);
        Seconds(1);
        EXPECT_FALSE(ui->DialogFadeImage()->GetNode()->ActiveSelf());
        EXPECT_FALSE(ui->OverFadeImage()->Enabled());
        // The list is emptied before the node is destroyed so that the manager keeps no entry for
        // it. The frame lets the destruction take effect before the next pass adds a dialog with
        // the same name.
        ui->_dialogs.clear();
        canvas->Find("HintDialog")->Destroy();
        Frames(1);
    }
}

TEST_F(LayersTest, TheHeadersBackButtonRunsTheLastCallbackInstalled) {
    ui->Initialize();
    header->OnPointerClickBtnBack(); // none installed: nothing happens
    int first = 0, second = 0;
    ui->SetCallbackBtnBack([&] { ++first; });
    // Installing replaces what was there, unlike CustomClickEvent, which keeps its first callback.
    ui->SetCallbackBtnBack([&] { ++second; });
    header->OnPointerClickBtnBack();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(LayersTest, ASwitchToAScreenTheLayoutLacksKeepsTheShownOne) {
    AddLayer("SplashLayer");
    ProbeLayer* top = AddLayer("TopLayer");
    layers->Initialize();
    layers->SetLayer("TopLayer");
    // A refused switch must leave the previous layer alone too, so that going back still leads to
    // SplashLayer. Each refusal logs one line, hence the count of 2.
    for (const char* missing : {"ListLayer", "CushionLayer"}) {
        layers->SetLayer(missing);
        EXPECT_EQ(layers->LayerNanme(), "TopLayer");
        EXPECT_EQ(layers->PrevLayerName(), "SplashLayer");
        EXPECT_TRUE(top->GetNode()->ActiveSelf());
    }
    EXPECT_EQ(engine::Log::CountOf("no layer named"), 2u);
}

TEST_F(LayersTest, EachShowingStartsWithoutTheBackHandlerOfTheScreenBefore) {
    AddLayer("SplashLayer");
    AddLayer("TopLayer");
    ui->Initialize();
    layers->Initialize();
    int ran = 0;
    ui->SetCallbackBtnBack([&] { ++ran; });
    // The callback was installed while SplashLayer was on show, and showing TopLayer has to drop
    // it.
    layers->SetLayer("TopLayer"); // a screen without a way back
    header->OnPointerClickBtnBack();
    EXPECT_EQ(ran, 0);
}

TEST_F(LayersTest, TheListButtonOpensTheStageListWhileTheLayoutHasNoCaseList) {
    AddLayer("SplashLayer");
    AddLayer("StageSelectLayer");
    ui->Initialize();
    layers->Initialize();
    header->OnPointerClickBtnList();
    // As with ChangeLayer, the switch is seen only after a frame.
    Frames(1);
    EXPECT_EQ(layers->LayerNanme(), "StageSelectLayer");
}

// Two dialogs stacked: the lower one is dimmed under the upper one (its controls that stick out are not
// on offer), and closing the upper one leaves the screen and the lower dialog dimmed as before.
TEST_F(LayersTest, TheDimmingFollowsTheStackOfDialogs) {
    engine::Node* hint = AddDialog("HintDialog");
    engine::Node* review = AddDialog("ReviewDialog");
    ui->Initialize();
    ui->ShowDialog("HintDialog");
    Seconds(0.6);
    ui->ShowDialog("ReviewDialog");
    Seconds(0.6);
    engine::Node* fade = ui->DialogFadeImage()->GetNode();
    // Sibling indices can be compared only under one parent, so this is an ASSERT and comes before
    // the order checks.
    ASSERT_EQ(fade->Parent(), review->Parent());
    EXPECT_LT(hint->SiblingIndex(), fade->SiblingIndex());
    EXPECT_EQ(fade->SiblingIndex() + 1, review->SiblingIndex()) << "just under the upper dialog";

    ui->GetDialog("ReviewDialog")->Hide(true);
    Seconds(1);
    // Closing the upper dialog must not end the dimming: DialogFade moves down to sit directly
    // under the remaining dialog, and both images go off only when that one closes as well.
    EXPECT_TRUE(ui->OverFadeImage()->Enabled());
    EXPECT_NEAR(ui->OverFadeImage()->GetAlpha(), UIManager::DIM_ALPHA, 1e-3);
    EXPECT_TRUE(fade->ActiveSelf());
    EXPECT_NEAR(ui->DialogFadeImage()->GetAlpha(), UIManager::DIM_ALPHA, 1e-3);
    EXPECT_EQ(fade->SiblingIndex() + 1, hint->SiblingIndex()) << "back under the dialog still open";

    ui->GetDialog("HintDialog")->Hide(true);
    Seconds(1);
    EXPECT_FALSE(ui->OverFadeImage()->Enabled());
    EXPECT_FALSE(fade->ActiveSelf());
}
