/*
 * Fetches the content document, parses it and stores it in the world's RunContent, from which the
 * static getters read. AwakeSingleton settles the address and calls Download; a later Update
 * passes the finished request to Complete, which parses a small body at once and a large one on a
 * worker. Both ways end in Keep, which alone decides whether the document is taken. Workers never
 * touch RunContent: their result waits in a future until Update collects it.
 */
#include "content/RemoteDataManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "content/EditorSettingData.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

constexpr std::string_view FILE_SCHEME = "file:";

// file:// URL of an absolute path; the HTTP client decodes the escapes back into the path.
std::string FileUrl(const std::filesystem::path& path) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string url = "file://";
    // The unsigned type matters: a byte from 0x80 up would be negative as a signed char, and c >>
    // 4 would then index outside HEX.
    for (const unsigned char c : path.generic_string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            // High four bits first: a space (0x20) becomes "%20". Each byte of a multi-byte
            // character is escaped by itself.
            url += HEX[c >> 4];
            url += HEX[c & 0xF];
        }
    }
    return url;
}

} // namespace

COMPONENT_CLASS(RemoteDataManager, builder) {}

RunContent& RemoteDataManager::Content(engine::Engine& world) {
    if (RunContent* content = world.Part<RunContent>()) return *content;
    return world.Own<RunContent>();
}

void RemoteDataManager::SetUrlOverride(engine::Engine& world, std::string url) {
    Content(world).urlOverride = std::move(url);
}

std::string RemoteDataManager::ResolveUrl(const std::string& url, engine::Assets* given) {
    // Returned as they are: other schemes, a bare "file:", and "file:/..." forms, whose path is
    // absolute already. "file:content/standard.json" goes on to be resolved.
    if (!url.starts_with(FILE_SCHEME) || url.size() == FILE_SCHEME.size() || url[FILE_SCHEME.size()] == '/') {
        return url;
    }
    const std::string relative = url.substr(FILE_SCHEME.size());
    if (!engine::Assets::IsSafeName(relative)) {
        engine::Log::Warning("content address " + url + " leaves the asset root; refused");
        return {};
    }
    engine::Assets* assets = given;
    // Declared outside the `if` so that an Assets made here lives until the end of the function;
    // Resolve, Root and Overlay are all asked of it below.
    std::optional<engine::Assets> bundled;
    if (assets == nullptr) assets = &bundled.emplace();
    std::optional<std::filesystem::path> file = assets->Resolve(relative, {""});
    if (!file) {
        // A file that is there but was refused (it links out of its root) must not be fetched all the same.
        const auto there = [&relative](const std::filesystem::path& root) {
            std::error_code ec;
            // symlink_status examines the link itself instead of following it, so a link whose
            // target is missing still counts as there.
            return std::filesystem::exists(std::filesystem::symlink_status(root / relative, ec));
        };
        if (there(assets->Root()) || (assets->Overlay() && there(*assets->Overlay()))) return {};
        // A missing document keeps its bundled place, so that fetching it fails like any other download.
        file = assets->Root() / relative;
    }
    return FileUrl(std::filesystem::absolute(*file).lexically_normal());
}

// The world's override wins, then the settings record's REMOTE_URL, then the default m_RemoteUrl
// starts with. The resolved address is stored back, so RetryDownload repeats the same fetch
// without resolving again.
void RemoteDataManager::AwakeSingleton() {
    engine::Engine* world = GetWorld();
    const std::string override = world ? Content(*world).urlOverride : std::string();
    if (!override.empty()) {
        m_RemoteUrl = override;
    } else if (std::optional<EditorSettingData> settings =
                   EditorSettingData::Load(world ? world->GetServices().assets : nullptr)) {
        m_RemoteUrl = settings->REMOTE_URL;
    } else {
        engine::Log::Warning("no settings record; fetching the content document from " + m_RemoteUrl);
    }
    m_RemoteUrl = ResolveUrl(m_RemoteUrl, world ? world->GetServices().assets : nullptr);
    Download(m_RemoteUrl);
}

RemoteDataManager::~RemoteDataManager() {
    // A parse still running finishes before the manager goes; its result is dropped.
    for (Parse& parse : _parses) {
        if (parse.worker.valid()) parse.worker.wait();
    }
    for (std::future<void>& worker : _releasing)
        worker.wait();
}

