#pragma once

#include <string>

#include "engine/scene/Component.h"

struct StageData;

/// A component beside a play screen on its node that changes how the screen plays a stage (the before/after
/// comparison); an edition brings one in through its layout, the screen finds it on its node.
class PlayScreenAddOn : public engine::Component {
public:
    /// The picture the illustration shows for `section` of `stage` in place of the screen's own choice, as a
    /// content file name; empty keeps the screen's choice.
    [[nodiscard]] virtual std::string IllustrationName(const StageData& stage, int section) const = 0;
    /// The back key, offered to the add-ons before the screen: true when one took it to close a view of its
    /// own, as that view's close control would.
    [[nodiscard]] virtual bool TakeBackKey() { return false; }
};
