/*
 * Writes JSON, splits delimited text, hashes strings, searches folders and wraps small engine
 * queries. The helpers are static and share no state; what they need comes in as arguments. JSON
 * goes through AppendJson, which walks the tree and hands leaves to AppendScalar, with
 * AppendJsonEscaped treating both keys and string values. Both file searches read folders through
 * ListFolder, so their order does not depend on the file system. Failures come back as empty
 * results instead of exceptions where a folder cannot be read or a picture cannot be made.
 */
#include "util/Utilities.h"

#include <SDL.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"

namespace {

// A scalar's JSON text.
void AppendScalar(std::string& out, const Utilities::JsonValue& value) {
    using Type = Utilities::JsonValue::value_t;
    switch (value.type()) {
    case Type::string:
        out += '"';
        Utilities::AppendJsonEscaped(out, value.get_ref<const std::string&>());
        out += '"';
        break;
    case Type::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
    case Type::number_integer:
    case Type::number_unsigned: {
        // The longest 64-bit values, signed or unsigned, take 20 characters, so 24 are enough and
        // the conversion result needs no check. Unsigned values have their own branch because
        // those above the signed maximum would otherwise come out negative.
        std::array<char, 24> digits{};
        auto result = value.is_number_unsigned()
                          ? std::to_chars(digits.data(), digits.data() + digits.size(), value.get<std::uint64_t>())
                          : std::to_chars(digits.data(), digits.data() + digits.size(), value.get<std::int64_t>());
        out.append(digits.data(), result.ptr);
        break;
    }
    default:
        // Fractions (the save holds none) take the JSON library's shortest round-trip form; null stays null.
        out += value.dump();
        break;
    }
}

// Written with a stack of its own, not by recursion: a tree read from a file can nest deeper than the call
// stack goes.
void AppendJson(std::string& out, const Utilities::JsonValue& root) {
    // One container whose closing bracket is still to be written, with the member to write next.
    // It points into the caller's tree, which must stay unchanged during the walk.
    struct Open {
        const Utilities::JsonValue* container;
        Utilities::JsonValue::const_iterator next;
    };
    std::vector<Open> stack;
    // A scalar is finished here at once; a container only gets its opening bracket and a stack
    // entry, and the loop below writes the rest.
    const auto enter = [&](const Utilities::JsonValue& value) {
        if (!value.is_structured()) {
            AppendScalar(out, value);
            return;
        }
        out += value.is_object() ? '{' : '[';
        stack.push_back({&value, value.cbegin()});
    };
    enter(root);
    // For {"a":[1,2]} the object is entered, the key a is written and the array is pushed; the
    // array then writes 1,2 and its bracket, is popped, and the object resumes at its end and
    // closes.
    while (!stack.empty()) {
        Open& open = stack.back();
        // Tested before the comma and the member, so an empty container gives {} or [] straight
        // away.
        if (open.next == open.container->cend()) {
            out += open.container->is_object() ? '}' : ']';
            stack.pop_back();
            continue;
        }
        if (open.next != open.container->cbegin()) out += ',';
        // The parent moves on before the child is entered, so it continues with the next member
        // once the child has been popped.
        const auto item = open.next++;
        if (open.container->is_object()) {
            out += '"';
            Utilities::AppendJsonEscaped(out, item.key());
            out += "\":";
        }
        enter(*item); // may grow the stack: `open` is not used after this
    }
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with one backtrack point per '*'.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for no characters; starP and starN remember where to return if
            // the rest of the pattern fails.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Lets the last star take one more character and retries from there. For "abab"
            // against "*ab" the first try uses up the pattern at n = 2; starN then goes to 1,
            // where b is not a, and to 2, where the closing "ab" fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which can stand for nothing, may remain.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

/// Entries of a folder split into files and subfolders, each in name order; nothing when unreadable.
void ListFolder(const std::filesystem::path& dir, std::vector<std::filesystem::path>& files,
                std::vector<std::filesystem::path>& folders) {
    std::error_code ec;
    // The error_code overloads keep an unreadable folder from throwing. An error on the way ends
    // the loop and keeps the entries found so far.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so one entry whose type cannot be read is skipped without ending the
        // listing.
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            folders.push_back(it->path());
        } else if (it->is_regular_file(typeError)) {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no defined order; sorting makes the results of both searches
    // repeatable.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
}

// MD5 as RFC 1321 gives it.
class Md5 {
public:
    // Pads the message, runs each 64-byte block through Transform and reads the digest from
    // _state. The state is not reset here, so one object serves for one digest.
    std::array<std::uint8_t, 16> Digest(const std::string& bytes) {
        std::string message = bytes;
        const std::uint64_t bitLength = static_cast<std::uint64_t>(bytes.size()) * 8;
        // Padding is a 0x80 byte, zeros up to 56 modulo 64, and the bit length in 8 bytes. A
        // 3-byte input fills one block (3 + 1 + 52 + 8 = 64); a 56-byte input no longer fits and
        // takes two.
        message += static_cast<char>(0x80);
        while (message.size() % 64 != 56)
            message += '\0';
        for (int i = 0; i < 8; ++i)
            message += static_cast<char>((bitLength >> (8 * i)) & 0xff);
        for (std::size_t block = 0; block < message.size(); block += 64) {
            Transform(reinterpret_cast<const std::uint8_t*>(message.data()) + block);
        }
        std::array<std::uint8_t, 16> out{};
        // Each word goes out lowest byte first, so 0x67452301 would give 01 23 45 67.
        for (int i = 0; i < 4; ++i) {
            for (int b = 0; b < 4; ++b)
                out[4 * i + b] = static_cast<std::uint8_t>((_state[i] >> (8 * b)) & 0xff);
        }
        return out;
    }

private:
    std::array<std::uint32_t, 4> _state{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

    // The shifts in SHIFTS run from 4 to 23, so neither shift reaches 0 or 32, the latter being
    // undefined for a 32-bit value.
    static std::uint32_t RotateLeft(std::uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

    void Transform(const std::uint8_t* block) {
        static constexpr std::array<int, 64> SHIFTS{7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                                    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                                    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                                    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        std::array<std::uint32_t, 16> m{};
        for (std::size_t i = 0; i < 16; ++i) {
            // Assembled byte by byte, lowest first, so the result depends on neither the byte
            // order nor the alignment rules of the machine.
            m[i] = static_cast<std::uint32_t>(block[4 * i]) | (static_cast<std::uint32_t>(block[4 * i + 1]) << 8) |
                   (static_cast<std::uint32_t>(block[4 * i + 2]) << 16) |
                   (static_cast<std::uint32_t>(block[4 * i + 3]) << 24);
        }
        std::uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3];
        for (int i = 0; i < 64; ++i) {
            std::uint32_t f = 0;
            int g = 0;
            // Each group of 16 steps has its own mixing function and its own order of reading the
            // block: g runs 0, 1, 2 in the first group and 1, 6, 11 in the second.
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // The step constant is the whole part of |sin(i + 1)| times 2^32, with the angle in
            // radians, computed in double because float could not hold all 32 bits.
            const auto k = static_cast<std::uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
            const std::uint32_t next = b + RotateLeft(a + f + k + m[g], SHIFTS[i]);
            a = d;
            d = c;
            c = b;
            b = next;
        }
        // Added to the old state, not stored over it, so each block builds on those before it.
        _state[0] += a;
        _state[1] += b;
        _state[2] += c;
        _state[3] += d;
    }
};

} // namespace

// With addQuoteEscapes the finished text is escaped a second time: {"a":1} becomes {\"a\":1}, and
// backslashes already written for inner strings are doubled.
std::string Utilities::ConvertToJsonString(const JsonValue& data, bool addQuoteEscapes) {
    std::string text;
    AppendJson(text, data);
    if (!addQuoteEscapes) return text;
    std::string embedded;
    embedded.reserve(text.size() + text.size() / 4);
    AppendJsonEscaped(embedded, text);
    return embedded;
}

void Utilities::AppendJsonEscaped(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    // Start of the run not yet copied. Plain characters are appended in whole runs, and an escape
    // ends the run before it.
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not count as negative and fall among the
        // control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            out += "\\u00";
            out += HEX[c >> 4];
            out += HEX[c & 0xf];
            break;
        }
    }
    out.append(text.data() + plainFrom, text.size() - plainFrom);
}

// The text "a,,b\nc" gives the rows {a, "", b} and {c}. Both loops store their piece before
// testing for the end, so empty contents still give one row with one empty field.
std::vector<std::vector<std::string>> Utilities::ParseCSVFile(std::string_view fileContents, char delimiter) {
    std::vector<std::vector<std::string>> rows;
    std::size_t lineStart = 0;
    while (true) {
        const std::size_t lineEnd = fileContents.find('\n', lineStart);
        const std::string_view line = fileContents.substr(
            lineStart, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - lineStart);
        std::vector<std::string> fields;
        std::size_t fieldStart = 0;
        while (true) {
            const std::size_t fieldEnd = line.find(delimiter, fieldStart);
            fields.emplace_back(line.substr(fieldStart, fieldEnd == std::string_view::npos ? std::string_view::npos
                                                                                           : fieldEnd - fieldStart));
            if (fieldEnd == std::string_view::npos) break;
            fieldStart = fieldEnd + 1;
        }
        rows.push_back(std::move(fields));
        if (lineEnd == std::string_view::npos) break;
        lineStart = lineEnd + 1;
    }
    return rows;
}

std::string Utilities::CalculateMD5Hash(std::string_view input) {
    // Characters are taken as ASCII: each character outside it (whatever its UTF-8 length) becomes one '?',
    // as does each byte that is not part of a character.
    std::string ascii;
    ascii.reserve(input.size());
    for (char32_t c : engine::TextLayout::DecodeUtf8(input))
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t byte : Md5().Digest(ascii)) {
        // High half first, with leading zeros kept: 0x0a gives "0a", so the length stays at 32.
        hex += HEX[byte >> 4];
        hex += HEX[byte & 0xf];
    }
    return hex;
}

