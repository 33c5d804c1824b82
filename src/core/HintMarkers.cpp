/*
 * Turns comma-separated hint text into a list of markers indexed by section and back; opening a
 * marker changes only the list, so the text must be joined again to show it.
 */
#include "core/HintMarkers.h"

std::vector<std::string> HintMarkers::Split(std::string_view hints) {
    std::vector<std::string> markers;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = hints.find(',', start);
        // Empty pieces are kept so positions still match sections: "1,,0" gives three markers, and
        // empty text gives one empty marker.
        markers.emplace_back(
            hints.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return markers;
}

std::string HintMarkers::Join(const std::vector<std::string>& markers) {
    std::string joined;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (i > 0) joined += ',';
        joined += markers[i];
    }
    return joined;
}

std::string HintMarkers::MarkerOf(const std::vector<std::string>& markers, int section) {
    // Matches the padding used by Open, so short lists read the same before and after growing.
    if (section < 0 || static_cast<std::size_t>(section) >= markers.size()) return "0";
    return markers[static_cast<std::size_t>(section)];
}

bool HintMarkers::Open(std::vector<std::string>& markers, int section) {
    // Checked before the resize, so a refused section leaves the list untouched.
    if (section < 0 || section >= MAX_MARKERS) return false;
    const auto index = static_cast<std::size_t>(section);
    // With one marker and section 3, entries 1 to 3 are added as "0", then entry 3 becomes "1".
    if (markers.size() <= index) markers.resize(index + 1, "0");
    markers[index].assign(1, '1');
    return true;
}
