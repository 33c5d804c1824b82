/*
 * Parses JSON text under limits on size, nesting and number of values, turning each failure into
 * false with a reason. The cheap checks come first: length, NUL bytes, then a single scan that
 * counts without building anything. Only a text that passes them reaches the library's parser,
 * whose exceptions are caught here.
 */
#include "engine/base/JsonParse.h"

#include <exception>
#include <new>

#include <nlohmann/json.hpp>

namespace engine {

// Counts a value at its first character and skips string contents. For [1,{"a":2}] the counted
// starts are [, 1, {, "a" and 2, giving 5 elements and depth 2; object keys count too, which makes
// the figure an upper bound.
JsonShape ScanJson(std::string_view text, std::size_t depthLimit, std::size_t elementLimit) {
    JsonShape shape;
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    bool pending = true; // a value may start here: counted once it does
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            continue;
        case ',':
        case ':':
            pending = true;
            continue;
        case ']':
        case '}':
            if (depth > 0) --depth;
            // Withdraws the value that an opening bracket announced, so [] counts as one element,
            // not two.
            pending = false;
            continue;
        default:
            break;
        }
        // Every other character starts or continues a value (or is a syntax error the parser reports).
        if (pending) {
            // Cleared at the first character, so the later digits of 123 are not counted again.
            pending = false;
            if (++shape.elements > elementLimit) return shape;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            pending = true;
            if (++depth > shape.depth) shape.depth = depth;
            if (shape.depth > depthLimit) return shape;
        }
    }
    return shape;
}

std::size_t JsonDepth(std::string_view text, std::size_t limit) {
    // The largest size_t as element limit leaves only the depth able to end the scan early.
    return ScanJson(text, limit, static_cast<std::size_t>(-1)).depth;
}

namespace {

template <class Json> bool Parse(std::string_view text, Json& out, std::string& error, const JsonLimits& limits) {
    // Reset before the checks, so that the early returns also leave null and not an earlier
    // document.
    out = nullptr;
    if (text.size() > limits.maxBytes) {
        error = "document of " + std::to_string(text.size()) + " bytes is over the limit of " +
                std::to_string(limits.maxBytes);
        return false;
    }
    // JSON has no place for a NUL byte, yet the library stops reading at one and accepts what came before.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = "a NUL byte at offset " + std::to_string(nul);
        return false;
    }
    // The scan stops at the first limit passed, so one count may be incomplete, but the one that
    // is over shows it.
    const JsonShape shape = ScanJson(text, limits.maxDepth, limits.maxElements);
    if (shape.depth > limits.maxDepth) {
        error = "nesting deeper than " + std::to_string(limits.maxDepth) + " levels";
        return false;
    }
    if (shape.elements > limits.maxElements) {
        error = "more than " + std::to_string(limits.maxElements) + " values";
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    } catch (const std::exception& e) {
        error = e.what();
    }
    out = nullptr;
    return false;
}

} // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, const JsonLimits& limits) {
    return Parse(text, out, error, limits);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error, const JsonLimits& limits) {
    return Parse(text, out, error, limits);
}

} // namespace engine
