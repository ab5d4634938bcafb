/*
 * Works out the reward rates of a patrol level and shows one rate per view. Like rewards of a
 * mission are first summed into one line, then compared with the same sums of the mission before
 * to get the increase. The caller copies a line's ShowQty and change into the view and then calls
 * Initialize, which writes both after the base class has set the view up.
 */
#include "game/ui/PatrolRewardDataView.h"

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/mission/AllCampData.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/GachaRewardData.h"
#include "game/mission/RewardData.h"
#include "game/ui/PatrolUI.h"

namespace {

// Same kind, currency, character and gear material: shown as one rate.
bool SameReward(const RewardData& a, const RewardData& b) {
    if (a.RewardType != b.RewardType || a.CurrencyReward != b.CurrencyReward || a.CharacterReward != b.CharacterReward)
        return false;
    // If either side has no gear material, the two match only when both have none.
    if (!a.GearMaterial || !b.GearMaterial) return a.GearMaterial == b.GearMaterial;
    return a.GearMaterial == b.GearMaterial || a.GearMaterial->Type == b.GearMaterial->Type;
}

std::vector<ShowRewardObject> Combined(const CampData& patrol, int32_t missionIndex) {
    std::vector<ShowRewardObject> list;
    // Levels 0 and 1 pass indexes of -1 or -2, which end here as an empty list.
    if (missionIndex < 0 || static_cast<size_t>(missionIndex) >= patrol.Missions.size()) return list;
    const auto& mission = patrol.Missions[static_cast<size_t>(missionIndex)];
    if (!mission) return list;
    for (const auto& reward : mission->IdleRewards) {
        if (!reward) continue;
        bool merged = false;
        for (auto& entry : list) {
            if (SameReward(*entry.Reward, *reward)) {
                // Adds to the first like entry: idle rewards of 3 and 2 of one currency become a
                // single line of 5, at the place of the first.
                entry.ShowQty += reward->Qty;
                merged = true;
                break;
            }
        }
        if (!merged) list.push_back({reward, nullptr, reward->Qty, 0});
    }
    return list;
}

}  // namespace

std::vector<ShowRewardObject> PatrolRatesWithIncreases(const CampData& patrol, int32_t patrolLevel) {
    // Level 3 compares Missions[2] with Missions[1], as missions are indexed from 0.
    const auto previous = Combined(patrol, patrolLevel - 2);
    auto current = Combined(patrol, patrolLevel - 1);
    for (auto& entry : current) {
        for (const auto& before : previous) {
            if (SameReward(*before.Reward, *entry.Reward)) {
                // Can be negative when the rate fell; without a match it stays 0.
                entry.ChangeValue = entry.ShowQty - before.ShowQty;
                break;
            }
        }
    }
    const int32_t index = patrolLevel - 1;
    if (index >= 0 && static_cast<size_t>(index) < patrol.Missions.size() && patrol.Missions[static_cast<size_t>(index)]) {
        // Vaults go in after the comparison, because their Reward is null and SameReward
        // dereferences it.
        for (const auto& vault : patrol.Missions[static_cast<size_t>(index)]->IdleGachaRewards) {
            if (vault) current.push_back({nullptr, vault, vault->Qty, 0});
        }
    }
    return current;
}

void PatrolRewardDataView::RemapReferences(const engine::CloneMap& map) {
    RewardDataView::RemapReferences(map);
    map.Remap(ChangeByText);
}

void PatrolRewardDataView::Initialize(std::shared_ptr<RewardData> reward, bool showFirstTimeOnly, float delay) {
    RewardDataView::Initialize(std::move(reward), showFirstTimeOnly, delay);
    ShowRate();
}

void PatrolRewardDataView::Initialize(std::shared_ptr<GachaRewardData> gacha, bool showFirstTimeOnly, float delay,
                                      bool) {
    // The caller's last argument is ignored and the base class gets false.
    RewardDataView::Initialize(std::move(gacha), showFirstTimeOnly, delay, false);
    ShowRate();
}

void PatrolRewardDataView::ShowRate() {
    if (ChangeByText) {
        // The label is switched both ways, so a view that is filled again does not keep an old
        // increase.
        ChangeByText->gameObject()->SetActive(ChangeByVal >= 1);
        if (ChangeByVal >= 1) ChangeByText->SetKey(engine::Format("+{0}", ChangeByVal));
    }
    const AllCampData* tuning = PatrolUI::CampaignTuning();
    const int32_t minutes = tuning ? tuning->IdleRewardDuration / 60 : 0;
    if (Quantity) Quantity->SetText(engine::Format("+{0}/{1}m", ShowQty, minutes));
}
