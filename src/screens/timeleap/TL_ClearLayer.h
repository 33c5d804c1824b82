#pragma once

#include "screens/results/ClearLayer.h"

/// The time-leap clear screen: the standard one with a larger confetti burst.
class TL_ClearLayer : public ClearLayer {
public:
    TL_ClearLayer() { ParticleScale = 1.5f; }

protected:
    void OnCreate() override { ResultLayerBase::OnCreate(); }
};
