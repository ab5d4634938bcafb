#pragma once

#include <functional>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

// Relays the stop of an effect's particle system to whoever waits for it.
class ParticleBase : public engine::Cloneable<ParticleBase> {
public:
    engine::ObjRef<engine::ParticleSystem> Parent;
    std::function<void()> OnFinishedCallback;

    // The engine reports that `Parent` has stopped and its last particle is gone.
    void OnParticleSystemStopped() {
        if (OnFinishedCallback) OnFinishedCallback();
    }

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(Parent); }
};
