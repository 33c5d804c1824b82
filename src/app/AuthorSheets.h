#pragma once

#include <filesystem>
#include <string>

#include "app/AuthorTools.h"

/// Pictures of a whole content document for its author, written as PNG.
namespace AuthorSheets {

/// Grid step of the miss map, in illustration pixels: each step is one tap judged as the game judges it.
inline constexpr int MISS_MAP_STEP = 10;

/// Every section's illustration with a tap judged at every MISS_MAP_STEP pixels (green right, red wrong), the
/// answer rectangle and the decoys drawn over it, and how many taps of the grid are right. "" when written,
/// else what went wrong.
[[nodiscard]] std::string MissMap(const AuthorTools::Edition& edition, const std::filesystem::path& file);

/// Every section as a thumbnail with its answer rectangle and decoys, its stage and section number and the
/// first line of its question. "" when written, else what went wrong.
[[nodiscard]] std::string ContactSheet(const AuthorTools::Edition& edition, const std::filesystem::path& file);

} // namespace AuthorSheets
