/*
 * Shows the section's answer as a word when the layout has the panel for it and Correct is not
 * empty; otherwise the base class shows the picture.
 */
#include "screens/results/NextLayer.h"

#include "content/Section.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Text.h"
#include "screens/results/NextLayerFields.h"

COMPONENT_CLASS(NextLayer, b) { RegisterNextLayerFields(b); }

void NextLayer::ShowAnswer(const Section& section) {
    // An edition that answers in words gives its next screen the panel for the word.
    _mojiObj = engine::WeakRef(GetNode()->Find("mojiire_text"));
    if (engine::Node* moji = _mojiObj.Get()) {
        if (!section.Correct.empty()) {
            // The base class turns the picture back on for the next section without a word.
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
    // The ending replaces the answer, so a word still showing has to go.
    if (engine::Node* moji = _mojiObj.Get()) moji->SetActive(false);
}
