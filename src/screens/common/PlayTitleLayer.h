#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
}

/// The case-title card, a copy of a template laid over the play screen under "OverUI": "StageText" reads
/// stageText and the stage number in two digits, "Text" the stage's name. The card fades in, stays
/// _showSeconds and closes itself, opening the start card (with _isStartImage) or the question, and is
/// destroyed.
class PlayTitleLayer : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.4f;

    // Layout fields.
    std::string stageText = "CASE";
    bool _isStartImage = false;
    float _showSeconds = 2.0f;

    void Awake() override;
    void Start() override;
    void SetText(int stageId, const std::string& text);
    /// Ends the card once; later calls do nothing.
    virtual void Close();
    void ShowStartDialog();

    /// stageText + stageId in at least two digits ("CASE07", "CASE123").
    [[nodiscard]] static std::string StageLabel(const std::string& prefix, int stageId);

protected:
    /// The first call hides the card and, with _isStartImage, hands over to the start card; true when the
    /// caller is to go on to the play screen.
    bool BeginClose();
    /// The play screen's node beside the overlay ("Layers/PlayLayer" under its grandparent), or null.
    [[nodiscard]] engine::Node* PlayScreenNode() const;

private:
    bool _closed = false;
    engine::Sequence _presentation;
};
