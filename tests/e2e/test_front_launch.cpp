// Launch: the splash until the content is there, the top screen after it, the two connection notices.
#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "e2e/FrontFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"

namespace {

std::string BundledContent() {
    std::ifstream in(std::string(MYSTERY_ASSET_ROOT) + "/content/standard.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST_F(FrontTest, FirstLaunchShowsTheSplashUntilLoadedAndTheTopScreenTwoSecondsLater) {
    Boot();
    ASSERT_TRUE(E().RunUntil([this] { return GameManager::Find(&E()) && GameManager::Find(&E())->LoadDone; }, 5));
    const double loaded = Now();
    STEP(H().ExpectLayer("SplashLayer"));

    STEP(H().Wait(1.9));
    STEP(H().ExpectLayer("SplashLayer"));
    STEP(H().UntilLayer("TopLayer", 1));
    // The switch is scheduled 2 s after LoadDone and happens at the next tween update.
    EXPECT_NEAR(Now() - loaded, 2.0, 3.0 / 60);
    EXPECT_FALSE(Node("Layers/SplashLayer")->ActiveSelf());
}

TEST_F(FrontTest, StartBeforeTheContentIsLoadedDoesNothingAndPlaysNothing) {
    engine::RunOptions options;
    options.content = "file://" + (data / "never_there.json").string();
    Boot(options);
    STEP(H().RunFrames(2));
    // The top screen is only reachable before LoadDone by showing it directly.
    Layers().SetLayer("TopLayer");
    app->GetAudio().ClearHistory();

    STEP(H().Tap("btn_start"));
    STEP(H().Wait(1));
    STEP(H().ExpectLayer("TopLayer"));
    EXPECT_FALSE(Played("btn_click"));
    EXPECT_FALSE(engine::Log::Contains("Data Check"));
    EXPECT_EQ(Top().OpeningCopy(), nullptr);
}

TEST_F(FrontTest, UnreachableContentKeepsTheSplashAndOffersARetryThatReachesTheTopScreen) {
    const std::filesystem::path document = data / "late" / "content.json";
    engine::RunOptions options;
    options.content = "file://" + document.string();
    Boot(options);

    STEP(H().UntilDialog("OffLineDialog", 15));
    EXPECT_NEAR(Now(), 10, 0.5);
    STEP(H().ExpectLayer("SplashLayer"));
    EXPECT_FALSE(Game().LoadDone);

    // Polling waits for the notice to be closed.
    STEP(H().Wait(12));
    EXPECT_FALSE(Game().IsInvoking("CheckSaveData"));
    STEP(H().ExpectLayer("SplashLayer"));

    data.Write("late/content.json", BundledContent());
    STEP(H().Tap("btn_close"));
    STEP(H().UntilLayer("TopLayer", 5));
    STEP(H().Wait(0.5));
    EXPECT_TRUE(UI().ShownDialogs().empty());
    EXPECT_LE(Node("Dialogs/OffLineDialog")->Rect().anchoredPosition.y, -1999);
}

TEST_F(FrontTest, WithoutANetworkTheTopScreenShowsTheNoticeUntilTheConnectionIsBack) {
    engine::RunOptions options;
    options.offline = true;
    Boot(options);
    STEP(H().UntilLayer("TopLayer", 10));
    STEP(H().UntilDialog("NetworkDialog", 0.5));
    STEP(H().Wait(0.2));
    EXPECT_TRUE(engine::Log::Contains("ネットワークに未接続だっ! 通信環境をチェック!"));

    // Closing it while still offline checks again and brings it back.
    STEP(H().Tap("btn_close"));
    STEP(H().Wait(0.05));
    EXPECT_TRUE(UI().ShownDialogs().empty());
    STEP(H().UntilDialog("NetworkDialog", 0.5));
    STEP(H().Wait(0.2));

    app->GetDevice().SetOffline(false);
    STEP(H().Tap("btn_close"));
    STEP(H().Wait(1));
    EXPECT_TRUE(UI().ShownDialogs().empty());
    STEP(H().ExpectLayer("TopLayer"));
    // Nothing of the notice is left over the screen to take its taps.
    STEP(H().Tap("btn_profile"));
    STEP(H().Wait(1));
    STEP(H().ExpectLayer("ProfileLayer"));
}

namespace {

/// The bundled document with its first stage repeated until the text is a few megabytes: parsed off the
/// main thread, for longer than ten virtual-clock polls take.
std::string LargeDocument() {
    nlohmann::json document = nlohmann::json::parse(BundledContent());
    const nlohmann::json stage = document["data"][0];
    for (int id = static_cast<int>(document["data"].size()) + 1; id <= 4000; ++id) {
        nlohmann::json copy = stage;
        copy["stageId"] = id;
        document["data"].push_back(std::move(copy));
    }
    return document.dump();
}

} // namespace

TEST_F(GameFixture, ALargeDocumentStillBeingParsedIsNotTakenForBeingOffline) {
    const std::filesystem::path file = data.Write("large.json", LargeDocument());
    engine::RunOptions options;
    options.content = "file://" + file.string();
    Boot(options);
    // Frames as fast as they go, for as long as a slow machine takes to parse: the virtual clock passes the
    // ten polls long before the parse ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto loaded = [this] { return GameManager::Find(&E()) && GameManager::Find(&E())->LoadDone; };
    while (!loaded() && std::chrono::steady_clock::now() < deadline)
        E().RunFrame();
    ASSERT_TRUE(loaded());
    const std::vector<std::string> shown = UIManager::Find(&E())->ShownDialogs();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "OffLineDialog"), 0);
    EXPECT_EQ(RemoteDataManager::GetData(&E()).size(), 4000u);
}
