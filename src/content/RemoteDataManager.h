#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/RemoteData.h"
#include "engine/base/JsonParse.h"
#include "engine/platform/Http.h"
#include "engine/scene/SingletonComponent.h"

namespace engine {
class Assets;
class Engine;
} // namespace engine

/// The content of one run, kept by the world: the loaded document and whether one has arrived. Screens
/// read it through RemoteDataManager's const getters; only the loader writes it (and the game manager,
/// once, numbers the sections' TurnIDs through NumberedStages).
struct RunContent {
    /// The loaded document; null until the first successful fetch.
    std::unique_ptr<RemoteData> remoteData;
    /// True once a document with a "status" record has been loaded; never reset.
    bool done = false;
    /// Nothing sets it during play.
    bool saveDone = false;
    /// The address every manager of this world fetches instead of the settings record's (--content).
    std::string urlOverride;
};

/// Fetches the content document once at start (again on RetryDownload), parses it and keeps it for the
/// whole run in the world's RunContent, which every screen reads through GetData, GetStatus and
/// GetRemoteData. Nothing of it is stored on disk. The game manager polls IsDone.
///
/// The address comes from REMOTE_URL of the settings record, or from SetUrlOverride (--content). An address
/// "file:" + relative path names a file under the asset root (overlay first) and is turned into an absolute
/// file:// URL; any other address is used as it is.
class RemoteDataManager : public SingletonComponent<RemoteDataManager> {
public:
    static constexpr const char* MsgDataFileName = "MsgData.bin";
    /// Used only when the settings record cannot be read: the bundled document.
    static constexpr const char* DEFAULT_REMOTE_URL = "file:content/standard.json";
    /// What a content document may be: a game of a thousand stages is some 15 MB and 500,000 values.
    static constexpr engine::JsonLimits CONTENT_LIMITS{
        .maxDepth = 32, .maxBytes = std::size_t{32} << 20, .maxElements = std::size_t{2} << 20};

    /// Address of the content document, resolved; set when the component is created.
    std::string m_RemoteUrl = DEFAULT_REMOTE_URL;

    /// The world's content record, made on first use.
    [[nodiscard]] static RunContent& Content(engine::Engine& world);
    /// The address every manager of `world` created from now on fetches, instead of the settings record's;
    /// "" clears it.
    static void SetUrlOverride(engine::Engine& world, std::string url);
    /// "file:" + relative path → absolute file:// URL under the asset root (`assets`, or the bundled one
    /// when null); other addresses unchanged. An unsafe relative path ("..", absolute, backslash) gives ""
    /// so that the fetch fails.
    [[nodiscard]] static std::string ResolveUrl(const std::string& url, engine::Assets* assets = nullptr);

    RemoteDataManager() = default;
    /// Copyable for templates: the registry copies the settings; downloads and parses in flight stay.
    RemoteDataManager(const RemoteDataManager& other) : SingletonComponent(other) {}
    ~RemoteDataManager() override;

    /// Completes the downloads whose requests have finished (the HTTP client is polled by the frame loop).
    void Update() override;
    /// True while a fetched document is still being parsed off the main thread, or a local one read or waiting
    /// to be taken in: it has arrived.
    [[nodiscard]] bool IsParsing() const;
    /// A local document read, or a parse done, waits for the next Update to take it in.
    [[nodiscard]] bool ArrivalReady() const;

    /// Fetches the document again from the same address, in place of any fetch still in flight.
    void RetryDownload();
    /// Starts a GET of `url` (abandoning any still in flight: one transfer at a time); its outcome is handled
    /// on the first Update after it finishes.
    void Download(const std::string& url);
    /// Fetches in flight (0 or 1).
    [[nodiscard]] std::size_t PendingDownloads() const { return _downloads.size(); }
    /// Parses a fetched body and, when it is a complete document, keeps it and sets `done`. `source` names
    /// where the text came from in log lines. A document that is unreadable (past CONTENT_LIMITS, a value
    /// that cannot be converted, out of memory) or lacks "status" changes nothing; so does any document once
    /// one is loaded (screens and the running numbers hold on to it).
    bool SaveMsgData(std::string_view text, const std::string& source);

    // Read-only views of the world's content; empty (all zero) before loading or without a world.
    /// The stage list: "data_android" when the document has it, else "data".
    [[nodiscard]] static const std::vector<StageData>& GetData(const engine::Engine* world);
    /// The "status_android" record; all zero (with a warning at load) when the document has none.
    [[nodiscard]] static const Status& GetStatus(const engine::Engine* world);
    [[nodiscard]] static const std::vector<Trap>& GetTrap(const engine::Engine* world);
    [[nodiscard]] static const RemoteData* GetRemoteData(const engine::Engine* world);
    [[nodiscard]] static bool IsDone(const engine::Engine* world);
    [[nodiscard]] static bool IsSaveDone(const engine::Engine* world);
    /// The stage list for the one write after loading: numbering the sections' TurnIDs.
    [[nodiscard]] static std::vector<StageData>* NumberedStages(engine::Engine& world);

protected:
    /// Reads the address and starts the first download.
    void AwakeSingleton() override;

    /// Bodies at least this large are parsed on a worker thread, so that no frame waits for them; the
    /// document is taken over on the first Update after the parse is done.
    static constexpr std::size_t PARSE_AHEAD_BYTES = 256 * 1024;
    /// Documents being parsed on a worker now.
    [[nodiscard]] std::size_t ParsesPending() const { return _parses.size(); }

private:
    using ParseResult = std::pair<std::optional<RemoteData>, std::string>; // document, or the error
    struct Parse {
        std::string source;
        std::future<ParseResult> result;
        std::future<void> worker; // still freeing what the parse made once the result is in
    };

    void Complete(engine::HttpRequest& request);
    /// What SaveMsgData does once the text is parsed.
    bool Keep(std::optional<RemoteData> document, const std::string& error, const std::string& source);
    static void LogFailure(const std::string& error);

    std::vector<std::shared_ptr<engine::HttpRequest>> _downloads;
    std::vector<Parse> _parses;
    std::vector<std::future<void>> _releasing;
};
