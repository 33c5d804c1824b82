#pragma once

#include <string>

#include "engine/assets/AssetRef.h"
#include "ui/LayerBase.h"

/// What the title screens share: "start" resumes play at the saved point; the music switch, the
/// privacy-policy and review buttons, and the share and list buttons a layout may bind. Nothing reacts
/// before LoadDone.
class TopLayerBase : public LayerBase {
public:
    /// Seconds between preparing the play screen and showing it.
    static constexpr float PLAY_PREPARE_SECONDS = 0.1f;

    // Layout fields.
    engine::PictureRef _bgmOn;
    engine::PictureRef _bgmOff;
    bool _startToPlay = false;

    /// The IsBGM property: music and effects on or off together, the switch's picture, the music.
    void SetIsBGM(bool value);
    void CheckSound();

    void OnPointerUpBtnStart();
    void OnPointerBtnI();
    void OnPointerBtnBGM();
    void OnPointerBtnReview();
    // Bound by the layout where an edition offers them.
    void OnPointerBtnShare();
    void OnPointerBtnList();

protected:
    void OnCreate() override;
    void OnInitialize() override;
    /// The play screen, prepared 0.1 s earlier, is due: a twin may put something before it.
    virtual void EnterPlay();

private:
    /// The settings' share text about the case "start" resumes.
    [[nodiscard]] std::string ShareText() const;
    void ShowMusicPicture(bool on);
};
