/*
 * Works out slots, marker positions and right answers from a section's plain data, keeping no
 * state. An empty second item is the one sign of a single-item section, and both the slot layout
 * and the check of CorrectNumber follow from it.
 */
#include "screens/modes/ItemKit.h"

#include "content/Section.h"
#include "screens/common/PlayKit.h"

namespace ItemKit {

bool IsSingleItem(const Section& section) { return section.ItemImage2nd.empty(); }

std::array<std::string, SLOTS> SlotItems(const Section& section) {
    std::array<std::string, SLOTS> slots;
    if (IsSingleItem(section)) {
        // Slot numbers count from 1 and the array from 0, so slot 5 is index 4.
        slots[SINGLE_ITEM_SLOT - 1] = section.ItemImage1st;
        return slots;
    }
    slots = {section.ItemImage1st, section.ItemImage2nd, section.ItemImage3rd, section.ItemImage4th,
             section.ItemImage5th};
    return slots;
}

// Three sections give -126, -1 and 124; a single one gives 0.
float MarkerX(int index, int sections) {
    return -MARKER_HALF_OFFSET * static_cast<float>(sections - 1) + MARKER_STEP * static_cast<float>(index);
}

bool ItemAnswerRight(const Section& section, int picked, bool useAnswerLocation, engine::Vec2 placed) {
    // The slot decides first; the place matters only for the right item.
    if (picked != section.CorrectNumber) return false;
    return !useAnswerLocation || PlayKit::AnswerContains(section, placed);
}

bool ToolAnswerRight(const Section& section, int tool) {
    // The range test is needed besides the comparison: with a CorrectNumber of 3, tool 3 would
    // otherwise match.
    return (tool == 1 || tool == 2) && tool == section.CorrectNumber;
}

std::string CorrectNumberProblem(const Section& section) {
    const int n = section.CorrectNumber;
    if (IsSingleItem(section)) {
        if (n == SINGLE_ITEM_SLOT) return {};
        return "names item " + std::to_string(n) + ", but a section with one item shows it alone in slot " +
               std::to_string(SINGLE_ITEM_SLOT) + ": it must be " + std::to_string(SINGLE_ITEM_SLOT);
    }
    const std::array<std::string, SLOTS> slots = SlotItems(section);
    // The range is tested before the index is used, as 0 would wrap to a huge one. With three
    // items named, 3 passes and 4 is reported.
    if (n >= 1 && n <= SLOTS && !slots[static_cast<std::size_t>(n - 1)].empty()) return {};
    return "names item " + std::to_string(n) + ", which the section does not have";
}

std::string ToolNumberProblem(const Section& section) {
    const int n = section.CorrectNumber;
    if (n == 1 || n == 2) return {};
    return "names tool " + std::to_string(n) + "; only 1 (tool A) or 2 (tool B) can be right";
}

} // namespace ItemKit
