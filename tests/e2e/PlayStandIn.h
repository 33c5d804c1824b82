#pragma once

#include <vector>

#include "ui/LayerBase.h"

/// Stands in for the play screen in the scenarios of the stage list and the result screens: it records how
/// it was entered, clears the entry flags as the play screen does, goes back to the stage list from the back
/// key, and answers when told, handing over to the clear or miss screen 1.2 s later.
class PlayStandIn : public LayerBase {
public:
    struct Entry {
        bool isRetry = false;
        bool isNext = false;
        int stage = 0;
        int section = 0;
        double at = 0; // game time of the showing
    };

    std::vector<Entry> entries;
    std::vector<double> preInitializedAt;

    /// The answer of the section shown: the clear screen (correct) or the miss screen 1.2 s later.
    void Judge(bool correct);

protected:
    [[nodiscard]] double Now() const;
    void OnPreInitialize() override;
    void OnInitialize() override;
};
