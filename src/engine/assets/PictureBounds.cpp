/*
 * Works out how large an encoded picture says it is, so that one too large can be refused before a
 * decoder allocates for it. PictureProblem asks ReadDeclaredSize, which picks a header reader by
 * the leading bytes; the readers look only at the bytes given and return nothing where they find
 * no size. DecodeBounded runs that check first and passes the bytes to DecodeImage only when the
 * text it gets back is empty.
 */
#include "engine/assets/PictureBounds.h"

#include "engine/assets/ImageLibrary.h"

#include <charconv>
#include <cstring>

namespace engine {
namespace {

// Put together byte by byte, so neither the alignment of the data nor the byte order of the
// machine matters: 0x01 0x02 gives 258 here and 513 in Little16. The callers check that the bytes
// exist.
std::uint32_t Big16(const unsigned char* at) { return (std::uint32_t{at[0]} << 8) | at[1]; }
std::uint32_t Big32(const unsigned char* at) { return (Big16(at) << 16) | Big16(at + 2); }
std::uint32_t Little16(const unsigned char* at) { return at[0] | (std::uint32_t{at[1]} << 8); }
std::uint32_t Little32(const unsigned char* at) { return Little16(at) | (Little16(at + 2) << 16); }

// substr stops at the end of the text, so input shorter than the magic compares unequal instead of
// being read past its end.
bool StartsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

// Walks the segments from marker to marker until a frame header gives the size. Nothing is
// returned when a marker is not where the previous length said, or when the bytes run out first.
std::optional<DeclaredSize> Jpeg(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 2;
    // Nine bytes are what a frame header needs up to the end of its width: two of marker, two of
    // length, one of precision, two of height and two of width.
    while (i + 9 <= bytes.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        const unsigned char marker = b[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        // Start of frame: every SOFn but the three markers sharing its range.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // The height is stored before the width, hence the swapped offsets.
            return DeclaredSize{Big16(b + i + 7), Big16(b + i + 5)};
        }
        // These markers stand alone with no length after them; reading one would jump to an
        // arbitrary place.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        // Even a length of 0 moves on by 2, so the loop ends.
        i += 2 + Big16(b + i + 2);
    }
    return std::nullopt;
}

/// A length of the SVG root ("750", "20000px", "10in"), in pixels at 96 per inch; nothing for a relative one.
std::optional<double> SvgLength(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as a negation so that NaN, which from_chars accepts, is refused along with negative
    // numbers.
    if (ec != std::errc() || !(value >= 0)) return std::nullopt;
    // All that follows the number has to be a unit of the table: "10in" gives 960 and "72pt" gives
    // 96, while "50%" gives nothing.
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    static constexpr struct {
        std::string_view unit;
        double pixels;
    } UNITS[] = {{"", 1}, {"px", 1}, {"pt", 96.0 / 72}, {"pc", 16}, {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96}};
    for (const auto& u : UNITS) {
        if (unit == u.unit) return value * u.pixels;
    }
    return std::nullopt;
}

/// The value of attribute `name` in the tag text, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // The name must follow white space, or "stroke-width" would be taken for "width". A match
        // that fails this or has no quoted value is passed over and the search goes on.
        const bool whole =
            at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t i = at + name.size();
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        if (!whole || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

std::optional<DeclaredSize> Svg(std::string_view bytes) {
    const std::size_t open = bytes.find("<svg");
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t close = bytes.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view tag = bytes.substr(open, close - open);
    std::optional<double> width, height;
    if (auto w = Attribute(tag, "width")) width = SvgLength(*w);
    if (auto h = Attribute(tag, "height")) height = SvgLength(*h);
    // A width or height that SvgLength refuses, such as "100%", counts as missing too.
    if ((!width || !height) && Attribute(tag, "viewBox")) {
        // Without a size of its own the drawing is as large as its view box: its third and fourth numbers.
        std::string_view box = *Attribute(tag, "viewBox");
        double numbers[4] = {};
        for (double& n : numbers) {
            while (!box.empty() && (box.front() == ' ' || box.front() == ','))
                box.remove_prefix(1);
            const auto [end, ec] = std::from_chars(box.data(), box.data() + box.size(), n);
            if (ec != std::errc()) return std::nullopt;
            box.remove_prefix(static_cast<std::size_t>(end - box.data()));
        }
        // Only the missing side is filled in: with a view box of "0 0 300 150" and no size at all,
        // the result is 300 x 150.
        if (!width) width = numbers[2];
        if (!height) height = numbers[3];
    }
    // Infinity and NaN can come out of from_chars, and converting them or a huge value to an
    // integer is undefined, so they stop here.
    if (!width || !height || !(*width >= 0) || !(*height >= 0) || *width > 1e12 || *height > 1e12) return std::nullopt;
    return DeclaredSize{static_cast<std::uint64_t>(*width + 0.5), static_cast<std::uint64_t>(*height + 0.5)};
}

bool IsSvg(std::string_view bytes) {
    // As the decoder tells one: markup whose root element starts in the first 4 KB.
    std::string_view head = bytes.substr(0, 4096);
    if (StartsWith(head, "\xEF\xBB\xBF")) head.remove_prefix(3);
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    // The root need not come first: an XML declaration or a comment may stand before it, as long
    // as the text opens with '<'.
    return first != std::string_view::npos && head[first] == '<' && head.find("<svg") != std::string_view::npos;
}

} // namespace

std::optional<DeclaredSize> ReadDeclaredSize(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so the width
    // starts at byte 16 and the height at byte 20.
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n") && bytes.size() >= 24) return DeclaredSize{Big32(b + 16), Big32(b + 20)};
    if (StartsWith(bytes, "\xFF\xD8")) return Jpeg(bytes);
    if ((StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) && bytes.size() >= 10)
        return DeclaredSize{Little16(b + 6), Little16(b + 8)};
    if (StartsWith(bytes, "BM") && bytes.size() >= 26) {
        const auto height = static_cast<std::int32_t>(Little32(b + 22)); // negative: rows top down
        // Widened before the sign is turned, because the lowest 32-bit value has no positive
        // counterpart in 32 bits. A stored height of -600 gives 600.
        return DeclaredSize{Little32(b + 18), static_cast<std::uint64_t>(height < 0 ? -std::int64_t{height} : height)};
    }
    if (IsSvg(bytes)) return Svg(bytes);
    return std::nullopt;
}

std::string PictureProblem(std::string_view bytes, std::uint64_t maxPixels) {
    if (bytes.empty()) return "no bytes";
    // Checked before the size is read, so an oversized drawing is refused by its length whatever
    // it declares.
    if (IsSvg(bytes) && bytes.size() > MAX_SVG_BYTES) {
        return "an SVG of " + std::to_string(bytes.size()) + " bytes, over the limit of " +
               std::to_string(MAX_SVG_BYTES);
    }
    const std::optional<DeclaredSize> size = ReadDeclaredSize(bytes);
    if (!size) return "not a PNG, JPEG, GIF, BMP or SVG that declares its size";
    if (size->width == 0 || size->height == 0) return "a picture of no pixels";
    // Each side is at most 2^32, so the product does not overflow 64 bits.
    if (size->width * size->height > maxPixels) {
        return "it declares " + std::to_string(size->width) + " x " + std::to_string(size->height) +
               " pixels, over the limit of " + std::to_string(maxPixels);
    }
    return "";
}

SDL_Surface* DecodeBounded(std::string_view bytes, std::uint64_t maxPixels, std::string& error) {
    error = PictureProblem(bytes, maxPixels);
    if (!error.empty()) return nullptr;
    // The memory stream below takes its length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "too large";
        return nullptr;
    }
    // The stream reads the caller's bytes in place, so they must stay alive until the decoding is
    // done. DecodeImage closes the stream, also when it fails.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream ? DecodeImage(stream) : nullptr;
    if (!surface) error = SDL_GetError();
    return surface;
}

} // namespace engine
