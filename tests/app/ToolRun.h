#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "engine/TempDir.h"

namespace apptest {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Runs the game program with `args` (or the shell command `command` in its place), keeping what it prints
/// in `dir`.
inline ToolRun RunProgram(const std::string& args, const enginetest::TempDir& dir, std::string command = {}) {
    const std::filesystem::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    if (command.empty()) command = "'" + std::string(MYSTERY_GAME_BINARY) + "' " + args;
    command = "export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy; (" + command + ") >'" + out.string() + "' 2>'" +
              err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

} // namespace apptest
