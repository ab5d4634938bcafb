/*
 * Holds the effect drawn for one gate half, shows its sprites and carries the effect out. The Init
 * methods store the type with its data, and for weapon and stat effects switch on the matching
 * renderers; Activated acts on that data when the leader crosses, and Disable ends the half when
 * the gate leaves the view. A new character takes another path: it is tied to a destructible
 * object, and the destruction of that object, not the crossing, unlocks it. The type field is what
 * these paths share, and setting it to None marks the half as settled.
 */
#include "game/mission/RunnerGateVisuals.h"

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Ability.h"
#include "game/combat/DestructibleObj.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/RunnerGateManager.h"
#include "game/mission/UniqueID.h"
#include "game/presentation/RunnerHUD.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/ShaderProps.h"
#include "game/presentation/WeaponInfoHUD.h"

namespace {

SquadController* LocalSquad() { return SquadsManager::Instance ? SquadsManager::Instance->LocalSquad : nullptr; }

WeaponInfoHUD* WeaponPanel() { return RunnerHUD::Instance ? RunnerHUD::Instance->WeaponHUD : nullptr; }

WeaponAbility* FirstWeapon(PlayableChar* character) {
    return character && !character->Weapons.empty() ? character->Weapons.front().get() : nullptr;
}

// Designer references may be unset, so a missing renderer is skipped here and in SetSprite.
void Show(engine::SpriteRenderer* renderer, bool shown) {
    if (renderer) renderer->SetEnabled(shown);
}

void SetSprite(engine::SpriteRenderer* renderer, engine::SpritePtr sprite) {
    if (renderer) renderer->sprite = std::move(sprite);
}

}  // namespace

// Covers the references into the gate's own hierarchy, so that a pooled copy drives its own
// renderers and effects and not those of the prefab.
void RunnerGateVisuals::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Background);
    map.Remap(BackgroundEmission);
    map.Remap(Weapon);
    map.Remap(Star);
    map.Remap(NumberIcon);
    map.Remap(StatIcon);
    map.Remap(Amount);
    map.Remap(ObjectSpawnPos);
    map.Remap(PositiveGateActivatedVFX);
    map.Remap(NegativeGateActivatedVFX);
}

void RunnerGateVisuals::PoolCreationInit() {
    EnableDisableRenderers(false);
    // Starting from the renderer's own block lets ShowSign change the colour later without
    // dropping the other properties in it.
    if (BackgroundEmission) BackgroundEmission->GetPropertyBlock(emissionProps);
}

void RunnerGateVisuals::InitWeapon(Type kind, engine::SpritePtr sprite, PlayableChar* character) {
    // Has to be set before EnableDisableRenderers, which picks the renderers and the sign by type.
    type = kind;
    if (const RunnerGateManager* manager = RunnerGateManager::Instance.Get()) {
        SetSprite(NumberIcon, kind == Type::WeaponUpgrade ? manager->PlusOneIcon : manager->MinusOneIcon);
    }
    EnableDisableRenderers(true);
    SetSprite(Weapon, std::move(sprite));
    charForUpgradeOrUnlock = character;
}

void RunnerGateVisuals::InitWeaponUpgrade(engine::SpritePtr sprite, PlayableChar* character) {
    InitWeapon(Type::WeaponUpgrade, std::move(sprite), character);
}

void RunnerGateVisuals::InitWeaponDowngrade(engine::SpritePtr sprite, PlayableChar* character) {
    InitWeapon(Type::WeaponDowngrade, std::move(sprite), character);
}

