#include "game/presentation/DefenseHUD.h"

#include "engine/core/CloneMap.h"

void DefenseHUD::RemapReferences(const engine::CloneMap& map) {
    HUDBase::RemapReferences(map);
    for (DefenseStarUI*& star : ProgressStars) map.Remap(star);
}
