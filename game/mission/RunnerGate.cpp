/*
 * Draws a weighted random effect for each half of a gate, then follows the gate until it can be
 * reused. Init places the gate and runs SetupVisuals for each half, which turns the local squad's
 * state into weights, draws an index and passes the result to that half's visuals. FrameUpdate has
 * two stages split by bPlanePassedPlayer: it waits for the leader to cross and activates one half,
 * then waits for the gate to sink out of view. Init clears that flag, so it has to run before each
 * reuse.
 */
#include "game/mission/RunnerGate.h"

#include <algorithm>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/random/Random.h"
#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/GameManager.h"
#include "game/mission/RunnerGateVisuals.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/GameplayCam.h"

namespace {

// How far below the view's bottom edge a crossed gate sinks before it goes back to the pool.
constexpr float kBelowViewMargin = 0.5f;

// Null when the member has no weapons; the pointer is borrowed from the member's list.
const WeaponAbility* FirstWeapon(const PlayableChar* member) {
    return member->Weapons.empty() ? nullptr : member->Weapons.front().get();
}

// Takes the sprite of the tree's first entry, whatever level the weapon has now.
engine::SpritePtr FirstLevelSprite(const PlayableChar* member) {
    const WeaponAbility* weapon = FirstWeapon(member);
    if (!weapon || weapon->UpgradeTree.empty() || !weapon->UpgradeTree.front()) return nullptr;
    return weapon->UpgradeTree.front()->WeaponSprite;
}

// The list must not be empty, and Range has to leave out its upper bound: three entries need an
// index from 0 to 2.
template <class T>
T* PickUniformly(const std::vector<T*>& list) {
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(list.size())))];
}

}  // namespace

void RunnerGate::RemapReferences(const engine::CloneMap& map) {
    map.Remap(LeftVisuals);
    map.Remap(RightVisuals);
}

void RunnerGate::PoolCreationInit() {
    if (LeftVisuals) LeftVisuals->PoolCreationInit();
    if (RightVisuals) RightVisuals->PoolCreationInit();
    theTransform = transform();
}

void RunnerGate::Init(float inPosY, const GateSetupData& data) {
    if (!theTransform) theTransform = transform();
    theTransform->SetPosition(engine::Vector3(0.0f, inPosY, theTransform->position().z));
    if (LeftVisuals) SetupVisuals(*LeftVisuals, data.LeftGate);
    if (RightVisuals) SetupVisuals(*RightVisuals, data.RightGate);
    bPlanePassedPlayer = false;
}

