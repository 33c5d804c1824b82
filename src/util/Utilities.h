#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Math.h"

namespace engine {
class Canvas;
class Graphic;
class Input;
class Node;
class Picture;
} // namespace engine

/// The shared helper kit: the JSON writer of the save file and small list, file, text and maths helpers.
class Utilities {
public:
    /// Maps keep their insertion order, which is the order the save file lists its keys in.
    using JsonValue = nlohmann::ordered_json;

    /// Compact JSON text of `data`: no white space, keys in the map's order, booleans as true/false,
    /// integers in decimal. Inside strings only what JSON requires is escaped (quote, backslash, control
    /// characters), so texts without those come out byte for byte. With `addQuoteEscapes` the result is
    /// ready to sit inside another JSON string (every quote becomes \", and so on).
    [[nodiscard]] static std::string ConvertToJsonString(const JsonValue& data, bool addQuoteEscapes = false);
    /// Appends `text` with the escapes a JSON string needs, without the surrounding quotes.
    static void AppendJsonEscaped(std::string& out, std::string_view text);

    /// Rows split at every line feed, fields at every delimiter; quotes are not special, a carriage
    /// return stays in its field, and a trailing line feed gives a last row with one empty field.
    [[nodiscard]] static std::vector<std::vector<std::string>> ParseCSVFile(std::string_view fileContents,
                                                                            char delimiter);
    /// 32 lower-case hex digits of the MD5 digest of `input`, where every character outside ASCII counts as one '?'.
    [[nodiscard]] static std::string CalculateMD5Hash(std::string_view input);
    /// Greatest common divisor by descending search; 1 when either value is 1 or less.
    [[nodiscard]] static int GCD(int a, int b);
    [[nodiscard]] static float EaseIn(float t) { return t * t * t; }
    [[nodiscard]] static float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
    /// `v` rotated counter-clockwise.
    [[nodiscard]] static engine::Vec2 Rotate(engine::Vec2 v, float degrees);

    /// Files under `path` whose names match `searchPatter` ('*' and '?' wildcards), breadth-first; in each
    /// folder in name order. Empty when `path` is not a folder.
    [[nodiscard]] static std::vector<std::filesystem::path> GetFilesRecursively(const std::filesystem::path& path,
                                                                                std::string_view searchPatter);
    /// The first file whose name without extension is `fileName` (case-sensitive), depth-first, files of
    /// a folder before its subfolders, both in name order.
    [[nodiscard]] static std::optional<std::filesystem::path> FindFile(std::string_view fileName,
                                                                       const std::filesystem::path& directory);
    /// A picture of `width` x `height` pixels all of one colour.
    [[nodiscard]] static std::shared_ptr<const engine::Picture> CreateTexture(int width, int height,
                                                                              engine::Color color);

    /// Whether both lists hold the same elements in any order. Matched elements are removed from both,
    /// so on success both lists end empty.
    template <class T> [[nodiscard]] static bool CompareLists(std::vector<T>& list1, std::vector<T>& list2) {
        if (list1.size() != list2.size()) return false;
        while (!list1.empty()) {
            auto match = std::find(list2.begin(), list2.end(), list1.back());
            if (match == list2.end()) return false;
            list2.erase(match);
            list1.pop_back();
        }
        return true;
    }
    template <class T, class F> [[nodiscard]] static auto Map(const std::vector<T>& list, F func) {
        std::vector<std::decay_t<decltype(func(list.front()))>> out;
        out.reserve(list.size());
        for (const T& item : list)
            out.push_back(func(item));
        return out;
    }
    /// Removes, in place, every item for which `func` is true.
    template <class T, class F> static void Filter(std::vector<T>& list, F func) {
        for (std::size_t i = list.size(); i-- > 0;) {
            if (func(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    /// Logs the items joined by ", ".
    template <class T> static void PrintList(const std::vector<T>& list) {
        std::string line;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i) line += ", ";
            line += ToText(list[i]);
        }
        engine::Log::Info(line);
    }
    template <class T> static void SwapValue(T& a, T& b) { std::swap(a, b); }

    /// Milliseconds since 1970-01-01 00:00 UTC, with fractions.
    [[nodiscard]] static double SystemTimeInMilliseconds();
    /// ASCII lower-casing of one character.
    [[nodiscard]] static char CharToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

    // Pointer helpers over mouse button 0 and the first touch.
    /// The first touch in screen pixels (origin bottom left), or (0, 0) without one.
    [[nodiscard]] static engine::Vec2 MousePosition(const engine::Input& input);
    [[nodiscard]] static bool MouseDown(const engine::Input& input);
    [[nodiscard]] static bool MouseUp(const engine::Input& input);
    /// Button 0 not held and no touch.
    [[nodiscard]] static bool MouseNone(const engine::Input& input);
    /// Screen size relative to a 1080 x 1920 reference.
    [[nodiscard]] static float XScale(const engine::Input& input);
    [[nodiscard]] static float YScale(const engine::Input& input);

    /// The nearest drawing surface on the node or up its chain; null at the top.
    [[nodiscard]] static engine::Canvas* GetCanvas(const engine::Node* node);
    /// Destroys the children of `parent`, last to first (at the end of the frame).
    static void DestroyAllChildren(engine::Node* parent);
    /// Keeps the colour, replaces its alpha.
    static void SetAlpha(engine::Graphic* graphic, float alpha);

private:
    template <class T> static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            return std::to_string(value);
        }
    }
};
