#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// What a finished request produced. A transport failure (no connection, TLS, timeout, body over the cap,
/// too many redirects) is reported in networkError and never mixed up with an HTTP status and body.
struct HttpResult {
    std::string networkError; // empty when a response arrived
    long status = 0;          // HTTP status; 0 when there was no response (file: URLs give 200)
    std::string body;
    [[nodiscard]] bool Ok() const { return networkError.empty() && status >= 200 && status < 300; }
};

/// Every request ends: a server that does not accept, or that stops sending, is a network error after these
/// times, whatever the overall time-out.
struct HttpOptions {
    std::size_t maxBodyBytes = std::size_t{64} * 1024 * 1024;
    long maxRedirects = 5;
    long timeoutSeconds = 0;         // 0: no overall time-out (a slow but steady transfer may take its time)
    long connectTimeoutSeconds = 15; // to set up the connection (TLS included)
    /// Slower than lowSpeedBytesPerSecond for lowSpeedSeconds in a row (a server that stalls) ends it.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedSeconds = 20;
};

/// One GET in flight. Held by whoever waits for it; abandoning (or dropping the last handle) cancels it.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;
    [[nodiscard]] virtual bool IsDone() const = 0;
    /// Valid once IsDone().
    [[nodiscard]] virtual const HttpResult& Result() const = 0;
    /// Moves the body out of the result, once done (a large document is handed on, not copied).
    [[nodiscard]] virtual std::string TakeBody() = 0;
    [[nodiscard]] virtual const std::string& Url() const = 0;
    virtual void Abandon() = 0;
};

/// HTTP GET for http and https addresses on libcurl's multi interface, polled once a frame (libcurl is loaded
/// when the first such request is made), and for file addresses read on a thread.
class Http {
public:
    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    [[nodiscard]] std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
    /// Advances every transfer without blocking; called once a frame by the loop.
    void Poll();
    [[nodiscard]] std::size_t Pending() const;
    /// True once a request has needed the network library (file: addresses are read without it).
    [[nodiscard]] bool NetworkLoaded() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
