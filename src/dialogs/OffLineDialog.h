#pragma once

#include "ui/DialogBase.h"

/// The notice that the content document could not be loaded. Closing it fetches the document again.
class OffLineDialog : public DialogBase {
public:
    void OnPointerClickBtnClose();

protected:
    void OnCreate() override;
};
