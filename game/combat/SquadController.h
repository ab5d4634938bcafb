#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Vector2.h"
#include "game/combat/PlayableChar.h"

class CharData;
class PickupBase;
namespace engine {
class Collider2D;
}

// A squad of the running mission: up to five members, the leader first.
class SquadController {
public:
    using ControlTypes = PlayableChar::ControlTypes;

    SquadController() = default;
    // Members point back at their squad: a copy would leave them pointing at the original.
    SquadController(const SquadController&) = delete;
    SquadController& operator=(const SquadController&) = delete;
    // The members outlive their squad only as strays: none keeps pointing at it.
    ~SquadController();

    // Creates the members from their records' mission templates at `start`: the leader driven by
    // `leaderControl` and taking part at once, the others by `restControl`, taking part at once
    // only in the arena (elsewhere they wait hidden until the mission unlocks them).
    void CreateSquad(const std::vector<std::shared_ptr<CharData>>& inChars, const std::string& inName,
                     engine::Vector2 start, ControlTypes leaderControl, ControlTypes restControl);
    void CreateForArena(const std::vector<std::shared_ptr<CharData>>& inChars, const std::string& inName,
                        engine::Vector2 start) {
        CreateSquad(inChars, inName, start, ControlTypes::ArenaAI, ControlTypes::ArenaAI);
    }
    void CreateForRunner(const std::vector<std::shared_ptr<CharData>>& inChars, const std::string& inName,
                         engine::Vector2 start) {
        CreateSquad(inChars, inName, start, ControlTypes::RunnerPlayer, ControlTypes::RunnerSquad);
    }
    void CreateForDefense(const std::vector<std::shared_ptr<CharData>>& inChars, const std::string& inName,
                          engine::Vector2 start) {
        CreateSquad(inChars, inName, start, ControlTypes::DefenseSquad, ControlTypes::DefenseSquad);
    }
    // Appends `member` to the squad and places it at `position` with its record's stats.
    void AddChar(engine::Vector2 position, PlayableChar& member, ControlTypes control, uint32_t id,
                 const std::shared_ptr<CharData>& record);

    // Steps the members taking part and queues their transform writes; in the regular mode the
    // followers take new slots once the countdown has run out and the leader stands; the members
    // queued for removal leave at the end of the pass.
    void FrameUpdate(float inDt);
    // In the regular and runner modes first the enemy projectile hits, then the members' end-of-frame steps.
    void LateFrameUpdate();
    // Enemy projectiles overlapping a living member hurt it and are used up, unless its dodge
    // roll succeeds: then none of them touches it this frame.
    void CheckForEnemyProjectileHits();
    // Living members on the ground collect the pickups they touch; under autoplay the nearest
    // untouched pickup within five times the squad's reach becomes `ClosestPickup`.
    void CheckForPickups();
    // Shuts every member down in squad order.
    void Shutdown();
    // Hides every member taking part; nobody takes part any more.
    void ClearUnlockedChars();

    // The regular mode's ring: the followers evenly around the leader, the first at
    // `startAngle` + one step (degrees), locked followers included so they have their slot.
    void PositionSquad(float startAngle);
    // The runner followers' slots: alternately right and left of the leader, slightly behind.
    void CreateRunnerSquadOffsets(float gap);
    // The first living runner follower takes over a dead runner leader; false when there is none.
    bool SwapLeader();
    // Pushes `member` out of the other members taking part, to `radius` × 2 from each.
    void CheckAgainstSquad(PlayableChar& member, float radius);

    // A locked member joins (by its object's instance id); an unknown or active one is warned about.
    void UnlockChar(int32_t instanceId);
    // The first member with that name joins at `position`; null when none has it.
    PlayableChar* FreeSquadCharacter(Hash32 hash, engine::Vector2 position);
    void PartiallyUnlockChar(PlayableChar& member, engine::Vector2 position, float height);
    void FullyUnlockChar(PlayableChar& member);
    void RelockChar(PlayableChar& member);
    void UnlockCharForDefense(PlayableChar& member);
    // The member leaves the squad at the end of the frame pass.
    void QueueCharForRemoval(PlayableChar* member) { queuedForRemoval.push_back(member); }
    // The member's object is being destroyed: it leaves every list of the squad, and its own
    // passives, which go with it, leave the leader's. A destroyed leader leaves the squad leaderless.
    void CharDestroyed(PlayableChar& member);
    // A runner member's death has finished: it no longer takes part.
    void CharIsDead(PlayableChar* member);
    // Tells the member's weapons that it is dead, takes its rounds out of play, hides it and takes
    // it out of the members taking part.
    void RemoveDeadChar(PlayableChar* member);
    // Arena squads fight with random abilities at their top level: one weapon of each member, a
    // second for one member other than the last, and six of the leader's passives.
    void MaxOutRandomAbilities();
    // The tutorial's bomb hands the second member taking part its first weapon.
    void UnlockTutorialSquadCharWeapon();

    // Heals the living members taking part; the pack amounts are scaled by each member's pickup bonus.
    void GiveHealthToAllCharacters(float amount);
    void GiveHealthPackToAllCharacters(float amount);
    void GivePercentageHealthPackToAllCharacters(float percent);
    // Changes the living members' health by `percent` of their maximum (gain) or of their current
    // health (loss), never to 0.
    void AdjustHealthForRunner(float percent);
    void AdjustCritBaseForSquad(float percent);
    void AdjustTotalAttackForSquad(float percent);
    // Adds experience scaled by the leader's bonus; the levels it completes (returned) become picks
    // of the ability draft, opened for them or added to the open one.
    int32_t UpdateXP(int32_t amount);
    void PauseSquadWeapons(bool paused);
    void ClearLocalSquadBossHits();

