/*
 * Adds the crater animation and two scene pointers to what the base map already sets up and
 * remaps.
 */
#include "game/mission/TutorialMap.h"

#include "engine/core/CloneMap.h"
#include "game/presentation/AnimBase.h"

void TutorialMap::Init() {
    MapVertical::Init();
    // On this path craterAnim stays empty, so CraterAnim() can return null.
    if (!CraterVFXAnim || !CraterRenderer) return;
    craterAnim = CraterVFXAnim->Instantiate();
    craterAnim->InstantiateInit();
    craterAnim->Play(CraterRenderer, true);
}

void TutorialMap::RemapReferences(const engine::CloneMap& map) {
    MapVertical::RemapReferences(map);
    map.Remap(CraterRenderer);
    map.Remap(BottomBoundaryAfterRescue);
}
