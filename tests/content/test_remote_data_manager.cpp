/*
 * Checks how the content loader turns its configured address into a URL, downloads the document
 * and reports success or failure. The tests have no frame loop: they poll the HTTP client and
 * update the manager by hand until the transfer ends, then read the outcome from the manager's
 * static accessors and the log. Creating the manager starts the download, so an address override
 * or a changed service has to be in place before that.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "content/ContentReset.h"
#include "content/RemoteDataManager.h"
#include "engine/LoopbackServer.h"
#include "engine/TempDir.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/platform/Http.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"

namespace {

using namespace std::chrono_literals;

const std::string FIXTURE_DOCUMENT = std::string(MYSTERY_FIXTURES) + "/content/two_lists.json";

/// A live scene with the loader on it and an HTTP client that the test polls in place of the frame loop.
class Loader : public ::testing::Test {
protected:
    engine::Engine world;
    contenttest::ContentReset reset{world};
    engine::Http http;

    void SetUp() override { world.GetServices().http = &http; }

    // Adding the component starts the download without waiting for a frame, so tests read the
    // resolved URL, or the logged failure, right after this call.
    RemoteDataManager* CreateManager() {
        return world.Scene().CreateChild("RemoteDataManager")->AddComponent<RemoteDataManager>();
    }

    /// Frames until nothing is in flight any more, then one more for the manager to see the outcome.
    void RunFrames(RemoteDataManager* manager) {
        // Caps the wait, so that a transfer that hangs ends in a failed expectation instead of a
        // stuck test run.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (http.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            http.Poll();
            manager->Update();
            std::this_thread::sleep_for(1ms);
        }
        http.Poll();
        manager->Update();
    }
};

TEST_F(Loader, FetchesTheDocumentAtAFileUrlWhenCreated) {
    RemoteDataManager::SetUrlOverride(world, "file://" + FIXTURE_DOCUMENT);
    RemoteDataManager* manager = CreateManager();
    EXPECT_EQ(manager->m_RemoteUrl, "file://" + FIXTURE_DOCUMENT);
    EXPECT_FALSE(RemoteDataManager::IsDone(&world)) << "nothing is read before the request completes";

    RunFrames(manager);
    ASSERT_TRUE(RemoteDataManager::IsDone(&world));
    EXPECT_EQ(RemoteDataManager::GetData(&world).size(), 2u);
    EXPECT_EQ(RemoteDataManager::GetData(&world)[0].StageName, "雨の夜の密室");
    EXPECT_TRUE(engine::Log::Contains("S3 Download Success"));
    EXPECT_TRUE(engine::Log::Contains("### データ取得 成功"));
    EXPECT_EQ(RemoteDataManager::Instance(&world), manager);
}

// The file does not exist at first, so the download fails although the address is well formed.
// Copying the fixture there later makes the same URL work without a new override.
TEST_F(Loader, AMissingFileIsAFailedDownloadAndARetryFetchesTheSameAddressAgain) {
    enginetest::TempDir dir;
    const std::filesystem::path later = dir / "later.json";
    RemoteDataManager::SetUrlOverride(world, "file://" + later.string());
    RemoteDataManager* manager = CreateManager();
    RunFrames(manager);

    EXPECT_FALSE(RemoteDataManager::IsDone(&world));
    EXPECT_EQ(RemoteDataManager::GetRemoteData(&world), nullptr);
    EXPECT_TRUE(engine::Log::Contains("==================="));
    EXPECT_TRUE(engine::Log::Contains("S3 Download Failure"));
    EXPECT_TRUE(engine::Log::Contains("### データ取得 失敗"));
    EXPECT_FALSE(engine::Log::Contains("S3 Download Success"));

    // The network comes back: the offline dialog's close button retries.
    std::filesystem::copy_file(FIXTURE_DOCUMENT, later);
    manager->RetryDownload();
    RunFrames(manager);
    EXPECT_TRUE(RemoteDataManager::IsDone(&world));
    EXPECT_EQ(RemoteDataManager::GetData(&world).size(), 2u);
}

// Twelve retries against a path that leaves its requests unanswered make 13 requests in total.
// Each retry has to drop the transfer before it, so 12 connections end up closed and the last one
// stays open.
TEST_F(Loader, ARetryReplacesTheFetchStillInFlight) {
    enginetest::LoopbackServer server;
    RemoteDataManager::SetUrlOverride(world, server.Url("/silent"));
    RemoteDataManager* manager = CreateManager();
    // The offline dialog's "再読み込み", tapped again and again against a server that never answers.
    for (int retry = 0; retry < 12; ++retry) {
        const auto asked = std::chrono::steady_clock::now() + 5s;
        // Waits for the current request to reach the server before replacing it, so that a real
        // open connection is dropped. On the first pass retry is 0 and the wait ends at one hit,
        // on the last it ends at 12.
        while (server.Hits("/silent") <= retry && std::chrono::steady_clock::now() < asked) {
            http.Poll();
            manager->Update();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(server.Hits("/silent"), retry + 1);
        manager->RetryDownload();
        EXPECT_EQ(manager->PendingDownloads(), 1u);
        EXPECT_EQ(http.Pending(), 1u) << "one transfer at a time, after " << retry + 1 << " retries";
    }
    // Each replaced transfer is really gone: its connection is closed.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (server.SilentClosedByClient() < 12 && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(server.SilentClosedByClient(), 12);
    EXPECT_FALSE(RemoteDataManager::IsDone(&world));
}

// The failure is logged while the manager is being created, so no frames are run here. The pointer
// has to be cleared before that, because SetUp has already provided a client.
TEST_F(Loader, WithoutAnHttpClientTheDownloadFailsLikeAnOfflineOne) {
    world.GetServices().http = nullptr;
    RemoteDataManager::SetUrlOverride(world, "file://" + FIXTURE_DOCUMENT);
    CreateManager();
    EXPECT_FALSE(RemoteDataManager::IsDone(&world));
    EXPECT_TRUE(engine::Log::Contains("S3 Download Failure"));
}

TEST_F(Loader, WithoutAnOverrideTheSettingsRecordNamesTheBundledDocument) {
    RemoteDataManager* manager = CreateManager();
    EXPECT_EQ(manager->m_RemoteUrl, RemoteDataManager::ResolveUrl("file:content/standard.json"));
    RunFrames(manager);
    ASSERT_TRUE(RemoteDataManager::IsDone(&world));
    EXPECT_EQ(RemoteDataManager::GetData(&world).size(), 10u);
}

TEST_F(Loader, AssetRelativeAddressesResolveToAbsoluteFileUrls) {
    enginetest::TempDir overlay;
    const std::filesystem::path document = overlay.Write("content/作者 の 事件.json", "{}");
    engine::Assets assets(engine::Assets::BundledRoot(), overlay.Path());
    world.GetServices().assets = &assets;

    const std::string bundled = (engine::Assets::BundledRoot() / "content/standard.json").lexically_normal().string();
    struct Case {
        const char* url;
        std::string expected;
    };
    // A relative path after "file:" is looked up in the asset roots. A missing document still gets
    // an address under the bundled root, while a path that climbs out with ".." gives an empty
    // string. A slash right after "file:" marks an absolute path, which passes through unchanged,
    // as does the https address.
    const Case cases[] = {
        {"file:content/standard.json", "file://" + bundled},
        {"file:content/absent.json",
         "file://" + (engine::Assets::BundledRoot() / "content/absent.json").lexically_normal().string()},
        {"file:../secret.json", ""},
        {"file:/tmp/doc.json", "file:/tmp/doc.json"},
        {"file:///tmp/doc.json", "file:///tmp/doc.json"},
        {"https://mystery-studio.example/content.json", "https://mystery-studio.example/content.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(RemoteDataManager::ResolveUrl(c.url, &assets), c.expected);
    }

    // The overlay's document wins, and its name survives the trip through a URL.
    const std::string url = RemoteDataManager::ResolveUrl("file:content/作者 の 事件.json", &assets);
    // A raw space is not allowed in a URL, so the name has to be escaped. The fetch below then
    // shows that the client turns it back into the real file name.
    EXPECT_EQ(url.find(' '), std::string::npos);
    const auto request = http.Get(url);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline)
        http.Poll();
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Result().Ok()) << request->Result().networkError << " for " << document;
    EXPECT_EQ(request->Result().body, "{}");
}

// The linked paths contain no "..", so the text of a path is not enough to refuse them: the link
// has to be followed and its target compared with the root. Both roots are tried, and an ordinary
// file beside a link still resolves.
TEST_F(Loader, AContentFileThatLinksOutOfItsRootIsNeverFetched) {
    enginetest::TempDir dir;
    dir.Write("outside/secret.json", R"({"status": {}})");
    dir.Write("overlay/content/own.json", "{}");
    // Creating a symlink needs its parent folder, and no file is written into the bundled root
    // that would bring it into being.
    std::filesystem::create_directories(dir / "bundled/content");
    std::filesystem::create_symlink(dir / "outside/secret.json", dir / "bundled/content/linked.json");
    std::filesystem::create_symlink(dir / "outside/secret.json", dir / "overlay/content/own.json.lnk");
    engine::Assets assets(dir / "bundled", dir / "overlay");
    EXPECT_EQ(RemoteDataManager::ResolveUrl("file:content/linked.json", &assets), "");
    EXPECT_EQ(RemoteDataManager::ResolveUrl("file:content/own.json.lnk", &assets), "");
    EXPECT_EQ(RemoteDataManager::ResolveUrl("file:content/own.json", &assets),
              "file://" + (dir / "overlay/content/own.json").lexically_normal().string());
}

} // namespace
