#include "game/combat/PlayableChar.h"

#include "engine/core/CloneMap.h"
#include "game/combat/ArenaAI.h"

void PlayableChar::RemapReferences(const engine::CloneMap& map) {
    Character::RemapReferences(map);
    map.Remap(ArenaAI);
}

void PlayableChar::Init(engine::Vector2 position, ControlTypes control, uint32_t id, std::shared_ptr<::CharData> record,
                        SquadController* squad) {
    BaseInit(position, id);
    ControlType = control;
    Squad = squad;
    BeingTargeted = false;
    TheCharData = std::move(record);
    if (!TheCharData) return;
    CharBaseData = TheCharData->BaseData;
    const float health = TheCharData->GetHealth();
    if (health > 0.0f) MaxHealth = CurrentHealth = health;
    TotalAttack = TheCharData->GetAttackPower();
}
