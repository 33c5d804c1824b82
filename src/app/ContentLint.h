#pragma once

#include <string>
#include <vector>

namespace engine {
class Assets;
class Node;
} // namespace engine

/// Checks a content document against the edition that plays it, the way an author needs it checked before
/// a player meets it: the document reads, the status records are there, every picture a screen would load
/// exists, answer rectangles lie inside their illustrations and are large enough to hit, each section can be
/// answered in the edition's play mode, texts fit their boxes without a lone kana on a line, milestones name
/// sections that exist, and decoys lie outside the rectangle they tempt away from.
///
/// Every finding is one line: "PATH: stage N section M: \"key\": what is wrong" (stage and section from 1;
/// the stage and section parts are left out for what belongs to the whole document).
class ContentLint {
public:
    /// Smallest side of an answer rectangle, in canvas units of the 750-wide canvas: about a fingertip.
    static constexpr float MIN_TARGET_UNITS = 88;
    /// Width of the canvas the illustrations are shown on when the layout does not say.
    static constexpr float CANVAS_WIDTH = 750;

    struct Input {
        std::string label;    // PATH in the findings
        std::string document; // the document's text
        /// The edition's layout tree (not live); null checks the document alone, as a tap edition.
        const engine::Node* layout = nullptr;
        /// Where pictures are looked up; null skips the picture checks.
        engine::Assets* assets = nullptr;
    };

    /// The findings, in document order; empty when the document is fine.
    [[nodiscard]] static std::vector<std::string> Check(const Input& input);

    /// True for a hiragana or katakana letter (the small ones and the prolonged sound mark included).
    [[nodiscard]] static bool IsKana(char32_t c);
    /// The line, less blanks and the punctuation that may follow a word, when it is one kana alone; "" else.
    [[nodiscard]] static bool IsLoneKana(const std::string& line);
};
