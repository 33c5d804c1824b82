/*
 * Shows the picture of the current section's question while play is held. Opening stops play and
 * sets the pictures of two widgets cached at creation. Closing, by button or back key, schedules
 * play to resume after 0.5 s, hides the dialog and asks for a 0.3 s fade.
 */
#include "dialogs/QuestionImageDialog.h"

#include "content/Section.h"
#include "dialogs/DialogKit.h"
#include "dialogs/PlayDialogKit.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(QuestionImageDialog, b) {
    b.Base("DialogBase");
    b.Field("_etokiCloseSplite", &QuestionImageDialog::_etokiCloseSplite)
        .Field("_mojiireCloseSprite", &QuestionImageDialog::_mojiireCloseSprite);
    b.Method("OnPointerClickBtnClose", &QuestionImageDialog::OnPointerClickBtnClose);
}

namespace {

// Gives an empty ref when the node or its Image is missing, so an incomplete layout only leaves
// that picture unset. OnInitialize therefore has to test Get() before using either ref.
engine::WeakRef<engine::Component> ImageAt(engine::Node& owner, const char* path) {
    engine::Node* node = owner.Find(path);
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image ? image->Ref() : engine::WeakRef<engine::Component>();
}

} // namespace

void QuestionImageDialog::OnCreate() {
    _image = ImageAt(*GetNode(), "summary");
    _closeImage = ImageAt(*GetNode(), "btn_close");
    SetPointerClick("btn_close", [this] { OnPointerClickBtnClose(); });
}

void QuestionImageDialog::OnInitialize() {
    dialogs::SetIsPlaying(*this, false);
    if (UIManager* ui = UIManager::Instance(*this)) ui->DialogDispTime = 0.5f;
    const Section* section = dialogs::CurrentSection(*this);
    const std::string picture = section ? section->QuestionImage : std::string();
    if (picture.empty()) engine::Log::Warning("QuestionImageDialog: the section names no question picture");
    // An empty name must give an empty path; prefixing it would ask for the bare folder
    // "illust/question_image/".
    if (auto* image = static_cast<engine::Image*>(_image.Get()))
        image->picture = {picture.empty() ? "" : "illust/question_image/" + dialogs::WithoutPng(picture)};
    if (auto* close = static_cast<engine::Image*>(_closeImage.Get())) close->picture = _etokiCloseSplite;
}

void QuestionImageDialog::SetIsPlaying() { dialogs::SetIsPlaying(*this, true); }

void QuestionImageDialog::OnPointerClickBtnClose() {
    Invoke("SetIsPlaying", PLAY_DELAY_SECONDS, [this] { SetIsPlaying(); });
    // Hides by the node's own name, so the handler does not depend on a fixed dialog name.
    if (UIManager* ui = UIManager::Instance(*this)) ui->HideDialog(GetNode()->Name(), true);
    PlayDialogKit::FadeOutOverFade(*this, FADE_SECONDS);
}
