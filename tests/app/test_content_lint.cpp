/*
 * Feeds ContentLint::Check a clean document and altered copies of it, and compares the findings
 * with the expected ones. CleanDocument makes a fresh JSON tree, a case's breakIt changes it, and
 * Fixture::Lint turns it into text and checks it against a layout tree and the fixture's pictures.
 * The layout decides which play mode's rules apply: the standard and quiz layouts are loaded from
 * the bundled assets, while EditionOf builds just the nodes and class names a mode is recognised
 * by. The last test tries the lone-kana rule by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "app/ContentLint.h"
#include "engine/assets/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"

namespace {

using nlohmann::json;

// One stage of two tap sections over a 750 x 1000 picture of the fixture assets, clean for the standard layout.
json CleanDocument() {
    // The rectangle is given by its centre and size: x 375 with width 160 covers 295 to 455, y 500
    // with height 160 covers 420 to 580. Broken cases below move these numbers.
    const json section = {{"sectionId", 1},
                          {"illust", "room.png"},
                          {"question", "部屋の中で、おかしなところはどこ？"},
                          {"hint", "床を見よう。"},
                          {"answer", "床の染みが答え。"},
                          {"answer_image", "room_answer.png"},
                          {"answer_x", 375},
                          {"answer_y", 500},
                          {"answer_w", 160},
                          {"answer_h", 160},
                          {"correct", ""}};
    // A copy with its own id, so the document has two turns and a change made to the first section
    // leaves a clean one beside it.
    json second = section;
    second["sectionId"] = 2;
    json status = {{"tenjin_stage_id", 2}, {"adjust_stage_id_1", 1}};
    return {{"data", json::array({{{"stageId", 1}, {"stageName", "部屋"}, {"section", {section, second}}}})},
            {"status", status},
            {"status_android", status}};
}

// Returns a reference into `doc`, so an assignment through it changes the document itself, and a
// key that is not there yet is added.
json& FirstSection(json& doc) { return doc["data"][0]["section"][0]; }

std::unique_ptr<engine::Node> StandardLayout() {
    engine::LayoutLoader loader({engine::Assets::BundledRoot()});
    return loader.Load(engine::Assets::BundledRoot() / "layouts/standard.json");
}

/// A bare edition tree: a play screen node whose component answers to `screen`, optionally with a word panel
/// of `tiles` select tiles and `slots` answer slots.
std::unique_ptr<engine::Node> EditionOf(const std::string& screen, int tiles = 0, int slots = 0) {
    auto root = std::make_unique<engine::Node>("Canvas");
    engine::Node* play = root->CreateChild("PlayLayer");
    // A plain Image is registered under the screen's class name, so the linter can tell the mode
    // by that name without the real screen being built.
    engine::ComponentRegistry::SetClassName(*play->AddComponent<engine::Image>(), screen);
    if (tiles > 0) {
        engine::Node* panel = play->CreateChild("Mojiire");
        engine::Node* select = panel->CreateChild("SelectWord");
        // Names count from 1: four tiles give Word_1 to Word_4, so a document's w5 has no tile to
        // go on.
        for (int i = 1; i <= tiles; ++i)
            select->CreateChild("Word_" + std::to_string(i));
        engine::Node* answer = panel->CreateChild("AnswerWord");
        for (int i = 1; i <= slots; ++i)
            answer->CreateChild("Word_" + std::to_string(i));
    }
    return root;
}

// Holds the pictures and the standard layout that the checks share. A layout goes to Lint as a
// bare pointer and stays owned by the test, so it must live until the call returns.
struct Fixture {
    engine::Assets assets{std::filesystem::path(MYSTERY_FIXTURES) / "lint/assets"};
    std::unique_ptr<engine::Node> standard = StandardLayout();

    std::vector<std::string> Lint(const json& doc, const engine::Node* layout) {
        // dump() turns the tree into text, so the check does its own parsing and a value of the
        // wrong type, such as "abc" for answer_x, reaches it.
        return ContentLint::Check({"doc.json", doc.dump(), layout, &assets});
    }
};

// The baseline for the cases below: expecting exactly one finding from a broken document means
// something only if the unbroken one gives none.
TEST(ContentLint, CleanDocumentHasNoFindings) {
    Fixture f;
    ASSERT_NE(f.standard, nullptr);
    EXPECT_EQ(f.Lint(CleanDocument(), f.standard.get()), std::vector<std::string>{});
}

// One way to spoil the clean document. A null `finding` sends the test to partOfFinding instead,
// so one of the two must be set.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* finding;
    /// Where lines break depends on the font's widths: for the text cases, what the one finding must hold.
    const char* partOfFinding = nullptr;
};

// Comparing the whole list, not just looking for the finding, also shows that one mistake does not
// set off a second message.
TEST(ContentLint, EachBrokenDocumentGivesExactlyItsFinding) {
    // How the expected numbers come about: answer_y 950 with height 160 gives 870 to 1030, past
    // 1000; answer_x 40 with width 160 gives -40 to 120, past 0. The picture is as wide as the
    // 750-unit canvas, so 60 pixels are 60 units.
    const BrokenCase cases[] = {
        {"unreadable number", [](json& d) { FirstSection(d)["answer_x"] = "abc"; },
         "doc.json: the document is unreadable: data[0].section[0].answer_x: expected an integer, found string "
         "\"abc\""},
        {"no status", [](json& d) { d.erase("status"); },
         "doc.json: \"status\": missing: the content never counts as loaded"},
        {"no status_android", [](json& d) { d.erase("status_android"); },
         "doc.json: \"status_android\": missing: every reader of the status record fails"},
        {"missing illustration", [](json& d) { FirstSection(d)["illust"] = "nowhere.png"; },
         "doc.json: stage 1 section 1: \"illust\": no picture illust/stage/nowhere (.png or .svg)"},
        {"missing answer picture", [](json& d) { FirstSection(d)["answer_image"] = "gone.png"; },
         "doc.json: stage 1 section 1: \"answer_image\": no picture illust/answer/gone (.png or .svg)"},
        {"missing stage picture", [](json& d) { d["data"][0]["illust"] = "cover.png"; },
         "doc.json: stage 1: \"illust\": no picture illust/stage/cover (.png or .svg)"},
        {"missing hint picture", [](json& d) { FirstSection(d)["hint"] = "sketch.png"; },
         "doc.json: stage 1 section 1: \"hint\": no picture illust/hint/sketch (.png or .svg)"},
        {"rectangle past the bottom", [](json& d) { FirstSection(d)["answer_y"] = 950; },
         "doc.json: stage 1 section 1: \"answer_y\": the answer rectangle (y 870 to 1030) leaves the illustration "
         "(0 to 1000)"},
        {"rectangle past the left", [](json& d) { FirstSection(d)["answer_x"] = 40; },
         "doc.json: stage 1 section 1: \"answer_x\": the answer rectangle (x -40 to 120) leaves the illustration "
         "(0 to 750)"},
        {"too narrow to hit", [](json& d) { FirstSection(d)["answer_w"] = 60; },
         "doc.json: stage 1 section 1: \"answer_w\": 60 px is 60 units on the 750-wide canvas; a finger needs at "
         "least 88"},
        {"no area", [](json& d) { FirstSection(d)["answer_h"] = 0; },
         "doc.json: stage 1 section 1: \"answer_h\": the answer rectangle has no area (160 x 0)"},
        {"decoy inside the rectangle",
         [](json& d) {
             // 25 right of the answer's centre and 20 below it, well within the 80 it extends each
             // way.
             FirstSection(d)["decoys"] = json::array({{{"x", 400}, {"y", 520}, {"why", "染み"}}});
         },
         "doc.json: stage 1 section 1: \"decoys\"[0]: (400, 520) lies inside the answer rectangle: a tap there is "
         "right, not a decoy"},
        {"decoy without a reason",
         [](json& d) {
             FirstSection(d)["decoys"] = json::array({{{"x", 100}, {"y", 100}}});
         },
         "doc.json: stage 1 section 1: \"decoys\"[0]: no \"why\": say what makes the spot tempting"},
        {"decoy off the picture",
         [](json& d) {
             FirstSection(d)["decoys"] = json::array({{{"x", 900}, {"y", 100}, {"why", "窓"}}});
         },
         "doc.json: stage 1 section 1: \"decoys\"[0]: (900, 100) is outside the illustration"},
        {"milestone past the last section", [](json& d) { d["status_android"]["adjust_stage_id_2"] = 3; },
         "doc.json: \"status_android\".\"adjust_stage_id_2\": names turn 3, but the document has 2 sections: the "
         "milestone never fires"},
        {"lone kana in the hint", [](json& d) { FirstSection(d)["hint"] = "封筒を閉じているものに注目しよう。"; },
         nullptr, "doc.json: stage 1 section 1: \"hint\": line 2 holds a lone kana \"う。\""},
        {"question taller than its box",
         [](json& d) {
             std::string question;
             // Thirty copies of a 17-character question make 510 characters, so the overflow does
             // not hang on exact font widths.
             for (int i = 0; i < 30; ++i)
                 question += "部屋の中で、おかしなところはどこ？";
             FirstSection(d)["question"] = question;
         },
         nullptr, "\"question\": "},
    };
    Fixture f;
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = CleanDocument();
        c.breakIt(doc);
        const std::vector<std::string> findings = f.Lint(doc, f.standard.get());
        // An exact finding settles the case here. What follows is for the two cases whose message
        // depends on where the font breaks lines.
        if (c.finding) {
            EXPECT_EQ(findings, std::vector<std::string>{c.finding});
            continue;
        }
        ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "" : findings[0]);
        EXPECT_NE(findings[0].find(c.partOfFinding), std::string::npos) << findings[0];
        EXPECT_TRUE(findings[0].starts_with("doc.json: stage 1 section 1: \"")) << findings[0];
        // Chosen by the case's name: renaming the "question taller than its box" case would drop
        // this check without a failure.
        if (std::string(c.name).starts_with("question")) {
            EXPECT_NE(findings[0].find("units high; the box is"), std::string::npos) << findings[0];
        }
    }
}

// Goes through the play modes by the class name on the play node. A case in this table must have a
// `finding`, since it is turned straight into a std::string, which cannot be made from a null
// pointer.
TEST(ContentLint, EachPlayModeChecksHowItsSectionsAreAnswered) {
    const BrokenCase cases[] = {
        {"word: a tile is missing",
         [](json& d) {
             // く has a tile and つ has none. The unneeded し draws no finding of its own.
             FirstSection(d).update({{"correct", "くつ"}, {"question_image", "panel.png"}, {"w1", "く"}, {"w2", "し"}});
         },
         "doc.json: stage 1 section 1: \"correct\": the tiles cannot spell \"くつ\" one character a tile: no tile "
         "left for \"つ\""},
        {"word: a word past the panel",
         [](json& d) {
             FirstSection(d).update(
                 {{"correct", "くつ"}, {"question_image", "panel.png"}, {"w1", "く"}, {"w2", "つ"}, {"w5", "め"}});
         },
         "doc.json: stage 1 section 1: \"w5\": the panel holds 4 tiles; this word is never offered"},
        {"word: longer than the slots",
         [](json& d) {
             // All four characters have tiles, so the spelling passes and only the slots, 3 for 4
             // characters, are reported.
             FirstSection(d).update({{"correct", "くつした"},
                                     {"question_image", "panel.png"},
                                     {"w1", "く"},
                                     {"w2", "つ"},
                                     {"w3", "し"},
                                     {"w4", "た"}});
         },
         "doc.json: stage 1 section 1: \"correct\": needs 4 answer slots; the panel has 3"},
        {"word: no panel picture",
         [](json& d) {
             FirstSection(d).update({{"correct", "くつ"}, {"w1", "く"}, {"w2", "つ"}});
         },
         "doc.json: stage 1 section 1: \"question_image\": empty, but the screen loads a picture from "
         "illust/question_image/"},
    };
    Fixture f;
    const std::unique_ptr<engine::Node> word = EditionOf("PlayLayer", 4, 3);
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = CleanDocument();
        c.breakIt(doc);
        EXPECT_EQ(f.Lint(doc, word.get()), std::vector<std::string>{c.finding});
    }

    const std::unique_ptr<engine::Node> quiz = EditionOf("QuizPlayLayer");
    json doc = CleanDocument();
    // Choice 1 in the first section is accepted and choice 5 in the second is not, so two answers
    // give one finding.
    FirstSection(doc)["correct_id"] = 1;
    doc["data"][0]["section"][1]["correct_id"] = 5;
    EXPECT_EQ(f.Lint(doc, quiz.get()),
              std::vector<std::string>{"doc.json: stage 1 section 2: \"correct_id\": names choice 5; exactly one of "
                                       "the four choices (1 to 4) must be right"});

    const std::unique_ptr<engine::Node> item = EditionOf("ItemPlayLayer");
    doc = CleanDocument();
    for (json& s : doc["data"][0]["section"])
        s.update({{"item_img1", "key.png"}, {"item_img2", "cup.png"}, {"correct_img_num", 2}});
    FirstSection(doc)["correct_img_num"] = 3;
    EXPECT_EQ(f.Lint(doc, item.get()),
              std::vector<std::string>{"doc.json: stage 1 section 1: \"correct_img_num\": names item 3, which the "
                                       "section does not have"});
    // One item alone shows in the fifth slot, so its answer has to name that slot.
    FirstSection(doc).update({{"item_img2", ""}, {"correct_img_num", 1}});
    // Goes on with the document from the step above: update() replaced item_img2 and
    // correct_img_num and kept the other keys.
    EXPECT_EQ(f.Lint(doc, item.get()),
              std::vector<std::string>{"doc.json: stage 1 section 1: \"correct_img_num\": names item 1, but a section "
                                       "with one item shows it alone in slot 5: it must be 5"});
    // 5 is right here although the section has a single item, because the number names the slot
    // the item is shown in.
    FirstSection(doc)["correct_img_num"] = 5;
    EXPECT_EQ(f.Lint(doc, item.get()), std::vector<std::string>{});

    // Two tools from the result folder; only 1 or 2 can be right.
    const std::unique_ptr<engine::Node> tool = EditionOf("ItemToolPlayLayer");
    doc = CleanDocument();
    for (json& s : doc["data"][0]["section"])
        s.update({{"item_img1", "key.png"}, {"item_img2", "cup.png"}, {"correct_img_num", 2}});
    FirstSection(doc)["correct_img_num"] = 3;
    EXPECT_EQ(f.Lint(doc, tool.get()),
              std::vector<std::string>{"doc.json: stage 1 section 1: \"correct_img_num\": names tool 3; only 1 (tool "
                                       "A) or 2 (tool B) can be right"});

    const std::unique_ptr<engine::Node> timeLeap = EditionOf("TL_PlayLayer");
    doc = CleanDocument();
    // Both sections now carry sectionId 2, yet the one finding expected concerns the first alone:
    // the rule is about what opens the stage, not about repeated ids.
    FirstSection(doc)["sectionId"] = 2;
    EXPECT_EQ(f.Lint(doc, timeLeap.get()),
              std::vector<std::string>{"doc.json: stage 1 section 1: \"sectionId\": the first section of a time-leap "
                                       "stage is the \"before\" one (sectionId 1), found 2"});

    // The comparison plays every section on the stage's after picture: its rectangles are measured there.
    std::unique_ptr<engine::Node> comparison = EditionOf("PlayLayer");
    engine::Node* play = comparison->Find("PlayLayer");
    // Puts a second component on the same node, so it answers to PlayLayer and ComparisonPlayLayer
    // at once and the comparison's rules must still be applied.
    engine::ComponentRegistry::SetClassName(*play->AddComponent<engine::Image>(), "ComparisonPlayLayer");
    doc = CleanDocument();
    doc["data"][0]["illust2"] = "after.png";
    EXPECT_EQ(f.Lint(doc, comparison.get()),
              std::vector<std::string>{"doc.json: stage 1: \"illust2\": no picture illust/stage/after (.png or .svg)"});
    doc["data"][0]["illust2"] = "room.png";
    // With the section pictures emptied, illust2 is the one picture left to measure the rectangles
    // on, and their absence must not be a finding on this screen.
    for (json& s : doc["data"][0]["section"])
        s["illust"] = "";
    EXPECT_EQ(f.Lint(doc, comparison.get()), std::vector<std::string>{});
    FirstSection(doc)["answer_y"] = 950;
    EXPECT_EQ(f.Lint(doc, comparison.get()).size(), 1u) << "measured on the after picture";
}

// The quiz screen types its question into a box of its own, narrower than the question dialog's: a question
// that breaks well in the dialog can leave a kana alone there.
TEST(ContentLint, AQuizQuestionIsMeasuredInTheBoxItIsTypedInto) {
    Fixture f;
    engine::LayoutLoader loader({engine::Assets::BundledRoot()});
    const std::unique_ptr<engine::Node> quiz = loader.Load(engine::Assets::BundledRoot() / "layouts/quiz.json");
    ASSERT_TRUE(quiz);
    json doc = CleanDocument();
    FirstSection(doc)["question"] =
        "雪は夜の11時にやんだ。離れの小屋へ続く足跡は、行きの一組だけ。朝、小屋の中で管理人が倒れていた。"
        "この足跡がついたのはいつ？";
    // Counts this one finding and passes over others, so the test does not depend on what else
    // either layout reports.
    const auto lone = [](const std::vector<std::string>& findings) {
        return std::count_if(findings.begin(), findings.end(),
                             [](const std::string& s) { return s.find("holds a lone kana \"つ？\"") != s.npos; });
    };
    EXPECT_EQ(lone(f.Lint(doc, f.standard.get())), 0);
    EXPECT_EQ(lone(f.Lint(doc, quiz.get())), 1);
}

TEST(ContentLint, LoneKanaIsOneKanaWithWhatMayFollowIt) {
    // One kana, hiragana or katakana, may be followed by closing marks, even several as in ね！」.
    // Two kana, a kanji, a Latin letter, a mark without a kana and an empty line do not count.
    const std::pair<const char*, bool> cases[] = {
        {"う。", true},  {"う", true},  {"ね！」", true}, {"ア、", true}, {"よう。", false},
        {"家。", false}, {"。", false}, {"", false},      {"a", false},
    };
    for (const auto& [line, lone] : cases)
        EXPECT_EQ(ContentLint::IsLoneKana(line), lone) << line;
}

} // namespace
