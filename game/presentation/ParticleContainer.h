/*
 * Declares a reusable particle effect: Setup switches the object off, Init clears it and switches
 * it on, and Play places and starts it.
 */
#pragma once

#include <cstdint>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"

// A small wrapper around one particle system, switched off until it is used.
class ParticleContainer : public engine::Cloneable<ParticleContainer> {
public:
    enum class ParticleType : int32_t { None = 0, EnemyExplosion = 1, SquadExplosion = 2, VehicleAppear = 3 };

    ParticleType Type = ParticleType::None;
    engine::ObjRef<engine::ParticleSystem> TheParticleSystem;

    void Setup();
    void Init();
    // Stops and empties the system but leaves the object's active state alone; Init builds on it.
    void ResetObj();
    void Play(const engine::Vector3& position);

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(TheParticleSystem); }
};
