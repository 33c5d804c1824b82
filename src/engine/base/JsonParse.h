#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Bounds on a JSON text read from outside: a document past them is unreadable, like a syntax error.
struct JsonLimits {
    std::size_t maxDepth = 64;        // nested arrays and objects
    std::size_t maxBytes = 64u << 20; // the text itself
    /// Values in the whole document (each costs the parsed tree some 100 bytes, whatever its text's size).
    std::size_t maxElements = 4u << 20;
};

/// Parses outside JSON. Every failure (syntax, a NUL byte, a number out of range such as 1e400, nesting past
/// maxDepth, a text past maxBytes or maxElements, running out of memory) returns false with the reason in
/// error; none throws. On failure out is left null.
[[nodiscard]] bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error,
                             const JsonLimits& limits = {});
/// The same, keeping the keys of every object in the order the text has them (save files, whose order
/// is part of their format).
[[nodiscard]] bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error,
                             const JsonLimits& limits = {});

/// The deepest nesting of arrays and objects in text, counting only brackets outside strings; stops
/// counting once past limit (so a hostile text costs one pass and no memory).
[[nodiscard]] std::size_t JsonDepth(std::string_view text, std::size_t limit);

/// What one pass over a JSON text finds outside its strings: the deepest nesting and (an upper bound of) the
/// number of values. Stops once a limit is passed.
struct JsonShape {
    std::size_t depth = 0;
    std::size_t elements = 0;
};
[[nodiscard]] JsonShape ScanJson(std::string_view text, std::size_t depthLimit, std::size_t elementLimit);

} // namespace engine
