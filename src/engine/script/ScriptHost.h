#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"

namespace engine {

class Node;

/// Implemented by components other than the text widget that show a string, so that `expect text` can
/// read them as it reads the text widget.
class ITextSource {
public:
    virtual ~ITextSource() = default;
    [[nodiscard]] virtual const std::string& GetText() const = 0;
};

/// A screen or dialog as the game shows it.
struct ShownScreen {
    std::string name; // "PlayLayer", "HintDialog"
    Node* node = nullptr;
    /// Every other name the screen answers to ("ItemPlayLayer" shown as "PlayLayer").
    std::vector<std::string> otherNames;

    [[nodiscard]] bool Answers(const std::string& asked) const {
        return !asked.empty() &&
               (asked == name || std::find(otherNames.begin(), otherNames.end(), asked) != otherNames.end());
    }
};

/// The shown play screen's illustration: its widget and the picture's size in pixels.
struct ShownIllustration {
    Node* node = nullptr;
    Vec2 pixelSize;
};

/// What scripts and the test harness ask of the game, which the engine cannot know: the game implements
/// it over its screen and dialog managers.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    /// The shown screen; an empty name and a null node when none is shown.
    [[nodiscard]] virtual ShownScreen ShownLayer() const = 0;
    /// The shown dialogs, topmost first.
    [[nodiscard]] virtual std::vector<ShownScreen> ShownDialogs() const = 0;
    /// The illustration of the shown play screen, if a play screen is shown.
    [[nodiscard]] virtual std::optional<ShownIllustration> Illustration() const = 0;
    /// The game manager's state for `dump`.
    [[nodiscard]] virtual nlohmann::json GameState() const = 0;
    /// Sets a behaviour of the SDK stand-ins (`sdk NAME VALUE`: fill rates, failures, delays); an error
    /// text, "" when accepted.
    [[nodiscard]] virtual std::string SetSdkOption(const std::string& name, const std::string& value) {
        return CheckSdkOption(name, value);
    }
    /// What SetSdkOption would answer, changing nothing: scripts check every line before they run.
    [[nodiscard]] virtual std::string CheckSdkOption(const std::string& name, const std::string& value) const {
        (void)value;
        return "no SDK option " + name + " in this game";
    }
};

} // namespace engine
