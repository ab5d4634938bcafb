#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Material.h"
#include "game/combat/Character.h"
#include "game/mission/AbilityData.h"
#include "game/mission/CharData.h"

namespace engine {
class BoxCollider2D;
}
class AnimBase;
class ArenaAI;
class ControlBase;
class DeadAI;
class DeadArenaAI;
class DeadRunnerAI;
class DefenseSquadAI;
class DroppingInControl;
class EnemyBaseClass;
class LocalPlayerControl;
class RunnerPlayerControl;
class RunnerSquadAI;
class SquadAI;
class SquadController;
class WaitingOnObject;
class WeaponAbility;

// One squad member: a character of the player's roster brought into a mission, with its weapons
// for the running mode, its health and death by control kind, and the steps that bring it into
// and out of the squad. One controller component per kind sits on the member; its control type
// picks the one that runs. The camera reads its logical position (`Pos`) every frame.
class PlayableChar : public engine::Cloneable<PlayableChar, Character> {
public:
    // Which controller drives the member. Network is never set.
    enum class ControlTypes : int32_t {
        None = 0,
        LocalPlayer = 1,
        SquadAI = 2,
        Network = 3,
        DroppingIn = 4,
        ArenaAI = 5,
        DeadArenaAI = 6,
        RunnerPlayer = 7,
        RunnerSquad = 8,
        WaitingOnObject = 9,
        DeadRunner = 10,
        DefenseSquad = 11,
    };

    // The per-ability state the resume save keeps.
    struct SavedAbilities {
        std::vector<bool> bLocked;
        std::vector<int32_t> iLevel;
    };

    // Designer data.
    // Share of the attack dealt per second to an enemy the member touches.
    float DamagePercentPerSecToEnemyOnImpact = 0.1f;
    // Random ranges of the floating healing numbers.
    engine::Vector2 HealthInfoOffsX{-0.05f, 0.05f};
    engine::Vector2 HealthInfoOffsY{0.05f, 0.075f};
    // The weapon lists: regular and arena; runner (and defense without its own list); defense.
    std::vector<std::shared_ptr<WeaponAbility>> AttachedWeapons;
    std::vector<std::shared_ptr<WeaponAbility>> RunnerWeapons;
    engine::Transform* RunnerWeaponTreeTrans = nullptr;
    std::vector<std::shared_ptr<WeaponAbility>> OptionalDefenseWeapons;
    engine::Transform* DefenseWeaponTreeTrans = nullptr;
    // One controller of each kind; any may be absent.
    LocalPlayerControl* LocalPlayer = nullptr;
    ::SquadAI* SquadAI = nullptr;
    ::DeadAI* DeadAI = nullptr;
    DroppingInControl* DroppingIn = nullptr;
    ::ArenaAI* ArenaAI = nullptr;  // the control of an arena battle
    ::DeadArenaAI* DeadArenaAI = nullptr;
    RunnerPlayerControl* RunnerControl = nullptr;
    RunnerSquadAI* RunnerSquad = nullptr;
    ::WaitingOnObject* WaitingOnObject = nullptr;
    DeadRunnerAI* DeadRunner = nullptr;
    DefenseSquadAI* DefenseSquad = nullptr;
    engine::SpriteRenderer* LandingEffectSpriteRenderer = nullptr;
    engine::SpriteRenderer* ReviveRenderer = nullptr;
    // The screen-edge marker of a dead member outside the view.
    engine::Object* OffscreenIndicatorContainer = nullptr;
    engine::Transform* OffscreenIndicatorTransform = nullptr;
    engine::BoxCollider2D* OffscreenIndicatorCollider = nullptr;
    engine::SpriteRenderer* OffscreenIndicatorHeartRenderer = nullptr;
    engine::SpriteRenderer* Shadow = nullptr;
    // The ghost's speech bubble with a heart, over a dead member.
    engine::Transform* GhostSpeechBubbleTransform = nullptr;
    engine::SpriteRenderer* GhostSpeechBubbleBg = nullptr;
    engine::SpriteRenderer* GhostSpeechBubbleHeart = nullptr;
    // Only its local y is read: the health bar height of a follower.
    engine::Transform* SquadHealthBarPosition = nullptr;
    engine::MaterialPtr HealthBarPlayerMat;
    engine::MaterialPtr HealthBarSquadMat;
    std::shared_ptr<AnimBase> GhostAnim;  // optional; replaced by the member's own copy

    float MaxHealth = 100.0f;
    ControlTypes ControlType = ControlTypes::None;
    bool IsLeader = false;
    // An arena opponent has picked this member as its target.
    bool BeingTargeted = false;
    // Set by a boss attack that hit this member; cleared through the squad.
    bool HitByBossAttack = false;
    std::shared_ptr<::CharData> TheCharData;
    std::shared_ptr<const ::CharBaseData> CharBaseData;
    SquadController* Squad = nullptr;
    // The member's slot relative to the leader, kept only by the controls that follow one.
    engine::Vector2 SquadOffset;
    // How close a pickup's collider must come to the member's to be collected.
    float PickupRadius = 0.15f;
    float fBasePickupRadius = 0.15f;
    // Enemies this member has killed in the mission.
    int32_t NumEnemyKills = 0;
    // The weapon list of the running mode (one of the designer lists); the first is the main weapon.
    std::vector<std::shared_ptr<WeaponAbility>> Weapons;
    engine::Transform* WeaponTreeTrans = nullptr;
    // This member's copy of the squads manager's unlock effect (regular mode).
    std::shared_ptr<AnimBase> charUnlockedAnim;
    // The controller that runs now.
    ControlBase* controller = nullptr;

