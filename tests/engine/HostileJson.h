#pragma once

#include <string>
#include <vector>

namespace enginetest {

/// A JSON text a hostile server or a broken editor could hand a reader.
struct HostileJson {
    const char* name;
    std::string text;
};

inline std::string Repeat(const std::string& part, std::size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

/// Texts that no reader may accept, and none may crash on: every one must end in the reader's "unreadable" path.
inline std::vector<HostileJson> HostileJsonTexts() {
    return {
        {"a number past a double", R"({"x": 1e400})"},
        {"a negative number past a double", R"({"x": [-1e400]})"},
        {"100,000 nested lists", std::string(100000, '[') + std::string(100000, ']')},
        {"22,000 nested objects", Repeat(R"({"a":)", 22000) + "1" + std::string(22000, '}')},
        {"cut off", R"({"x": [1, 2)"},
        {"invalid UTF-8", "{\"x\": \"\xff\xfe\"}"},
        {"a lone surrogate", R"({"x": "\ud800"})"},
        {"a NUL after the document", std::string("{\"x\": 1}\0", 9)},
        {"two documents", R"({"x": 1} {"y": 2})"},
        {"a comment", R"({/* note */ "x": 1})"},
        {"empty", ""},
    };
}

} // namespace enginetest
