/*
 * Checks linting from outside and from inside. The first test starts the program on small
 * documents made by Document and compares exit code and stdout, where findings are printed after
 * the document's path. The second calls AuthorTools::Lint in the test's own process for the
 * editions that ship.
 */
#include <gtest/gtest.h>

#include "app/AuthorTools.h"
#include "app/GameApp.h"
#include "app/ToolRun.h"
#include "engine/assets/Assets.h"

namespace {

const std::string LINT_ASSETS = std::string(MYSTERY_FIXTURES) + "/lint/assets";

// A clean one-section document over the lint fixture's picture, with `section` keys put over it.
std::string Document(const std::string& section) {
    // `section` is empty or starts with a comma. A key repeated there comes after the clean one
    // and its value counts: with answer_y 990 and height 160 the rectangle runs from y 910 to
    // 1070.
    return R"({"status": {}, "status_android": {}, "data": [{"stageId": 1, "section": [{"sectionId": 1,
        "illust": "room.png", "answer_image": "room_answer.png", "question": "どこ？", "answer": "床。",
        "answer_x": 375, "answer_y": 500, "answer_w": 160, "answer_h": 160, "correct": "")" +
           section + "}]}]}";
}

} // namespace

TEST(LintCommand, PrintsEachFindingAndExitsNonZero) {
    enginetest::TempDir dir;
    const struct {
        const char* name;
        std::string document;
        int exitCode;
        std::string out; // after the document's path
    } cases[] = {
        {"clean", Document(""), 0, ""},
        {"rectangle off the picture", Document(R"(, "answer_y": 990)"), 1,
         ": stage 1 section 1: \"answer_y\": the answer rectangle (y 910 to 1070) leaves the illustration (0 to "
         "1000)\n"},
        {"not JSON", "{\"status\": ", 1, ": the document is unreadable: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path doc = dir.Write("doc.json", c.document);
        const apptest::ToolRun run =
            apptest::RunProgram("--lint --assets '" + LINT_ASSETS + "' --content 'file://" + doc.string() + "'", dir);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        if (c.out.empty()) {
            EXPECT_EQ(run.out, "");
        } else {
            // Only the start is compared, because for the text that is not JSON more words follow
            // "unreadable: ".
            EXPECT_TRUE(run.out.starts_with(doc.string() + c.out)) << run.out;
        }
    }
    const apptest::ToolRun missing =
        apptest::RunProgram("--lint --content 'file://" + (dir / "none.json").string() + "'", dir);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("none.json: cannot be fetched"), std::string::npos) << missing.out;
}

TEST(LintCommand, EveryBundledEditionIsClean) {
    const std::vector<std::string> editions = GameApp::Editions({engine::Assets::BundledRoot()});
    // An empty list would let the loop below pass without linting anything.
    ASSERT_FALSE(editions.empty());
    for (const std::string& edition : editions) {
        SCOPED_TRACE(edition);
        engine::RunOptions options;
        options.edition = edition;
        EXPECT_EQ(AuthorTools::Lint(options), std::vector<std::string>{});
    }
}
