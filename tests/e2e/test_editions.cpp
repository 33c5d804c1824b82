/*
 * Runs a second edition, "probe", beside the standard one to check that an edition's screen names
 * and saves stay its own. The fixture derives the probe from the bundled standard files before
 * each test, by text replacement in the layout, and writes it to a temporary folder that BootProbe
 * hands to the engine as its assets. One test plays a stage through the renamed screen. The other
 * boots probe, standard and probe again in one process over the same data folder, quitting in
 * between, so each boot can meet what the previous one left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/GameManager.h"
#include "e2e/GameFixture.h"
#include "engine/TempDir.h"
#include "ui/LayerManager.h"

namespace {

// A file that cannot be opened gives an empty string; the first Replace on it then fails and names
// the text it was looking for.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first occurrence only. A missing text is a fatal failure, so a change in the
// layout's wording stops the setup instead of leaving an unmodified edition to be tested.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

/// The standard edition's layout and content as an edition "probe" whose play screen is a node of its own,
/// "ItemPlayLayer", that answers to "PlayLayer" as well (as an item edition's screen does).
class EditionTest : public GameFixture {
protected:
    enginetest::TempDir probe;

    void SetUp() override {
        const std::filesystem::path bundled(MYSTERY_ASSET_ROOT);
        std::string layout = ReadFile(bundled / "layouts/standard.json");
        ASSERT_NO_FATAL_FAILURE(Replace(layout, "\"Layers/PlayLayer\"", "\"Layers/ItemPlayLayer\""));
        // The match is exact, spaces included. The new entry keeps the prefab and adds "PlayLayer"
        // through _names, which gives the one node its second name.
        ASSERT_NO_FATAL_FAILURE(Replace(layout, R"({"name": "PlayLayer", "prefab": "prefabs/PlayLayer"})",
                                        R"({"name": "ItemPlayLayer", "prefab": "prefabs/PlayLayer",
                                            "components": [{"class": "PlayLayer", "_names": ["PlayLayer"]}]})"));
        // The folders come first because an output stream does not create them.
        std::filesystem::create_directories(probe.Path() / "layouts");
        std::filesystem::create_directories(probe.Path() / "content");
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement.
        std::ofstream(probe.Path() / "layouts/probe.json") << layout;
        std::filesystem::copy_file(bundled / "content/standard.json", probe.Path() / "content/probe.json");
    }

    void BootProbe() {
        engine::RunOptions options;
        options.edition = "probe";
        options.assets = probe.Path().string();
        Boot(options);
    }

    [[nodiscard]] LayerManager& Layers() { return *LayerManager::Find(&E()); }
    [[nodiscard]] GameManager& Game() { return *GameManager::Find(&E()); }
};

TEST_F(EditionTest, AScreenUnderItsOwnNamePlaysFromTheListToItsClearScreenAndTakesIllustrationTaps) {
    ASSERT_NO_FATAL_FAILURE(BootProbe());
    STEP(H().UntilLayer("TopLayer", 10));
    STEP(H().Wait(0.5));
    STEP(H().Tap("TopLayer/btn_list"));
    STEP(H().UntilLayer("StageSelectLayer", 2));
    STEP(H().Wait(0.5));
    STEP(H().Tap("ScrollView/Viewport/Content/0/Button"));
    STEP(H().UntilLayer("ItemPlayLayer", 3));
    STEP(H().ExpectLayer("PlayLayer"));
    EXPECT_FALSE(engine::Log::Contains("no layer named"));
    STEP(H().UntilDialog("QuestionDialog", 6));
    STEP(H().Wait(0.6));
    STEP(H().Tap("btn_close"));
    STEP(H().Wait(0.6));
    const Section& section = Game().Flow().Current();
    STEP(H().TapIllust({static_cast<float>(section.AnswerX), static_cast<float>(section.AnswerY)}));
    STEP(H().UntilLayer("ClearLayer", 2));
}

TEST_F(EditionTest, TwoEditionsInOneProcessSeeOnlyTheirOwnScreenNamesAndKeepTheirSavesApart) {
    ASSERT_NO_FATAL_FAILURE(BootProbe());
    STEP(H().UntilLayer("TopLayer", 10));
    EXPECT_EQ(Layers().GetLayer("ItemPlayLayer"), Layers().GetLayer("PlayLayer"));
    // Two missing layers would also compare equal above, so this check gives that comparison its
    // meaning.
    ASSERT_NE(Layers().GetLayer("PlayLayer"), nullptr);
    Game().SetPlayStageIdAndSectionId(2, 1);
    Quit();
    // The probe saves in a folder named after the edition, while the standard edition saves
    // directly in the data folder.
    const std::filesystem::path own = data.Path() / "probe";
    ASSERT_TRUE(std::filesystem::exists(own / "save.json"));

    Boot();
    STEP(H().UntilLayer("TopLayer", 10));
    EXPECT_EQ(Layers().GetLayer("ItemPlayLayer"), nullptr) << "the other edition's name stayed with it";
    ASSERT_NE(Layers().GetLayer("PlayLayer"), nullptr);
    EXPECT_FALSE(Game().GetPlayStageIdAndSectionId(2, 1)) << "the standard edition's progress is its own";
    // Stage 0, section 0 is marked here and stage 2, section 1 in the probe, so the last boot can
    // check that progress leaks in neither direction.
    Game().SetPlayStageIdAndSectionId(0, 0);
    Quit();
    ASSERT_TRUE(std::filesystem::exists(data.Path() / "save.json"));

    ASSERT_NO_FATAL_FAILURE(BootProbe());
    STEP(H().UntilLayer("TopLayer", 10));
    EXPECT_TRUE(Game().GetPlayStageIdAndSectionId(2, 1));
    EXPECT_FALSE(Game().GetPlayStageIdAndSectionId(0, 0));
}

} // namespace
