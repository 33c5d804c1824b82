/*
 * Tests the HTTP client against a loopback server, local files and ports that do not answer. Get
 * starts a request and returns a shared handle; the test then calls Poll, as a frame loop would,
 * until the handle is done and its result can be read. A result has either a status and a body, or
 * status 0 and an error text. Requests can also end early, by being abandoned, by losing their
 * last handle or by the client being destroyed.
 */
#include "engine/LoopbackServer.h"
#include "engine/TempDir.h"
#include "engine/base/Log.h"
#include "engine/platform/Http.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using engine::Http;
using engine::HttpOptions;
using engine::HttpRequest;
using engine::HttpResult;

namespace {

using namespace std::chrono_literals;
using enginetest::LoopbackServer;
using enginetest::NOT_FOUND_PAGE;

/// Polls the way the frame loop does until the request ends; false on a time-out of the test itself.
bool PollUntilDone(Http& http, const HttpRequest& request, std::chrono::milliseconds limit = 5000ms) {
    // A steady clock keeps the limit right even if the system time is changed during a test.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(1ms);
    }
    // Asked again rather than assumed, since the last Poll may have finished the request just as
    // the limit passed.
    return request.IsDone();
}

// Unlike the helper above, this drives no client: it suits conditions that something else brings
// about, such as the server noticing a closed connection.
template <typename Condition> bool WaitFor(Condition condition, std::chrono::milliseconds limit = 3000ms) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return condition();
}

std::string FixtureUrl(const std::string& name) {
    // The scheme is followed directly by the path, so MYSTERY_FIXTURES has to start with a slash;
    // otherwise its first part would be read as a host.
    return std::string("file://") + MYSTERY_FIXTURES + "/engine/http/" + name;
}

/// A port on which nothing listens.
int ClosedPort() {
    // Binding reserves a free port and closing gives it up again; the number is still known from
    // the saved address.
    const testsupport::LoopbackSocket bound = testsupport::BindLoopback();
    close(bound.fd);
    return bound.Port();
}

} // namespace

TEST(Http, OutcomesKeepTransportErrorsApartFromStatusAndBody) {
    struct Case {
        const char* name;
        std::string url;
        std::size_t maxBodyBytes;
        long status; // 0: a transport error is expected
        std::string body;
        std::string errorText; // part of that error, when the text matters
    };
    LoopbackServer server;
    enginetest::TempDir dir;
    dir.Write("a b%.json", "{\"x\": 1}");
    dir.Write("big.txt", std::string(300, 'x'));
    const std::string large(300 * 1024, 'y'); // read on a thread
    dir.Write("large.txt", large);
    std::filesystem::create_directories(dir / "folder");
    // Opening a pipe for reading blocks while nobody writes to it, so a client that opened it
    // without looking at its type first would hang here.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    const std::string root = (dir / "").string();
    // The caps are tested on both sides: the same 1000-byte chunked body passes with a cap of 1000
    // and fails with 100. In the file addresses "%20" is a space and "%25" a percent sign, so
    // "a%20b%25.json" names the "a b%.json" written above, while "a%2" breaks off inside an
    // escape. A file that was read reports status 200.
    const Case cases[] = {
        {"200 with a body", server.Url("/ok"), 1024, 200, "hello", ""},
        {"200 with an empty body", server.Url("/empty"), 1024, 200, "", ""},
        {"404 with an HTML page", server.Url("/nothing-here"), 1024, 404, NOT_FOUND_PAGE, ""},
        {"redirect followed", server.Url("/to-ok"), 1024, 200, "hello", ""},
        {"body cut short", server.Url("/truncated"), 1024, 0, "", ""},
        {"announced body over the cap", server.Url("/big"), 100, 0, "", "over 100 bytes"},
        {"chunked body over the cap", server.Url("/big-chunked"), 100, 0, "", "over 100 bytes"},
        {"body exactly at the cap", server.Url("/big-chunked"), 1000, 200, std::string(1000, 'x'), ""},
        {"redirect loop", server.Url("/loop"), 1024, 0, "", "redirect"},
        {"redirect to a local file", server.Url("/to-file"), 1024, 0, "", ""},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok", 1024, 0, "", ""},
        {"file that exists", FixtureUrl("hello.txt"), 1024, 200, "hello from a file\n", ""},
        {"file that is missing", FixtureUrl("missing.txt"), 1024, 0, "", ""},
        {"scheme not allowed", "ftp://127.0.0.1:1/x", 1024, 0, "", ""},
        // file: addresses are read without the network library, a large one on a thread of its own
        {"escapes decoded", "file://" + root + "a%20b%25.json", 100, 200, "{\"x\": 1}", ""},
        {"localhost is this machine", "file://localhost" + root + "a%20b%25.json", 100, 200, "{\"x\": 1}", ""},
        {"no authority", "file:" + root + "a%20b%25.json", 100, 200, "{\"x\": 1}", ""},
        {"at the cap", "file://" + root + "big.txt", 300, 200, std::string(300, 'x'), ""},
        {"over the cap", "file://" + root + "big.txt", 100, 0, "", "over 100 bytes"},
        {"large", "file://" + root + "large.txt", large.size(), 200, large, ""},
        {"large over the cap", "file://" + root + "large.txt", 100, 0, "", "over 100 bytes"},
        {"another host", "file://example.org" + root + "big.txt", 100, 0, "", "another host"},
        {"a folder", "file://" + root + "folder", 100, 0, "", "not a file"},
        {"a pipe is not waited on", "file://" + root + "pipe", 100, 0, "", "not a file"},
        {"broken escape", "file://" + root + "a%2", 100, 0, "", "escape"},
        {"missing", "file://" + root + "none.json", 100, 0, "", "no such file"},
    };
    // One client serves all cases, so each must leave nothing pending for the next. It is declared
    // after the server and the folder and is therefore destroyed before them.
    Http http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpOptions options;
        options.maxBodyBytes = c.maxBodyBytes;
        std::shared_ptr<HttpRequest> request = http.Get(c.url, options);
        EXPECT_EQ(request->Url(), c.url);
        ASSERT_TRUE(PollUntilDone(http, *request));
        const HttpResult& result = request->Result();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
        if (c.status != 0) {
            EXPECT_EQ(result.networkError, "");
        } else {
            EXPECT_FALSE(result.networkError.empty());
            // Cases without a particular text pass this check with any error, because an empty
            // string is found in every string.
            EXPECT_NE(result.networkError.find(c.errorText), std::string::npos) << result.networkError;
        }
        // A 404 is a complete answer with status and body, with no network error, and yet it is
        // not Ok.
        EXPECT_EQ(result.Ok(), c.status == 200);
        EXPECT_EQ(http.Pending(), 0u);
    }
    // Five redirects are followed, the sixth is refused: the first request and five more reached the server.
    EXPECT_EQ(server.Hits("/loop"), 6);
}

