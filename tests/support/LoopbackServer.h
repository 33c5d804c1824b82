#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

constexpr const char* NOT_FOUND_PAGE = "<html><body><h1>404 Not Found</h1></body></html>";

/// A TCP socket bound to a free port of 127.0.0.1, not yet listening.
struct LoopbackSocket {
    int fd = -1;
    sockaddr_in address{};
    [[nodiscard]] int Port() const { return ntohs(address.sin_port); }
};

inline LoopbackSocket BindLoopback() {
    LoopbackSocket s;
    s.fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    s.address.sin_family = AF_INET;
    s.address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s.fd, reinterpret_cast<sockaddr*>(&s.address), sizeof s.address);
    socklen_t length = sizeof s.address;
    getsockname(s.fd, reinterpret_cast<sockaddr*>(&s.address), &length);
    return s;
}

/// A one-thread HTTP server on 127.0.0.1. Each route (the path without the query) answers with a status, headers
/// and a body, or with raw bytes, or never answers; an unknown path is a 404 page. Every request target it
/// received, query included, is kept in order.
class LoopbackServer {
public:
    struct Answer {
        std::string status = "200 OK";
        std::string body;
        bool silent = false;     // keep the connection open: never answer, or nothing after `raw`
        std::string headers;     // extra header lines, each ending in "\r\n"
        std::string raw;         // sent as it stands instead of a response built from the fields above
        double delaySeconds = 0; // real time before answering (a server some way off)
    };

    LoopbackServer() {
        const LoopbackSocket bound = BindLoopback();
        _listener = bound.fd;
        _port = bound.Port();
        listen(_listener, 16);
        _thread = std::thread([this] { Run(); });
    }
    ~LoopbackServer() {
        _stop = true;
        _thread.join();
        for (int fd : _silent)
            close(fd);
        close(_listener);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Route(const std::string& path, Answer answer) {
        std::lock_guard lock(_mutex);
        _routes[path] = std::move(answer);
    }
    [[nodiscard]] std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    /// Every request target received so far ("/ad?func_id=1&...").
    [[nodiscard]] std::vector<std::string> Requests() {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    /// Requests whose target was exactly `target`.
    [[nodiscard]] int Hits(const std::string& target) {
        std::lock_guard lock(_mutex);
        int hits = 0;
        for (const std::string& received : _requests)
            hits += received == target ? 1 : 0;
        return hits;
    }
    /// Connections left open by silent routes that the client has closed.
    [[nodiscard]] int SilentClosedByClient() const { return _silentClosed; }

private:
    void Run() {
        while (!_stop) {
            std::vector<pollfd> fds{{_listener, POLLIN, 0}};
            for (int fd : _silent)
                fds.push_back({fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), 5) <= 0) continue;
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

    static std::string ReadTarget(int fd) {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0) break;
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ') + 1;
        return request.substr(start, request.find(' ', start) - start);
    }

    static std::string Response(const Answer& answer) {
        if (!answer.raw.empty()) return answer.raw;
        return "HTTP/1.1 " + answer.status + "\r\nConnection: close\r\n" + answer.headers +
               "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body;
    }

    void Serve(int fd) {
        if (fd < 0) return;
        const std::string target = ReadTarget(fd);
        const std::string path = target.substr(0, target.find('?'));
        Answer answer{"404 Not Found", NOT_FOUND_PAGE, false, "Content-Type: text/html\r\n"};
        {
            std::lock_guard lock(_mutex);
            _requests.push_back(target);
            if (auto it = _routes.find(path); it != _routes.end()) answer = it->second;
        }
        if (answer.silent && answer.raw.empty()) {
            _silent.push_back(fd);
            return;
        }
        const std::string response = Response(answer);
        if (answer.delaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(answer.delaySeconds));
        send(fd, response.data(), response.size(), MSG_NOSIGNAL);
        if (answer.silent) {
            _silent.push_back(fd);
            return;
        }
        close(fd);
    }

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _silentClosed{0};
    std::vector<int> _silent; // server thread only
    std::mutex _mutex;
    std::map<std::string, Answer> _routes;
    std::vector<std::string> _requests;
    std::thread _thread;
};

} // namespace testsupport
