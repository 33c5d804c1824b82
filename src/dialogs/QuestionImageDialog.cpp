#include "dialogs/QuestionImageDialog.h"

#include "content/PictureName.h"
#include "content/Section.h"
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
    PlayDialogKit::SetIsPlaying(*this, false);
    if (UIManager* ui = UIManager::Instance(*this)) ui->DialogDispTime = 0.5f;
    const Section* section = PlayDialogKit::SelectedSection(*this, "QuestionImageDialog");
    const std::string picture = section ? section->QuestionImage : std::string();
    if (picture.empty()) engine::Log::Warning("QuestionImageDialog: the section names no question picture");
    if (auto* image = static_cast<engine::Image*>(_image.Get()))
        image->picture = {PicturePath("illust/question_image/", picture)};
    if (auto* close = static_cast<engine::Image*>(_closeImage.Get())) close->picture = _etokiCloseSplite;
}

void QuestionImageDialog::SetIsPlaying() { PlayDialogKit::SetIsPlaying(*this, true); }

void QuestionImageDialog::OnPointerClickBtnClose() {
    Invoke("SetIsPlaying", PLAY_DELAY_SECONDS, [this] { SetIsPlaying(); });
    if (UIManager* ui = UIManager::Instance(*this)) ui->HideDialog(GetNode()->Name(), true);
    PlayDialogKit::FadeOutOverFade(*this, FADE_SECONDS);
}