    PlayableChar() {
        bPlayable = true;
        BaseHealth = 100.0f;
        CurrentHealth = 100.0f;
    }

    // Set-up by the squad.
    void AwakeInit();
    // Places the member at its start as a member of `squad`, driven by `control`, with the
    // record's stats.
    virtual void Init(engine::Vector2 position, ControlTypes control, uint32_t id, std::shared_ptr<::CharData> record,
                      SquadController* squad);
    // Picks the weapon list of the running mode and creates its weapons.
    void AwakeInitWeapons();
    void InitWeapons();
    // At the end of the mission scene.
    virtual void Shutdown();

    bool FrameUpdate(float inDt, bool& posUpdated, bool& visualUpdated, bool& shadowUpdated) override;
    void LateFrameUpdate() override;
    void ProcessWeapons() override;

    void SetControlType(ControlTypes type);
    // Hands the formation slot to the member's control; a leader, a ghost or a member dropping in
    // keeps the one it has.
    void SetOffset(engine::Vector2 offset);
    void SetSquadOffset(engine::Vector2 offset) { SetOffset(offset); }

    // The damage taken from a hit of `pct` of the attacker's attack (with its health-conditional
    // bonuses), or of `totalAttack`; nothing while dropping in.
    virtual float TakeDamage(float pct, const Character* attacker);
    virtual float TakeDamage(float pct, float totalAttack);
    // Applies the enemy damage factor and the defence; kills by control kind. 0 for a dead or
    // invincible member.
    virtual float InternalTakeDamage(float damage);

    // -1 starts at full health; the maximum goes back to the base health plus the maximum-health
    // increase the passives have already given the member.
    void InitHealth(float start);
    // Heals by `amount`, never above the maximum; a dead follower is revived first, a dead
    // leader stays dead.
    void GiveHealth(float amount);
    void GiveHealthToSingleCharacterAsPercent(float percent) { GiveHealth(MaxHealth * percent); }
    // The maximum health passive: health and maximum both grow.
    void AddToBaseHealth(float amount);
    void Revive();

    // Membership steps the squad runs.
    void Unlock();
    void PartiallyUnlock(engine::Vector2 position, float height);
    void FullyUnlock();
    void Relock();
    void BecomeSquadLeader(bool activateWeaponNow);
    void UnlockForDefense(int32_t index);
    void Free(engine::Vector2 position);
    void EnableDisable(bool enable);

    void EnemyKilled(Hash32 type, EnemyBaseClass* enemy);
    void UpdatePickupRadiusMultiplier();
    // The passives changed the speed or life of rounds: every weapon level measures its reach again.
    void UpdateAllWeaponProjectileRanges();
    // The local leader's autoplay picks a new target at once.
    virtual void FindNewAutoPlayTarget();
    void EnemyProjectilesFired();
    void SetDefenseModeFacingDirection(float direction);
    // Turns the weapon holder so its up axis points along `direction`; returns the rotation.
    engine::Quaternion SetWeaponTreeRotation(engine::Vector2 direction);
    void SetWeaponTreeRotation(const engine::Quaternion& rotation);
    void FinishedDropIn() { SetControlType(ControlTypes::SquadAI); }

    // Locked weapons and unlocked ones below their last level, in weapon order.
    std::vector<WeaponAbility*> GetLockedWeapons() const;
    std::vector<WeaponAbility*> GetUpgradeableWeapons() const;
    int32_t GetNumUnlockedWeapons() const;
    // One record per active weapon (every weapon with `includeInactive`); empty for a member
    // outside the squad.
    std::vector<AbilityData> GetUnlockedWeaponAbilityData(bool withDamage, bool includeInactive) const;

    // Restores the member from the resume save (regular mode only); the name hash is not used.
    void RestoreFromSave(float health, engine::Vector2 position, Hash32 nameHash, int32_t kills,
                         const SavedAbilities& weapons, const SavedAbilities& passives);

    bool IsDead() const { return CurrentHealth <= 0.0f; }
    // The member is in the squad in this run.
    bool IsActive() const { return gameObject() && gameObject()->activeSelf(); }

protected:
    void RemapReferences(const engine::CloneMap& map) override;
    // The member leaves its squad's lists, so nothing there reaches it once it is gone.
    void OnDestroy() override;

private:
    void CheckForOffscreenIndicator();
    void KeepInsideMap();
    void ShowGhostBubble(bool show);
    void ShowHealthBar(bool show);
    void SetAlpha(float alpha);
    void SwitchController(ControlBase* next, bool reset);
    // Deactivates every entry of a weapon list the running mode does not use.
    static void DeactivateAll(const std::vector<std::shared_ptr<WeaponAbility>>& list);
};
