// The offline notice's "再読み込み" against a server that accepts and never answers.
#include "content/RemoteDataManager.h"
#include "e2e/FrontFixture.h"
#include "engine/LoopbackServer.h"
#include "engine/assets/Assets.h"
#include "engine/base/AtomicFile.h"
#include "engine/platform/Http.h"

TEST_F(FrontTest, EachRetryOfAStalledServerReplacesTheTransferInsteadOfAddingOne) {
    enginetest::LoopbackServer server;
    engine::RunOptions options;
    options.content = server.Url("/silent");
    Boot(options);
    for (int retry = 1; retry <= 3; ++retry) {
        SCOPED_TRACE(retry);
        STEP(H().UntilDialog("OffLineDialog", 15));
        STEP(H().Wait(1)); // the notice slides in
        STEP(H().Tap("btn_close"));
        STEP(H().Wait(0.5));
        EXPECT_EQ(E().GetServices().http->Pending(), 1u);
        ASSERT_NE(RemoteDataManager::Find(&E()), nullptr);
        EXPECT_EQ(RemoteDataManager::Find(&E())->PendingDownloads(), 1u);
    }
    STEP(H().ExpectLayer("SplashLayer"));
}

// The back key on a notice is its close button: the offline notice fetches again (the splash would
// otherwise wait for ever), the network notice checks the connection again and comes back while offline.
TEST_F(FrontTest, TheBackKeyOnTheConnectionNoticesDoesWhatTheirCloseButtonDoes) {
    {
        SCOPED_TRACE("offline notice");
        enginetest::LoopbackServer server;
        engine::RunOptions options;
        options.content = server.Url("/silent");
        Boot(options);
        STEP(H().UntilDialog("OffLineDialog", 15));
        STEP(H().Wait(1));
        STEP(H().KeyBack());
        STEP(H().Wait(0.5));
        EXPECT_TRUE(UI().ShownDialogs().empty());
        ASSERT_NE(RemoteDataManager::Find(&E()), nullptr);
        EXPECT_EQ(RemoteDataManager::Find(&E())->PendingDownloads(), 1u) << "the content is fetched again";
        Quit();
    }
    {
        SCOPED_TRACE("network notice");
        engine::RunOptions options;
        options.offline = true;
        Boot(options);
        STEP(H().UntilLayer("TopLayer", 10));
        STEP(H().UntilDialog("NetworkDialog", 0.5));
        STEP(H().Wait(0.2));
        const std::size_t checks = engine::Log::CountOf("ネットワークに未接続だっ! 通信環境をチェック!");
        STEP(H().KeyBack());
        STEP(H().UntilDialog("NetworkDialog", 0.5));
        EXPECT_EQ(engine::Log::CountOf("ネットワークに未接続だっ! 通信環境をチェック!"), checks + 1);
        STEP(H().ExpectLayer("TopLayer"));
    }
}

// Headless, ten one-second polls used to pass in milliseconds while the transfer ran in real time, so a healthy
// server some way off looked offline. While a transfer is live the clock keeps to real time.
TEST_F(FrontTest, AHeadlessRunLoadsTheContentOfAServerThatTakesSecondsToAnswer) {
    enginetest::LoopbackServer server;
    const std::optional<std::string> document =
        engine::ReadFile(engine::Assets::BundledRoot() / "content" / "standard.json");
    ASSERT_TRUE(document);
    server.Route("/content.json", {"200 OK", *document, false, "Content-Type: application/json\r\n", "", 3.0});
    engine::RunOptions options;
    options.content = server.Url("/content.json");
    Boot(options);
    STEP(H().UntilLayer("TopLayer", 20));
    EXPECT_GE(E().GetClock().Time(), 3.0) << "the game time the answer took is the time it took";
}

// A local document large enough to be read and parsed on workers: the clock keeps to real time while it is, so
// the screens waiting for it do not time out first, and the game takes it in the frame after the parse instead of
// at its next one-second poll.
TEST_F(FrontTest, AHeadlessRunTakesInALargeLocalDocumentAsSoonAsItIsParsed) {
    const std::optional<std::string> bundled =
        engine::ReadFile(engine::Assets::BundledRoot() / "content" / "standard.json");
    ASSERT_TRUE(bundled);
    nlohmann::json document = nlohmann::json::parse(*bundled);
    const nlohmann::json first = document["data"][0];
    nlohmann::json stages = nlohmann::json::array();
    for (int i = 1; i <= 2000; ++i) {
        nlohmann::json stage = first;
        stage["stageId"] = i;
        stages.push_back(std::move(stage));
    }
    document["data"] = std::move(stages);
    const std::filesystem::path file = data.Path() / "large.json";
    ASSERT_TRUE(engine::WriteFileAtomic(file, document.dump()));
    ASSERT_GT(std::filesystem::file_size(file), 1u << 20);

    engine::RunOptions options;
    options.content = "file://" + file.string();
    Boot(options);
    // Counted in frames from the parse's end, not in seconds: how long the parse takes is the machine's.
    int framesAfterParse = -1;
    ASSERT_TRUE(E().RunUntil(
        [&] {
            if (framesAfterParse >= 0 || RemoteDataManager::IsDone(&E())) ++framesAfterParse;
            return Game().LoadDone;
        },
        30));
    EXPECT_LE(framesAfterParse, 2) << "taken in at a later poll";
    EXPECT_EQ(RemoteDataManager::GetData(&E()).size(), 2000u);
    STEP(H().UntilLayer("TopLayer", 10));
}
