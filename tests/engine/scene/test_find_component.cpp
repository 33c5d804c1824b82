/*
 * Looks components up by the path of the node that holds them, through one call that logs a
 * failure and one that stays quiet. The fixture builds a small detached tree and keeps pointers to
 * its parts, which the tests compare with what a lookup returns. The shared log is the other
 * witness: its line count shows whether anything was said, and its last line is compared word for
 * word.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace {

using engine::Log;
using engine::Node;

/// Not registered: messages fall back to its C++ name.
class UnregisteredPart : public engine::Component {};

/// Canvas/Screen with btn_start (an image) and panel/title (a text).
class FindComponentTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so canvas has to come first, then
    // screen, then the parts hung below it.
    Node canvas{"Canvas"};
    Node* screen = canvas.CreateChild("Screen");
    engine::Image* start = screen->CreateChild("btn_start")->AddComponent<engine::Image>();
    engine::Text* title = screen->CreateChild("panel")->CreateChild("title")->AddComponent<engine::Text>();
    engine::Image* own = screen->AddComponent<engine::Image>();

    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
};

TEST_F(FindComponentTest, FindsTheComponentAtAPathBelowTheNode) {
    const std::size_t from = Log::Count();
    EXPECT_EQ(screen->FindComponent<engine::Image>("btn_start"), start);
    EXPECT_EQ(screen->FindComponent<engine::Text>("panel/title"), title);
    EXPECT_EQ(screen->FindComponent<engine::Graphic>("panel/title"), title) << "a base class finds it too";
    EXPECT_EQ(screen->FindComponent<engine::Image>(""), own) << "the empty path is the node itself";
    EXPECT_EQ(canvas.FindComponentOrNull<engine::Text>("Screen/panel/title"), title);
    EXPECT_EQ(Log::Count(), from);
}

TEST_F(FindComponentTest, AMissingPartIsLoggedWithThePathAndWhatIsMissing) {
    struct Case {
        const char* path;
        std::string error;
    };
    // An error names the node asked and then the deepest node reached. For panel/subtitle the walk
    // gets as far as Canvas/Screen/panel, so that is the node said to lack a child.
    const Case cases[] = {
        {"btn_stop", R"(Canvas/Screen: no Image at "btn_stop": Canvas/Screen has no child "btn_stop")"},
        {"panel/subtitle",
         R"(Canvas/Screen: no Image at "panel/subtitle": Canvas/Screen/panel has no child "subtitle")"},
        {"panel/title/x", R"(Canvas/Screen: no Image at "panel/title/x": Canvas/Screen/panel/title has no child "x")"},
        {"panel/title",
         R"(Canvas/Screen: no Image at "panel/title": Canvas/Screen/panel/title has no Image component)"},
        {"panel", R"(Canvas/Screen: no Image at "panel": Canvas/Screen/panel has no Image component)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::size_t from = Log::Count();
        EXPECT_EQ(screen->FindComponentOrNull<engine::Image>(c.path), nullptr);
        EXPECT_EQ(Log::Count(), from) << "the quiet form says nothing";
        from = Log::Count();
        EXPECT_EQ(screen->FindComponent<engine::Image>(c.path), nullptr);
        // Stops the test on a mismatch, since without a new line back() would read one left by
        // something earlier.
        ASSERT_EQ(Log::Count(), from + 1);
        EXPECT_EQ(Log::Lines().back().text, c.error);
        EXPECT_EQ(Log::Lines().back().level, engine::LogLevel::Error);
    }
}

TEST_F(FindComponentTest, AnUnregisteredClassIsNamedByItsCppName) {
    // The expected name includes the unnamed namespace in the spelling GCC and Clang give it.
    EXPECT_EQ(screen->FindComponent<UnregisteredPart>("btn_start"), nullptr);
    EXPECT_EQ(Log::Lines().back().text,
              R"(Canvas/Screen: no (anonymous namespace)::UnregisteredPart at "btn_start": )"
              R"(Canvas/Screen/btn_start has no (anonymous namespace)::UnregisteredPart component)");
}

} // namespace
