#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The hint markers of a stage record ("0,0,1,0,..."), one per section: "0" = the hint is still covered,
/// anything else = unlocked. A record starts with ten markers; a section past the last marker counts as
/// covered, and unlocking it pads the list with "0" up to it, so the markers of the other sections keep
/// their places whatever the string held.
class HintMarkers {
public:
    /// Markers beyond this many are refused: no content has that many sections in one stage.
    static constexpr int MAX_MARKERS = 1000;

    /// The markers of `hints` split at every ","; "" gives one empty marker, as a split would.
    [[nodiscard]] static std::vector<std::string> Split(std::string_view hints);
    /// The markers joined with a "," between each two, so an empty marker keeps its place.
    [[nodiscard]] static std::string Join(const std::vector<std::string>& markers);
    /// The marker of `section`: "0" for a section past the end (or a negative one).
    [[nodiscard]] static std::string MarkerOf(const std::vector<std::string>& markers, int section);
    /// True unless the section's marker is "0".
    [[nodiscard]] static bool IsOpen(const std::vector<std::string>& markers, int section) {
        return MarkerOf(markers, section) != "0";
    }
    /// Sets the section's marker to "1", adding "0" markers up to it; false (nothing changed) for a
    /// negative section or one at or past MAX_MARKERS.
    static bool Open(std::vector<std::string>& markers, int section);
};
