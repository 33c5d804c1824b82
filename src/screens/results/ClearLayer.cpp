#include "screens/results/ClearLayer.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "screens/common/ResultLayerFields.h"
#include "screens/common/ServiceCalls.h"
#include "util/ParticleManager.h"

COMPONENT_CLASS(ClearLayer, b) {
    RegisterResultLayerFields(b);
    b.Field("useCushionLayer", &ClearLayer::useCushionLayer)
        .Field("useParticle", &ClearLayer::useParticle)
        .Field("ParticleScale", &ClearLayer::ParticleScale)
        .Method("OnPointerBtnTrapClose", &ClearLayer::OnPointerBtnTrapClose);
}

void ClearLayer::OnCreate() {
    ResultLayerBase::OnCreate();
    if (engine::Node* next = GetNode()->FindDeep("btn_next")) _btnNext = next->Ref();
}

std::string ClearLayer::NextLayerName() const { return useCushionLayer ? "CushionLayer" : "NextLayer"; }

void ClearLayer::OnResultShown(GameManager&) {
    _readyTrap = false;
    if (useParticle) Invoke("PlayParticle", PARTICLE_DELAY, [this] { PlayClearParticle(); });
}

void ClearLayer::PlayClearParticle() {
    if (ParticleManager* particles = ParticleManager::Instance(*this))
        particles->PlayParticle(PARTICLE_NAME, PARTICLE_POSITION, ParticleScale);
}

void ClearLayer::ShowTrap() {
    engine::Log::Info("=== Trap ===");
    _readyTrap = false;
    StartRoutine("ReadyTrapAfter", ReadyTrapAfter(TRAP_READY_SECONDS));
    OpenTrapPanel();
    ServiceCalls::HideBanner(*this);
}

engine::Routine ClearLayer::ReadyTrapAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    _readyTrap = true;
}

void ClearLayer::OnPointerBtnTrapClose() {
    if (!_readyTrap) return;
    _isTrap = false;
    CloseTrapPanel();
}
