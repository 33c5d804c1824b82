#pragma once

#include "engine/base/WeakRef.h"
#include "ui/LayerBase.h"

/// A static page (the studio and the game); its content is what the layout holds. Its way back is the
/// header's back button or a control bound to OnPointerBtnBack: both return to the screen shown before.
/// The header's back handler it installs goes when the page does.
class ProfileLayer : public LayerBase {
public:
    static constexpr const char* CANVAS_SCROLLVIEW_PATH = "ScrollView/Viewport/Content/";

    // Layout fields.
    engine::WeakRef<engine::Node> _contentNode;
    engine::WeakRef<engine::Node> Listitem;
    engine::WeakRef<engine::Node> _footerText;
    bool _isFirstOpen = true;

    void OnPointerBtnBack();
    void OnBackKey() override { OnPointerBtnBack(); }

protected:
    void OnInitialize() override;
    void OnDisable() override;
};
