#include "engine/platform/Http.h"

#include "engine/base/Log.h"

#include <array>
#include <curl/curl.h>
#include <limits>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#ifndef MYSTERY_VERSION
#define MYSTERY_VERSION "dev"
#endif

namespace engine {
namespace {

constexpr const char* ALLOWED_PROTOCOLS = "http,https,file";
// A remote server must not be able to send us to a local file.
constexpr const char* ALLOWED_REDIRECT_PROTOCOLS = "http,https";

void GlobalInit() {
    // Process-wide by libcurl's own rule: its global init runs once per process, whatever the worlds.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// Lets curl refuse a body whose announced length is over the cap before any of it arrives; bodies of
/// unknown length are cut in the write callback. 0 is curl's "no limit".
curl_off_t EarlyCap(std::size_t maxBodyBytes) {
    constexpr auto LARGEST = static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max());
    return maxBodyBytes == 0 || maxBodyBytes > LARGEST ? 0 : static_cast<curl_off_t>(maxBodyBytes);
}

} // namespace

class HttpRequestImpl;

/// The multi handle and the transfers on it, shared by the client and its requests.
struct Transfers {
    CURLM* multi = nullptr;
    std::vector<HttpRequestImpl*> active;
    void Forget(HttpRequestImpl* request) { std::erase(active, request); }
};

struct Http::Impl : Transfers {};

class HttpRequestImpl final : public HttpRequest {
public:
    HttpRequestImpl(std::string url, const HttpOptions& options) : _url(std::move(url)), _options(options) {}
    ~HttpRequestImpl() override { Abandon(); }

    [[nodiscard]] bool IsDone() const override { return _done; }
    [[nodiscard]] const HttpResult& Result() const override { return _result; }
    [[nodiscard]] std::string TakeBody() override { return std::exchange(_result.body, {}); }
    [[nodiscard]] const std::string& Url() const override { return _url; }
    void Abandon() override { Finish("abandoned"); }

    /// Sets the transfer up on `owner`'s multi handle; on failure the request is done with an error.
    void Start(Transfers* owner) {
        if (owner->multi == nullptr) {
            Fail("no HTTP client");
            return;
        }
        _easy = curl_easy_init();
        if (_easy == nullptr) {
            Fail("could not create a transfer");
            return;
        }
        _errorText.fill('\0');
        bool ok = curl_easy_setopt(_easy, CURLOPT_URL, _url.c_str()) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_REDIRECT_PROTOCOLS) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, _options.maxRedirects) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_USERAGENT, "mystery/" MYSTERY_VERSION) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_TIMEOUT, _options.timeoutSeconds) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT, _options.connectTimeoutSeconds) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_LIMIT, _options.lowSpeedBytesPerSecond) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_TIME, _options.lowSpeedSeconds) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, EarlyCap(_options.maxBodyBytes)) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorText.data()) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &HttpRequestImpl::OnBody) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this) == CURLE_OK &&
                  curl_easy_setopt(_easy, CURLOPT_PRIVATE, this) == CURLE_OK;
        if (!ok) {
            Fail("could not set up the transfer");
            return;
        }
        if (curl_multi_add_handle(owner->multi, _easy) != CURLM_OK) {
            Fail("could not start the transfer");
            return;
        }
        _owner = owner;
        _owner->active.push_back(this);
    }

    /// Called by Poll when curl reports the transfer finished.
    void Complete(CURLcode code) {
        if (code == CURLE_OK) {
            curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &_result.status);
            // file: has no status line; reading it successfully is our 200.
            if (_result.status == 0) _result.status = 200;
            _result.body = std::move(_body);
            Finish({});
            return;
        }
        std::string error;
        if (_overCap || code == CURLE_FILESIZE_EXCEEDED) {
            error = "response body over " + std::to_string(_options.maxBodyBytes) + " bytes";
        } else if (_outOfMemory) {
            error = "out of memory for the response body";
        } else {
            error = _errorText[0] != '\0' ? std::string(_errorText.data()) : std::string(curl_easy_strerror(code));
        }
        Log::Warning("HTTP GET " + _url + " failed: " + error);
        Finish(std::move(error));
    }

    /// Shut down before an answer arrived (the client is going away).
    void Detach() { Finish("HTTP client shut down"); }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<HttpRequestImpl*>(user);
        size_t bytes = size * count;
        if (bytes > self->_options.maxBodyBytes - self->_body.size()) {
            self->_overCap = true;
            return 0; // aborts the transfer with a write error
        }
        // No exception may cross curl's C frames: running out of memory ends this transfer instead.
        try {
            self->_body.append(data, bytes);
        } catch (const std::bad_alloc&) {
            self->_outOfMemory = true;
            return 0;
        }
        return bytes;
    }

    void Fail(std::string error) {
        Log::Warning("HTTP GET " + _url + " failed: " + error);
        Finish(std::move(error));
    }

    /// Ends the request once; later calls (abandoning a finished request) change nothing.
    void Finish(std::string networkError) {
        if (_easy != nullptr) {
            if (_owner != nullptr) {
                curl_multi_remove_handle(_owner->multi, _easy);
                _owner->Forget(this);
                _owner = nullptr;
            }
            curl_easy_cleanup(_easy);
            _easy = nullptr;
        }
        if (_done) return;
        _done = true;
        if (!networkError.empty()) {
            _result.networkError = std::move(networkError);
            _result.status = 0;
            _result.body = std::string();
        }
        _body = std::string(); // gives the memory of a partial body back at once
    }

    std::string _url;
    HttpOptions _options;
    Transfers* _owner = nullptr;
    CURL* _easy = nullptr;
    std::string _body;
    bool _overCap = false;
    bool _outOfMemory = false;
    bool _done = false;
    HttpResult _result;
    std::array<char, CURL_ERROR_SIZE> _errorText{};
};

Http::Http() : _impl(std::make_unique<Impl>()) {
    GlobalInit();
    _impl->multi = curl_multi_init();
    if (_impl->multi == nullptr) Log::Error("could not create the HTTP client; every request will fail");
}

Http::~Http() {
    // Requests may outlive the client; they end here with an error instead of pointing at a dead handle.
    while (!_impl->active.empty())
        _impl->active.back()->Detach();
    if (_impl->multi != nullptr) curl_multi_cleanup(_impl->multi);
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequestImpl>(url, options);
    request->Start(_impl.get());
    return request;
}

void Http::Poll() {
    if (_impl->multi == nullptr || _impl->active.empty()) return;
    int running = 0;
    curl_multi_perform(_impl->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_impl->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        CURLcode code = message->data.result;
        if (owner != nullptr) reinterpret_cast<HttpRequestImpl*>(owner)->Complete(code);
    }
}

std::size_t Http::Pending() const { return _impl->active.size(); }

} // namespace engine
