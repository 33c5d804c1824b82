#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"

namespace engine {
class Assets;
class Node;
} // namespace engine

/// The programs for content authors that share the game's command line: the linter, the miss map, the
/// contact sheet and the answer picker. Each reads the edition's layout and content as the game would and
/// judges taps as the game does, then exits instead of playing.
class AuthorTools {
public:
    void AddCommandLineOptions(engine::CommandLine& commandLine);
    /// True when the command line asked for a tool instead of the game.
    [[nodiscard]] bool Requested() const;
    /// Runs the tools asked for; the exit code (non-zero on a finding or a failure).
    [[nodiscard]] int Run(const engine::RunOptions& options) const;

    /// What an edition plays, read for the tools: the content document's text and where it came from, the
    /// edition's layout (not live) and the assets its pictures come from.
    struct Edition {
        std::unique_ptr<engine::Assets> assets;
        std::unique_ptr<engine::Node> layout;
        std::string label;    // the document's path (relative to the working folder when under it) or URL
        std::string document; // its text; empty with `problem` set when it could not be fetched
        std::string problem;
        Edition();
        Edition(Edition&&) noexcept;
        ~Edition();
    };
    [[nodiscard]] static Edition Open(const engine::RunOptions& options);
    /// The linter's findings for the edition the options name; a fetch failure is a finding too.
    [[nodiscard]] static std::vector<std::string> Lint(const engine::RunOptions& options);

private:
    bool _lint = false;
    std::string _missMap;
    std::string _contactSheet;
    std::string _pick;

    /// The answer picker over the picture --pick names, in a window or as the script drives it.
    [[nodiscard]] int Pick(const engine::RunOptions& options) const;
};
