#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/mission/AllCampData.h"
#include "game/mission/GachaRewardData.h"
#include "game/mission/RewardData.h"
#include "game/ui/MenuBase.h"
#include "protobuf/wallet.pb.h"

class CharData;
class FinderGoContainer;
class FinderMissionContainer;
class GameMaterial;

// The finder: where the player can get more of a material, a character's shards, a currency or
// player experience. It lists the missions that still give it, with their own battle and auto-win
// buttons, and rows that lead to the tasks, the store and the vault that give it; when nothing
// does, its "not available" object shows. Each set-up replaces what the screen looks for.
class FinderMenu : public engine::Cloneable<FinderMenu, MenuBase> {
public:
    using RewardTypes = RewardData::RewardTypes;

    void Initialize(std::shared_ptr<const GameMaterial> mat);
    void Initialize(std::shared_ptr<CharData> charData);
    // Energy has no source here: the more-energy modal opens over the screen instead.
    void Initialize(protos::ProtoCurrencyType currencyType);
    void InitializePlayerXP();
    // Back on top: the rows are built again from fresh data.
    void ReOpen() override;

    // The reward record is of the kind, with that sub-type (currency, player reward, character or
    // material type); other kinds never match.
    static bool CheckForRewardDataMatch(const RewardData& reward, RewardTypes type, int32_t subType);
    // An entry of a vault pack matches by the server kind and sub-type of its reward, or through
    // any entry of its nested pack one level deeper; nothing below `MaxSearchDepth` matches.
    static bool CheckGachaBoxRecursively(const GachaReward& gachaReward, RewardTypes type, int32_t subType,
                                         int32_t depth);
    static constexpr int32_t MaxSearchDepth = 10;

    // The searches: each adds its rows and marks the screen available when it adds one.
    void CheckMissionsForRewardType(RewardTypes type, int32_t subType);
    void FindChallengesForRewardType(RewardTypes type, int32_t subType);
    void FindStoreForRewardType(RewardTypes type, int32_t subType);
    void FindGachaPacksForRewardType(RewardTypes type, int32_t subType);
    void FindDailyTasksForRewardType(RewardTypes type, int32_t subType);
    void FindWeeklyTasksForRewardType(RewardTypes type, int32_t subType);
    void FindAchievementTasksForRewardType(RewardTypes type, int32_t subType);
    // Rush earnings are not listed.
    void FindRushForRewardType(RewardTypes type, int32_t subType);

    // Designer parts; each may be absent.
    engine::ObjRef<engine::Transform> MissionContainer;
    engine::ObjRef<FinderMissionContainer> FinderMissionContainerTemplate;
    engine::ObjRef<FinderGoContainer> FinderGoTemplate;
    engine::ObjRef<engine::Object> NotAvailableObject;

    std::vector<engine::ObjRef<engine::Object>> finderObjects;
    std::function<void()> initializeRecall;
    bool bIsAvailable = false;

    // What the screen looks for: at most one is set.
    std::shared_ptr<const GameMaterial> Material;
    std::shared_ptr<CharData> Character;
    std::optional<protos::ProtoCurrencyType> Currency;
    bool bPlayerXP = false;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void BaseInitialize(const std::string& title);
    void Finish();
    void Clear();
    engine::Transform* RowParent();
    void AddMissionRow(const std::shared_ptr<AllCampData::CampaignStorageData>& campaign, int32_t missionIndex);
    FinderGoContainer* AddGoRow();
    void AddTaskRow(int32_t taskType, const std::string& description);
    bool ChaseMatches(const std::vector<RewardDataList>& chests, RewardTypes type, int32_t subType) const;
};
