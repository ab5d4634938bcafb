#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/mission/AllCampData.h"

class DKButton;
class RewardDataView;
namespace engine {
class Text;
}
namespace Orvane::Localization {
class LocalizedText;
}

// The details panel of the selected mission: its cost, attempts, rewards and squad requirement,
// with the battle and auto-win actions. Filling it selects the mission on the session blackboard,
// which everything it opens reads.
class MissionDetails : public engine::Cloneable<MissionDetails> {
public:
    // The currency icon of a challenge panel; the cost text stays hidden while it is set.
    static constexpr const char* ChallengeCurrencyIcon = "[MISSING - ChallengeEnergy]";

    void Populate(const std::shared_ptr<AllCampData::StoryStorageData>& campaign, int32_t missionIndex, bool locked);
    void Populate(const std::shared_ptr<AllCampData::ChallengeStorageData>& campaign, int32_t missionIndex,
                  bool locked);
    // Either kind of entry; nothing for an entry of neither kind or a mission outside the campaign.
    void Populate(const std::shared_ptr<AllCampData::CampaignStorageData>& campaign, int32_t missionIndex,
                  bool locked);

    // A mission won with three stars can be auto-won.
    static bool CanAutoWin(const CampMissionData& missionData);

    void UpdateAttemptsLeft(int32_t remaining);
    void UpdateAttemptsLeftWithSessionData();
    // Opens the auto-win modal for the selected mission.
    void AutoWin();
    // The battle action: more energy, the squad select, or the attempt refresh.
    void OpenSquadSelect();
    // An info box with the selected mission's squad requirement.
    void PopRequiredTraitsBox();

    // Designer parts; each may be absent.
    engine::ObjRef<DKButton> AutoWinButton;
    engine::ObjRef<DKButton> BattleButton;
    engine::ObjRef<engine::Object> AutoWinUnlocksAtObject;
    engine::ObjRef<engine::Text> EnergyCostText;
    engine::ObjRef<Orvane::Localization::LocalizedText> Traits;
    engine::ObjRef<Orvane::Localization::LocalizedText> Attempts;
    engine::ObjRef<engine::Transform> Content;
    engine::ObjRef<RewardDataView> RewardDataTemplate;
    std::vector<engine::ObjRef<engine::Object>> Backers;  // one placeholder per reward slot
    std::string MissionCurrencyIcon = "<sprite=\"InlineIcons\" name=\"Energy\">";

    std::vector<engine::ObjRef<RewardDataView>> rewards;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void PopulateInternal(bool canAutoWin, bool locked);
    void ClearRewards();
    RewardDataView* AddRewardView(size_t& nextBacker);
    void ShowRequirement(bool locked);
};
