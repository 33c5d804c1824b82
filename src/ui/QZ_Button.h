#pragma once

#include "ui/CustomClickEvent.h"

/// A pressable node with the press animation and no action of its own.
class QZ_Button : public CustomClickEvent {
public:
    void Start() override;
};
