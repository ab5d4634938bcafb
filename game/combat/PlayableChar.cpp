#include "game/combat/PlayableChar.h"

#include "engine/core/CloneMap.h"
#include "game/combat/ArenaAI.h"

void PlayableChar::RemapReferences(const engine::CloneMap& map) {
    Character::RemapReferences(map);
    map.Remap(ArenaAI);
}