void RunnerGateVisuals::InitStatChange(StatType kind, PercentageEnums value) {
    type = Type::StatChange;
    statType = kind;
    // The sign of this value later chooses the icon, the background and the effect, so it is
    // stored before any of them.
    fStatChangeVal = GateSetupData::GateData::ConvertPctEnumToFloat(value);
    if (const RunnerGateManager* manager = RunnerGateManager::Instance.Get()) {
        const auto index = static_cast<std::size_t>(value);
        // The enum value doubles as the index into the icons; the check stops a value outside the
        // array from reading past its end.
        if (index < manager->StatModIcons.size()) SetSprite(Amount, manager->StatModIcons[index]);
        const bool positive = fStatChangeVal >= 0.0f;
        switch (kind) {
            case StatType::Attack: SetSprite(StatIcon, positive ? manager->AttackIcon : manager->NegAttackIcon); break;
            case StatType::Health: SetSprite(StatIcon, positive ? manager->HealthIcon : manager->NegHealthIcon); break;
            case StatType::Crit: SetSprite(StatIcon, positive ? manager->CritIcon : manager->NegCritIcon); break;
            case StatType::None: break;
        }
    }
    EnableDisableRenderers(true);
}

void RunnerGateVisuals::InitNewChar(PlayableChar* character, Hash32 objectHash, float healthMultiplier) {
    SquadController* squad = LocalSquad();
    DestructibleObjManager* objects = DestructibleObjManager::Instance.Get();
    // Data without a carrier name, or a type with no free object, has nothing to trap the
    // character on: the half stays empty and the character stays locked.
    if (!squad || !character || !objects || !objectHash.IsValid) {
        InitEmptyGate();
        return;
    }
    const engine::Vector3 at = ObjectSpawnPos ? ObjectSpawnPos->position() : transform()->position();
    DestructibleObj* object = objects->SpawnAt(objectHash, at.x, at.y, healthMultiplier, UniqueID::GetNextValue());
    if (!object) {
        InitEmptyGate();
        return;
    }
    // Set only after the spawn has succeeded, so a failed one leaves no NewChar half behind for
    // Disable to relock.
    type = Type::NewChar;
    charForUpgradeOrUnlock = character;
    engine::Vector3 held = object->transform()->position();
    // The attach point's local position is added as a plain offset: an object at (2, 30) with an
    // attach point at (0, 1.5) holds the character at (2, 31.5).
    if (object->AttachPoint) held = held + object->AttachPoint->localPosition;
    squad->PartiallyUnlockChar(*character, engine::Vector2(held.x, held.y), object->AttachHeight);
    object->OnDestroyedCallback = [this] { ObjectDestroyed(); };
}

void RunnerGateVisuals::ObjectDestroyed() {
    if (type != Type::NewChar) return;
    if (SquadController* squad = LocalSquad(); squad && charForUpgradeOrUnlock) squad->FullyUnlockChar(*charForUpgradeOrUnlock);
    // With the type cleared, a later Disable does not relock the character that has just joined.
    type = Type::None;
}

void RunnerGateVisuals::Activated() {
    bool positive = false;
    switch (type) {
        // An empty half ends here, with no effect and no sound.
        case Type::None: EnableDisableRenderers(false); return;
        case Type::WeaponUpgrade: {
            PlayableChar* character = charForUpgradeOrUnlock;
            // The character was picked when the gate was drawn and may have died since; its weapon
            // is then left alone.
            positive = character && !character->IsDead();
            if (positive) {
                if (WeaponAbility* weapon = FirstWeapon(character)) weapon->Upgrade();
                if (WeaponInfoHUD* panel = WeaponPanel()) {
                    // The star starts from its sprite on the gate, or from the half itself when
                    // there is no such sprite.
                    const engine::Vector3 from = Star ? Star->transform()->position() : transform()->position();
                    panel->TriggerStar(from, character);
                }
            }
            Play(PositiveGateActivatedVFX);
            break;
        }
        case Type::StatChange:
            ApplyStatChange();
            positive = fStatChangeVal > 0.0f;
            Play(positive ? PositiveGateActivatedVFX : NegativeGateActivatedVFX);
            break;
        case Type::WeaponDowngrade: {
            PlayableChar* character = charForUpgradeOrUnlock;
            if (character && !character->IsDead()) {
                if (WeaponAbility* weapon = FirstWeapon(character)) {
                    weapon->Downgrade();
                    if (WeaponInfoHUD* panel = WeaponPanel()) panel->WeaponDowngraded(weapon);
                }
            }
            Play(NegativeGateActivatedVFX);
            break;
        }
        // Crossing neither unlocks the character nor clears the type, so ObjectDestroyed or
        // Disable can still settle what happens to it.
        case Type::NewChar: break;
    }
    EnableDisableRenderers(false);
    PlayHitSound(positive);
}

