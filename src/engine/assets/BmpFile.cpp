/*
 * Loads a BMP file into an SDL surface, with a fast path for one layout: uncompressed 32-bit
 * pixels stored as B, G, R, A. LoadBmp reads the fixed-size start of the file and lets Check sort
 * it into three outcomes. A match goes to ReadArgb, which reads the rows straight into an RGBA32
 * surface and reorders them in place. A header that claims more than the file holds fails at once,
 * and everything else, including a failed fast read, falls through to SDL's own loader.
 */
#include "engine/assets/BmpFile.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr std::size_t FILE_HEADER = 14;
constexpr std::size_t V3_HEADER = 56; // the first info header with an alpha mask
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::int32_t MAX_SIDE = 16384;

// Each byte is widened before its shift, so a top byte of 0x80 or more never shifts into the sign
// bit of an int.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// B, G, R, A bytes (a little-endian ARGB8888 pixel) to R, G, B, A.
std::uint32_t SwapRedBlue(std::uint32_t p) { return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu); }

enum class Verdict { Mine, Other, Broken };

// Whether the header is the one layout read here (Mine), one left to SDL (Other), or one that cannot hold
// what it says (Broken: refused before anything the size of its claim is allocated).
Verdict Check(const unsigned char* h, std::uintmax_t fileSize) {
    const unsigned char* info = h + FILE_HEADER;
    const std::uint32_t offset = Le32(h + 10);
    const std::uint32_t infoSize = Le32(info);
    const auto width = static_cast<std::int32_t>(Le32(info + 4));
    const auto height = static_cast<std::int32_t>(Le32(info + 8));
    const std::uint16_t bits = Le16(info + 14);
    const std::uint32_t compression = Le32(info + 16);
    // Shorter info headers lay their fields out differently, so the values decoded above mean
    // nothing for them and must not lead to a Broken verdict.
    if (h[0] != 'B' || h[1] != 'M' || infoSize < 40) return Verdict::Other;
    if (compression == 0 || compression == BI_BITFIELDS) {
        // Uncompressed rows: the file must hold them all.
        if (width <= 0 || width > MAX_SIDE || height == 0 || height < -MAX_SIDE || height > MAX_SIDE) {
            return Verdict::Broken;
        }
        // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
        // 3 units, so 12 bytes.
        const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
        const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
        // The offset is compared first because the unsigned subtraction would wrap if it lay past
        // the end.
        if (offset > fileSize || fileSize - offset < rowBytes * rows) return Verdict::Broken;
    }
    if (infoSize < V3_HEADER || Le16(info + 12) != 1 || bits != 32 || compression != BI_BITFIELDS)
        return Verdict::Other;
    // The masks lie within the header only once infoSize has reached V3_HEADER, hence the earlier
    // test. These four values mean B, G, R, A in file order, which is what SwapRedBlue expects.
    if (Le32(info + 40) != 0x00FF0000u || Le32(info + 44) != 0x0000FF00u || Le32(info + 48) != 0x000000FFu ||
        Le32(info + 52) != 0xFF000000u || offset < FILE_HEADER + infoSize)
        return Verdict::Other;
    return Verdict::Mine;
}

// Relies on Check having returned Mine: the sides are within MAX_SIDE, so negating the height and
// multiplying out the size cannot overflow. The caller owns the surface returned; null means
// allocation or reading failed.
SDL_Surface* ReadArgb(std::ifstream& in, const unsigned char* h) {
    const unsigned char* info = h + FILE_HEADER;
    const std::uint32_t offset = Le32(h + 10);
    const auto width = static_cast<std::int32_t>(Le32(info + 4));
    const auto rawHeight = static_cast<std::int32_t>(Le32(info + 8));
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(height);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    const auto pitch = static_cast<std::size_t>(surface->pitch);
    bool read = static_cast<bool>(in.seekg(offset));
    // File rows of 32-bit pixels carry no padding, so one read fills the surface when its pitch
    // has none either; otherwise each row goes to its own pitch offset.
    if (read && pitch == rowBytes) {
        read = static_cast<bool>(in.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(bytes)));
    } else {
        for (std::int32_t y = 0; read && y < height; ++y) {
            read = static_cast<bool>(in.read(reinterpret_cast<char*>(pixels + static_cast<std::size_t>(y) * pitch),
                                             static_cast<std::streamsize>(rowBytes)));
        }
    }
    if (!read) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Rows come bottom first unless the height says otherwise: swap them in pairs while ordering the bytes.
    const auto w = static_cast<std::size_t>(width);
    const auto row = [&](std::int32_t y) {
        return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(y) * pitch);
    };
    // With height 5 the pairs are (0, 4), (1, 3) and (2, 2).
    for (std::int32_t top = 0, bottom = height - 1; top <= bottom; ++top, --bottom) {
        std::uint32_t* a = row(top);
        std::uint32_t* b = row(bottom);
        if (topDown || top == bottom) {
            for (std::size_t x = 0; x < w; ++x)
                a[x] = SwapRedBlue(a[x]);
            // The middle row of an odd height is its own partner, and a second swap would undo the
            // first.
            if (top != bottom) {
                for (std::size_t x = 0; x < w; ++x)
                    b[x] = SwapRedBlue(b[x]);
            }
            continue;
        }
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t upper = a[x];
            a[x] = SwapRedBlue(b[x]);
            b[x] = SwapRedBlue(upper);
        }
    }
    return surface;
}

} // namespace

SDL_Surface* LoadBmp(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, FILE_HEADER + V3_HEADER> header{};
    // A file shorter than the 70 header bytes skips the checks and goes to SDL.
    if (!ec && in && in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        switch (Check(header.data(), size)) {
        case Verdict::Mine:
            if (SDL_Surface* surface = ReadArgb(in, header.data())) return surface;
            break; // SDL's reader says what is wrong
        case Verdict::Broken:
            SDL_SetError("%s: its header claims more pixels than the file holds", file.c_str());
            return nullptr;
        case Verdict::Other:
            break;
        }
    }
    // SDL opens the file afresh by name, so where the stream stopped does not matter.
    return SDL_LoadBMP(file.c_str());
}

} // namespace engine
