#pragma once

#include <string>

#include "engine/assets/AssetRef.h"
#include "ui/DialogBase.h"

/// The settings dialog: the one sound switch, the store review page, sharing, the recruiting page and the
/// privacy policy. Shown by the settings buttons of the play and select screens and the header; closing
/// lets the play screen's countdown run again at once and play resume 0.5 s later.
class ConfigDialog : public DialogBase {
public:
    static constexpr float RESUME_PLAY_SECONDS = 0.5f;

    // Layout fields: the sound switch's pictures.
    engine::PictureRef _bgmOn;
    engine::PictureRef _bgmOff;

    /// The share message for the stage and section being played, composed when shown.
    std::string _shareText;

    /// The IsBGM property: everything on or off, the switch's picture, the music.
    void SetIsBGM(bool value);

    void OnPointerBtnClose();
    void OnPointerBtnRecruit();
    void OnPointerBtnReview();
    void OnPointerBtnMusic();
    void OnPointerBtnShare();
    void OnPointerBtnPP();
    void SetIsPlaying();
    void OnBackKey() override { OnPointerBtnClose(); }

protected:
    void OnCreate() override;
    void OnInitialize() override;

private:
    void ShowMusicPicture(bool on);
};
