#include "screens/common/ResultKit.h"

#include <optional>

#include "content/EditorSettingData.h"
#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "screens/common/ScreenKit.h"
#include "screens/common/ServiceCalls.h"

namespace ResultKit {

std::string ShareText(const GameManager& game) {
    const std::optional<EditorSettingData> settings = EditorSettingData::Load();
    if (!settings) return {};
    const StageData* stage = ScreenKit::StageAt(game.SelectStageNumber);
    return ScreenKit::Format(settings->SHARE_TEXT,
                             {stage ? stage->StageName : std::string(), std::to_string(game.CurrentSection + 1)});
}

bool CountInterstitial(GameManager& game) {
    game.InterstitialCount += 1;
    if (game.InterstitialCount < RemoteDataManager::GetStatus().InterstitialCount) return false;
    game.InterstitialCount = 0;
    ServiceCalls::ShowInterstitial();
    return true;
}

void RetryShowRectangle(const GameManager& game) { ServiceCalls::ShowAfterResultRectangle(game.CurrentRectangle); }

void GoToList(GameManager* game) {
    ScreenKit::PlaySound("btn_click");
    ScreenKit::ChangeLayer("StageSelectLayer", true);
    if (game) {
        game->HideRectangle();
        game->ShowBanner();
    }
}

} // namespace ResultKit