TEST(Http, SilentServerStaysPendingUntilAbandoned) {
    LoopbackServer server;
    Http http;
    std::shared_ptr<HttpRequest> abandoned = http.Get(server.Url("/silent"));
    std::shared_ptr<HttpRequest> dropped = http.Get(server.Url("/silent"));
    // At least 200 ms of polling, which gives both requests time to reach the server before its
    // hits are counted.
    for (int i = 0; i < 200; ++i) {
        http.Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.Hits("/silent"), 2);
    EXPECT_FALSE(abandoned->IsDone());
    EXPECT_FALSE(dropped->IsDone());
    EXPECT_EQ(http.Pending(), 2u);

    // The two requests end in different ways: this one by a call, with its handle still readable
    // afterwards, the other by dropping its last handle.
    abandoned->Abandon();
    EXPECT_TRUE(abandoned->IsDone());
    EXPECT_FALSE(abandoned->Result().Ok());
    EXPECT_EQ(http.Pending(), 1u);
    dropped.reset();
    // Falls to zero only if the client holds no owning reference of its own to the request.
    EXPECT_EQ(http.Pending(), 0u);
    // Taken off the multi handle, the transfers really end: the server sees both connections close.
    EXPECT_TRUE(WaitFor([&] { return server.SilentClosedByClient() == 2; }));
    http.Poll();
    abandoned->Abandon(); // twice is harmless
}

