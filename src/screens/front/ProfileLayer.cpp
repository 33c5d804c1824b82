#include "screens/front/ProfileLayer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "screens/front/FrontKit.h"
#include "ui/Header.h"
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

namespace {

/// The back handler the page installs in the header, of a type of its own so that the page can tell it
/// from another screen's when it leaves.
struct ProfileBack {
    engine::WeakRef<engine::Component> page;
    void operator()() const {
        if (auto* profile = static_cast<ProfileLayer*>(page.Get())) profile->OnPointerBtnBack();
    }
};

} // namespace

void ProfileLayer::OnInitialize() {
    // Without a handler of its own the header's back button would run the last screen's, or nothing.
    if (UIManager* ui = UIManager::Instance(*this)) ui->SetCallbackBtnBack(ProfileBack{Ref()});
}

void ProfileLayer::OnDisable() {
    // Left in place, the handler would lead the next screen's back button through this page again.
    UIManager* ui = UIManager::Find(*this);
    engine::Node* node = ui ? ui->_header.Get() : nullptr;
    Header* header = node ? node->GetComponent<Header>() : nullptr;
    if (header && header->BackCallback.target<ProfileBack>()) header->BackCallback = nullptr;
}

void ProfileLayer::OnPointerBtnBack() {
    front::PlaySound(*this, "btn_click");
    if (LayerManager* layers = LayerManager::Instance(*this)) layers->BackLayer();
}
