#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

/// The most pixels a picture may declare: a decoder allocates what the header claims before it reads a pixel, so
/// a small file claiming 30000 x 30000 would take gigabytes. The game's largest pictures are a screen (1080 x 1920
/// at most); this leaves room for eight of them.
inline constexpr std::uint64_t MAX_PICTURE_PIXELS = std::uint64_t{4096} * 4096;
/// The largest SVG text decoded: its parse and raster take time in proportion to its points, and the bundled
/// drawings are a twentieth of this.
inline constexpr std::size_t MAX_SVG_BYTES = std::size_t{2} << 20;
/// The largest picture file read at all.
inline constexpr std::size_t MAX_PICTURE_FILE_BYTES = std::size_t{64} << 20;

/// The width and height an encoded picture declares (PNG, JPEG, GIF, BMP or SVG), read from its header without
/// decoding it; nothing for another format or a header that declares no size.
struct DeclaredSize {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
};
[[nodiscard]] std::optional<DeclaredSize> ReadDeclaredSize(std::string_view bytes);

/// Empty when the encoded picture may be decoded: a format the game reads, a size declared and within maxPixels,
/// an SVG within MAX_SVG_BYTES. Else why not, for the warning.
[[nodiscard]] std::string PictureProblem(std::string_view bytes, std::uint64_t maxPixels = MAX_PICTURE_PIXELS);

/// The decoded picture when PictureProblem finds nothing wrong; null with the reason in `error` otherwise (and when
/// the decoder fails).
[[nodiscard]] SDL_Surface* DecodeBounded(std::string_view bytes, std::uint64_t maxPixels, std::string& error);

} // namespace engine
