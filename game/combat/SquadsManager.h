#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/mission/AbilityData.h"
#include "game/mission/Hash32.h"
#include "game/mission/XPData.h"

class AnimBase;

// The squads of the running mission.
class SquadsManager : public engine::Cloneable<SquadsManager> {
public:
    static engine::ObjRef<SquadsManager> Instance;

    static constexpr float DefaultCriticalHitChance = 0.01f;
    static constexpr float DefaultCriticalHitBaseMultiplier = 100.0f;
    // The display name of the local squad outside the arena, whose names come from its teams.
    static constexpr const char* LocalSquadName = "Squad";

    // Designer values shared by the members' controllers.
    float SquadRadius = 1.0f;
    float MaxDistFromPlayer = 0.1f;
    float MaxDistFromTargetSquadPos = 0.001f;
    float SquadLerpSpeedPerSec = 5.0f;
    float SquadSpeedBoost = 0.25f;
    float GapBetweenChars = 0.2f;
    // Effects and sounds of members joining and landing, and of the local squad being hit.
    std::shared_ptr<AnimBase> CharUnlockedEffect;
    std::shared_ptr<AnimBase> CharLandingEffect;
    std::string UnlockSFX;
    std::string LandingSFX;
    std::string PlayerHitSFX;
    float CooldownBetweenPlayerHitFeedback = 0.5f;

    Hash32 PlayerHitHash;
    Hash32 LandingSFXHash;
    Hash32 CharUnlockedHash;
    // Set by the upgrade logic once a member holds a second weapon or a second passive.
    bool SecondWeaponSelected = false;
    bool SecondPassiveSelected = false;
    // A member has joined: the next frame pass plays the unlock sound once.
    bool PlayCharUnlockSFX = false;
    // While set, the autoplay button does not switch autoplay (its presses are still counted).
    bool AutoPlayToggleDisabled = false;
    float dt = 0.0f;

    // Designer values: the base critical hit of every character, and the debug switches that log
    // the characters' attack and defence totals.
    float CriticalHitChance = DefaultCriticalHitChance;
    float CriticalHitBaseMultiplier = DefaultCriticalHitBaseMultiplier;
    bool LogPlayersAttackAndDefenseBonuses = false;
    bool LogEnemiesAttackAndDefenseBonuses = false;

    // The local squad's weapon records (its `GetAllUnlockedWeaponAbilityData`).
    std::vector<AbilityData> GetAllUnlockedWeaponAbilityData(bool withDamage, bool includeInactive) const;
    // A boss attack may hit the local squad again.
    void ClearLocalSquadBossHits() {
        if (LocalSquad) LocalSquad->ClearLocalSquadBossHits();
    }
    // Arena separation after a move: 0.1 × 2 from the member's own squad, 0.3 × 2 from the other.
    void CheckSquadCollisions(PlayableChar& member);

    // Every squad's resume snapshot, in list order.
    struct AllSquadsSnapshot {
        std::vector<SquadController::SquadSnapshot> squads;
    };
    // The squads' snapshot as JSON text.
    std::string GetSquadsSaveData() const;
    // Restores the local squad from the first squad of the stored snapshot.
    void ResumeSquadForNormalPlay();
    // The local squad's member count in decimal, then the identifiers joined by ":".
    std::string GetLocalSquadCharNames() const;

    // The local squad (owned by `squads`) and the designer table of its levels.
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

    // The centre of the fight and, in `largestDistance`, the largest distance of a member taking
    // part from it. A squad with nobody alive leaves the other's own centre and spread; otherwise
    // the squads' centres are averaged pairwise in order.
    engine::Vector2 GetSquadsMidpoint(float& largestDistance) const;

    // The scene reset: clears the upgrade flags and empties every squad's members taking part.
    virtual void ResetObj();
    // Builds the squads the mode fights with; returns the local leader the camera follows.
    virtual PlayableChar* SetupSquadForMode();
    virtual void FrameUpdate(float inDt);
    virtual void LateFrameUpdate();
    // The nearest member of the other squad that nobody has picked yet (marking it picked), else
    // the nearest living one.
    virtual PlayableChar* GetClosestEnemySquadChar(PlayableChar* member);
    // A random living member of the other squad.
    PlayableChar* GetRandomEnemySquadChar(PlayableChar* member);

    SquadController* GetSquadAtIndex(int32_t index) const;
    // The enemies the local squad's members taking part have killed.
    int32_t GetTotalPlayersKills() const { return LocalSquad ? LocalSquad->GetTotalPlayersKills() : 0; }
    std::string GetSquadName(int32_t index) const;
    // Nobody of that squad is alive.
    bool IsSquadDead(int32_t index) const;
    // The member belongs to squad 0; true while no squad exists yet.
    bool IsPartOfLocalSquad(const PlayableChar* member) const;
    // The local squad's living member nearest to `position`, other than `charToIgnore`.
    PlayableChar* GetNearestChar(engine::Vector2 position, const PlayableChar* charToIgnore) const;
    // The first member of any squad, in list order, with that collider.
    PlayableChar* GetCharFromColliderID(int32_t colliderId) const;

    // The autoplay button: switches autoplay unless that is disabled, and counts the press under
    // the state autoplay is in afterwards.
    void ToggleAutoplay();
    // A hit on a member: the hit sound, at most once per cooldown and only while the local leader lives.
    void PlayHitFeedback();

    // Registers the manager when the mission scene is created; a second one stays unregistered.
    void AwakeInit();
    // At the mission scene's destruction.
    void Shutdown();

    float PlayerHitFeedbackCooldown() const { return fPlayerHitFeedbackCooldown; }

    static void ResetForTests() { Instance = nullptr; }

protected:
    void Awake() override;

private:
    // The squad `member` fights against: squad 1, or squad 0 for a member of squad 1.
    SquadController* OtherSquad(const PlayableChar* member) const;
    // The session's mission characters, empty entries left out.
    static std::vector<std::shared_ptr<CharData>> MissionMembers();
    // Creates and appends a squad; a local one is `LocalSquad` already while it is created, so the
    // HUD it refreshes shows it.
    SquadController& AddSquad(const std::vector<std::shared_ptr<CharData>>& members, const std::string& name,
                              engine::Vector2 start, PlayableChar::ControlTypes leader, PlayableChar::ControlTypes rest,
                              bool local);

    // Mirrors the squads into the per-squad member lists the scene managers read.
    void RefreshMemberLists();

    float fPlayerHitFeedbackCooldown = 0.0f;
};