    int32_t GetSquadSize() const { return static_cast<int32_t>(squad.size()); }
    int32_t GetNumUnlocked() const { return static_cast<int32_t>(unlockedChars.size()); }
    int32_t GetNumDeadChars() const { return static_cast<int32_t>(deadChars.size()); }
    bool IsDead() const { return GetNumAlive() < 1; }
    // The members whose object is hidden, in squad order.
    std::vector<PlayableChar*> GetLockedChars() const;
    int32_t GetTotalPlayersKills() const;
    int32_t GetNumUnlockedWeapons() const;
    // The weapon records of the members taking part, then with `includeInactive` those of the
    // runner members that died.
    std::vector<AbilityData> GetAllUnlockedWeaponAbilityData(bool withDamage, bool includeInactive) const;
    // The member count in decimal, then the members' identifiers joined by ":".
    std::string GetCharNames() const;
    PlayableChar* GetCharFromUniqueID(const ::UniqueID& id) const;
    // Mean position of the living members taking part; (0, 0) with nobody alive.
    engine::Vector2 GetMidpoint() const;
    // Greatest distance of a member taking part, dead ones included, from `point`.
    float GetMaxRadiusFromMidpoint(engine::Vector2 point) const;

    // Members taking part that are alive.
    int32_t GetNumAlive() const;
    // The living member taking part nearest to `position`, other than `charToIgnore`, or null.
    PlayableChar* GetNearestChar(engine::Vector2 position, const PlayableChar* charToIgnore) const;
    // The same among the members no opponent has picked yet.
    PlayableChar* GetNearestUntargetedChar(engine::Vector2 position) const;
    // A living member taking part, other than `charToIgnore`, drawn with the engine's generator.
    PlayableChar* GetRandomChar(const PlayableChar* charToIgnore) const;
    // The member taking part whose collider has that instance id, or null.
    PlayableChar* GetCharFromColliderId(int32_t colliderId) const;

    const std::vector<PlayableChar*>& GetSquad() const { return squad; }
    const std::vector<PlayableChar*>& GetAllUnlockedChars() const { return unlockedChars; }

    // The squad's display name and identity.
    std::string Name;
    uint32_t ID = 0;
    PlayableChar* Leader = nullptr;
    // Every member in creation order, the leader first.
    std::vector<PlayableChar*> squad;
    // The members taking part now.
    std::vector<PlayableChar*> unlockedChars;

    // Damage the squad's weapons have done in the running mission.
    float TotalDamageDone = 0.0f;

    // The squad's experience and its level in the running mission.
    int32_t CurXP = 0;
    int32_t XPLevel = 0;

    static constexpr float SquadShuffleDelay = 2.0f;
    static constexpr int32_t MaxHits = 64;
    float fTimeUntilSquadShuffle = SquadShuffleDelay;
    // Runner members whose death has finished.
    std::vector<PlayableChar*> deadChars;
    std::vector<PlayableChar*> queuedForRemoval;
    std::array<engine::Vector2, 4> runnerSquadOffs{};
    int32_t iRunnerSquadOffsIdx = 0;
    int32_t iDefenseSquadIdx = 0;
    // Physics query buffer shared by all squads; each use fills and reads it within one call.
    static std::array<engine::Collider2D*, MaxHits> hits;
    // Scratch list of the living members in the pickup check, shared by all squads.
    static std::array<PlayableChar*, 5> validChars;
    // The pickup autoplay heads for, and the squad's reach from its centre.
    PickupBase* ClosestPickup = nullptr;
    float RadiusOfWholeSquad = 0.0f;

    // The squad's part of the mid-mission resume save.
    struct SquadSnapshot {
        using AbilityState = PlayableChar::SavedAbilities;
        // One extra reward collected in the mission.
        struct StoredRewards {
            int32_t iQty = 0;
            int32_t iType = 0;  // RewardData::RewardTypes
            std::string spriteName;
            int32_t iCurrencyType = 0;
            int32_t iMatType = 0;
            int32_t iCharId = 0;
        };

        int32_t iXPLevel = 0;
        int32_t iXPVal = 0;
        // Per member, in squad order, locked members included.
        std::vector<uint32_t> Hashes;
        std::vector<bool> Unlocked;
        std::vector<int32_t> iKillCounts;
        std::vector<float> fHealths;
        std::vector<engine::Vector2> Positions;
        int32_t iGold = 0;
        std::vector<AbilityState> Weapons;
        std::vector<AbilityState> Passives;
        std::vector<StoredRewards> storedRewards;
    };
    SquadSnapshot GetSquadSaveData() const;
    // Restores the squad just created for a resumed mission. A snapshot whose per-member lists
    // disagree leaves the squad as created; a member missing from the squad stops the restore there.
    void ResumeSquad(const SquadSnapshot& snapshot);
    // Rebuilds the stored rewards into the session's mission rewards; the ones that cannot be
    // rebuilt are logged and dropped.
    static void UnpackRewardData(const std::vector<SquadSnapshot::StoredRewards>& rewards);

private:
    // A new instance of the record's mission template, or null when it has none.
    static PlayableChar* NewMember(const std::shared_ptr<CharData>& record);
    // Clears the squad pointer of every member, before the squad is rebuilt or goes.
    void ReleaseMembers();

    float dt = 0.0f;
};

// The snapshot's JSON object: its fields by name, in declared order; a member missing from the
// text keeps its default, and one of the wrong kind is an error.
void to_json(nlohmann::ordered_json& j, const SquadController::SquadSnapshot& snapshot);
void from_json(const nlohmann::ordered_json& j, SquadController::SquadSnapshot& snapshot);