/// A port whose accept queue is full: the kernel drops further connection attempts, so they hang unanswered.
class UnansweredPort {
public:
    UnansweredPort() {
        const testsupport::LoopbackSocket bound = testsupport::BindLoopback();
        _listener = bound.fd;
        _port = bound.Port();
        // Linux queues one connection more than the backlog, so a backlog of 0 leaves room for one
        // and the two fillers are enough to use it up.
        listen(_listener, 0);
        sockaddr_in address = bound.address;
        // Never accepted: these fill the queue.
        for (int& fd : _fillers) {
            // Non-blocking, because connecting to the full queue would otherwise hang the
            // constructor itself.
            fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        // Gives the kernel time to put the fillers in the queue before a test connects.
        std::this_thread::sleep_for(50ms);
    }
    ~UnansweredPort() {
        for (int fd : _fillers)
            close(fd);
        close(_listener);
    }
    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    int _listener = -1;
    int _port = 0;
    int _fillers[2] = {-1, -1};
};

// Each option set shortens one limit to a second and leaves the others at their defaults, so the
// error text shows which limit ended the request.
TEST(Http, EveryRequestEndsWhenTheServerDoesNotAnswerOrStopsSending) {
    LoopbackServer server;
    UnansweredPort unanswered;
    struct Case {
        const char* name;
        std::string url;
        HttpOptions options;
        std::vector<std::string> errorTexts; // any of them
    };
    HttpOptions overall;
    overall.timeoutSeconds = 1;
    HttpOptions connect;
    connect.connectTimeoutSeconds = 1;
    HttpOptions lowSpeed;
    lowSpeed.lowSpeedSeconds = 1;
    const Case cases[] = {
        {"overall time-out, silent server", server.Url("/silent"), overall, {"timed out"}},
        // libcurl words its connect time-out in one of two ways, depending on where the wait was cut.
        {"connection never accepted", unanswered.Url(), connect, {"Failed to connect", "Connection timeout"}},
        {"silent server", server.Url("/silent"), lowSpeed, {"too slow"}},
        {"server stalls in the body", server.Url("/stall"), lowSpeed, {"too slow"}},
    };
    Http http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto started = std::chrono::steady_clock::now();
        std::shared_ptr<HttpRequest> request = http.Get(c.url, c.options);
        ASSERT_TRUE(PollUntilDone(http, *request, 8000ms));
        // The limit under test is one second; the margin allows for a slow machine while still
        // catching a request that ended by some longer time-out.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
        EXPECT_EQ(request->Result().status, 0);
        // Holds for the stalled body as well: whatever arrived before the stall is not handed out
        // as a result.
        EXPECT_EQ(request->Result().body, "");
        const std::string& error = request->Result().networkError;
        EXPECT_TRUE(std::any_of(c.errorTexts.begin(), c.errorTexts.end(), [&](const std::string& text) {
            return error.find(text) != std::string::npos;
        })) << error;
    }
}

// A request made without options must not wait forever, so both time limits have to be above zero
// and at most a minute; a zero speed limit would leave stalls unnoticed.
TEST(Http, DefaultOptionsBoundConnectingAndStalling) {
    const HttpOptions defaults;
    EXPECT_GT(defaults.connectTimeoutSeconds, 0);
    EXPECT_LE(defaults.connectTimeoutSeconds, 60);
    EXPECT_GT(defaults.lowSpeedBytesPerSecond, 0);
    EXPECT_GT(defaults.lowSpeedSeconds, 0);
    EXPECT_LE(defaults.lowSpeedSeconds, 60);
}

TEST(Http, RequestOutlivingTheClientEndsWithAnError) {
    LoopbackServer server;
    std::shared_ptr<HttpRequest> request;
    {
        Http http;
        request = http.Get(server.Url("/silent"));
        http.Poll();
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Result().networkError.empty());
    // The client is gone by now, so abandoning must not need it.
    request->Abandon();
}

namespace {

// file: addresses are read on a thread of their own, without the network library: a run whose content is a
// local file never loads it.
TEST(HttpFile, ALocalFileIsReadWithoutTheNetworkLibraryAndItsBodyHandedOver) {
    enginetest::TempDir dir;
    dir.Write("a.json", "{\"x\": 1}");
    Http http;
    const std::shared_ptr<HttpRequest> taken = http.Get("file://" + (dir / "a.json").string());
    ASSERT_TRUE(PollUntilDone(http, *taken));
    // Checked after the file has been read, so it covers the whole request and not just its start.
    EXPECT_FALSE(http.NetworkLoaded());
    EXPECT_EQ(taken->TakeBody(), "{\"x\": 1}");
    // TakeBody moves the text out, so a second reader finds the body empty.
    EXPECT_EQ(taken->Result().body, "");
}

TEST(HttpFile, TheNetworkLibraryIsLoadedForTheFirstNetworkAddress) {
    LoopbackServer server;
    Http http;
    EXPECT_FALSE(http.NetworkLoaded());
    const std::shared_ptr<HttpRequest> request = http.Get(server.Url("/ok"));
    // Checked before the first Poll: Get itself loads the library.
    EXPECT_TRUE(http.NetworkLoaded());
    ASSERT_TRUE(PollUntilDone(http, *request));
    EXPECT_EQ(request->Result().body, "hello");
}

} // namespace
