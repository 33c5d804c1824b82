#include "engine/platform/Http.h"

#include "engine/base/Log.h"
#include "engine/base/SharedLibrary.h"
#include "engine/platform/HttpFileRequest.h"

#include <array>
#include <cstring>
#include <curl/curl.h>
#include <limits>
#include <mutex>
#include <new>
#include <strings.h>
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

/// libcurl's functions, looked up when a client first needs the network: a run that reads only local files
/// never maps libcurl and the TLS, Kerberos and LDAP libraries behind it.
struct CurlApi {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;

    /// Maps libcurl; an empty string, or why it could not.
    std::string Load() {
        SharedLibrary lib("libcurl.so.4", "the network library");
        lib.Bind(global_init, "curl_global_init");
        lib.Bind(easy_init, "curl_easy_init");
        lib.Bind(easy_setopt, "curl_easy_setopt");
        lib.Bind(easy_getinfo, "curl_easy_getinfo");
        lib.Bind(easy_cleanup, "curl_easy_cleanup");
        lib.Bind(easy_strerror, "curl_easy_strerror");
        lib.Bind(multi_init, "curl_multi_init");
        lib.Bind(multi_add_handle, "curl_multi_add_handle");
        lib.Bind(multi_remove_handle, "curl_multi_remove_handle");
        lib.Bind(multi_perform, "curl_multi_perform");
        lib.Bind(multi_info_read, "curl_multi_info_read");
        lib.Bind(multi_cleanup, "curl_multi_cleanup");
        if (!lib.Error().empty()) return lib.Error();
        // Process-wide by libcurl's own rule: its global init runs once per process, whatever the worlds.
        static std::once_flag once;
        std::call_once(once, [this] { global_init(CURL_GLOBAL_DEFAULT); });
        return {};
    }
};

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
    CurlApi api;
    CURLM* multi = nullptr;
    std::vector<HttpRequestImpl*> active;
    void Forget(HttpRequestImpl* request) { std::erase(active, request); }
};

struct Http::Impl : Transfers {
    bool networkTried = false;
    std::string networkError; // why there is no network client, once tried
    std::vector<std::weak_ptr<FileRequest>> files;

    /// The network client, made on first use; false (with networkError) when it cannot be.
    bool Network() {
        if (!networkTried) {
            networkTried = true;
            networkError = api.Load();
            if (networkError.empty()) {
                multi = api.multi_init();
                if (multi == nullptr) networkError = "could not create the HTTP client";
            }
            if (!networkError.empty()) Log::Error(networkError + "; every network request will fail");
        }
        return multi != nullptr;
    }
};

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
        _api = owner->api;
        _easy = _api.easy_init();
        if (_easy == nullptr) {
            Fail("could not create a transfer");
            return;
        }
        _errorText.fill('\0');
        bool ok = _api.easy_setopt(_easy, CURLOPT_URL, _url.c_str()) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_REDIRECT_PROTOCOLS) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_MAXREDIRS, _options.maxRedirects) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_USERAGENT, "mystery/" MYSTERY_VERSION) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_TIMEOUT, _options.timeoutSeconds) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT, _options.connectTimeoutSeconds) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_LOW_SPEED_LIMIT, _options.lowSpeedBytesPerSecond) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_LOW_SPEED_TIME, _options.lowSpeedSeconds) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, EarlyCap(_options.maxBodyBytes)) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorText.data()) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &HttpRequestImpl::OnBody) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_WRITEDATA, this) == CURLE_OK &&
                  _api.easy_setopt(_easy, CURLOPT_PRIVATE, this) == CURLE_OK;
        if (!ok) {
            Fail("could not set up the transfer");
            return;
        }
        if (_api.multi_add_handle(owner->multi, _easy) != CURLM_OK) {
            Fail("could not start the transfer");
            return;
        }
        _owner = owner;
        _owner->active.push_back(this);
    }

    /// Called by Poll when curl reports the transfer finished.
    void Complete(CURLcode code) {
        if (code == CURLE_OK) {
            _api.easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &_result.status);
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
            error = _errorText[0] != '\0' ? std::string(_errorText.data()) : std::string(_api.easy_strerror(code));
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
                _api.multi_remove_handle(_owner->multi, _easy);
                _owner->Forget(this);
                _owner = nullptr;
            }
            _api.easy_cleanup(_easy);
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
    CurlApi _api;
    CURL* _easy = nullptr;
    std::string _body;
    bool _overCap = false;
    bool _outOfMemory = false;
    bool _done = false;
    HttpResult _result;
    std::array<char, CURL_ERROR_SIZE> _errorText{};
};

Http::Http() : _impl(std::make_unique<Impl>()) {}

Http::~Http() {
    // Requests may outlive the client; they end here with an error instead of pointing at a dead handle.
    while (!_impl->active.empty())
        _impl->active.back()->Detach();
    if (_impl->multi != nullptr) _impl->api.multi_cleanup(_impl->multi);
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpOptions& options) {
    if (url.size() >= 5 && strncasecmp(url.c_str(), "file:", 5) == 0) {
        auto request = std::make_shared<FileRequest>(url, options);
        std::erase_if(_impl->files, [](const std::weak_ptr<FileRequest>& f) { return f.expired(); });
        _impl->files.push_back(request);
        return request;
    }
    auto request = std::make_shared<HttpRequestImpl>(url, options);
    (void)_impl->Network();
    request->Start(_impl.get());
    return request;
}

void Http::Poll() {
    if (_impl->multi == nullptr || _impl->active.empty()) return;
    const CurlApi& api = _impl->api;
    int running = 0;
    api.multi_perform(_impl->multi, &running);
    int queued = 0;
    while (CURLMsg* message = api.multi_info_read(_impl->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        char* owner = nullptr;
        api.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        CURLcode code = message->data.result;
        if (owner != nullptr) reinterpret_cast<HttpRequestImpl*>(owner)->Complete(code);
    }
}

std::size_t Http::Pending() const {
    std::size_t files = 0;
    for (const std::weak_ptr<FileRequest>& f : _impl->files)
        if (const std::shared_ptr<FileRequest> request = f.lock(); request && !request->IsDone()) ++files;
    return _impl->active.size() + files;
}

bool Http::NetworkLoaded() const { return _impl->multi != nullptr; }

} // namespace engine
