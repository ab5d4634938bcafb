#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/RewardDataView.h"

class CampData;
namespace Orvane::Localization {
class LocalizedText;
}

// One line of the patrol rates: a reward or a vault, its quantity per period and its increase
// over the previous patrol level (below 1: none).
struct ShowRewardObject {
    std::shared_ptr<RewardData> Reward;
    std::shared_ptr<GachaRewardData> Gacha;
    int32_t ShowQty = 0;
    int32_t ChangeValue = 0;
};

// The rates of patrol level `patrolLevel`: the idle rewards of the mission before it, like rewards
// combined, each with its increase over the level before (none without a like reward there),
// then one line per vault of that mission. Empty at level 0, and no increases at level 1.
std::vector<ShowRewardObject> PatrolRatesWithIncreases(const CampData& patrol, int32_t patrolLevel);

// A reward item of the patrol modals: the quantity reads per period ("+5/10m") and an increase
// label shows how much the rate grew with the level.
class PatrolRewardDataView : public engine::Cloneable<PatrolRewardDataView, RewardDataView> {
public:
    PatrolRewardDataView() {
        ScaleInTime = 0.1f;
        ScaleOutTime = 0.1f;
        EndScale = 1.1f;
    }

    engine::ObjRef<Orvane::Localization::LocalizedText> ChangeByText;
    // Set by the modal before it initializes the view.
    int32_t ChangeByVal = 0;
    int32_t ShowQty = 0;

    void Initialize(std::shared_ptr<RewardData> reward, bool showFirstTimeOnly, float delay) override;
    // Vaults keep their finder button.
    void Initialize(std::shared_ptr<GachaRewardData> gacha, bool showFirstTimeOnly, float delay,
                    bool bDisableFinder) override;
    using RewardDataView::Initialize;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowRate();
};
