#include "game/combat/ControlBase.h"

#include "engine/core/CloneMap.h"
#include "game/combat/PlayableChar.h"

void ControlBase::RemapReferences(const engine::CloneMap& map) { map.Remap(owner); }
