/*
 * Carries out the steps of a script against a running world: it waits, injects pointer and key
 * input, checks what is shown, and writes screenshots and dumps. Input steps queue events and then
 * run frames until the input part has taken them, so the world moves on during the step.
 * Conditional waits share one loop that also ends when the app quits. Paths are resolved through
 * the shown dialogs, then the shown layer, then the scene. The host, which knows about layers and
 * dialogs, may be null; steps that depend on it then fail with a message that begins with the
 * command.
 */
#include "engine/script/Harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/base/AtomicFile.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Text.h"

namespace engine {
namespace {

// A press and a release take two frames; anything beyond a few means no input stage consumes the queue.
constexpr int MAX_SETTLE_FRAMES = 8;

// %g keeps six significant digits and drops trailing zeros, so 2.0 prints as 2 and 0.25 as 0.25.
std::string Num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

std::string At(Vec2 p) { return "(" + Num(p.x) + ", " + Num(p.y) + ")"; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A node counts as its own ancestor here, which CheckTappable relies on for a direct hit.
bool IsAncestorOrSelf(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n; n = n->Parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// The first node named `first` below base (depth first) from which `rest` resolves, preferring one
// whose result is active: a layout may keep an inactive copy of a name beside the shown one.
Node* FindBelow(const Node& base, std::string_view first, std::string_view rest) {
    Node* fallback = nullptr;
    std::vector<const Node*> stack{&base};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        // Children are pushed last to first so that the first child is popped first, which gives
        // the order of a recursive depth-first walk.
        for (auto child = n->Children().rbegin(); child != n->Children().rend(); ++child)
            stack.push_back(child->get());
        // The base itself is no candidate, because Harness::Find has already tried the path from
        // it.
        if (n == &base || n->Name() != first) continue;
        Node* found = n->Find(rest);
        if (found && found->ActiveInHierarchy()) return found;
        // Only the first inactive result is kept. It is returned when the whole walk finds no
        // active one, so checks such as ExpectHidden can still reach a hidden node.
        if (found && !fallback) fallback = found;
    }
    return fallback;
}

// Whether anything in the subtree could be hit: a node without any is tapped through its parent.
bool HasRaycastTarget(const Node& node) {
    // An inactive node ends the search for its whole subtree, since its children are inactive in
    // the hierarchy too.
    if (!node.ActiveInHierarchy()) return false;
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled() || !dynamic_cast<const IRaycastTarget*>(c.get())) continue;
        const auto* graphic = dynamic_cast<const Graphic*>(c.get());
        // A graphic counts only while its raycastTarget flag is on; a target that is not a graphic
        // has no such flag and counts at once.
        if (!graphic || graphic->raycastTarget) return true;
    }
    return std::any_of(node.Children().begin(), node.Children().end(),
                       [](const auto& child) { return HasRaycastTarget(*child); });
}

// The string of the first text widget (or other text source) on the node or below it.
const std::string* TextBelow(const Node& node) {
    // The node's own components come before its children, so a label on the node wins over one
    // deeper down. The pointer refers to the string the component hands out, so it should be read
    // before more frames run.
    for (const auto& c : node.Components()) {
        if (const auto* t = dynamic_cast<const Text*>(c.get())) return &t->GetText();
        if (const auto* t = dynamic_cast<const ITextSource*>(c.get())) return &t->GetText();
    }
    for (const auto& child : node.Children()) {
        if (const std::string* t = TextBelow(*child)) return t;
    }
    return nullptr;
}

// Returns an empty string on success, else the error. A failure to create the folder is not
// reported by itself, since the write that follows then fails and reports it.
std::string WriteText(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return WriteFileAtomic(file, text) ? std::string() : "cannot write " + file.string();
}

} // namespace

// The world must already have its Input and AppLifecycle parts, as both are dereferenced here. The
// host may be null.
Harness::Harness(WorldBase& engine, ScriptHost* host)
    : _engine(engine), _input(*engine.Part<Input>()), _lifecycle(*engine.Part<AppLifecycle>()), _host(host) {}

