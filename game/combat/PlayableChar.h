#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/Character.h"
#include "game/mission/CharData.h"

class ArenaAI;
class SquadController;
class WeaponAbility;

// A squad member in the mission scene; the camera reads its logical position (`Pos`) every frame
// and the crate rolls its speed (`CurSpeed`).
class PlayableChar : public engine::Cloneable<PlayableChar, Character> {
public:
    float MaxHealth = 100.0f;
    ::ArenaAI* ArenaAI = nullptr;  // the control of an arena battle
    SquadController* Squad = nullptr;

    // The damage taken from a hit of `pct` of `totalAttack`.
    virtual float TakeDamage(float pct, float totalAttack) { return InternalTakeDamage(pct * totalAttack); }
    virtual float InternalTakeDamage(float damage) {
        CurrentHealth -= damage;
        return damage;
    }

    PlayableChar() { CurrentHealth = 100.0f; }

    std::shared_ptr<const ::CharBaseData> CharBaseData;
    // The member's weapons in this run; the first is its main weapon.
    std::vector<std::shared_ptr<WeaponAbility>> Weapons;

    bool IsDead() const { return CurrentHealth <= 0.0f; }
    // The member is in the squad in this run.
    bool IsActive() const { return gameObject() && gameObject()->activeSelf(); }

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
