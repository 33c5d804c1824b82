#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Routine.h"
#include "ui/LayerBase.h"

/// The title screen: "start" resumes play at the saved point; the music switch, the privacy-policy and
/// review buttons; optionally an opening, either pictures shortly after the first showing of a run
/// (Startup) or a typed story on the first "start" of a run (Playtap). Nothing reacts before LoadDone.
class TopLayer : public LayerBase {
public:
    enum class IsOpening { None = 0, Startup = 1, Playtap = 2 };

    /// Seconds after the first showing at which the Startup opening begins.
    static constexpr float STARTUP_OPENING_DELAY = 1.5f;
    /// Seconds between preparing the play screen and showing it.
    static constexpr float PLAY_PREPARE_SECONDS = 0.1f;

    // Layout fields.
    engine::PictureRef _bgmOn;
    engine::PictureRef _bgmOff;
    bool _startToPlay = false;
    IsOpening _isOpening = IsOpening::None;
    /// Inactive template of the opening; a copy goes under this screen's node when it is shown.
    engine::WeakRef<engine::Node> OpeningLayer;

    /// The IsBGM property: music and effects on or off together, the switch's picture, the music.
    void SetIsBGM(bool value);
    void CheckSound();
    void ShowOpening();

    void OnPointerUpBtnStart();
    void OnPointerBtnI();
    void OnPointerBtnBGM();
    void OnPointerBtnReview();
    // Bound by the layout where an edition offers them.
    void OnPointerBtnShare();
    void OnPointerBtnList();
    void OnPointerBtnOpening();
    void OnPointerBtnProfile();

    /// The back key: the typed story takes it as a tap; otherwise nothing (a phone would leave the app here,
    /// and a desktop game does not quit on a stray key).
    void OnBackKey() override;

    /// The opening copy now under this screen, or null.
    [[nodiscard]] engine::Node* OpeningCopy() const { return _opening.Get(); }

protected:
    void OnCreate() override;
    void OnInitialize() override;

private:
    engine::WeakRef<engine::Node> _opening;

    /// The settings' share text about the case "start" resumes.
    [[nodiscard]] std::string ShareText() const;
    engine::Routine DelayMethod(float waitTime, std::function<void()> action);
    void ShowMusicPicture(bool on);
};

template <> struct engine::EnumNames<TopLayer::IsOpening> {
    static std::vector<std::pair<std::string, TopLayer::IsOpening>> Get() {
        return {{"None", TopLayer::IsOpening::None},
                {"Startup", TopLayer::IsOpening::Startup},
                {"Playtap", TopLayer::IsOpening::Playtap}};
    }
};
