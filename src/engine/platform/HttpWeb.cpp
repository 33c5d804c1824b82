#include "engine/platform/Http.h"

#include "engine/base/Log.h"
#include "engine/platform/HttpFileRequest.h"

#include <emscripten.h>

#include <cstdlib>
#include <strings.h>
#include <vector>

namespace engine {
namespace {

// The browser's fetch, held by the page: a transfer is a number the game polls once a frame. The native
// client's limits hold here too: no answer within the connect time, a stalled body or one over the cap, and the
// overall time-out end it as a network error. The browser follows redirects itself (http and https only, up to
// its own limit), so the redirect count is not ours to set.
// clang-format off
// (the bodies are the page's JavaScript)
EM_JS(int, FetchStart, (const char* url, double maxBytes, int timeoutMs, int connectMs, double lowBytes, int lowMs), {
    const table = Module.mysteryFetches || (Module.mysteryFetches = { next: 1, live: new Map() });
    const id = table.next++;
    const controller = new AbortController();
    const t = { done: false, status: 0, error: "", body: null, controller: controller, timers: [] };
    table.live.set(id, t);
    const end = (error) => {
        if (t.done) return;
        t.done = true;
        t.error = error;
        if (error) { t.status = 0; t.body = null; controller.abort(); }
        t.timers.forEach(clearTimeout);
        t.timers.forEach(clearInterval);
    };
    t.end = end;
    t.timers.push(setTimeout(() => { if (!t.answered) end("connection timed out"); }, connectMs));
    if (timeoutMs > 0) t.timers.push(setTimeout(() => end("operation timed out"), timeoutMs));
    fetch(UTF8ToString(url), { signal: controller.signal, credentials: "omit", redirect: "follow" })
        .then(async (response) => {
            t.answered = true;
            const announced = Number(response.headers.get("content-length"));
            if (maxBytes > 0 && announced > maxBytes) return end("response body over " + maxBytes + " bytes");
            const reader = response.body ? response.body.getReader() : null;
            const chunks = [];
            let total = 0;
            let windowBytes = 0;
            t.timers.push(setInterval(() => {
                if (windowBytes < lowBytes * (lowMs / 1000)) end("transfer stalled");
                windowBytes = 0;
            }, lowMs));
            while (reader) {
                const { done, value } = await reader.read();
                if (t.done) { reader.cancel(); return; }
                if (done) break;
                total += value.length;
                windowBytes += value.length;
                if (maxBytes > 0 && total > maxBytes) { reader.cancel(); return end("response body over " + maxBytes + " bytes"); }
                chunks.push(value);
            }
            const body = new Uint8Array(total);
            let at = 0;
            for (const c of chunks) { body.set(c, at); at += c.length; }
            t.status = response.status;
            t.body = body;
            end("");
        })
        .catch((e) => end(t.done ? "" : String(e && e.message || e || "network error")));
    return id;
});

// -1 while in flight; then the body's length, or -2 for a network error.
EM_JS(double, FetchState, (int id), {
    const t = Module.mysteryFetches && Module.mysteryFetches.live.get(id);
    if (!t) return -2;
    if (!t.done) return -1;
    return t.error ? -2 : t.body.length;
});
EM_JS(int, FetchStatus, (int id), { return Module.mysteryFetches.live.get(id).status; });
EM_JS(void, FetchCopyBody, (int id, char* to), { HEAPU8.set(Module.mysteryFetches.live.get(id).body, to); });
// The error text in memory the caller frees.
EM_JS(char*, FetchError, (int id), {
    const t = Module.mysteryFetches && Module.mysteryFetches.live.get(id);
    const text = t ? t.error : "transfer lost";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// Ends the transfer (if it still runs) and drops what the page holds of it.
EM_JS(void, FetchForget, (int id), {
    const t = Module.mysteryFetches && Module.mysteryFetches.live.get(id);
    if (!t) return;
    if (!t.done) t.end("abandoned");
    Module.mysteryFetches.live.delete(id);
});

// clang-format on

int Milliseconds(long seconds) { return seconds <= 0 ? 0 : static_cast<int>(std::min(seconds, 2000000L) * 1000); }

} // namespace

class FetchRequest;

/// The transfers in flight, shared by the client and its requests.
struct Fetches {
    std::vector<FetchRequest*> active;
};

struct Http::Impl : Fetches {
    std::vector<std::weak_ptr<FileRequest>> files;
    bool networkUsed = false;
};

class FetchRequest final : public HttpRequest {
public:
    FetchRequest(std::string url, const HttpOptions& options, Fetches& owner)
        : _url(std::move(url)), _options(options), _owner(&owner) {
        const double cap = static_cast<double>(options.maxBodyBytes);
        _id = FetchStart(_url.c_str(), cap, Milliseconds(options.timeoutSeconds),
                         std::max(1, Milliseconds(options.connectTimeoutSeconds)),
                         static_cast<double>(options.lowSpeedBytesPerSecond),
                         std::max(1, Milliseconds(options.lowSpeedSeconds)));
        _owner->active.push_back(this);
    }
    /// Refused before it started.
    FetchRequest(std::string url, std::string error) : _url(std::move(url)), _owner(nullptr) {
        Log::Warning("HTTP GET " + _url + " failed: " + error);
        Finish(std::move(error));
    }
    ~FetchRequest() override { Abandon(); }

    [[nodiscard]] bool IsDone() const override { return _done; }
    [[nodiscard]] const HttpResult& Result() const override { return _result; }
    [[nodiscard]] std::string TakeBody() override { return std::exchange(_result.body, {}); }
    [[nodiscard]] const std::string& Url() const override { return _url; }
    void Abandon() override { Finish("abandoned"); }

    /// Takes the answer over from the page once it is there.
    void Poll() {
        const double state = FetchState(_id);
        if (state == -1) return;
        if (state < 0) {
            char* error = FetchError(_id);
            std::string text = error ? error : "network error";
            std::free(error);
            Log::Warning("HTTP GET " + _url + " failed: " + text);
            Finish(std::move(text));
            return;
        }
        try {
            _result.body.resize(static_cast<std::size_t>(state));
        } catch (const std::bad_alloc&) {
            Log::Warning("HTTP GET " + _url + " failed: out of memory for the response body");
            Finish("out of memory for the response body");
            return;
        }
        if (!_result.body.empty()) FetchCopyBody(_id, _result.body.data());
        _result.status = FetchStatus(_id);
        Finish({});
    }

    /// The client is going away before an answer arrived.
    void Detach() { Finish("HTTP client shut down"); }

private:
    void Finish(std::string networkError) {
        if (_owner != nullptr) {
            std::erase(_owner->active, this);
            _owner = nullptr;
            FetchForget(_id);
        }
        if (_done) return;
        _done = true;
        if (!networkError.empty()) {
            _result.networkError = std::move(networkError);
            _result.status = 0;
            _result.body = std::string();
        }
    }

    std::string _url;
    HttpOptions _options;
    Fetches* _owner;
    int _id = 0;
    bool _done = false;
    HttpResult _result;
};

Http::Http() : _impl(std::make_unique<Impl>()) {}

Http::~Http() {
    while (!_impl->active.empty())
        _impl->active.back()->Detach();
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpOptions& options) {
    if (url.size() >= 5 && strncasecmp(url.c_str(), "file:", 5) == 0) {
        auto request = std::make_shared<FileRequest>(url, options);
        std::erase_if(_impl->files, [](const std::weak_ptr<FileRequest>& f) { return f.expired(); });
        _impl->files.push_back(request);
        return request;
    }
    _impl->networkUsed = true;
    // The page's fetch takes only web addresses; anything else fails as the native client refuses it.
    if (!(url.size() >= 7 && strncasecmp(url.c_str(), "http://", 7) == 0) &&
        !(url.size() >= 8 && strncasecmp(url.c_str(), "https://", 8) == 0)) {
        return std::make_shared<FetchRequest>(url, "protocol not supported");
    }
    return std::make_shared<FetchRequest>(url, options, *_impl);
}

void Http::Poll() {
    // A finished request leaves the list while it is walked.
    const std::vector<FetchRequest*> active = _impl->active;
    for (FetchRequest* request : active)
        request->Poll();
}

std::size_t Http::Pending() const {
    std::size_t files = 0;
    for (const std::weak_ptr<FileRequest>& f : _impl->files)
        if (const std::shared_ptr<FileRequest> request = f.lock(); request && !request->IsDone()) ++files;
    return _impl->active.size() + files;
}

bool Http::NetworkLoaded() const { return _impl->networkUsed; }

} // namespace engine
