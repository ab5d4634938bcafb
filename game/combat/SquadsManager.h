#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/mission/AbilityData.h"
#include "game/mission/XPData.h"

// The squads of the running mission.
class SquadsManager : public engine::Cloneable<SquadsManager> {
public:
    static engine::ObjRef<SquadsManager> Instance;

    static constexpr float DefaultCriticalHitChance = 0.01f;
    static constexpr float DefaultCriticalHitBaseMultiplier = 100.0f;

    // Designer values: the base critical hit of every character, and the debug switches that log
    // the characters' attack and defence totals.
    float CriticalHitChance = DefaultCriticalHitChance;
    float CriticalHitBaseMultiplier = DefaultCriticalHitBaseMultiplier;
    bool LogPlayersAttackAndDefenseBonuses = false;
    bool LogEnemiesAttackAndDefenseBonuses = false;

    // The weapons of the local squad's members, living members first; dead ones only with
    // `includeInactive`; damage done only with `withDamage`.
    std::vector<AbilityData> GetAllUnlockedWeaponAbilityData(bool withDamage, bool includeInactive) const;

    // The local squad's weapon records as the squad code keeps them, with the member's state.
    struct MemberWeapon {
        AbilityData ability;
        bool alive = true;
    };
    std::vector<MemberWeapon> LocalSquadWeapons;

    // The members' internal identifiers of every squad, local squad first, leader first.
    std::vector<std::vector<std::string>> SquadMembers;

    // The squads' snapshot as JSON text.
    std::string GetSquadsSaveData() const;
    // The local squad's member count in decimal, then the identifiers joined by ":".
    std::string GetLocalSquadCharNames() const;

    // The local squad (not owned) and the designer table of its levels.
    SquadController* LocalSquad = nullptr;
    const XPData* XPLevelData = nullptr;

    // The squads steer themselves; the joystick stays hidden.
    bool AutoPlayMode = false;

    // All squads of the mission in creation order; the first is the local one.
    std::vector<std::shared_ptr<SquadController>> squads;

    // The local squad's leader, whom the camera follows.
    engine::ObjRef<PlayableChar> LocalPlayer;
    // The members of every squad, local squad first.
    std::vector<std::vector<engine::ObjRef<PlayableChar>>> SquadChars;

    // The centre of the fight and, in `largestDistance`, the largest distance of a living member
    // from it. A squad with nobody alive leaves the other's own centre and spread; otherwise the
    // squads' centres are averaged pairwise in order.
    engine::Vector2 GetSquadsMidpoint(float& largestDistance) const;

    // The scene reset: every squad back to its start.
    virtual void ResetObj() {}
    // Builds the squads the mode fights with; returns the local leader the camera follows.
    virtual PlayableChar* SetupSquadForMode() { return LocalPlayer.Get(); }
    virtual void FrameUpdate(float dt) { (void)dt; }
    virtual void LateFrameUpdate() {}
    // The member of the other squad that `member` should fight, or none.
    virtual PlayableChar* GetClosestEnemySquadChar(PlayableChar* member) { return (void)member, nullptr; }

    // Registers the manager when the mission scene is created.
    void AwakeInit() {
        if (!Instance) Instance = this;
    }
    // At the mission scene's destruction.
    void Shutdown() {}

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;
};
