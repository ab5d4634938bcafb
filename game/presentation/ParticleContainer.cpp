/*
 * Controls one particle effect, with Setup meant to precede Init and Play.
 */
#include "game/presentation/ParticleContainer.h"

void ParticleContainer::Setup() {
    gameObject()->SetActive(false);
    // Has the engine call back when the system stops.
    if (TheParticleSystem) TheParticleSystem->main.stopAction = engine::ParticleSystemStopAction::Callback;
}

void ParticleContainer::Init() {
    // Cleared before the object is switched on, so particles of an earlier use do not show.
    ResetObj();
    gameObject()->SetActive(true);
}

void ParticleContainer::ResetObj() {
    if (!TheParticleSystem) return;
    TheParticleSystem->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    TheParticleSystem->Clear();
}

void ParticleContainer::Play(const engine::Vector3& position) {
    if (!TheParticleSystem) return;
    TheParticleSystem->transform()->SetPosition(position);
    TheParticleSystem->Play();
}
