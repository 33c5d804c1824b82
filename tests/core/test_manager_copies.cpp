// The managers are copied like every component: layout settings come along, run-time state starts over.
#include <gtest/gtest.h>

#include <memory>

#include "content/RemoteDataManager.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/scene/FieldCopyCheck.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "ui/SoundManager.h"

namespace {

using engine::Node;

// The settings sit in the layout text, so they reach the original through the loader, as in a real
// scene.
const char* const MANAGERS = R"({
  "name": "Managers",
  "components": [
    {"class": "GameManager", "IsAdmobDebugMode": true, "useTutorial": true,
     "OnMaxDebugMode": true, "isDebugMode": false, "isVivration": false, "QandAData": "questionnaire"},
    {"class": "SoundManager", "soundInfos": [{"id": "bgk_music", "type": "Music", "playAndLoopOnStart": true}]},
    {"class": "RemoteDataManager"},
    {"class": "SaveManager", "enabled": false}
  ]
})";

// Sets run-time values on the loaded original before cloning it, then checks that the clone has
// the layout settings but the starting values for the rest.
TEST(ManagerCopies, KeepTheirLayoutSettingsAndStartWithoutRunState) {
    engine::Log::SetEcho(false);
    engine::LayoutLoader loader;
    const std::unique_ptr<Node> original = loader.LoadFromJson(nlohmann::json::parse(MANAGERS), "managers.json");
    ASSERT_NE(original, nullptr) << loader.LastError();
    auto* game = original->GetComponent<GameManager>();
    // Both values differ from those of a fresh manager, 0 and true, so a clone that carried them
    // along would fail below.
    game->LastCompletedLevel = 4;
    game->IsFirstOpen = false;

    const std::unique_ptr<Node> copy = original->Clone();
    enginetest::ExpectEveryFieldCopied(*original, *copy);

    const auto* copiedGame = copy->GetComponent<GameManager>();
    EXPECT_EQ(copiedGame->LastCompletedLevel, 0);
    EXPECT_TRUE(copiedGame->IsFirstOpen);
    // The layout asks for music that plays on start, yet the copy must not list any sound as
    // playing.
    EXPECT_EQ(copy->GetComponent<SoundManager>()->playingSounds.size(), 0u);
    engine::Log::SetEcho(true);
}

} // namespace
