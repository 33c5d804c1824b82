/*
 * Boots the game in-process for an edition with no layout, expecting a failed boot, a non-zero
 * exit code and a log line quoting the name.
 */
#include "e2e/GameFixture.h"

TEST_F(GameFixture, AnEditionWithoutALayoutFailsToBootWithAClearLine) {
    engine::RunOptions options;
    options.edition = "no_such_edition";
    options.dataDir = data.Path().string();
    options.headless = true;
    GameApp bad(options);
    int exitCode = 0;
    EXPECT_FALSE(bad.Boot(exitCode));
    EXPECT_NE(exitCode, 0);
    EXPECT_TRUE(engine::Log::Contains("no layout for the edition \"no_such_edition\""));
}
