// The house ad's request machine against a loopback server: one request at a time, every outcome reported.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/NetworkManager.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/Http.h"
#include "support/LoopbackServer.h"

using Status = NetworkManager::NetStatusID;

namespace {

// Keeps what one callback delivered, the status and the text. Each test queues requests with
// connect(), moves the machine on with one update() per step and gets an entry for every callback
// in the order they came. The defaulted comparison lets a test check the whole list at once, so an
// extra or missing callback fails as well.
struct Outcome {
    int status;
    std::string text;
    bool operator==(const Outcome&) const = default;
};

/// A machine stepped once a frame on the virtual clock, with the HTTP client polled by the frame loop.
class NetworkManagerTest : public ::testing::Test {
protected:
    testsupport::LoopbackServer server;
    engine::Http http;
    engine::Engine engine{engine::ClockMode::Virtual};
    // Declared after http and engine because it is built from both. Members are made in this order
    // and destroyed in reverse, so the machine goes before what it points to.
    NetworkManager network{&http, engine.GetClock()};
    std::vector<Outcome> outcomes;

    NetworkManagerTest() {
        // Without this the HTTP client would not be polled by the frame loop, and the outcome of a
        // transfer would not come in.
        engine.SetServicesStage([this] { http.Poll(); });
        engine::Log::SetEcho(false);
    }
    // The echo setting is shared by the whole process, so it is switched back on for the tests
    // that follow.
    ~NetworkManagerTest() override { engine::Log::SetEcho(true); }

    NetworkManager::WWWParam Param(const std::string& path, std::string regId = "house-1") {
        NetworkManager::WWWParam p;
        p.baseUrl = path.empty() ? "" : server.Url(path);
        // A request with an empty list is dropped, so one entry has to be there. Its "none" does
        // not appear in the query.
        p.pList.emplace_back("none", "none", NetworkManager::KeyValue::VALUE_TYPE_STRING);
        p.funcId = 1;
        p.regId = std::move(regId);
        p.callback = [this](std::int32_t status, const std::string& text) { outcomes.push_back({status, text}); };
        return p;
    }
    // The frame comes first: it advances the clock and polls the client, so update() sees the
    // newest time and transfer state.
    void Step() {
        engine.RunFrame();
        network.update();
    }
    /// Frames until `count` outcomes are in, giving the loopback transfer real time to happen.
    bool StepUntilOutcomes(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The limit is real time, so a transfer that hangs ends the wait with false instead of
        // blocking the test run.
        while (outcomes.size() < count && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return outcomes.size() >= count;
    }
};

TEST_F(NetworkManagerTest, RequestsWithoutAddressOrEntriesAreDroppedWithoutACallback) {
    server.Route("/ad", {"200 OK", "{}"});
    NetworkManager::WWWParam noAddress = Param("");
    NetworkManager::WWWParam noEntries = Param("/ad");
    noEntries.pList.clear();
    network.connect(noAddress);
    network.connect(noEntries);
    network.connect(Param("/ad"));

    // Each dropped request costs two steps (to the connect step, and out of the queue there).
    for (int i = 0; i < 4; ++i)
        Step();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(network.State(), NetworkManager::STATE_REQUEST_WAIT);
    // Four steps have used up the two dropped requests, two each. The third is still queued, and
    // the next two steps take it out and send it.
    EXPECT_EQ(network.Queued(), 1u);
    Step();
    Step();
    EXPECT_EQ(network.State(), NetworkManager::STATE_CONNECT_WAIT) << "the third is in flight";
    ASSERT_TRUE(StepUntilOutcomes(1));
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{0, "{}"}}));
    EXPECT_EQ(server.Requests().size(), 1u) << "nothing of the dropped requests reached the wire";
}

// Status 0 is given only for an answer with a body. The other cases give 1, with "HTTP" and the
// code as text for an error page, whose own body is not passed on.
TEST_F(NetworkManagerTest, EveryOutcomeReachesTheCallbackWithItsStatus) {
    server.Route("/ok", {"200 OK", R"({"app_url":"x"})"});
    server.Route("/empty", {"200 OK", ""});
    server.Route("/error", {"500 Internal Server Error", "oops"});
    struct Case {
        const char* name;
        std::string url;
        int status;
        // The text for a refused connection is left open, as its wording is not the machine's own.
        std::string text; // "*" for any non-empty text
    };
    const Case cases[] = {
        {"an answer", server.Url("/ok"), 0, R"({"app_url":"x"})"},
        {"status 200 with an empty body", server.Url("/empty"), 1, ""},
        {"an error page is no answer", server.Url("/error"), 1, "HTTP 500"},
        {"a missing page", server.Url("/nothing"), 1, "HTTP 404"},
        {"nothing listening", "http://127.0.0.1:1/ad", 1, "*"},
    };
    for (const Case& c : cases) {
        outcomes.clear();
        NetworkManager::WWWParam p = Param("/ok");
        p.baseUrl = c.url;
        network.connect(p);
        ASSERT_TRUE(StepUntilOutcomes(1)) << c.name;
        // Checks for exactly one outcome, since StepUntilOutcomes is also content with more than
        // one.
        ASSERT_EQ(outcomes.size(), 1u) << c.name;
        EXPECT_EQ(outcomes[0].status, c.status) << c.name;
        if (std::string(c.text) == "*") {
            EXPECT_FALSE(outcomes[0].text.empty()) << c.name;
        } else {
            EXPECT_EQ(outcomes[0].text, c.text) << c.name;
        }
        // The machine must be waiting again after each outcome, failures included, or the next
        // request in the queue would be stuck.
        EXPECT_EQ(network.State(), NetworkManager::STATE_REQUEST_WAIT) << c.name;
    }
}

