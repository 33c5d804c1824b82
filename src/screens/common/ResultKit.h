#pragma once

#include <string>

class GameManager;
namespace engine {
class Component;
} // namespace engine

/// Steps the next and retry screens (and their twins) take alike.
namespace ResultKit {

/// The settings record's SHARE_TEXT with {0} = the selected stage's name and {1} = the section counted
/// from 1; "" when the record cannot be read.
[[nodiscard]] std::string ShareText(const GameManager& game);
/// The list button: the stage select behind the cover, the rectangle hidden and the banner back.
void GoToList(const engine::Component& from);
/// What a clear records, once per result, on the screen that follows it: the resume point, the clear
/// count, the section's once-only milestones, the selection moved on (the stage completed when it was its
/// last section) and the preferences and save record. True when the stage was completed. Without
/// `advanceCompletedStage` a completed stage is recorded as such while the selection stays on it.
bool RecordClear(const engine::Component& from, GameManager& game, bool advanceCompletedStage = true);

} // namespace ResultKit
