#pragma once

#include <string>
#include <vector>

#include "engine/base/WeakRef.h"
#include "ui/DialogBase.h"

/// A hint dialog of another design, kept so that layouts can name it: it carries the hint dialog's fields
/// and behaves as a plain dialog.
class DateHintDialog : public DialogBase {
public:
    engine::WeakRef<engine::Node> _coverHint;
    engine::WeakRef<engine::Node> _hintTitleText;
    std::vector<std::string> hints;
    bool _isReviewDialog = false;
};
