#include "engine/base/Log.h"
#include "engine/platform/Http.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using engine::Http;
using engine::HttpOptions;
using engine::HttpRequest;
using engine::HttpResult;

namespace {

using namespace std::chrono_literals;

constexpr const char* NOT_FOUND_PAGE = "<html><body><h1>404 Not Found</h1></body></html>";

/// A one-thread HTTP server on 127.0.0.1 with a route per behaviour a client must survive.
class LoopbackServer {
public:
    LoopbackServer() {
        _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listener, 16);
        socklen_t length = sizeof address;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Run(); });
    }
    ~LoopbackServer() {
        _stop = true;
        _thread.join();
        for (int fd : _silent)
            close(fd);
        close(_listener);
    }

    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    [[nodiscard]] int Hits(const std::string& path) {
        std::lock_guard lock(_mutex);
        return _hits[path];
    }
    /// Connections to /silent that the client has closed.
    [[nodiscard]] int SilentClosedByClient() const { return _silentClosed; }

private:
    void Run() {
        while (!_stop) {
            std::vector<pollfd> fds{{_listener, POLLIN, 0}};
            for (int fd : _silent)
                fds.push_back({fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), 10) <= 0) continue;
            for (std::size_t i = 1; i < fds.size(); ++i) {
                char byte = 0;
                if (fds[i].revents != 0 && recv(fds[i].fd, &byte, 1, MSG_DONTWAIT) == 0) {
                    close(fds[i].fd);
                    std::erase(_silent, fds[i].fd);
                    ++_silentClosed;
                }
            }
            if ((fds[0].revents & POLLIN) != 0) Serve(accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC));
        }
    }

    static std::string ReadRequestPath(int fd) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::size_t start = request.find(' ') + 1;
        return request.substr(start, request.find(' ', start) - start);
    }

    static void Send(int fd, const std::string& text) { send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

    static std::string Response(const std::string& status, const std::string& headers, const std::string& body) {
        return "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + headers +
               "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    void Serve(int fd) {
        if (fd < 0) return;
        std::string path = ReadRequestPath(fd);
        {
            std::lock_guard lock(_mutex);
            ++_hits[path];
        }
        if (path == "/silent") {
            _silent.push_back(fd); // never answered
            return;
        }
        if (path == "/ok") {
            Send(fd, Response("200 OK", "Content-Type: text/plain\r\n", "hello"));
        } else if (path == "/empty") {
            Send(fd, Response("200 OK", "", ""));
        } else if (path == "/truncated") {
            Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 100\r\n\r\nonly ten b");
        } else if (path == "/big") {
            Send(fd, Response("200 OK", "", std::string(1000, 'x')));
        } else if (path == "/big-chunked") {
            std::string chunks = "HTTP/1.1 200 OK\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n";
            for (int i = 0; i < 10; ++i)
                chunks += "64\r\n" + std::string(100, 'x') + "\r\n";
            Send(fd, chunks + "0\r\n\r\n");
        } else if (path == "/loop") {
            Send(fd, Response("302 Found", "Location: /loop\r\n", ""));
        } else if (path == "/to-ok") {
            Send(fd, Response("302 Found", "Location: /ok\r\n", ""));
        } else if (path == "/to-file") {
            Send(fd, Response("302 Found", "Location: file:///etc/hostname\r\n", ""));
        } else {
            Send(fd, Response("404 Not Found", "Content-Type: text/html\r\n", NOT_FOUND_PAGE));
        }
        close(fd);
    }

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _silentClosed{0};
    std::vector<int> _silent; // server thread only
    std::mutex _mutex;
    std::map<std::string, int> _hits;
    std::thread _thread;
};

/// Polls the way the frame loop does until the request ends; false on a time-out of the test itself.
bool PollUntilDone(Http& http, const HttpRequest& request, std::chrono::milliseconds limit = 5000ms) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return request.IsDone();
}

template <typename Condition> bool WaitFor(Condition condition, std::chrono::milliseconds limit = 3000ms) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return condition();
}

std::string FixtureUrl(const std::string& name) {
    return std::string("file://") + MYSTERY_FIXTURES + "/engine/http/" + name;
}

/// A port on which nothing listens.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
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
    };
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
            EXPECT_NE(result.networkError.find(c.errorText), std::string::npos) << result.networkError;
        }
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
    for (int i = 0; i < 200; ++i) {
        http.Poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.Hits("/silent"), 2);
    EXPECT_FALSE(abandoned->IsDone());
    EXPECT_FALSE(dropped->IsDone());
    EXPECT_EQ(http.Pending(), 2u);

    abandoned->Abandon();
    EXPECT_TRUE(abandoned->IsDone());
    EXPECT_FALSE(abandoned->Result().Ok());
    EXPECT_EQ(http.Pending(), 1u);
    dropped.reset();
    EXPECT_EQ(http.Pending(), 0u);
    // Taken off the multi handle, the transfers really end: the server sees both connections close.
    EXPECT_TRUE(WaitFor([&] { return server.SilentClosedByClient() == 2; }));
    http.Poll();
    abandoned->Abandon(); // twice is harmless
}

TEST(Http, TimeoutEndsASilentRequestWithANetworkError) {
    LoopbackServer server;
    Http http;
    HttpOptions options;
    options.timeoutSeconds = 1;
    std::shared_ptr<HttpRequest> request = http.Get(server.Url("/silent"), options);
    ASSERT_TRUE(PollUntilDone(http, *request));
    EXPECT_EQ(request->Result().status, 0);
    EXPECT_FALSE(request->Result().networkError.empty());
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
    request->Abandon();
}
