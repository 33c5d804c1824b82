/*
 * Puts the selected stage's opening picture into the image widget whenever the dialog is
 * initialised. Closing, by button or back key, schedules the restart of play and hides the dialog.
 */
#include "dialogs/PoraDialog.h"

#include "content/StageData.h"
#include "dialogs/DialogKit.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/widgets/Image.h"

COMPONENT_CLASS(PoraDialog, b) {
    b.Base("DialogBase");
    b.Field("_stageImage_before", &PoraDialog::_stageImage_before)
        .Method("OnPointerBtnClose", &PoraDialog::OnPointerBtnClose);
}

void PoraDialog::OnCreate() {
    SetPointerClick("btn_close", [this] { OnPointerBtnClose(); });
}

void PoraDialog::OnInitialize() {
    const StageData* stage = dialogs::SelectedStage(*this);
    engine::Image* image = dialogs::ImageOf(_stageImage_before);
    if (!stage || !image) return;
    // front() on an empty vector is undefined behaviour, so a stage without sections is logged and
    // the widget keeps the picture it had.
    if (stage->Section.empty()) {
        engine::Log::Warning("PoraDialog: stage " + std::to_string(stage->StageId) + " has no section");
        return;
    }
    image->picture = {"illust/stage/" + dialogs::WithoutPng(stage->Section.front().Illust)};
}

void PoraDialog::OnPointerBtnClose() {
    Invoke("SetIsPlaying", RESUME_PLAY_SECONDS, [this] { SetIsPlaying(); });
    Hide(true);
}

void PoraDialog::SetIsPlaying() { dialogs::SetIsPlaying(*this, true); }