// --- time ---

StepResult Harness::Wait(double seconds) {
    // Closing the window ends a wait early; the runner then stops.
    _engine.RunUntil([this] { return _lifecycle.QuitRequested(); }, seconds);
    // A wait succeeds whether the time ran out or the app quit.
    return StepResult::Ok();
}

// Zero or a negative count runs no frame and still succeeds. A quit request does not end this loop
// early.
StepResult Harness::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        _engine.RunFrame();
    return StepResult::Ok();
}

StepResult Harness::UntilLayer(const std::string& name, double timeoutSeconds) {
    const std::string cmd = "until layer " + name;
    if (StepResult r = RequireHost(cmd); !r) return r;
    return RunUntil(
        cmd, [&] { return _host->ShownLayer().Answers(name); }, timeoutSeconds,
        [&] {
            // Read when the wait has timed out, so the message names the layer shown at the end
            // and not the one at the start.
            std::string shown = _host->ShownLayer().name;
            return "not shown within " + Num(timeoutSeconds) + " s (shown: " + (shown.empty() ? "no layer" : shown) +
                   ")";
        });
}

StepResult Harness::UntilDialog(const std::string& name, double timeoutSeconds) {
    const std::string cmd = "until dialog " + name;
    if (StepResult r = RequireHost(cmd); !r) return r;
    // Asks the host anew on each check, since dialogs open and close while the frames run.
    auto shown = [&] {
        auto dialogs = _host->ShownDialogs();
        return std::any_of(dialogs.begin(), dialogs.end(), [&](const ShownScreen& d) { return d.name == name; });
    };
    return RunUntil(cmd, shown, timeoutSeconds,
                    [&] { return "not shown within " + Num(timeoutSeconds) + " s (shown: " + DialogNames() + ")"; });
}

StepResult Harness::UntilLog(const std::string& text, double timeoutSeconds) {
    // Each wait takes the first line with the text after the one the last wait for it took: counted by place, not
    // by matches, so that lines pushed out of the bounded log do not take back what was consumed.
    std::size_t& after = _logConsumed[text];
    // This world's lines only: another world in the process may log the same text.
    const LogLines& log = _engine.GetLog();
    std::size_t found = 0;
    std::size_t from = after; // the lines before it were looked through already
    auto logged = [&] {
        const std::size_t count = log.Count();
        found = log.Find(text, from);
        // Moves past the lines just searched, so each frame looks only through those logged since.
        from = std::max(from, count);
        return found < count;
    };
    StepResult r = RunUntil("until log " + Quoted(text), logged, timeoutSeconds,
                            [&] { return "not logged within " + Num(timeoutSeconds) + " s"; });
    // Only a successful wait consumes a line; after a timeout the next wait for the text searches
    // the same lines again.
    if (r) after = found + 1;
    return r;
}

// --- pointer and keys ---

StepResult Harness::Tap(const std::string& path) { return OnNode("tap " + path, path, true); }

StepResult Harness::Press(const std::string& path) { return OnNode("press " + path, path, false); }

// Lifts the pointer at the node's centre wherever it was pressed. Unlike Tap and Press, this does
// not ask whether the node can be hit, so a press on one node can be released over another.
StepResult Harness::Release(const std::string& path) {
    const std::string cmd = "release " + path;
    Node* node = nullptr;
    if (StepResult r = NodeAt(cmd, path, node); !r) return r;
    if (!_input.GetMouseButtonHeld(0)) return StepResult::Fail(cmd + ": nothing is pressed");
    _input.InjectPointer(TouchPhase::Ended, CenterOf(*node));
    return Settle(cmd);
}

// Presses a bare point with no check of what lies there, so the step succeeds once the input is
// taken, even if nothing reacts.
StepResult Harness::TapAt(Vec2 canvasPoint) {
    return PressAt("tap-at " + Num(canvasPoint.x) + " " + Num(canvasPoint.y), canvasPoint, true);
}

