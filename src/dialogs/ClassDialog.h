#pragma once

#include <vector>

#include "engine/assets/AssetRef.h"
#include "ui/DialogBase.h"

/// The player-rank notice: a background and the class's badge, chosen by ClassManager.
class ClassDialog : public DialogBase {
public:
    static constexpr float RESUME_PLAY_SECONDS = 0.5f;

    // Layout fields.
    std::vector<engine::PictureRef> _bgs;
    std::vector<engine::PictureRef> _classImages;

    /// The "bg" widget shows _bgs[bg], the "class" widget _classImages[classNumber]; an index outside its
    /// list leaves that widget as it is, with a warning.
    void SetImage(int bg, int classNumber);
    void OnPointerBtnClose();
    void SetIsPlaying();
    void OnBackKey() override { OnPointerBtnClose(); }

protected:
    void OnCreate() override;
};
