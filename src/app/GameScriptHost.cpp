/*
 * Answers a script's questions about what the game shows and holds by asking the managers of
 * `_world` at the time of the call. Nothing is kept between calls, so two calls in different
 * frames may differ. A manager that is not there gives an empty answer, or a message for the SDK
 * options, rather than a failure.
 */
#include "app/GameScriptHost.h"

#include "core/GameManager.h"
#include "dialogs/IPlayScreen.h"
#include "engine/scene/Node.h"
#include "sdk/SdkOverlay.h"
#include "ui/LayerBase.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

// The current layer counts only while its node is active in the hierarchy, so one hidden through a
// parent gives an empty result although the manager still names it.
engine::ShownScreen GameScriptHost::ShownLayer() const {
    LayerManager* layers = LayerManager::Find(_world);
    if (!layers || layers->LayerNanme().empty()) return {};
    auto it = layers->Layers().find(layers->LayerNanme());
    // An entry may be absent or hold a null node; both end as null here.
    engine::Node* node = it == layers->Layers().end() ? nullptr : it->second.Get();
    if (!node || !node->ActiveInHierarchy()) return {};
    return {layers->LayerNanme(), node, layers->OtherNames(*node, layers->LayerNanme())};
}

// Keeps the order of the manager's list but drops names without a live, active node, so the result
// can be shorter than that list.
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
    LayerManager* layers = LayerManager::Find(_world);
    LayerBase* layer = layers ? layers->GetLayer(layers->LayerNanme()) : nullptr;
    // Only a layer that also implements IPlayScreen has an illustration; for others the cast gives
    // null and the answer is nullopt.
    const auto* play =
        layer && layer->GetNode()->ActiveInHierarchy() ? dynamic_cast<const IPlayScreen*>(layer) : nullptr;
    if (!play || !play->IllustrationNode()) return std::nullopt;
    return engine::ShownIllustration{play->IllustrationNode(), play->IllustrationPixelSize()};
}

// With no game manager the result is JSON null, not an empty object.
nlohmann::json GameScriptHost::GameState() const {
    GameManager* game = GameManager::Find(_world);
    if (!game) return nullptr;
    // The save's own keys form the base; the live values assigned below replace a save key of the
    // same name.
    nlohmann::json state = nlohmann::json::parse(Utilities::ConvertToJsonString(game->Save()), nullptr, false);
    state["LoadDone"] = game->LoadDone;
    const PlayFlow& flow = game->Flow();
    state["isPlaying"] = flow.IsPlaying();
    state["SelectStageNumber"] = flow.Stage();
    state["SelectStageName"] = flow.StageName();
    state["CurrentSection"] = flow.Section();
    state["IsRetry"] = flow.IsRetry();
    state["IsNext"] = flow.IsNext();
    state["StageMissCount"] = game->StageMissCount;
    state["SelectedShindanNum"] = game->SelectedShindanNum;
    state["ShindanScore"] = game->ShindanScore;
    state["SelectedItemNumber"] = game->SelectedItemNumber;
    state["isDebugMode"] = game->isDebugMode;
    state["LastCompletedLevel"] = game->LastCompletedLevel;
    state["LastCompletedSection"] = game->LastCompletedSection;
    state["IsBGM"] = game->IsBGM;
    state["IsFirstOpen"] = game->IsFirstOpen;
    state["TrapCount"] = game->TrapCount;
    state["InterstitialCount"] = game->InterstitialCount;
    state["QATrapCount"] = game->QATrapCount;
    state["CurrentRectangle"] = game->CurrentRectangle;
    state["CurrentTrapRectangle"] = game->CurrentTrapRectangle;
    return state;
}

std::string GameScriptHost::SetSdkOption(const std::string& name, const std::string& value) {
    sdk::SdkOverlay* overlay = sdk::SdkOverlay::Find(_world);
    if (!overlay) return "no SDK stand-ins are running";
    return overlay->Settings().Set(name, value);
}

std::string GameScriptHost::CheckSdkOption(const std::string& name, const std::string& value) const {
    return sdk::StandInSettings().Check(name, value);
}
