/*
 * Remaps the particle system reference through the clone map.
 */
#include "game/presentation/UIAnimParticleControl.h"

#include "engine/core/CloneMap.h"

void UIAnimParticleControl::RemapReferences(const engine::CloneMap& map) { map.Remap(ParticleSys); }
