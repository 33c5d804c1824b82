#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Ease.h"
#include "screens/front/TopLayer.h"

namespace engine {
class Image;
class Text;
} // namespace engine

/// The opening, a copy of a layout template put under the top screen (not a screen of the layer manager).
///
/// Startup: a picture timeline of M + 8 s (M = _motionTime) over the top screen, then the copy destroys
/// itself: the cover "Fade" darkens for 2 s, the pictures appear as it clears (1 s) and step through
/// _prorogueList over M s, stay 2 s, the cover darkens again (2 s) and clears over the top screen (1 s).
/// Playtap: _openingText is typed into the child "OpeningText", _textSpeed seconds a character; a tap
/// (OnClickClose) completes it or, once complete, goes on to the play screen.
/// A child "TextPanel", the backdrop of the typed text, is shown in Playtap mode only.
class OpeningLayer : public engine::Component {
public:
    static constexpr float COVER_IN_SECONDS = 2;
    static constexpr float COVER_OUT_SECONDS = 1;
    /// Seconds the last picture stays before the cover comes back.
    static constexpr float LAST_PICTURE_SECONDS = 2;

    // Layout fields.
    TopLayer::IsOpening _isOpening = TopLayer::IsOpening::None;
    engine::Ease EaseType = engine::Ease::Flash;
    float _motionTime = 0;
    std::vector<engine::PictureRef> _prorogueList;
    /// Where the pictures show; unset: the image on the opening's own node.
    engine::WeakRef<engine::Node> _prorogueImage;
    std::string _openingText;
    float _textSpeed = 0.12f;

    /// The whole text is shown.
    bool setCompleted = false;

    void Start() override;
    /// The opening's close control (Playtap only).
    void OnClickClose();
    /// Shows the play screen.
    void SetLayer();

    [[nodiscard]] engine::Text* DisplayText() const;
    /// Index in _prorogueList of the picture shown now.
    [[nodiscard]] int PictureIndex() const { return _pictureIndex; }
    /// Seconds of the Startup timeline.
    [[nodiscard]] float StartupSeconds() const;

private:
    engine::WeakRef<engine::Text> _displayText;
    engine::WeakRef<engine::Image> _fadeImage;
    float _pictureValue = 0;
    int _pictureIndex = 0;

    [[nodiscard]] engine::Image* ProrogueImage() const;
    [[nodiscard]] engine::Image* FadeImage() const;
    void StartPlaytap();
    void StartStartup();
    void ShowPicture(float value);
    engine::Routine setText();
};
