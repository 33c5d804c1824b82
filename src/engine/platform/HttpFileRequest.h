#pragma once

// The file: addresses of the HTTP client, the same on every platform. Included only by the clients' sources.

#include "engine/base/Log.h"
#include "engine/platform/Http.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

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

} // namespace engine
