/*
 * Passes the game manager's requests on to the model, UI, layer and sound managers of one world,
 * holding nothing but the reference to that world.
 */
#include "ui/UiScreenServices.h"

#include "ui/LayerManager.h"
#include "ui/ModelManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

void UiScreenServices::InitializeModelManager() {
    if (auto* m = ModelManager::Instance(&_world)) m->Initialize();
}

void UiScreenServices::InitializeUIManager() {
    if (auto* m = UIManager::Instance(&_world)) m->Initialize();
}

void UiScreenServices::InitializeLayerManager() {
    if (auto* m = LayerManager::Instance(&_world)) m->Initialize();
}

void UiScreenServices::ModelManagerUpdateTask() {
    // Find, unlike Instance, does not report a missing manager, so repeated updates write no error
    // lines.
    if (auto* m = ModelManager::Find(&_world)) m->UpdateTask();
}

void UiScreenServices::ShowNoAniDialog(const std::string& dialog, float dispTime) {
    if (auto* m = UIManager::Instance(&_world)) {
        // The new time stays set afterwards, so later HideDialog calls slide at this speed too.
        m->DialogDispTime = dispTime;
        m->ShowNoAniDialog(dialog);
    }
}

void UiScreenServices::PlaySound(const std::string& sound) {
    if (auto* m = SoundManager::Instance(&_world)) m->Play(sound);
}
