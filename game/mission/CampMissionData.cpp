#include "game/mission/CampMissionData.h"

#include "engine/random/Random.h"
#include "game/meta/SessionData.h"

void CampMissionData::CacheTierRewards() const {
    for (const auto& reward : Tier1Rewards) {
        SessionData::CurrentMissionTierRewards.push_back(engine::Random::value() < reward.RewardChance);
    }
}
