#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/mission/AllCampData.h"

class DKButton;
class RewardDataView;
namespace engine {
class ScrollRect;
class Text;
}  // namespace engine
namespace Orvane::Localization {
class LocalizedText;
}

// A mission row of the finder: the mission's title, cost, rewards and attempts left, with its own
// battle and auto-win buttons. Either button first selects the mission on the session blackboard,
// which everything it opens reads.
class FinderMissionContainer : public engine::Cloneable<FinderMissionContainer> {
public:
    void Initialize(std::shared_ptr<AllCampData::CampaignStorageData> campaignData, int32_t missionIndex);

    // The button handlers. Battle: more energy when the play currency does not cover the cost,
    // else the squad select while attempts are left, else the attempt refresh.
    void Battle();
    void AutoWin();

    void UpdateRemainingAttempts(int32_t n);
    // The attempts left by the mission's own record; a mission never played has used none.
    void UpdateAttemptsLeftWithSessionData();

    // Designer parts; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> Title;
    engine::ObjRef<engine::Transform> RewardContainer;
    engine::ObjRef<engine::Text> EnergyCostText;
    engine::ObjRef<Orvane::Localization::LocalizedText> RemainingText;
    engine::ObjRef<DKButton> AutoWinButton;
    engine::ObjRef<DKButton> BattleButton;
    engine::ObjRef<engine::ScrollRect> RewardScrollRect;
    engine::ObjRef<RewardDataView> RewardDataTemplate;

    std::shared_ptr<CampMissionData> missionData;
    std::shared_ptr<AllCampData::CampaignStorageData> campDataCache;
    int32_t iMissionIndex = 0;
    std::vector<engine::ObjRef<RewardDataView>> rewards;

protected:
    // Once the rewards are in: lays the reward strip out and shows its left end.
    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SelectMission() const;
};
