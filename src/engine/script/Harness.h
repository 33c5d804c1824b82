#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/script/ScriptHost.h"

namespace engine {

class AppLifecycle;
class Input;
class WorldBase;
class Node;

/// Result of one harness step; the message says what failed, starting with the command ("tap btn_start:
/// covered by Canvas/HintDialog/Panel at (0, -300)").
struct StepResult {
    bool ok = true;
    std::string message;
    explicit operator bool() const { return ok; }
    [[nodiscard]] static StepResult Ok() { return {}; }
    [[nodiscard]] static StepResult Fail(std::string message) { return {false, std::move(message)}; }
};

/// Drives a running game the way a player would, for tests and scripts: every script command is a
/// method here. Pointer steps go through Input::InjectPointer and the engine's input stage, so hit
/// testing applies, and run the frames they need (a tap: a press frame and a release frame).
/// Game-level questions (screens, dialogs, the illustration, the state dump) go to the ScriptHost; with
/// no host those steps fail saying so.
class Harness {
public:
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 30;
    static constexpr double DEFAULT_DRAG_SECONDS = 0.25;

    /// Writes the last rendered frame as PNG; returns an error text, "" on success.
    using ScreenshotWriter = std::function<std::string(const std::filesystem::path& file)>;

    explicit Harness(WorldBase& engine, ScriptHost* host = nullptr);

    void SetHost(ScriptHost* host) { _host = host; }
    void SetScreenshotWriter(ScreenshotWriter writer) { _screenshot = std::move(writer); }

    // --- time ---
    StepResult Wait(double seconds);
    StepResult RunFrames(int frames);
    StepResult UntilLayer(const std::string& name, double timeoutSeconds = DEFAULT_TIMEOUT_SECONDS);
    StepResult UntilDialog(const std::string& name, double timeoutSeconds = DEFAULT_TIMEOUT_SECONDS);
    /// Waits for one more line containing text than earlier UntilLog calls for the same text consumed,
    /// counting from the start of the run: two waits for "### Saved" need two such lines.
    StepResult UntilLog(const std::string& text, double timeoutSeconds = DEFAULT_TIMEOUT_SECONDS);

    // --- pointer and keys ---
    /// Press and release at the centre of the node at path. Fails, without tapping, when the node is
    /// missing or inactive, when another node covers that point, or when nothing there handles a tap.
    StepResult Tap(const std::string& path);
    StepResult Press(const std::string& path);
    StepResult Release(const std::string& path);
    StepResult TapAt(Vec2 canvasPoint);
    /// Pixel of the shown illustration, origin at its top left, y down.
    StepResult TapIllust(Vec2 pixel);
    StepResult Drag(Vec2 from, Vec2 to, double seconds = DEFAULT_DRAG_SECONDS);
    StepResult KeyBack();

    // --- lifecycle ---
    StepResult Pause();
    StepResult Resume();
    StepResult Quit();

    // --- checks ---
    StepResult ExpectLayer(const std::string& name);
    StepResult ExpectDialog(const std::string& name);
    /// Some line logged since the start of the run contains text.
    StepResult ExpectLog(const std::string& text);
    /// The string of the text widget at path (or the first one below it).
    StepResult ExpectText(const std::string& path, const std::string& text);
    /// Visible: the node exists and is active in the hierarchy; hidden: it exists and is not.
    StepResult ExpectVisible(const std::string& path);
    StepResult ExpectHidden(const std::string& path);

    // --- SDK stand-ins ---
    /// `sdk NAME VALUE`: a fill rate, failure or delay of the SDK stand-ins, through the host.
    StepResult SdkOption(const std::string& name, const std::string& value);
    /// Whether the host would accept it; changes nothing.
    [[nodiscard]] StepResult CheckSdkOption(const std::string& name, const std::string& value) const;

    // --- files ---
    StepResult Screenshot(const std::filesystem::path& file);
    /// {"layer", "dialogs", "game", "prefs"} as JSON.
    StepResult Dump(const std::filesystem::path& file);

    // --- lookup ---
    /// The node at path, looked up in the shown dialogs (topmost first), then the shown layer, then the
    /// scene root: in each, the exact path first, then its first name anywhere below.
    [[nodiscard]] Node* Find(const std::string& path) const;
    /// Centre of the node's rectangle in canvas units.
    [[nodiscard]] static Vec2 CenterOf(const Node& node);
    /// Canvas point of an illustration pixel; null when no illustration is shown.
    [[nodiscard]] std::optional<Vec2> IllustrationPoint(Vec2 pixel) const;

    [[nodiscard]] WorldBase& GetEngine() const { return _engine; }

private:
    WorldBase& _engine;
    // The world's own: every world has them.
    Input& _input;
    AppLifecycle& _lifecycle;
    ScriptHost* _host = nullptr;
    ScreenshotWriter _screenshot;
    std::map<std::string, std::size_t> _logConsumed;

    /// Press (and release) at the centre of the node at path, after CheckTappable.
    StepResult OnNode(const std::string& command, const std::string& path, bool release);
    StepResult PressAt(const std::string& command, Vec2 at, bool release);
    /// Frames until done() holds; fails with timedOut() when the time is up, or when the app quits (the
    /// window closed).
    StepResult RunUntil(const std::string& command, const std::function<bool()>& done, double seconds,
                        const std::function<std::string()>& timedOut);
    [[nodiscard]] StepResult RequireHost(const std::string& command) const;
    /// Runs frames until the injected input was applied (bounded, in case no input stage runs).
    StepResult Settle(const std::string& command);
    StepResult NodeAt(const std::string& command, const std::string& path, Node*& node) const;
    StepResult CheckTappable(const std::string& command, const std::string& path, Node& node) const;
    [[nodiscard]] std::string DialogNames() const;
};

} // namespace engine
