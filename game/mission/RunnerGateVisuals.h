#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"
#include "game/mission/GateSetupData.h"
#include "game/mission/Hash32.h"

class PlayableChar;
namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

// One half of a runner gate and the effect it was drawn: shown while the gate is ahead of the
// squad, applied when the leader crosses this half.
class RunnerGateVisuals : public engine::Cloneable<RunnerGateVisuals> {
public:
    enum class Type : int32_t { None = 0, NewChar = 1, WeaponUpgrade = 2, StatChange = 3, WeaponDowngrade = 4 };
    enum class StatType : int32_t { None = 0, Attack = 1, Health = 2, Crit = 3 };

    // Renderers off; the emission block is read from its renderer.
    void PoolCreationInit();
    void InitWeaponUpgrade(engine::SpritePtr sprite, PlayableChar* character);
    void InitWeaponDowngrade(engine::SpritePtr sprite, PlayableChar* character);
    void InitStatChange(StatType kind, PercentageEnums value);
    // The character is shown trapped on a new destructible object until that is destroyed; a type
    // the object manager cannot spawn leaves the half empty.
    void InitNewChar(PlayableChar* character, Hash32 objectHash, float healthMultiplier);
    void InitEmptyGate() { type = Type::None; }
    // The leader crossed this half.
    void Activated();
    // The gate left the view: a character still trapped on its object is locked again.
    void Disable();
    void ApplyStatChange();
    void EnableDisableRenderers(bool enable);
    // The new character's object was destroyed: the character joins the squad for good.
    void ObjectDestroyed();

    // Designer references.
    engine::SpriteRenderer* Background = nullptr;
    engine::SpriteRenderer* BackgroundEmission = nullptr;
    engine::SpriteRenderer* Weapon = nullptr;
    engine::SpriteRenderer* Star = nullptr;
    engine::SpriteRenderer* NumberIcon = nullptr;
    engine::SpriteRenderer* StatIcon = nullptr;
    engine::SpriteRenderer* Amount = nullptr;
    engine::Transform* ObjectSpawnPos = nullptr;
    engine::ParticleSystem* PositiveGateActivatedVFX = nullptr;
    engine::ParticleSystem* NegativeGateActivatedVFX = nullptr;
    engine::MaterialPtr PositiveMat;
    engine::MaterialPtr NegativeMat;
    engine::Color PositiveEmissionCol = engine::Color::white;
    engine::Color NegativeEmissionCol = engine::Color::white;

    // Runtime.
    Type type = Type::None;
    PlayableChar* charForUpgradeOrUnlock = nullptr;
    StatType statType = StatType::None;
    float fStatChangeVal = 0.0f;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void InitWeapon(Type kind, engine::SpritePtr sprite, PlayableChar* character);
    // The background's material and the emission colour of a positive or negative half.
    void ShowSign(bool positive);
    static void Play(engine::ParticleSystem* effect);
    // The manager's hit sound of that sign, when it has one.
    static void PlayHitSound(bool positive);

    engine::MaterialPropertyBlock emissionProps;
};
