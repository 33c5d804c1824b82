#include "engine/platform/Http.h"

#include "engine/base/Log.h"

#include <dlfcn.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <filesystem>
#include <fstream>
#include <future>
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

    /// Maps libcurl (it stays mapped for the process's life: its global state cannot be taken down safely);
    /// an empty string, or why it could not.
    std::string Load() {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) {
            const char* why = dlerror();
            return std::string("the network library could not be loaded: ") + (why ? why : "unknown error");
        }
        bool found = true;
        const auto bind = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            found = found && fn != nullptr;
        };
        bind(global_init, "curl_global_init");
        bind(easy_init, "curl_easy_init");
        bind(easy_setopt, "curl_easy_setopt");
        bind(easy_getinfo, "curl_easy_getinfo");
        bind(easy_cleanup, "curl_easy_cleanup");
        bind(easy_strerror, "curl_easy_strerror");
        bind(multi_init, "curl_multi_init");
        bind(multi_add_handle, "curl_multi_add_handle");
        bind(multi_remove_handle, "curl_multi_remove_handle");
        bind(multi_perform, "curl_multi_perform");
        bind(multi_info_read, "curl_multi_info_read");
        bind(multi_cleanup, "curl_multi_cleanup");
        if (!found) return "the network library lacks a function it should have";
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

class FileRequest;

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

/// A file: address, read without the network library; one of 256 KB or more on a thread of its own, so the
/// game thread does not wait for the disk. Only regular files are read (a pipe or a device could block the reader or
/// never end), up to the body cap.
class FileRequest final : public HttpRequest {
public:
    static constexpr std::uintmax_t READ_AT_ONCE_BYTES = 256 * 1024;

    FileRequest(std::string url, const HttpOptions& options) : _url(std::move(url)) {
        std::string path;
        if (std::string error = PathOf(_url, path); !error.empty()) {
            Finish(Failed(std::move(error)));
            return;
        }
        // A small file is read at once: a thread would cost more than the read, and the request is done before
        // the next frame as it always was.
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec || size < READ_AT_ONCE_BYTES) {
            Finish(Read(path, options.maxBodyBytes));
            return;
        }
        try {
            _reading = std::async(std::launch::async, [path, cap = options.maxBodyBytes] { return Read(path, cap); });
        } catch (const std::exception& e) {
            Finish(Failed(std::string("could not start reading the file: ") + e.what()));
        }
    }
    ~FileRequest() override { Abandon(); }

    [[nodiscard]] bool IsDone() const override {
        if (!_done && _reading.valid() && _reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            const_cast<FileRequest*>(this)->Finish(_reading.get());
        return _done;
    }
    [[nodiscard]] const HttpResult& Result() const override { return _result; }
    [[nodiscard]] std::string TakeBody() override { return std::exchange(_result.body, {}); }
    [[nodiscard]] const std::string& Url() const override { return _url; }
    void Abandon() override {
        // The reader ends by itself, bounded by the cap; its result is dropped.
        if (!_done) Finish(Failed("abandoned"));
    }

private:
    // Out of line: GCC 12 inlining it into the string concatenations around it warns of a bounds overrun.
    [[gnu::noinline]] static HttpResult Failed(std::string error) {
        HttpResult result;
        result.networkError = std::move(error);
        return result;
    }

    /// The path of a file: address (empty or localhost host, %XX escapes decoded); an empty string or why not.
    static std::string PathOf(const std::string& url, std::string& path) {
        std::string_view rest(url);
        rest.remove_prefix(std::string_view("file:").size());
        if (rest.starts_with("//")) {
            rest.remove_prefix(2);
            const std::size_t slash = rest.find('/');
            const std::string_view host = rest.substr(0, slash);
            if (!host.empty() && host != "localhost") return "file address names another host";
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        }
        if (!rest.starts_with('/')) return "file address is not an absolute path";
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '?' || rest[i] == '#') break;
            if (rest[i] != '%') {
                path += rest[i];
                continue;
            }
            const auto hex = [](char c) {
                return c >= '0' && c <= '9'   ? c - '0'
                       : c >= 'a' && c <= 'f' ? c - 'a' + 10
                       : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                              : -1;
            };
            const int high = i + 2 < rest.size() ? hex(rest[i + 1]) : -1;
            const int low = i + 2 < rest.size() ? hex(rest[i + 2]) : -1;
            if (high < 0 || low < 0) return "file address has a broken escape";
            const char c = static_cast<char>(high * 16 + low);
            if (c == '\0') return "file address has a broken escape";
            path += c;
            i += 2;
        }
        return {};
    }

    static HttpResult Read(const std::string& path, std::size_t cap) {
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(path, ec);
        if (ec || !std::filesystem::exists(status)) return Failed("could not read " + path + ": no such file");
        if (!std::filesystem::is_regular_file(status)) return Failed("could not read " + path + ": not a file");
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec) return Failed("could not read " + path + ": " + ec.message());
        if (cap != 0 && size > cap) return Failed("response body over " + std::to_string(cap) + " bytes");
        std::ifstream in(path, std::ios::binary);
        if (!in) return Failed("could not read " + path + ": " + std::strerror(errno));
        HttpResult result;
        try {
            result.body.resize(static_cast<std::size_t>(size));
            in.read(result.body.data(), static_cast<std::streamsize>(size));
            result.body.resize(static_cast<std::size_t>(in.gcount()));
            // A file that grew since it was measured: whatever it holds now, within the cap.
            for (char chunk[16384]; in.read(chunk, sizeof chunk) || in.gcount() > 0;) {
                if (cap != 0 && result.body.size() + static_cast<std::size_t>(in.gcount()) > cap)
                    return Failed("response body over " + std::to_string(cap) + " bytes");
                result.body.append(chunk, static_cast<std::size_t>(in.gcount()));
            }
        } catch (const std::bad_alloc&) {
            return Failed("out of memory for the response body");
        }
        if (in.bad()) return Failed("could not read " + path);
        result.status = 200;
        return result;
    }

    void Finish(HttpResult result) {
        if (_done) return;
        _done = true;
        _result = std::move(result);
        if (!_result.networkError.empty()) {
            _result.status = 0;
            _result.body.clear();
            if (_result.networkError != "abandoned")
                Log::Warning("HTTP GET " + _url + " failed: " + _result.networkError);
        }
    }

    std::string _url;
    mutable std::future<HttpResult> _reading;
    bool _done = false;
    HttpResult _result;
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
