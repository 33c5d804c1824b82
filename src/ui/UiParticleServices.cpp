/*
 * Looks the particle manager up through the world on each call and keeps no pointer to it.
 */
#include "ui/UiParticleServices.h"

#include "util/ParticleManager.h"

void UiParticleServices::InitializeParticleManager() {
    if (auto* m = ParticleManager::Find(&_world)) m->Initialize();
}

void UiParticleServices::ParticleManagerUpdateTask() {
    if (auto* m = ParticleManager::Find(&_world)) m->UpdateTask();
}
