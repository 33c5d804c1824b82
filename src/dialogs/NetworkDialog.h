#pragma once

#include "ui/DialogBase.h"

/// The notice that the device has no network. Closing it checks the connection again 0.1 s later.
class NetworkDialog : public DialogBase {
public:
    void OnPointerClickBtnClose();

protected:
    void OnCreate() override;
};
