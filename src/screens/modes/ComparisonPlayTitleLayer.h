#pragma once

#include <string>

#include "screens/common/PlayTitleLayer.h"

class ComparisonPlayLayer;

/// The case-title card of the comparison edition: as it closes, a stage with a before picture opens on it
/// (the play screen's ComparisonPlayLayer takes over until the player taps); a stage without one is asked
/// its question at once, as after the standard card.
class ComparisonPlayTitleLayer : public PlayTitleLayer {
public:
    /// The flip-back button waits under the card until the before picture has been seen.
    void Start() override;
    void Close() override;
    /// The before picture, a content file name ("c1_before.png").
    void SetStageImage(const std::string& img);

private:
    [[nodiscard]] ComparisonPlayLayer* Comparison() const;
};
