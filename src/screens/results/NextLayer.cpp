#include "screens/results/NextLayer.h"

#include <typeindex>

#include "content/Section.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Text.h"
#include "screens/results/NextLayerFields.h"
#include "ui/LayerManager.h"

COMPONENT_CLASS(NextLayer, b) { RegisterNextLayerFields(b); }

namespace {

/// The word-entry switch of the screen that plays, read through its layout fields: the play
/// screens live in another folder of this layer.
bool PlayLayerIsMojiire(const engine::Component& from) {
    const LayerManager* layers = LayerManager::Find(from);
    const LayerBase* play = layers ? layers->GetLayer(layers->Route(ScreenRole::Play)) : nullptr;
    if (!play) return false;
    const engine::ComponentRegistry::ClassInfo* info =
        engine::ComponentRegistry::Get().Find(std::type_index(typeid(*play)));
    const engine::ComponentRegistry::FieldInfo* field = info ? info->FindField("_isMojiire") : nullptr;
    if (!field || !field->get) return false;
    const nlohmann::json value = field->get(*play);
    return value.is_boolean() && value.get<bool>();
}

} // namespace

void NextLayer::ShowAnswer(const Section& section) {
    // Looked up on showing: every screen exists by now, whatever the order the layout lists them in.
    _mojiObj =
        PlayLayerIsMojiire(*this) ? engine::WeakRef(GetNode()->Find("mojiire_text")) : engine::WeakRef<engine::Node>();
    if (engine::Node* moji = _mojiObj.Get()) {
        if (!section.Correct.empty()) {
            if (engine::Node* answer = AnswerObject()) answer->SetActive(false);
            moji->SetActive(true);
            if (auto* text = moji->GetComponentInChildren<engine::Text>()) text->SetText(section.Correct);
            return;
        }
        moji->SetActive(false);
    }
    NextLayerBase::ShowAnswer(section);
}

void NextLayer::OnEpilogueShown() {
    if (engine::Node* moji = _mojiObj.Get()) moji->SetActive(false);
}
