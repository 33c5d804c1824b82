/*
 * Lays one picture over the play screen and leaves by one of two exits: Close goes on to the
 * question, ShowStartDialog to the start dialog. Both share the _closed flag, so the first one to
 * run wins and any later call does nothing.
 */
#include "screens/common/FrontispieceLayer.h"

#include "dialogs/IPlayScreen.h"
#include "dialogs/PlayDialogKit.h"
#include "engine/base/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Image.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(FrontispieceLayer, b) {
    b.Field("frontispieceSprite", &FrontispieceLayer::frontispieceSprite)
        .Method("Close", &FrontispieceLayer::Close)
        .Method("ShowStartDialog", &FrontispieceLayer::ShowStartDialog);
}

void FrontispieceLayer::Awake() { PlayDialogKit::PauseUnderOverlay(*this); }

void FrontispieceLayer::SetImage(int num) {
    // An index outside the list leaves the widget's present picture in place.
    if (num < 0 || num >= static_cast<int>(frontispieceSprite.size())) {
        engine::Log::Warning("FrontispieceLayer: no picture " + std::to_string(num) + " on " + GetNode()->Path());
        return;
    }
    if (auto* image = GetNode()->GetComponent<engine::Image>()) image->picture = frontispieceSprite[num];
}

void FrontispieceLayer::Close() {
    if (_closed) return;
    _closed = true;
    // Hidden before the question opens, so that the picture does not cover it while this node
    // waits for Destroy below.
    GetNode()->SetActive(false);
    if (IPlayScreen* play = IPlayScreen::Find(*this))
        play->ShowQuestion();
    else
        engine::Log::Warning("FrontispieceLayer: no play screen registered as PlayLayer");
    GetNode()->Destroy();
}

void FrontispieceLayer::ShowStartDialog() {
    if (_closed) return;
    _closed = true;
    if (UIManager* ui = UIManager::Instance(*this)) ui->ShowDialog("StartDialog");
    GetNode()->Destroy();
}
