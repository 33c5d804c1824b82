/*
 * Adds two things to the shared result screen: a confetti burst, scheduled when the result is
 * shown, and a stored reference to its next button.
 */
#include "screens/results/ClearLayer.h"

#include "core/GameManager.h"
#include "engine/scene/Node.h"
#include "screens/common/ResultLayerFields.h"
#include "util/ParticleManager.h"

COMPONENT_CLASS(ClearLayer, b) {
    RegisterResultLayerFields(b);
    b.Field("useCushionLayer", &ClearLayer::useCushionLayer)
        .Field("useParticle", &ClearLayer::useParticle)
        .Field("ParticleScale", &ClearLayer::ParticleScale);
}

void ClearLayer::OnCreate() {
    ResultLayerBase::OnCreate();
    // Without such a child the reference stays empty and NextButton gives null.
    if (engine::Node* next = GetNode()->FindDeep("btn_next")) _btnNext = next->Ref();
}

void ClearLayer::OnResultShown(GameManager&) {
    if (useParticle) Invoke("PlayParticle", PARTICLE_DELAY, [this] { PlayClearParticle(); });
}

void ClearLayer::PlayClearParticle() {
    // The scale is read when the burst plays, not when it is scheduled.
    if (ParticleManager* particles = ParticleManager::Instance(*this))
        particles->PlayParticle(PARTICLE_NAME, PARTICLE_POSITION, ParticleScale);
}
