#pragma once

#include <initializer_list>
#include <string>

#include "core/ScreenRole.h"

class GameManager;
struct Section;
struct StageData;
namespace engine {
class Component;
}

/// Small calls the play and result screens share: sounds, screen switches and lookups of the selected
/// stage and section, each in the world of `from` (the calling screen). Each one fails soft (a log line)
/// when its manager or record is missing.
namespace ScreenKit {

void PlaySound(const engine::Component& from, const std::string& id);
/// LayerManager.SetLayer.
void SetLayer(const engine::Component& from, const std::string& name);
/// LayerManager.ChangeLayer: the switch behind the cover, the header shown after it or not.
void ChangeLayer(const engine::Component& from, const std::string& name, bool dispHeader);
/// The same switches to the screen the layout names for `role`.
void SetLayer(const engine::Component& from, ScreenRole role);
void ChangeLayer(const engine::Component& from, ScreenRole role, bool dispHeader);
/// Shows a dialog of the layout with the given slide time; a dialog the layout lacks is a warning.
void ShowDialog(const engine::Component& from, const std::string& name, float dispTime);

/// Stage `index` of the content, or null.
[[nodiscard]] const StageData* StageAt(const engine::Component& from, int index);
/// Section `section` of stage `stage`, or null.
[[nodiscard]] const Section* SectionAt(const engine::Component& from, int stage, int section);
/// The number of stages of the content.
[[nodiscard]] int StageCount(const engine::Component& from);
/// A composite format: "{0}", "{1}", ... replaced by the arguments in order; other text is kept.
[[nodiscard]] std::string Format(const std::string& format, std::initializer_list<std::string> args);
/// A picture name of the content without its ".png" endings, under `folder` ("illust/answer/").
[[nodiscard]] std::string PicturePath(const std::string& folder, const std::string& name);

} // namespace ScreenKit
