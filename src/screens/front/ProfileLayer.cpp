#include "screens/front/ProfileLayer.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/front/FrontKit.h"
#include "ui/LayerManager.h"
#include "ui/UIManager.h"

COMPONENT_CLASS(ProfileLayer, b) {
    b.Base("LayerBase");
    b.Field("_contentNode", &ProfileLayer::_contentNode)
        .Field("Listitem", &ProfileLayer::Listitem)
        .Field("_footerText", &ProfileLayer::_footerText)
        .Field("_isFirstOpen", &ProfileLayer::_isFirstOpen)
        .Method("OnPointerBtnBack", &ProfileLayer::OnPointerBtnBack);
}

void ProfileLayer::OnInitialize() {
    // Without a handler of its own the header's back button would run the last screen's, or nothing.
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack([this] { OnPointerBtnBack(); });
}

void ProfileLayer::OnPointerBtnBack() {
    front::PlaySound(*this, "btn_click");
    if (LayerManager* layers = LayerManager::Instance(*this)) layers->BackLayer();
}
