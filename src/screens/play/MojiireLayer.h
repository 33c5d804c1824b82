#pragma once

#include <string>

#include "screens/play/PlayLayer.h"

/// The play screen of the word-entry edition: its sections are answered by composing the answer from word
/// tiles under the case picture (up to fourteen of them), and a section without a word answer by a tap, as on
/// the standard play screen. Its section markers stand 125 units apart and take their pictures by path.
class MojiireLayer : public PlayLayer {
public:
    static constexpr float MARKER_SPACING = 125;
    /// Where the first of n markers stands: (n - 1) times this.
    static constexpr float MARKER_START = -63;
    static constexpr int WORDS = 14;
    static constexpr const char* MARKER_OFF = "image/progress_off";
    static constexpr const char* MARKER_ON = "image/progress_on";

    MojiireLayer() { _isMojiire = true; }

    /// Follows the first touch as the word-entry screen's log has always shown it.
    void Update() override;

protected:
    void OnPlayShown() override;
    /// The case picture: the panel stands in for the illustration it hides.
    [[nodiscard]] std::string WordPanelPicture(const StageData& stage, const Section& section) const override;
    [[nodiscard]] int WordCount() const override { return WORDS; }

private:
    /// The touch phase logged last, so that a held touch is logged once.
    int _loggedPhase = -1;
};
