// The mediation banner over the screens: it stays clear of every control of the screens that show it, and
// comes back on the stage list after play hid it.
#include <string>
#include <vector>

#include "e2e/CanvasGeometry.h"
#include "e2e/FrontFixture.h"
#include "engine/widgets/Button.h"
#include "sdk/MediationSdk.h"
#include "sdk/NativeDialogPlugin.h"
#include "ui/CustomClickEvent.h"

namespace {

/// What a player presses: nodes with a pointer handler, the buttons, and a scroll list's viewport.
void CollectControls(const engine::Node& node, std::vector<const engine::Node*>& out) {
    for (const auto& child : node.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (child->Name() == "Trap") continue; // the trap panel hides the banner while it is up
        if (child->Name() == "Viewport") {
            out.push_back(child.get()); // its rows are drawn inside it only
            continue;
        }
        if (child->Name().starts_with("btn_") || child->GetComponent<CustomClickEvent>() ||
            child->GetComponent<engine::Button>())
            out.push_back(child.get());
        CollectControls(*child, out);
    }
}

} // namespace

// Every screen that shows the banner (the top and profile pages, the stage and case lists, and the result
// screens when no rectangle takes the banner's place) keeps its controls, and the scrolled rows' viewport,
// above the banner's strip; so does the native dialog the retry screen asks its question in.
TEST_F(FrontTest, NoControlOfAScreenThatShowsTheBannerLiesUnderIt) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    const float bannerTop = -1334.0f / 2 + sdk::MediationSdk::BANNER_HEIGHT;
    for (const char* name : {"TopLayer", "ProfileLayer", "StageSelectLayer", "ListLayer", "ClearLayer", "MissLayer",
                             "NextLayer", "RetryLayer"}) {
        SCOPED_TRACE(name);
        if (!Layers().GetLayer(name)) continue; // not in this edition's layout
        Layers().SetLayer(name);
        STEP(H().RunFrames(2));
        std::vector<const engine::Node*> controls;
        CollectControls(*Node(std::string("Layers/") + name), controls);
        EXPECT_FALSE(controls.empty());
        for (const engine::Node* control : controls)
            EXPECT_GE(canvasgeometry::CanvasRect(*control).y, bannerTop - 0.5f) << control->Path();
    }
    NativeDialogPlugin::Find(&E())->ShowSelectDialog("動画をみますか？", [](bool) {});
    STEP(H().RunFrames(2));
    std::vector<const engine::Node*> controls;
    CollectControls(*H().Find("SdkOverlay/NativeDialog"), controls);
    EXPECT_FALSE(controls.empty());
    for (const engine::Node* control : controls)
        EXPECT_GE(canvasgeometry::CanvasRect(*control).y, bannerTop - 0.5f) << control->Path();
}

// The play screen hides the banner over its bottom bar; back on the stage list it is up again.
TEST_F(FrontTest, TheStageListShowsTheBannerAfterPlay) {
    ASSERT_NO_FATAL_FAILURE(BootToTop());
    STEP(H().Tap("btn_list"));
    STEP(H().UntilLayer("StageSelectLayer", 2));
    STEP(H().Wait(0.5));
    STEP(H().ExpectVisible("SdkOverlay/Banner"));
    STEP(H().Tap("ScrollView/Viewport/Content/0/Button"));
    STEP(H().UntilLayer("PlayLayer", 3));
    STEP(H().Wait(0.5));
    STEP(H().ExpectHidden("SdkOverlay/Banner"));
    // Back past the question dialog, then off the play screen.
    for (int presses = 0; presses < 4 && Layers().LayerNanme() != "StageSelectLayer"; ++presses) {
        STEP(H().KeyBack());
        STEP(H().Wait(1));
    }
    STEP(H().ExpectLayer("StageSelectLayer"));
    STEP(H().Wait(0.5));
    STEP(H().ExpectVisible("SdkOverlay/Banner"));
}
