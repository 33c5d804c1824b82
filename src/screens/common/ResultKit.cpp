#include "screens/common/ResultKit.h"

#include <optional>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "engine/platform/Services.h"
#include "screens/common/ScreenKit.h"

namespace ResultKit {

std::string ShareText(const GameManager& game) {
    const std::optional<EditorSettingData> settings = EditorSettingData::Load(game.GetServices().assets);
    if (!settings) return {};
    const StageData* stage = ScreenKit::StageAt(game, game.SelectStageNumber);
    return ScreenKit::Format(settings->SHARE_TEXT,
                             {stage ? stage->StageName : std::string(), std::to_string(game.CurrentSection + 1)});
}

void GoToList(const engine::Component& from) {
    ScreenKit::PlaySound(from, "btn_click");
    ScreenKit::ChangeLayer(from, "StageSelectLayer", true);
    if (GameManager* game = GameManager::Instance(from)) {
        game->HideRectangle();
        game->ShowBanner();
    }
}

} // namespace ResultKit
