/*
 * Registers a dialog that adds three layout fields to DialogBase; its hints list is not bound.
 */
#include "dialogs/DateHintDialog.h"

#include "engine/scene/ComponentRegistry.h"

COMPONENT_CLASS(DateHintDialog, b) {
    b.Base("DialogBase");
    b.Field("_coverHint", &DateHintDialog::_coverHint)
        .Field("_hintTitleText", &DateHintDialog::_hintTitleText)
        .Field("_isReviewDialog", &DateHintDialog::_isReviewDialog);
}
