/*
 * Compare runs a chain of tests on two rows' tasks, and the first difference decides. The kind's
 * rank settles what the earlier tests leave equal: two claimed rows, two complete ones, or two
 * running ones at the same share of their goals. Rows equal in rank too compare as 0, so their
 * relative order is left to the sort.
 */
#include "game/ui/TaskOrderComparer.h"

#include <limits>

#include "game/meta/Task.h"
#include "game/ui/TaskViewBase.h"

namespace {

constexpr int32_t kUnranked = std::numeric_limits<int32_t>::max();

// By specific task number; kinds after the table are unranked.
constexpr int32_t kRanks[] = {
    10,   // PlayMission
    90,   // AutoWinMission
    50,   // PlayArena
    40,   // PlayChallenges
    100,  // SpendGold
    110,  // OpenGacha
    120,  // PurchaseItem
    70,   // ClaimPatrol
    80,   // RushPatrol
    190,  // GameplayLevelAbility
    200,  // DefeatMonsters
    210,  // DefeatBosses
    240,  // WinMission
    0,    // LoginDays
    150,  // UnlockUnits
    160,  // ObtainStars
    140,  // PlayerLevel
    130,  // SpendGems
    230,  // ArenaBattleWon
    170,  // GearLevels
    180,  // PermanentAbilityUpgrades
    220,  // DailyChallengesWon
    60,   // PlayRaid
    20,   // BeatHeros
    30,   // BeatVillans
    11,   // BeatPatrol
};

int Sign(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

// The task number indexes the table directly, so its entries must keep the order of those numbers:
// 2 reads rank 50. Unranked kinds get the largest int32 and follow the ranked ones.
int32_t TaskOrderComparer::TaskTypeOrder(protos::ProtoSpecificTask task) {
    const int value = static_cast<int>(task);
    if (value < 0 || value >= static_cast<int>(std::size(kRanks))) return kUnranked;
    return kRanks[value];
}

int TaskOrderComparer::Compare(const TaskViewBase* x, const TaskViewBase* y) {
    const ActiveTask* a = x ? x->Task.get() : nullptr;
    const ActiveTask* b = y ? y->Task.get() : nullptr;
    if (!a || !a->Task) return 1;
    if (!b || !b->Task) return -1;
    if (a->Claimed != b->Claimed) return a->Claimed ? 1 : -1;
    if (!a->Claimed) {
        const bool aComplete = a->Qty >= a->Task->Goal;
        const bool bComplete = b->Qty >= b->Task->Goal;
        if (aComplete != bComplete) return aComplete ? -1 : 1;
        if (!aComplete) {
            // Progress is compared as a share of the goal, so 3 of 4 (0.75) goes before 5 of 10
            // (0.5). The casts matter, since integer division would give 0 for both.
            const float aRatio = static_cast<float>(a->Qty) / static_cast<float>(a->Task->Goal);
            const float bRatio = static_cast<float>(b->Qty) / static_cast<float>(b->Task->Goal);
            if (aRatio != bRatio) return aRatio > bRatio ? -1 : 1;
        }
    }
    return Sign(TaskTypeOrder(a->Task->SpecificTask), TaskTypeOrder(b->Task->SpecificTask));
}
