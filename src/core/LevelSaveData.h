#pragma once

#include <cstdint>
#include <string>

/// One stage's progress, as the save file keeps it.
struct LevelSaveData {
    static constexpr std::int32_t STATUS_OPEN = 0; // playable, not cleared
    static constexpr std::int32_t STATUS_LOCK = 1;
    static constexpr std::int32_t STATUS_CLEAR = 2;
    static constexpr std::int32_t STATUS_NONE = 3; // made on demand, never classified
    /// One marker per section: "0" = hint covered, "1" = unlocked.
    static constexpr const char* DEFAULT_HINTS = "0,0,0,0,0,0,0,0,0,0";

    /// The stage's StageId (1-based).
    std::int32_t stageId = 0;
    std::int32_t status = STATUS_NONE;
    /// Highest 1-based section number of the stage ever cleared.
    std::int32_t clearLevel = 0;
    std::string hints = DEFAULT_HINTS;

    /// "stageId:1 status:2 clearLevel:4 hints:1,0,0,0,0,0,0,0,0,0", for the log.
    [[nodiscard]] std::string ToString() const {
        return "stageId:" + std::to_string(stageId) + " status:" + std::to_string(status) +
               " clearLevel:" + std::to_string(clearLevel) + " hints:" + hints;
    }
    bool operator==(const LevelSaveData&) const = default;
};
