#pragma once

#include <filesystem>

struct SDL_Surface;

namespace engine {

/// Reads a 32-bit BMP with an alpha mask (the layout the build's rasters are written in) straight into a new
/// RGBA32 surface: one read of the pixels and one pass that turns the rows upright and orders the bytes, where
/// SDL's reader goes row by row and leaves the pixels to be converted afterwards. Any other BMP is left to
/// SDL_LoadBMP. Null (with SDL's error set) when the file cannot be read, and at once, before anything is
/// allocated, when its header claims more uncompressed pixels than the file holds.
[[nodiscard]] SDL_Surface* LoadBmp(const std::filesystem::path& file);

} // namespace engine