int Utilities::GCD(int a, int b) {
    // No common divisor exceeds the smaller value, so the first hit on the way down is the
    // greatest. For 12 and 18 the search runs from 12 to 6.
    for (int n = std::min(a, b); n >= 2; --n) {
        if (a % n == 0 && b % n == 0) return n;
    }
    return 1;
}

engine::Vec2 Utilities::Rotate(engine::Vec2 v, float degrees) {
    // The factor is pi / 180. With the y axis up, (1, 0) turned by 90 degrees gives about (0, 1).
    const float r = degrees * 0.017453292f;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

std::vector<std::filesystem::path> Utilities::GetFilesRecursively(const std::filesystem::path& path,
                                                                  std::string_view searchPatter) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return found;
    // First in, first out: all folders of one level are listed before any deeper one, so b.txt
    // comes before a/x.txt.
    std::deque<std::filesystem::path> queue{path};
    while (!queue.empty()) {
        std::vector<std::filesystem::path> files, folders;
        ListFolder(queue.front(), files, folders);
        queue.pop_front();
        for (auto& file : files) {
            if (MatchesPattern(file.filename().string(), searchPatter)) found.push_back(std::move(file));
        }
        for (auto& folder : folders)
            queue.push_back(std::move(folder));
    }
    return found;
}