StepResult Harness::TapIllust(Vec2 pixel) {
    const std::string cmd = "tap-illust " + Num(pixel.x) + " " + Num(pixel.y);
    if (StepResult r = RequireHost(cmd); !r) return r;
    std::optional<Vec2> at = IllustrationPoint(pixel);
    if (!at) return StepResult::Fail(cmd + ": no illustration is shown");
    return PressAt(cmd, *at, true);
}

// Presses at `from`, moves in equal steps and lifts at `to`. Each event is settled before the next
// is queued, so the movement is spread over frames instead of arriving all at once.
StepResult Harness::Drag(Vec2 from, Vec2 to, double seconds) {
    const std::string cmd = "drag " + Num(from.x) + " " + Num(from.y) + " " + Num(to.x) + " " + Num(to.y);
    if (StepResult r = PressAt(cmd, from, false); !r) return r;
    double step = _engine.GetClock().VirtualFrameSeconds();
    // With a frame length of 0.02 s, a drag of 0.5 s makes 25 moves. At least one move is made, so
    // even a drag of no duration passes through `to` before the release.
    int frames = std::max(1, static_cast<int>(std::lround(seconds / step)));
    for (int i = 1; i <= frames; ++i) {
        // With four frames the fractions are 0.25, 0.5, 0.75 and 1, so the last move lands on
        // `to`.
        _input.InjectPointer(TouchPhase::Moved, Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        if (StepResult r = Settle(cmd); !r) return r;
    }
    _input.InjectPointer(TouchPhase::Ended, to);
    return Settle(cmd);
}

StepResult Harness::KeyBack() {
    _input.InjectBack();
    return Settle("key back");
}

// --- lifecycle ---

StepResult Harness::Pause() {
    _lifecycle.Pause();
    return StepResult::Ok();
}

StepResult Harness::Resume() {
    _lifecycle.Resume();
    return StepResult::Ok();
}

StepResult Harness::Quit() {
    _lifecycle.Quit();
    return StepResult::Ok();
}

// --- checks ---

StepResult Harness::ExpectLayer(const std::string& name) {
    const std::string cmd = "expect layer " + name;
    if (StepResult r = RequireHost(cmd); !r) return r;
    // Kept in a local so that the reference to its name stays valid for the message.
    const ShownScreen screen = _host->ShownLayer();
    const std::string& shown = screen.name;
    if (screen.Answers(name)) return StepResult::Ok();
    return StepResult::Fail(cmd + ": " + (shown.empty() ? "no layer is shown" : "the shown layer is " + shown));
}

// Dialogs are matched by exact name, while layers decide through Answers whether a name is theirs.
StepResult Harness::ExpectDialog(const std::string& name) {
    const std::string cmd = "expect dialog " + name;
    if (StepResult r = RequireHost(cmd); !r) return r;
    for (const ShownScreen& d : _host->ShownDialogs()) {
        if (d.name == name) return StepResult::Ok();
    }
    return StepResult::Fail(cmd + ": not shown (shown: " + DialogNames() + ")");
}

// Consumes nothing: a line found here can still satisfy a later UntilLog, and one already taken by
// UntilLog still counts here.
StepResult Harness::ExpectLog(const std::string& text) {
    if (_engine.GetLog().Contains(text)) return StepResult::Ok();
    return StepResult::Fail("expect log " + Quoted(text) + ": no line logged so far contains it");
}

// Compares the whole string, not a part of it, and only with the first text source found on the
// node or below it.
StepResult Harness::ExpectText(const std::string& path, const std::string& text) {
    const std::string cmd = "expect text " + path + " " + Quoted(text);
    Node* node = nullptr;
    if (StepResult r = NodeAt(cmd, path, node); !r) return r;
    const std::string* shown = TextBelow(*node);
    if (!shown) return StepResult::Fail(cmd + ": " + node->Path() + " shows no text");
    if (*shown == text) return StepResult::Ok();
    return StepResult::Fail(cmd + ": the text is " + Quoted(*shown));
}

// Visible means active in the hierarchy. A node that is off the screen or covered by another still
// passes.
StepResult Harness::ExpectVisible(const std::string& path) {
    const std::string cmd = "expect visible " + path;
    Node* node = nullptr;
    if (StepResult r = NodeAt(cmd, path, node); !r) return r;
    if (node->ActiveInHierarchy()) return StepResult::Ok();
    return StepResult::Fail(cmd + ": " + node->Path() + " is hidden");
}

// The node must exist: a path that leads nowhere fails the step instead of counting as hidden.
StepResult Harness::ExpectHidden(const std::string& path) {
    const std::string cmd = "expect hidden " + path;
    Node* node = nullptr;
    if (StepResult r = NodeAt(cmd, path, node); !r) return r;
    if (!node->ActiveInHierarchy()) return StepResult::Ok();
    return StepResult::Fail(cmd + ": " + node->Path() + " is visible");
}

// --- files ---

StepResult Harness::Screenshot(const std::filesystem::path& file) {
    const std::string cmd = "screenshot " + file.string();
    // The screenshot function is optional, so a run without a renderer fails this step with a
    // message instead of calling an empty function.
    if (!_screenshot) return StepResult::Fail(cmd + ": no renderer to take it from");
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (std::string error = _screenshot(file); !error.empty()) return StepResult::Fail(cmd + ": " + error);
    return StepResult::Ok();
}

// The keys layer, dialogs, game and prefs are written in every dump, with null or an empty
// container where there is nothing to tell, so a reader need not test for them.
StepResult Harness::Dump(const std::filesystem::path& file) {
    nlohmann::json dump = nlohmann::json::object();
    dump["layer"] = nullptr;
    dump["dialogs"] = nlohmann::json::array();
    dump["game"] = nullptr;
    if (_host) {
        if (std::string layer = _host->ShownLayer().name; !layer.empty()) dump["layer"] = layer;
        for (const ShownScreen& d : _host->ShownDialogs())
            dump["dialogs"].push_back(d.name);
        dump["game"] = _host->GameState();
    }
    nlohmann::json prefs = nlohmann::json::object();
    // The prefs service may be absent; the dump then holds an empty object.
    if (const Prefs* p = _engine.GetServices().prefs) {
        for (const auto& [key, value] : p->All())
            prefs[key] = value;
    }
    dump["prefs"] = prefs;
    if (std::string error = WriteText(file, dump.dump(2) + "\n"); !error.empty()) {
        return StepResult::Fail("dump " + file.string() + ": " + error);
    }
    return StepResult::Ok();
}

// --- SDK stand-ins ---

StepResult Harness::SdkOption(const std::string& name, const std::string& value) {
    const std::string cmd = "sdk " + name + " " + value;
    if (!_host) return StepResult::Fail(cmd + ": no game is attached to set SDK options on");
    if (std::string error = _host->SetSdkOption(name, value); !error.empty()) {
        return StepResult::Fail(cmd + ": " + error);
    }
    return StepResult::Ok();
}

// Asks the host to check the option without setting it. The message begins with the same command
// text as in SdkOption, so both report an error alike.
StepResult Harness::CheckSdkOption(const std::string& name, const std::string& value) const {
    const std::string cmd = "sdk " + name + " " + value;
    if (!_host) return StepResult::Fail(cmd + ": no game is attached to set SDK options on");
    if (std::string error = _host->CheckSdkOption(name, value); !error.empty()) {
        return StepResult::Fail(cmd + ": " + error);
    }
    return StepResult::Ok();
}

// --- lookup ---

Node* Harness::Find(const std::string& path) const {
    // The order decides which node wins when a path fits in several places: dialogs in the host's
    // order, then the layer, then the whole scene.
    std::vector<Node*> bases;
    if (_host) {
        for (const ShownScreen& d : _host->ShownDialogs()) {
            if (d.node) bases.push_back(d.node);
        }
        if (Node* layer = _host->ShownLayer().node) bases.push_back(layer);
    }
    if (Node* scene = _engine.SceneOrNull()) bases.push_back(scene);

    std::string_view p = path;
    while (p.starts_with('/'))
        p.remove_prefix(1);
    // An empty path, or one made only of slashes, names no node.
    if (p.empty()) return nullptr;
    std::size_t slash = p.find('/');
    // For "/Menu/Ok" the slash in front is gone by now, so `first` is "Menu" and `rest` is "Ok".
    // Without a slash, `first` is the whole path and `rest` is empty.
    std::string_view first = p.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
    for (Node* base : bases) {
        // The exact path from the base is tried before a search at any depth. Both are done for
        // one base before the next, so even a hidden match in a dialog wins over an active one in
        // the scene.
        if (Node* n = base->Find(p)) return n;
        if (Node* n = FindBelow(*base, first, rest)) return n;
    }
    return nullptr;
}

// Takes the centre of the rectangle, which need not be the node's own origin, and maps it with the
// world matrix as it is now; a node still moving will have another centre a frame later.
Vec2 Harness::CenterOf(const Node& node) { return node.WorldMatrix().Apply(node.LocalRect().Center()); }

std::optional<Vec2> Harness::IllustrationPoint(Vec2 pixel) const {
    if (!_host) return std::nullopt;
    std::optional<ShownIllustration> illust = _host->Illustration();
    // The size check also guards the divisions below against zero.
    if (!illust || !illust->node || illust->pixelSize.x <= 0 || illust->pixelSize.y <= 0) return std::nullopt;
    engine::Rect r = illust->node->LocalRect();
    // Pixels count down from the top of the image while local y grows upward, so y is flipped. For
    // a rectangle at (-100, -50) of 200 by 100 and an image of 400 by 200, pixel (100, 50) gives x
    // = -100 + 0.25 * 200 = -50 and y = -50 + 100 - 0.25 * 100 = 25.
    Vec2 local{r.x + pixel.x / illust->pixelSize.x * r.w, r.y + r.h - pixel.y / illust->pixelSize.y * r.h};
    return illust->node->WorldMatrix().Apply(local);
}

// --- helpers ---

StepResult Harness::OnNode(const std::string& command, const std::string& path, bool release) {
    Node* node = nullptr;
    if (StepResult r = NodeAt(command, path, node); !r) return r;
    if (StepResult r = CheckTappable(command, path, *node); !r) return r;
    return PressAt(command, CenterOf(*node), release);
}

// Queues the events in the order a device would send them and then runs frames. Without `release`
// the pointer stays down, for a later Release or the moves of a drag.
StepResult Harness::PressAt(const std::string& command, Vec2 at, bool release) {
    _input.InjectPointer(TouchPhase::Moved, at); // hover first, as a mouse arrives
    _input.InjectPointer(TouchPhase::Began, at);
    if (release) _input.InjectPointer(TouchPhase::Ended, at);
    return Settle(command);
}

StepResult Harness::RunUntil(const std::string& command, const std::function<bool()>& done, double seconds,
                             const std::function<std::string()>& timedOut) {
    bool held = false; // done() may count what it saw: call it once a frame only
    _engine.RunUntil(
        [&] {
            held = done();
            return held || _lifecycle.QuitRequested();
        },
        seconds);
    // Tested before the quit request, so a condition met in the same check as a quit still counts
    // as success.
    if (held) return StepResult::Ok();
    if (_lifecycle.QuitRequested()) return StepResult::Fail(command + ": the app quit first");
    // The text is built only now, so it can describe the state at the end of the wait.
    return StepResult::Fail(command + ": " + timedOut());
}

StepResult Harness::RequireHost(const std::string& command) const {
    if (_host) return StepResult::Ok();
    return StepResult::Fail(command + ": no game is attached to ask about screens and dialogs");
}

// Runs no frame when nothing is queued and stops as soon as the queue is empty. Input still
// pending after the last allowed frame is an error, which keeps a script from hanging in a world
// that never reads it.
StepResult Harness::Settle(const std::string& command) {
    for (int i = 0; i < MAX_SETTLE_FRAMES && _input.HasPending(); ++i)
        _engine.RunFrame();
    if (!_input.HasPending()) return StepResult::Ok();
    return StepResult::Fail(command + ": the input was never taken (no input stage runs)");
}

// On failure `node` is null and the message lists the places that were searched; callers must test
// the result before using it.
StepResult Harness::NodeAt(const std::string& command, const std::string& path, Node*& node) const {
    node = Find(path);
    if (node) return StepResult::Ok();
    std::string where = "the scene";
    if (_host) {
        std::string layer = _host->ShownLayer().name;
        where = "the shown dialogs (" + DialogNames() + "), " + (layer.empty() ? "no layer" : layer) + " or the scene";
    }
    return StepResult::Fail(command + ": no node " + path + " in " + where);
}

// Goes from the plainest reason to the subtlest, so the message names the first thing that stops a
// press: hidden, off the screen, nothing hit, covered, clipped, or no handler.
StepResult Harness::CheckTappable(const std::string& command, const std::string& path, Node& node) const {
    if (!node.ActiveInHierarchy()) return StepResult::Fail(command + ": " + node.Path() + " is hidden");
    // The bounds test below compares absolute values with half the design size, so canvas points
    // are measured from the centre of the screen.
    Vec2 at = CenterOf(node);
    // A finger cannot reach what is off the screen (a dialog still sliding in, say).
    if (std::abs(at.x) > Canvas::DESIGN_WIDTH / 2 || std::abs(at.y) > Canvas::DESIGN_HEIGHT / 2)
        return StepResult::Fail(command + ": the centre of " + path + " is off the screen at " + At(at));
    Node* hit = PointerDispatcher::Raycast(_engine.SceneOrNull(), at);
    if (!hit)
        return StepResult::Fail(command + ": nothing can be pressed at " + At(at) + " (the centre of " + path + ")");
    // A hit on the node or inside it is the tap asked for; a hit on a parent only when the node itself
    // cannot be hit (a container), since otherwise it is clipped away or outside its parent.
    if (!IsAncestorOrSelf(&node, hit)) {
        // A hit that is neither inside the node nor above it belongs to another branch of the
        // tree, so that node lies over the centre.
        if (!IsAncestorOrSelf(hit, &node))
            return StepResult::Fail(command + ": covered by " + hit->Path() + " at " + At(at));
        if (HasRaycastTarget(node)) {
            return StepResult::Fail(command + ": " + node.Path() + " is clipped or outside its parent at " + At(at) +
                                    "; the press would land on " + hit->Path());
        }
    }
    // The search starts from the node that was hit, since that is where the press arrives, and one
    // of the three handler kinds is enough.
    if (!PointerDispatcher::NearestHandler<IPointerClickHandler>(hit) &&
        !PointerDispatcher::NearestHandler<IPointerDownHandler>(hit) &&
        !PointerDispatcher::NearestHandler<IPointerUpHandler>(hit)) {
        return StepResult::Fail(command + ": nothing at " + node.Path() + " handles a press");
    }
    return StepResult::Ok();
}

// Gives "none" both without a host and when no dialog is shown, so it can be put into any message
// as it is.
std::string Harness::DialogNames() const {
    if (!_host) return "none";
    std::string names;
    for (const ShownScreen& d : _host->ShownDialogs())
        names += (names.empty() ? "" : ", ") + d.name;
    return names.empty() ? "none" : names;
}

} // namespace engine
