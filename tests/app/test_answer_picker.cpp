/*
 * Runs the game program headless with a script of drags and taps, then compares the answer
 * rectangles and decoys it prints with exact text. RunProgram launches it and hands back exit
 * code, stdout and stderr. A second run names a picture that does not exist and must fail with a
 * message on stderr.
 */
#include <gtest/gtest.h>

#include "app/ToolRun.h"

TEST(AnswerPicker, AScriptedDragPrintsTheRectangleAndATapADecoy) {
    enginetest::TempDir dir;
    // The fixture picture is 750 x 1000, shown at its size on the 750 x 1334 canvas: a canvas unit is a pixel,
    // and the picture's top left is at canvas (-375, 500).
    const std::filesystem::path script = dir.Write("pick.txt", "drag -100 100 60 -20\n"
                                                               "drag 60 -20 -100 100\n"
                                                               "tap-at 0 0\n"
                                                               "tap-at -375 500\n"
                                                               "screenshot pick.png\n");
    const apptest::ToolRun run = apptest::RunProgram(
        "--headless --data-dir '" + (dir / "data").string() + "' --pick '" + std::string(MYSTERY_FIXTURES) +
            "/lint/assets/illust/stage/room.svg' --script '" + script.string() + "'",
        dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Picture x is canvas x + 375, picture y is 500 - canvas y. The drag covers x 275 to 435 and y
    // 400 to 520: centre (355, 460), size 160 x 120. Dragged backwards it must print the same
    // line.
    EXPECT_EQ(run.out, "\"answer_x\": 355, \"answer_y\": 460, \"answer_w\": 160, \"answer_h\": 120\n"
                       "\"answer_x\": 355, \"answer_y\": 460, \"answer_w\": 160, \"answer_h\": 120\n"
                       "{\"x\": 375, \"y\": 500, \"why\": \"\"}\n"
                       "{\"x\": 0, \"y\": 0, \"why\": \"\"}\n");

    const apptest::ToolRun missing =
        apptest::RunProgram("--headless --pick '" + (dir / "none.png").string() + "'", dir);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no picture there"), std::string::npos) << missing.err;
}