std::optional<std::filesystem::path> Utilities::FindFile(std::string_view fileName,
                                                         const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files, folders;
    ListFolder(directory, files, folders);
    for (const auto& file : files) {
        // The stem drops only the last extension: "a.tar.gz" is found as "a.tar".
        if (file.stem().string() == fileName) return file;
    }
    for (const auto& folder : folders) {
        if (auto found = FindFile(fileName, folder)) return found;
    }
    return std::nullopt;
}

std::shared_ptr<const engine::Picture> Utilities::CreateTexture(int width, int height, engine::Color color) {
    // Negative sizes are taken as 0 before SDL sees them.
    engine::Picture::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 0), std::max(height, 0), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        engine::Log::Warning("CreateTexture " + std::to_string(width) + "x" + std::to_string(height) +
                             " failed: " + SDL_GetError());
        // Callers get an empty picture here, not a null pointer.
        return std::make_shared<const engine::Picture>();
    }
    // Clamped before scaling, so values outside 0 to 1 cannot wrap around in 8 bits; 0.5 gives
    // 128.
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const Uint32 pixel =
        SDL_MapRGBA(surface->format, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    SDL_FillRect(surface.get(), nullptr, pixel);
    return std::make_shared<const engine::Picture>(std::move(surface));
}

double Utilities::SystemTimeInMilliseconds() {
    using namespace std::chrono;
    // This is wall-clock time, which can jump when the system clock is set.
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

engine::Vec2 Utilities::MousePosition(const engine::Input& input) {
    return input.TouchCount() > 0 ? input.GetTouch(0).position : engine::Vec2{};
}

namespace {

// Looks at touch 0 alone; a second finger going down or up does not count.
bool FirstTouchIn(const engine::Input& input, engine::TouchPhase phase) {
    return input.TouchCount() > 0 && input.GetTouch(0).phase == phase;
}

} // namespace

bool Utilities::MouseDown(const engine::Input& input) {
    return input.GetMouseButtonDown(0) || FirstTouchIn(input, engine::TouchPhase::Began);
}

bool Utilities::MouseUp(const engine::Input& input) {
    return input.GetMouseButtonUp(0) || FirstTouchIn(input, engine::TouchPhase::Ended);
}

bool Utilities::MouseNone(const engine::Input& input) {
    return !input.GetMouseButtonHeld(0) && input.TouchCount() == 0;
}

// A screen 540 pixels wide gives 0.5.
float Utilities::XScale(const engine::Input& input) { return input.ScreenSize().x / 1080.0f; }

float Utilities::YScale(const engine::Input& input) { return input.ScreenSize().y / 1920.0f; }

engine::Canvas* Utilities::GetCanvas(const engine::Node* node) {
    return node ? node->GetComponentInParent<engine::Canvas>() : nullptr;
}

void Utilities::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->SetAlpha(alpha);
}

void Utilities::DestroyAllChildren(engine::Node* parent) {
    if (!parent) return;
    // Counts down, so the remaining indices stay valid even if a child leaves the list on the way;
    // with no children the body does not run.
    for (std::size_t i = parent->ChildCount(); i-- > 0;)
        parent->Child(i)->Destroy();
}
