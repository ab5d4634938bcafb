/*
 * Turns a drop table into spawned pickups in two stages. The set-up hashes the type names and
 * stores one row of weights per roll; a drop then tests each roll's chance, picks a candidate and
 * hands it to the pickup manager. Rolls are independent, so one death can give several pickups or
 * none. Rows are matched to rolls by index, so a change to the list of rolls needs the set-up
 * again.
 */
#include "game/combat/DropData.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/StaticUtils.h"

void DropData::PoolCreationInit() {
    weightedChancesForDrop.clear();
    pickupsContainHealth.assign(Drops.size(), false);
    size_t longest = 0;
    for (size_t r = 0; r < Drops.size(); ++r) {
        std::vector<PickupDropData>& candidates = Drops[r].Pickups;
        std::vector<float> weights;
        for (PickupDropData& candidate : candidates) {
            candidate.HashedType = Hash32::Compute(candidate.PickupType);
            // A lone candidate needs its hash but no weights. Its roll still gets an empty row
            // below, which keeps the row indices in line with the rolls.
            if (candidates.size() < 2) continue;
            weights.push_back(candidate.WeightedChance);
            if (candidate.HashedType == PassiveAbilitiesManager::HealthPickupHash()) pickupsContainHealth[r] = true;
        }
        longest = std::max(longest, weights.size());
        weightedChancesForDrop.push_back(std::move(weights));
    }
    // Room for the longest row, so that copying weights during a drop does not have to grow the
    // buffer.
    adjustedWeights.reserve(longest);
}

void DropData::DropPickup(float x, float y, float hitDirX, float hitDirY, PlayableChar* character) {
    if (Drops.empty()) return;
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const PlayableChar* local = squads ? squads->LocalPlayer.Get() : nullptr;
    // The bonus comes from the local player, not from the member that caused the drop, and is 1
    // when there is no such player.
    const float healthMultiplier =
        local && local->PassiveAbilitiesManager ? local->PassiveAbilitiesManager->IncreasedHealthDropGlobal : 1.0f;
    PickupManager* pickups = PickupManager::Instance.Get();
    for (size_t r = 0; r < Drops.size(); ++r) {
        const SingleDrop& roll = Drops[r];
        if (roll.Pickups.empty()) continue;
        float px = x, py = y;
        if (DropRadius != 0.0f) {
            // Each axis is rolled on its own, so pickups scatter over a square with sides of twice
            // the radius.
            px += engine::Random::Range(-DropRadius, DropRadius);
            py += engine::Random::Range(-DropRadius, DropRadius);
        }
        // With a chance of 0.25, a value of 0.2 goes on to drop and 0.3 does not.
        if (engine::Random::value() > roll.PercentChanceOfDrop) continue;
        int32_t pick = 0;
        if (roll.Pickups.size() > 1) {
            // A roll that was not set up has no weights: the pick finds nothing.
            static const std::vector<float> none;
            const std::vector<float>& weights = r < weightedChancesForDrop.size() ? weightedChancesForDrop[r] : none;
            if (r < pickupsContainHealth.size() && pickupsContainHealth[r]) {
                // Scaled in a copy, so the bonus does not pile up from drop to drop: with a bonus
                // of 2, weights of 1 for health and 3 for another type become 2 and 3. A roll with
                // a single candidate skips this, so the bonus does not change it.
                adjustedWeights.assign(weights.begin(), weights.end());
                for (size_t i = 0; i < adjustedWeights.size() && i < roll.Pickups.size(); ++i)
                    if (roll.Pickups[i].HashedType == PassiveAbilitiesManager::HealthPickupHash())
                        adjustedWeights[i] *= healthMultiplier;
                pick = StaticUtils::GetWeighedChance(adjustedWeights);
            } else {
                pick = StaticUtils::GetWeighedChance(weights);
            }
        }
        // A weighted pick of -1 drops nothing.
        if (pick < 0 || static_cast<size_t>(pick) >= roll.Pickups.size() || !pickups) continue;
        const PickupDropData& chosen = roll.Pickups[size_t(pick)];
        const float dirX = SpawnPickupWithInertia ? hitDirX : 0.0f;
        const float dirY = SpawnPickupWithInertia ? hitDirY : 0.0f;
        pickups->Spawn(px, py, chosen.HashedType, SpawnPickupWithInertia, dirX, dirY, chosen.CharId,
                       chosen.GameMaterialType, -1.0f, character);
    }
}
