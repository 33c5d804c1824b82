#pragma once

#include <SDL.h>

#include <filesystem>

namespace engine {

/// SDL2_image, for the pictures SDL does not read itself (PNG) and for writing PNGs. Natively it is mapped on
/// first use, so a run that reads only the BMP rasters and writes no screenshot never maps it and the codec
/// libraries it links (JPEG, TIFF, WebP, ...). When it cannot be, each call fails with SDL's error saying why.

/// Decodes a picture from `source`, which it closes; null on failure (SDL_GetError says why).
[[nodiscard]] SDL_Surface* DecodeImage(SDL_RWops* source);
/// Writes `surface` as a PNG to `destination`, closing it when asked; false on failure (SDL_GetError says why).
[[nodiscard]] bool WritePng(SDL_Surface* surface, SDL_RWops* destination, bool closeDestination);
[[nodiscard]] bool WritePng(SDL_Surface* surface, const std::filesystem::path& file);

} // namespace engine
