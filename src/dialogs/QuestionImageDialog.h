#pragma once

#include "engine/assets/AssetRef.h"
#include "engine/base/WeakRef.h"
#include "ui/DialogBase.h"

/// The picture that goes with a section's question ("illust/question_image/"), opened after the question.
class QuestionImageDialog : public DialogBase {
public:
    static constexpr float PLAY_DELAY_SECONDS = 0.5f;
    static constexpr float FADE_SECONDS = 0.3f;

    // Layout fields: the close button's picture here, and one kept for the word-entry panel.
    engine::PictureRef _etokiCloseSplite;
    engine::PictureRef _mojiireCloseSprite;

    void OnPointerClickBtnClose();
    void OnBackKey() override { OnPointerClickBtnClose(); }
    void SetIsPlaying();

protected:
    void OnCreate() override;
    void OnInitialize() override;

private:
    engine::WeakRef<engine::Component> _image;
    engine::WeakRef<engine::Component> _closeImage;
};
