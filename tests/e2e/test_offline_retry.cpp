// The offline notice's "再読み込み" against a server that accepts and never answers.
#include "content/RemoteDataManager.h"
#include "e2e/FrontFixture.h"
#include "engine/LoopbackServer.h"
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
