#pragma once

#include "engine/base/WeakRef.h"
#include "ui/DialogBase.h"

/// Shows the first illustration of the selected stage ("illust/stage/" + its first section's Illust).
class PoraDialog : public DialogBase {
public:
    static constexpr float RESUME_PLAY_SECONDS = 0.5f;

    // Layout field: the node of the image widget that shows the illustration.
    engine::WeakRef<engine::Node> _stageImage_before;

    void OnPointerBtnClose();
    void SetIsPlaying();
    void OnBackKey() override { OnPointerBtnClose(); }

protected:
    void OnCreate() override;
    void OnInitialize() override;
};
