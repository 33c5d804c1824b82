#pragma once

#include <array>
#include <string>

#include "engine/base/Math.h"

struct Section;

/// The rules of the item and item-tool screens that need no screen: which slot shows which item, where the
/// markers stand, and which answers are right.
namespace ItemKit {

constexpr int SLOTS = 5;
/// A section with one item (no second item) shows it alone, in this slot (counted from 1): its
/// CorrectNumber has to name this slot.
constexpr int SINGLE_ITEM_SLOT = 5;
/// The item screen's markers: 125 units apart, the row moved 63 units left per section past the first.
constexpr float MARKER_STEP = 125;
constexpr float MARKER_HALF_OFFSET = 63;

/// The item name each slot shows, "" for a slot that stays hidden. With an empty second item only the
/// fifth slot shows (the first item), whatever the third to fifth hold; otherwise every slot with a name.
[[nodiscard]] std::array<std::string, SLOTS> SlotItems(const Section& section);
/// Whether the section has one item alone.
[[nodiscard]] bool IsSingleItem(const Section& section);
/// The local x of marker `index` (from 0) in a row of `sections`.
[[nodiscard]] float MarkerX(int index, int sections);

/// The item answer: the picked slot is the section's CorrectNumber and, with the location asked for, the
/// placed picture's centre (illustration pixels, origin top left, y down) lies in the answer rectangle,
/// edges included.
[[nodiscard]] bool ItemAnswerRight(const Section& section, int picked, bool useAnswerLocation, engine::Vec2 placed);
/// The tool answer: tool 1 (A) or 2 (B) that is the section's CorrectNumber; any other number is never right.
[[nodiscard]] bool ToolAnswerRight(const Section& section, int tool);

/// What an item section's CorrectNumber gets wrong (a slot that shows nothing), "" when it names a shown item.
[[nodiscard]] std::string CorrectNumberProblem(const Section& section);
/// The same for a tool section: only 1 (tool A) and 2 (tool B) can be right.
[[nodiscard]] std::string ToolNumberProblem(const Section& section);

} // namespace ItemKit
