#pragma once

#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

// Starts and stops a particle system from signals of a full-screen clip's timeline.
class UIAnimParticleControl : public engine::Cloneable<UIAnimParticleControl> {
public:
    engine::ObjRef<engine::ParticleSystem> ParticleSys;

    void Play() {
        if (ParticleSys) ParticleSys->Play();
    }
    void Stop() {
        if (ParticleSys) ParticleSys->Stop();
    }

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
