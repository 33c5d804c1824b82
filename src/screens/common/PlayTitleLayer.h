#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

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
    void Close();
    void ShowStartDialog();

    /// stageText + stageId in at least two digits ("CASE07", "CASE123").
    [[nodiscard]] static std::string StageLabel(const std::string& prefix, int stageId);

private:
    bool _closed = false;
    engine::Sequence _presentation;
};