void RemoteDataManager::Update() {
    // A future from std::async blocks in its destructor until the task ends, so only workers
    // already finished are dropped; the others stay for a later frame.
    std::erase_if(_releasing, [](const std::future<void>& worker) {
        return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    for (auto it = _parses.begin(); it != _parses.end();) {
        // A zero timeout only asks for the state, so a frame never waits for a parse.
        if (it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        ParseResult parsed;
        try {
            parsed = it->result.get();
        } catch (const std::exception& e) {
            // The worker ended without a result (it ran out of memory past the parse's own guard).
            parsed.second = e.what();
        }
        auto& [document, error] = parsed;
        // What is still needed is moved out before erase destroys the entry. Keep comes last, when
        // the lists are consistent and `it` already stands on the next parse.
        const std::string source = std::move(it->source);
        // Dropping the worker's future here would wait for it to free the tree.
        _releasing.push_back(std::move(it->worker));
        it = _parses.erase(it);
        Keep(std::move(document), error, source);
    }
    // Downloads come after parses, so a parse that Complete starts here is looked at on the next
    // Update at the earliest.
    for (auto it = _downloads.begin(); it != _downloads.end();) {
        if (!(*it)->IsDone()) {
            ++it;
            continue;
        }
        // The local pointer keeps the request alive through Complete, although its slot in
        // _downloads is already gone.
        const std::shared_ptr<engine::HttpRequest> request = std::move(*it);
        it = _downloads.erase(it);
        Complete(*request);
    }
}

bool RemoteDataManager::IsParsing() const {
    if (!_parses.empty()) return true;
    // A local document read but not yet taken in has arrived as well.
    return std::any_of(_downloads.begin(), _downloads.end(), [](const std::shared_ptr<engine::HttpRequest>& download) {
        // A "file:" download counts whether or not it is done; ArrivalReady is stricter and asks
        // for IsDone as well.
        return download->Url().starts_with(FILE_SCHEME);
    });
}

bool RemoteDataManager::ArrivalReady() const {
    // Only polls: the result stays in the future for Update, since get() can be called on it just
    // once.
    const bool parsed = std::any_of(_parses.begin(), _parses.end(), [](const Parse& parse) {
        return parse.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    return parsed || std::any_of(_downloads.begin(), _downloads.end(), [](const auto& download) {
               return download->Url().starts_with(FILE_SCHEME) && download->IsDone();
           });
}

void RemoteDataManager::RetryDownload() { Download(m_RemoteUrl); }

void RemoteDataManager::Download(const std::string& url) {
    // A retry while the last fetch still hangs replaces it: stalled transfers must not pile up.
    for (const std::shared_ptr<engine::HttpRequest>& stale : _downloads)
        stale->Abandon();
    // Only downloads are replaced. A parse already running goes on, and if its document and the
    // retried one both arrive intact, Keep takes the first and turns the other away.
    _downloads.clear();
    engine::Engine* world = GetWorld();
    engine::Http* http = world ? world->GetServices().http : nullptr;
    // Nothing is queued without a client, so Update has no outcome to report and the failure is
    // logged here.
    if (http == nullptr) {
        LogFailure("no HTTP client");
        return;
    }
    engine::HttpOptions options;
    // Transfer and parser share one byte limit: 32 << 20 is 33,554,432.
    options.maxBodyBytes = CONTENT_LIMITS.maxBytes;
    _downloads.push_back(http->Get(url, options));
}

void RemoteDataManager::Complete(engine::HttpRequest& request) {
    const engine::HttpResult& result = request.Result();
    if (!result.networkError.empty()) {
        LogFailure(result.networkError);
        return;
    }
    // An error page is read like a document: it fails to parse and the game stays offline.
    if (result.body.size() < PARSE_AHEAD_BYTES) {
        // PARSE_AHEAD_BYTES is 262,144: a body of 262,143 bytes is parsed right here, one of
        // 262,144 goes to a worker.
        SaveMsgData(result.body, request.Url());
        return;
    }
    // The worker owns the text, handed over without a copy, and touches nothing else; no log line is written there.
    // It hands the document over as soon as it is mapped, then frees the text and the parsed tree on its own time.
    try {
        // Two futures are needed: this promise is fulfilled once the document is mapped, while the
        // one from std::async is ready only after the clean-up too. In this block `result` names
        // the promise's future and hides the HttpResult above.
        auto handOver = std::make_shared<std::promise<ParseResult>>();
        std::future<ParseResult> result = handOver->get_future();
        // std::launch::async demands a thread; a deferred task would not start until someone
        // waited on it, and Update only polls.
        std::future<void> worker = std::async(std::launch::async, [handOver, body = request.TakeBody()]() mutable {
            const std::string text = std::move(body);
            JsonReadError error;
            JsonMapping<RemoteData>::Parse(text, error, CONTENT_LIMITS, [&](std::optional<RemoteData> document) {
                // The error text is settled before the document is moved into the promise on the
                // next line.
                std::string problem = document ? std::string() : error.Text();
                handOver->set_value({std::move(document), std::move(problem)});
            });
        });
        _parses.push_back({request.Url(), std::move(result), std::move(worker)});
    } catch (const std::exception& e) {
        // No thread: the same failed download as any other.
        LogFailure(std::string("could not parse the content document: ") + e.what());
    }
}

bool RemoteDataManager::SaveMsgData(std::string_view text, const std::string& source) {
    JsonReadError error;
    std::optional<RemoteData> document = JsonMapping<RemoteData>::Parse(text, error, CONTENT_LIMITS);
    // The order in which arguments are evaluated does not matter here: an optional that has been
    // moved from still holds a value, so the test gives the same answer.
    return Keep(std::move(document), document ? std::string() : error.Text(), source);
}

// Returns true only when the document was stored; each refusal logs its reason and leaves a loaded
// document untouched.
bool RemoteDataManager::Keep(std::optional<RemoteData> document, const std::string& error, const std::string& source) {
    engine::Engine* world = GetWorld();
    if (!world) {
        engine::Log::Warning("content document " + source + " arrived outside a running game; not loaded");
        return false;
    }
    RunContent& content = Content(*world);
    if (!document) {
        engine::Log::Warning("content document " + source + " is unreadable: " + error);
        return false;
    }
    if (!document->Status) {
        engine::Log::Warning("content document " + source + " has no \"status\" record; not loaded");
        return false;
    }
    // Replacing the document would destroy the lists and records that the getters have handed out
    // by reference.
    if (content.done) {
        engine::Log::Warning("content document " + source + " arrived after one was loaded; keeping the first");
        return false;
    }
    if (!document->StatusAndroid) {
        engine::Log::Warning("content document " + source +
                             " has no \"status_android\" record; every remote setting reads as 0");
    }
    // The document is stored before `done` is set, so whoever sees IsDone true also gets a
    // document from GetRemoteData.
    content.remoteData = std::make_unique<RemoteData>(std::move(*document));
    content.done = true;
    engine::Log::Info("S3 Download Success");
    engine::Log::Info("### データ取得 成功");
    return true;
}

void RemoteDataManager::LogFailure(const std::string& error) {
    engine::Log::Error("===================");
    engine::Log::Error(error);
    engine::Log::Error("S3 Download Failure");
    engine::Log::Info("### データ取得 失敗");
}

namespace {

// Uses Part rather than Content, so that reading never creates the record; a null world and a
// world without content both give null.
const RunContent* ContentOf(const engine::Engine* world) { return world ? world->Part<RunContent>() : nullptr; }

} // namespace

const RemoteData* RemoteDataManager::GetRemoteData(const engine::Engine* world) {
    const RunContent* content = ContentOf(world);
    return content ? content->remoteData.get() : nullptr;
}

bool RemoteDataManager::IsDone(const engine::Engine* world) {
    const RunContent* content = ContentOf(world);
    return content && content->done;
}

bool RemoteDataManager::IsSaveDone(const engine::Engine* world) {
    const RunContent* content = ContentOf(world);
    return content && content->saveDone;
}

const std::vector<StageData>& RemoteDataManager::GetData(const engine::Engine* world) {
    static const std::vector<StageData> none;
    const RemoteData* data = GetRemoteData(world);
    if (!data) return none;
    // Presence decides, not size: an empty "data_android" list still hides a filled "data".
    return data->Data_a ? *data->Data_a : data->Data;
}

// Must choose the same list as GetData, or the numbers would go to stages that the screens do not
// read.
std::vector<StageData>* RemoteDataManager::NumberedStages(engine::Engine& world) {
    RunContent* content = world.Part<RunContent>();
    if (!content || !content->remoteData) return nullptr;
    RemoteData& data = *content->remoteData;
    return data.Data_a ? &*data.Data_a : &data.Data;
}

// "status" is no fallback: a document with that record alone passes Keep, yet this returns the
// static zero record.
const Status& RemoteDataManager::GetStatus(const engine::Engine* world) {
    static const Status none;
    const RemoteData* data = GetRemoteData(world);
    return data && data->StatusAndroid ? *data->StatusAndroid : none;
}

const std::vector<Trap>& RemoteDataManager::GetTrap(const engine::Engine* world) {
    static const std::vector<Trap> none;
    const RemoteData* data = GetRemoteData(world);
    // Likewise "trap" is not consulted when "trap_android" is empty.
    return data ? data->TrapAndroid : none;
}
