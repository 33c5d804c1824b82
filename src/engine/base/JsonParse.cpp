#include "engine/base/JsonParse.h"

#include <exception>
#include <new>

#include <nlohmann/json.hpp>

namespace engine {

std::size_t JsonDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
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
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
            break;
        case ']':
        case '}':
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

namespace {

template <class Json> bool Parse(std::string_view text, Json& out, std::string& error, const JsonLimits& limits) {
    out = nullptr;
    if (text.size() > limits.maxBytes) {
        error = "document of " + std::to_string(text.size()) + " bytes is over the limit of " +
                std::to_string(limits.maxBytes);
        return false;
    }
    if (JsonDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = "nesting deeper than " + std::to_string(limits.maxDepth) + " levels";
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
