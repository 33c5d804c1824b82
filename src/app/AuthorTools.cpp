/*
 * Puts the author tools on the command line and runs those that were asked for. The option
 * handlers only store a flag or a file name; Run acts on them later, once GameApp has accepted the
 * options. The linter and the two sheets work on an Edition that Open assembles from the assets,
 * the layout and the fetched document, while the picker needs only a picture and boots the game
 * app with a scene of its own. Findings go to stdout, the other failures reported here to stderr.
 */
#include "app/AuthorTools.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/AnswerPicker.h"
#include "app/AuthorSheets.h"
#include "app/ContentLint.h"
#include "app/GameApp.h"
#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/platform/Http.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "screens/common/ScreenKit.h"

namespace {

// A document that takes longer than this to arrive is a finding, not a wait without end.
constexpr auto FETCH_TIME_LIMIT = std::chrono::seconds(30);
constexpr std::string_view FILE_URL = "file://";

std::string LabelOf(const std::string& url) {
    if (!url.starts_with(FILE_URL)) return url;
    const std::filesystem::path file = url.substr(FILE_URL.size());
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (!ec) {
        const std::filesystem::path relative = file.lexically_relative(here);
        if (!relative.empty() && *relative.begin() != "..") return relative.string();
    }
    return file.string();
}

/// The text at `url`, or the reason there is none in `problem`.
std::string Fetch(const std::string& url, std::string& problem) {
    if (url.empty()) {
        problem = "the content address leaves the asset root";
        return {};
    }
    engine::Http http;
    std::shared_ptr<engine::HttpRequest> request = http.Get(url);
    const auto deadline = std::chrono::steady_clock::now() + FETCH_TIME_LIMIT;
    // Blocks until the request is done, polling the client from this thread. The deadline uses the
    // steady clock, so a change of the system time cannot stretch or cut it.
    while (!request->IsDone()) {
        if (std::chrono::steady_clock::now() > deadline) {
            request->Abandon();
            problem = "no answer within " + std::to_string(FETCH_TIME_LIMIT.count()) + " s";
            return {};
        }
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const engine::HttpResult& result = request->Result();
    if (!result.networkError.empty()) {
        problem = "cannot be fetched: " + result.networkError;
        return {};
    }
    if (!result.Ok()) {
        problem = "the server answered " + std::to_string(result.status);
        return {};
    }
    // The body may be empty on success too, so callers must test problem and not the text.
    return result.body;
}

} // namespace

// Defined here, where Assets and Node are complete types: the header only forward-declares them,
// and unique_ptr cannot delete an incomplete type.
AuthorTools::Edition::Edition() = default;
AuthorTools::Edition::Edition(Edition&&) noexcept = default;
AuthorTools::Edition::~Edition() = default;

// The handlers keep this and references to its members, so the object must stay in place until the
// command line has been parsed. A handler returns an empty string to accept a value, or else the
// complaint.
void AuthorTools::AddCommandLineOptions(engine::CommandLine& commandLine) {
    commandLine.AddOption({"--lint", "",
                           "check the edition's content document (or --content) and exit: one line a finding, "
                           "non-zero when there is one",
                           [this](const std::string&) {
                               _lint = true;
                               return std::string();
                           }});
    const auto file = [](std::string& target) {
        return [&target](const std::string& value) {
            if (value.empty()) return std::string("needs a file name");
            target = value;
            return std::string();
        };
    };
    commandLine.AddOption({"--miss-map", "FILE.png",
                           "judge a tap every " + std::to_string(AuthorSheets::MISS_MAP_STEP) +
                               " pixels of every section's picture as the game does and draw the hits and misses, "
                               "the answer rectangle and the decoys into FILE.png, then exit",
                           file(_missMap)});
    commandLine.AddOption({"--contact-sheet", "FILE.png",
                           "draw every section as a thumbnail with its answer rectangle, decoys, number and the first "
                           "line of its question into FILE.png, then exit",
                           file(_contactSheet)});
    commandLine.AddOption({"--pick", "PICTURE",
                           "show PICTURE (a file, or an asset path such as illust/stage/s1_2) at its pixel size: a "
                           "drag prints its \"answer_x\", \"answer_y\", \"answer_w\", \"answer_h\", a click a decoy "
                           "(with --script, the script's drags and taps)",
                           file(_pick)});
}

bool AuthorTools::Requested() const { return _lint || !_missMap.empty() || !_contactSheet.empty() || !_pick.empty(); }

// A fetch error ends up in problem, but a layout that is absent or cannot be loaded only leaves
// layout null, so a caller that needs the layout must test it separately.
AuthorTools::Edition AuthorTools::Open(const engine::RunOptions& options) {
    Edition e;
    std::optional<std::filesystem::path> overlay;
    if (!options.assets.empty()) overlay = std::filesystem::path(options.assets);
    e.assets = std::make_unique<engine::Assets>(engine::Assets::BundledRoot(), overlay);

    std::vector<std::filesystem::path> roots;
    if (e.assets->Overlay()) roots.push_back(*e.assets->Overlay());
    roots.push_back(e.assets->Root());
    // The overlay comes first in roots, so its layout hides the bundled one. The search stops at
    // the first root that has the file, even when loading it yields nothing.
    for (const auto& root : roots) {
        if (auto file = engine::Assets::FileInside(root, GameApp::LayoutPath(options.edition))) {
            engine::LayoutLoader loader(roots);
            e.layout = loader.Load(*file);
            break;
        }
    }

    // The address the game would fetch for this edition.
    std::string url = options.content;
    // Given content wins, then a non-standard edition's own file (edition "quiz" gives
    // file:content/quiz.json), then the address in the editor settings, and last the default.
    if (url.empty() && options.edition != "standard") url = "file:content/" + options.edition + ".json";
    if (url.empty()) {
        std::optional<EditorSettingData> settings = EditorSettingData::Load(e.assets.get());
        url = settings ? settings->REMOTE_URL : RemoteDataManager::DEFAULT_REMOTE_URL;
    }
    const std::string resolved = RemoteDataManager::ResolveUrl(url, e.assets.get());
    e.label = resolved.empty() ? url : LabelOf(resolved);
    e.document = Fetch(resolved, e.problem);
    return e;
}

std::vector<std::string> AuthorTools::Lint(const engine::RunOptions& options) {
    Edition e = Open(options);
    // The linter would take a null layout for a tap game and judge the content by the wrong rules,
    // so both failures end here with a single finding.
    if (!e.problem.empty()) return {e.label + ": " + e.problem};
    if (!e.layout) return {GameApp::LayoutPath(options.edition) + ": the edition's layout cannot be read"};
    return ContentLint::Check({e.label, e.document, e.layout.get(), e.assets.get()});
}

int AuthorTools::Pick(const engine::RunOptions& options) const {
    std::shared_ptr<const engine::Picture> picture;
    std::error_code ec;
    // A file on disk is preferred to an asset path of the same name. With the error_code overload
    // a path that cannot be queried counts as no file instead of throwing.
    if (std::filesystem::is_regular_file(_pick, ec)) {
        std::ifstream in(_pick, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        picture = engine::Assets::DecodePictureBytes(bytes, _pick);
    } else if (engine::Assets::IsSafeName(_pick)) {
        std::optional<std::filesystem::path> overlay;
        if (!options.assets.empty()) overlay = std::filesystem::path(options.assets);
        engine::Assets assets(engine::Assets::BundledRoot(), overlay);
        picture = assets.LoadPicture(ScreenKit::PicturePath("", _pick));
    }
    if (!picture || picture->Empty()) {
        std::fprintf(stderr, "--pick %s: no picture there\n", _pick.c_str());
        return 1;
    }
    GameApp app(options);
    int exitCode = 0;
    // Each line is flushed at once because stdout is usually buffered when it goes to a file or
    // pipe, and the values would then appear late.
    if (!app.Boot(exitCode, AnswerPicker::Scene(picture, [](const std::string& line) {
                      std::printf("%s\n", line.c_str());
                      std::fflush(stdout);
                  }))) {
        return exitCode;
    }
    return app.Run();
}

int AuthorTools::Run(const engine::RunOptions& options) const {
    // Rejected options give 2, findings and failed sheets 1; the picker returns the app's own code
    // once it has booted.
    if (std::string problem = GameApp::CheckOptions(options); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 2;
    }
    int code = 0;
    if (_lint) {
        const std::vector<std::string> findings = Lint(options);
        for (const std::string& line : findings)
            std::printf("%s\n", line.c_str());
        if (!findings.empty()) code = 1;
    }
    if (!_pick.empty()) return Pick(options);
    if (_missMap.empty() && _contactSheet.empty()) return code;
    const Edition edition = Open(options);
    if (!edition.problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", edition.label.c_str(), edition.problem.c_str());
        return 1;
    }
    // Both sheets share one Edition, so the document is fetched once for them. A sheet that fails
    // sets the code but does not stop the next.
    for (const auto& [target, draw] :
         {std::pair{&_missMap, &AuthorSheets::MissMap}, std::pair{&_contactSheet, &AuthorSheets::ContactSheet}}) {
        if (target->empty()) continue;
        if (std::string problem = draw(edition, *target); !problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            code = 1;
        }
    }
    return code;
}
