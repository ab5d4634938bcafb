#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/WeaponBase.h"

// One level of a weapon's upgrade tree as the cards and the information sheet read it: a weapon
// object in the test scene with its sprite and description key.
inline WeaponBase* MakeWeaponLevel(engine::SpritePtr sprite, const std::string& description) {
    auto* level = engine::Object::Create("WeaponLevel")->AddComponent<WeaponBase>();
    level->WeaponSprite = std::move(sprite);
    level->WeaponDescription = description;
    return level;
}

// A weapon of `member` with one level per entry of `damage` (the damage each level has done),
// unlocked at `level` with only that level's object active, or locked with none active when
// `level` is negative.
inline std::shared_ptr<WeaponAbility> GiveWeapon(PlayableChar& member, const std::string& name,
                                                 const std::vector<float>& damage, int level) {
    auto weapon = std::make_shared<WeaponAbility>();
    weapon->WeaponName = name;
    for (size_t i = 0; i < damage.size(); ++i) {
        WeaponBase* object = MakeWeaponLevel(nullptr, name);
        object->DamageDone = damage[i];
        object->SetActive(static_cast<int>(i) == level);
        weapon->UpgradeTree.push_back(object);
    }
    weapon->IsLocked = level < 0;
    weapon->Level = level < 0 ? 0 : level;
    weapon->parentChar = &member;
    member.Weapons.push_back(weapon);
    return weapon;
}
