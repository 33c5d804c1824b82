#pragma once

#include "screens/play/StageSelectLayer.h"

/// The time-leap stage list: the scrolling list leading into the time-leap play screen, with one counter
/// (sections cleared over all sections). A row's "Button" image is enabled for an open stage and disabled
/// for a locked one, so a locked row takes no tap; in debug mode a locked row stays enabled, since a tap on
/// it is what unlocks the stage.
class TL_StageSelectLayer : public StageSelectLayer {
protected:
    void OnRowRefreshed(engine::Node& row, StageStatus status, const GameManager& game) override;
};
