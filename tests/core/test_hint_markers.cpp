// Hint markers of a stage record: unlocking one section never moves the markers of the others.
#include <gtest/gtest.h>

#include <string>

#include "core/HintMarkers.h"
#include "core/LevelSaveData.h"

// Sections are zero-based, so section 2 is the third marker. Missing markers up to the section are
// filled with "0": "1,0" opened at 4 becomes "1,0,0,0,1". Empty text splits into one empty marker,
// which is why opening section 1 gives ",1" and not "0,1".
TEST(HintMarkers, UnlockingASectionKeepsEveryOtherMarkerInPlace) {
    struct Case {
        const char* name;
        std::string stored;
        int section;
        std::string expected;
    };
    const Case cases[] = {
        {"the third section of a fresh stage", LevelSaveData::DEFAULT_HINTS, 2, "0,0,1,0,0,0,0,0,0,0"},
        {"the tenth section, the last marker", LevelSaveData::DEFAULT_HINTS, 9, "0,0,0,0,0,0,0,0,0,1"},
        {"an eleventh section extends the list by one", LevelSaveData::DEFAULT_HINTS, 10, "0,0,0,0,0,0,0,0,0,0,1"},
        {"a section further out pads with covered markers", "1,0", 4, "1,0,0,0,1"},
        {"an unlocked marker stays unlocked", "0,1,0", 1, "0,1,0"},
        {"an empty record", "", 1, ",1"},
        {"an empty first marker keeps its place", ",0,0", 2, ",0,1"},
        {"a marker the game never writes is kept", "0,x,0", 2, "0,x,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> markers = HintMarkers::Split(c.stored);
        // Open also returns true for a marker that was already unlocked; the result tells that the
        // section is acceptable, not that something changed.
        ASSERT_TRUE(HintMarkers::Open(markers, c.section));
        EXPECT_EQ(HintMarkers::Join(markers), c.expected);
        EXPECT_TRUE(HintMarkers::IsOpen(markers, c.section));
    }
}

// An empty marker inside the list counts as unlocked, while a section past the end or below zero
// counts as covered.
TEST(HintMarkers, OnlyAZeroMarkerOrAMissingOneIsCovered) {
    const std::vector<std::string> markers = HintMarkers::Split("0,1,,0");
    EXPECT_FALSE(HintMarkers::IsOpen(markers, 0));
    EXPECT_TRUE(HintMarkers::IsOpen(markers, 1));
    EXPECT_TRUE(HintMarkers::IsOpen(markers, 2)) << "anything but \"0\" counts as unlocked";
    EXPECT_FALSE(HintMarkers::IsOpen(markers, 4)) << "past the end";
    EXPECT_FALSE(HintMarkers::IsOpen(markers, -1));
}

TEST(HintMarkers, SectionsOutsideTheBoundsChangeNothing) {
    // MAX_MARKERS itself is already refused. Without an upper bound, a huge section number would
    // pad the list up to that length.
    for (int section : {-1, HintMarkers::MAX_MARKERS}) {
        SCOPED_TRACE(section);
        std::vector<std::string> markers = HintMarkers::Split(LevelSaveData::DEFAULT_HINTS);
        EXPECT_FALSE(HintMarkers::Open(markers, section));
        EXPECT_EQ(HintMarkers::Join(markers), LevelSaveData::DEFAULT_HINTS);
    }
}
