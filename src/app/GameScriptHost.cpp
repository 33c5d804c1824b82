#include "app/GameScriptHost.h"

#include "core/GameManager.h"
#include "engine/scene/Node.h"
#include "screens/play/PlayLayer.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

engine::ShownScreen GameScriptHost::ShownLayer() const {
    LayerManager* layers = LayerManager::Find(_world);
    if (!layers || layers->LayerNanme().empty()) return {};
    auto it = layers->Layers().find(layers->LayerNanme());
    engine::Node* node = it == layers->Layers().end() ? nullptr : it->second.Get();
    if (!node || !node->ActiveInHierarchy()) return {};
    return {layers->LayerNanme(), node};
}

std::vector<engine::ShownScreen> GameScriptHost::ShownDialogs() const {
    std::vector<engine::ShownScreen> shown;
    UIManager* ui = UIManager::Find(_world);
    if (!ui) return shown;
    for (const std::string& name : ui->ShownDialogs()) {
        auto it = ui->Dialogs().find(name);
        engine::Node* node = it == ui->Dialogs().end() ? nullptr : it->second.Get();
        if (node && node->ActiveInHierarchy()) shown.push_back({name, node});
    }
    return shown;
}

std::optional<engine::ShownIllustration> GameScriptHost::Illustration() const {
    const engine::ShownScreen shown = ShownLayer();
    const auto* play = shown.node ? dynamic_cast<const PlayLayer*>(shown.node->GetComponent(shown.name)) : nullptr;
    if (!play || !play->StageImageNode()) return std::nullopt;
    return engine::ShownIllustration{play->StageImageNode(), play->OriginalTextureSize()};
}

nlohmann::json GameScriptHost::GameState() const {
    GameManager* game = GameManager::Find(_world);
    if (!game) return nullptr;
    nlohmann::json state = nlohmann::json::parse(Utilities::ConvertToJsonString(game->Save()), nullptr, false);
    state["LoadDone"] = game->LoadDone;
    state["isPlaying"] = game->isPlaying;
    state["SelectStageNumber"] = game->SelectStageNumber;
    state["CurrentSection"] = game->CurrentSection;
    state["IsBGM"] = game->IsBGM;
    state["IsFirstOpen"] = game->IsFirstOpen;
    state["TrapCount"] = game->TrapCount;
    state["InterstitialCount"] = game->InterstitialCount;
    return state;
}