void RunnerGate::SetupVisuals(RunnerGateVisuals& visuals, const GateSetupData::GateData& data) {
    using Stat = RunnerGateVisuals::StatType;
    SquadController* squad = SquadsManager::Instance ? SquadsManager::Instance->LocalSquad : nullptr;
    std::vector<PlayableChar*> upgradable;
    std::vector<PlayableChar*> downgradable;
    std::vector<PlayableChar*> locked;
    if (squad) {
        for (PlayableChar* member : squad->unlockedChars) {
            if (!member || member->ControlType == PlayableChar::ControlTypes::WaitingOnObject) continue;
            const WeaponAbility* weapon = FirstWeapon(member);
            if (!weapon) continue;
            // Level counts from 0, so a tree of 5 entries can be upgraded up to level 3. The
            // signed cast makes an empty tree compare with -1 instead of a wrapped, huge size.
            if (weapon->Level < static_cast<int32_t>(weapon->UpgradeTree.size()) - 1) upgradable.push_back(member);
            if (weapon->Level > 0) downgradable.push_back(member);
        }
        if (data.NewCharacterWeight > 0.0f) locked = squad->GetLockedChars();
    }
    // An option with nobody to act on gets weight 0, so PickUniformly is not reached with an empty
    // list.
    weightsArray[iWeaponUpgradeIdx] = upgradable.empty() ? 0.0f : data.WeaponUpgradeWeight;
    weightsArray[iWeaponDowngradeIdx] = downgradable.empty() ? 0.0f : data.WeaponDowngradeWeight;
    weightsArray[iStatUpgradeIdx] = data.StatUpgradeWeight;
    weightsArray[iStatDowngradeIdx] = data.StatDowngradeWeight;
    weightsArray[iNewCharIdx] = locked.empty() ? 0.0f : data.NewCharacterWeight;
    weightsArray[iNothingIdx] = data.NothingWeight;

    float sum = 0.0f;
    for (float w : weightsArray) sum += w;
    // A positive sum means at least one weight is above 0, which the fallback search below relies
    // on.
    if (sum <= 0.0f) {
        visuals.InitEmptyGate();
        return;
    }
    int32_t drawn = StaticUtils::GetWeighedChance(weightsArray);
    // A draw of exactly 0 lands on the first index even when its weight is 0; that option may
    // have nobody to act on, so the first weighted option stands in.
    if (drawn < 0 || weightsArray[static_cast<std::size_t>(drawn)] <= 0.0f) {
        // With weights {0, 0, 2, 0, 0, 1}, a drawn 0 becomes 2.
        drawn = static_cast<int32_t>(std::find_if(weightsArray.begin(), weightsArray.end(),
                                                  [](float w) { return w > 0.0f; }) -
                                     weightsArray.begin());
    }
    Stat stat = Stat::Attack;
    if (drawn == iStatUpgradeIdx || drawn == iStatDowngradeIdx) {
        statTypeWeightsArray = {data.AttackWeight, data.HealthWeight, data.CritWeight};
        const int32_t kind = StaticUtils::GetWeighedChance(statTypeWeightsArray);
        // Any result other than the health and crit indices, a negative one included, counts as
        // Attack.
        stat = kind == iHealthIdx ? Stat::Health : kind == iCritIdx ? Stat::Crit : Stat::Attack;
    }
    switch (drawn) {
        case iWeaponUpgradeIdx: {
            PlayableChar* member = PickUniformly(upgradable);
            visuals.InitWeaponUpgrade(FirstLevelSprite(member), member);
            return;
        }
        case iWeaponDowngradeIdx: {
            PlayableChar* member = PickUniformly(downgradable);
            visuals.InitWeaponDowngrade(FirstLevelSprite(member), member);
            return;
        }
        case iStatUpgradeIdx:
            visuals.InitStatChange(stat, stat == Stat::Health ? data.HealthUpgradeVal
                                         : stat == Stat::Crit ? data.CritUpgradeVal
                                                              : data.AttackUpgradeVal);
            return;
        case iStatDowngradeIdx:
            visuals.InitStatChange(stat, stat == Stat::Health ? data.HealthDowngradeVal
                                         : stat == Stat::Crit ? data.CritDowngradeVal
                                                              : data.AttackDowngradeVal);
            return;
        case iNewCharIdx:
            visuals.InitNewChar(PickUniformly(locked), data.DestructibleHash, data.ObjHealthMultiplier);
            return;
        default: visuals.InitEmptyGate(); return;
    }
}

bool RunnerGate::FrameUpdate(float inDt) {
    dt = inDt;
    if (!theTransform) theTransform = transform();
    const float y = theTransform->position().y;
    if (!bPlanePassedPlayer) {
        const PlayableChar* leader = SquadsManager::Instance ? SquadsManager::Instance->LocalPlayer.Get() : nullptr;
        // The leader's upper edge does the crossing: at height 10 with radius 0.5, the gate counts
        // as crossed once it is below 10.5.
        if (leader && y < leader->Pos.y + leader->ColliderRadius) {
            bPlanePassedPlayer = true;
            // A leader at exactly x = 0 takes the left half.
            RunnerGateVisuals* crossed = leader->Pos.x > 0.0f ? RightVisuals : LeftVisuals;
            if (crossed) crossed->Activated();
        }
        return false;
    }
    const GameplayCam* cam = GameManager::Instance ? GameManager::Instance->GameCam.Get() : nullptr;
    if (!cam || !cam->CamTransform) return false;
    // LocalFrustumTop serves as the distance from the camera down to the bottom edge. With the
    // camera at 20 and a top of 8, the gate is done once it is below 11.5.
    if (y >= cam->CamTransform->position().y - cam->LocalFrustumTop - kBelowViewMargin) return false;
    // Both halves are disabled, not just the crossed one, because either may still hold a trapped
    // character.
    if (LeftVisuals) LeftVisuals->Disable();
    if (RightVisuals) RightVisuals->Disable();
    return true;
}