// The value carries its own sign, so the same calls serve both upgrades and downgrades.
void RunnerGateVisuals::ApplyStatChange() {
    SquadController* squad = LocalSquad();
    if (!squad) return;
    switch (statType) {
        case StatType::Attack: squad->AdjustTotalAttackForSquad(fStatChangeVal); break;
        case StatType::Health: squad->AdjustHealthForRunner(fStatChangeVal); break;
        case StatType::Crit: squad->AdjustCritBaseForSquad(fStatChangeVal); break;
        case StatType::None: break;
    }
}

void RunnerGateVisuals::Disable() {
    EnableDisableRenderers(false);
    // Weapon and stat halves have nothing to undo: their effect was either applied on crossing or
    // not at all.
    if (type != Type::NewChar) return;
    if (SquadController* squad = LocalSquad(); squad && charForUpgradeOrUnlock) squad->RelockChar(*charForUpgradeOrUnlock);
    // The object may still be destroyed later; the character it carried stays locked.
    type = Type::None;
}

void RunnerGateVisuals::ShowSign(bool positive) {
    if (Background) Background->sharedMaterial = positive ? PositiveMat : NegativeMat;
    if (!BackgroundEmission) return;
    // The colour is changed in the stored block and reaches the renderer only through
    // SetPropertyBlock.
    emissionProps.SetColor(ShaderProps::Color, positive ? PositiveEmissionCol : NegativeEmissionCol);
    BackgroundEmission->SetPropertyBlock(emissionProps);
}

// Switching on adds the renderers of the current type and turns none off. A reused half therefore
// has to be switched off first, as PoolCreationInit and Disable do, or sprites of its previous
// effect would stay visible.
void RunnerGateVisuals::EnableDisableRenderers(bool enable) {
    if (!enable) {
        for (engine::SpriteRenderer* r : {Background, BackgroundEmission, Weapon, Star, NumberIcon, StatIcon, Amount}) {
            Show(r, false);
        }
        return;
    }
    switch (type) {
        case Type::WeaponUpgrade:
        case Type::WeaponDowngrade:
            for (engine::SpriteRenderer* r : {Background, BackgroundEmission, Weapon, Star, NumberIcon}) Show(r, true);
            ShowSign(type == Type::WeaponUpgrade);
            return;
        case Type::StatChange:
            for (engine::SpriteRenderer* r : {Background, BackgroundEmission, StatIcon, Amount}) Show(r, true);
            // A change of exactly 0 is shown with the positive sign, matching the icon choice in
            // InitStatChange.
            ShowSign(fStatChangeVal >= 0.0f);
            return;
        case Type::None:
        // These types show no sprites of their own; a new character is seen on its object instead.
        case Type::NewChar: return;
    }
}

void RunnerGateVisuals::Play(engine::ParticleSystem* effect) {
    if (effect) effect->Play();
}

void RunnerGateVisuals::PlayHitSound(bool positive) {
    const RunnerGateManager* manager = RunnerGateManager::Instance.Get();
    SFXManager* sounds = SFXManager::Instance.Get();
    if (!manager || !sounds) return;
    const Hash32& hash = positive ? manager->HitPositiveGateSFXHash : manager->HitNegativeGateSFXHash;
    // A sound without a name has no valid hash, and the hit then stays silent.
    if (hash.IsValid) sounds->Play(hash);
}
