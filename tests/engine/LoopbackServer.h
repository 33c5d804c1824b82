#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace enginetest {

constexpr const char* NOT_FOUND_PAGE = "<html><body><h1>404 Not Found</h1></body></html>";

/// A one-thread HTTP server on 127.0.0.1 with a route per behaviour a client must survive ("/silent" is never
/// answered, "/stall" stops in the middle of its body, any unknown path is a 404 page).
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
    /// Connections to /silent and /stall that the client has closed.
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
        if (path == "/stall") {
            Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nx");
            _silent.push_back(fd); // and nothing more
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

} // namespace enginetest