TEST_F(NetworkManagerTest, ASilentServerTimesOutAtSixtySecondsOfGameTime) {
    server.Route("/silent", {"", "", true});
    network.connect(Param("/silent"));
    Step();
    Step(); // sent in this step
    // The time-out counts from the sending and not from connect(), so the time is taken after the
    // second step.
    const double sent = engine.GetClock().Time();
    // No sleep is needed in this loop: the clock is virtual, so a minute of game time passes as
    // fast as the frames can run.
    while (engine.GetClock().Time() - sent < NetworkManager::TIME_OUT - 0.5)
        Step();
    EXPECT_TRUE(outcomes.empty()) << "still waiting half a second before the time-out";
    while (outcomes.empty() && engine.GetClock().Time() - sent < NetworkManager::TIME_OUT + 1)
        Step();
    ASSERT_EQ(outcomes, (std::vector<Outcome>{{static_cast<int>(Status::TIME_OUT), ""}}));
    // Allows one and a half frames at 60 a second, or 0.025 seconds, since the time-out can only
    // be noticed at a step.
    EXPECT_NEAR(engine.GetClock().Time() - sent, NetworkManager::TIME_OUT, 1.5 / 60);
    EXPECT_EQ(network.State(), NetworkManager::STATE_REQUEST_WAIT);
}

TEST_F(NetworkManagerTest, TwoRequestsQueuedTogetherAreServedInOrderOneAtATime) {
    server.Route("/silent", {"", "", true});
    server.Route("/ok", {"200 OK", "second"});
    network.connect(Param("/silent"));
    network.connect(Param("/ok"));
    Step();
    EXPECT_EQ(network.State(), NetworkManager::STATE_CONNECT);
    Step();
    EXPECT_EQ(network.State(), NetworkManager::STATE_CONNECT_WAIT) << "sent two steps after connect";
    // Half a minute on: the first is still pending and the second has not been sent.
    for (int i = 0; i < 30 * 60; ++i)
        Step();
    // Gives a second request sent too early real time to reach the server, so that the count below
    // would show it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.Requests().size(), 1u);
    while (outcomes.empty() && engine.GetClock().Time() < NetworkManager::TIME_OUT + 1)
        Step();
    ASSERT_TRUE(StepUntilOutcomes(2));
    // The time-out, status 2, comes first, and the second request is still answered after it.
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{2, ""}, {0, "second"}}));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_TRUE(server.Requests()[1].starts_with("/ok?"));
}

TEST_F(NetworkManagerTest, TheIdsGoIntoTheQueryUrlEncoded) {
    server.Route("/ad", {"200 OK", "{}"});
    // Left as it is, the "&func_id=9" inside the id would reach the server as a second func_id
    // parameter.
    NetworkManager::WWWParam p = Param("/ad", "a b&func_id=9/é");
    p.funcId = 12;
    network.connect(p);
    ASSERT_TRUE(StepUntilOutcomes(1));
    ASSERT_EQ(server.Requests().size(), 1u);
    // The space becomes %20, "&" %26, "=" %3D and "/" %2F, while the é is two bytes in UTF-8 and
    // so becomes %C3%A9.
    EXPECT_EQ(server.Requests()[0], "/ad?func_id=12&interstitial_registration_id=a%20b%26func_id%3D9%2F%C3%A9");
    // Letters, digits and the four marks "-", ".", "_" and "~" need no encoding and must pass
    // unchanged.
    EXPECT_EQ(NetworkManager::UrlEncode("Az09-._~"), "Az09-._~");
}

TEST(NetworkManagerWithoutClient, EveryRequestEndsAsAConnectionError) {
    engine::Engine engine{engine::ClockMode::Virtual};
    // The machine has to cope with a null client: the request fails like a refused connection, and
    // its callback still runs.
    NetworkManager network{nullptr, engine.GetClock()};
    std::vector<int> statuses;
    NetworkManager::WWWParam p;
    p.baseUrl = "http://127.0.0.1:1/ad";
    p.pList.emplace_back("none", "none", NetworkManager::KeyValue::VALUE_TYPE_STRING);
    p.callback = [&](std::int32_t status, const std::string&) { statuses.push_back(status); };
    network.connect(p);
    // No frame is run, so the virtual clock stands still and the status cannot come from a
    // time-out.
    for (int i = 0; i < 3; ++i)
        network.update();
    EXPECT_EQ(statuses, (std::vector<int>{1}));
}

} // namespace
