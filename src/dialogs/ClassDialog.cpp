/*
 * Puts the rank notice's background and badge in place by index and handles its closing.
 * ClassManager calls SetImage first and shows the dialog after it; a close press hides the dialog
 * and leaves reopening the play gate to a timer.
 */
#include "dialogs/ClassDialog.h"

#include <string>

#include "dialogs/DialogKit.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"

COMPONENT_CLASS(ClassDialog, b) {
    b.Base("DialogBase");
    b.Field("_bgs", &ClassDialog::_bgs)
        .Field("_classImages", &ClassDialog::_classImages)
        .Method("OnPointerBtnClose", &ClassDialog::OnPointerBtnClose);
}

namespace {

void ShowPicture(engine::Node& dialog, const char* widget, const std::vector<engine::PictureRef>& pictures, int index) {
    engine::Node* node = dialog.Find(widget);
    auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    // A list of two pictures accepts 0 and 1; an empty list refuses every index.
    if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) {
        engine::Log::Warning(std::string("ClassDialog: no picture ") + std::to_string(index) + " for \"" + widget +
                             "\"");
        return;
    }
    image->picture = pictures[static_cast<std::size_t>(index)];
}

} // namespace

void ClassDialog::OnCreate() {
    SetPointerClick("btn_close", [this] { OnPointerBtnClose(); });
}

void ClassDialog::SetImage(int bg, int classNumber) {
    ShowPicture(*GetNode(), "bg", _bgs, bg);
    ShowPicture(*GetNode(), "class", _classImages, classNumber);
}

void ClassDialog::OnPointerBtnClose() {
    // The delay counts from the press, so the play gate opens 0.5 s later however long hiding
    // takes.
    Invoke("SetIsPlaying", RESUME_PLAY_SECONDS, [this] { SetIsPlaying(); });
    Hide(true);
}

void ClassDialog::SetIsPlaying() { dialogs::SetIsPlaying(*this, true); }
