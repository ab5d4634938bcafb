/*
 * Builds the list of places that give a wanted reward. Each set-up forgets the old target, stores
 * itself as the recall, drops the old rows in `BaseInitialize`, runs its searches with a reward
 * kind and sub-type, and ends in `Finish`. The searches read the campaigns, the store response,
 * the vault catalogue and the task configuration, and add nothing for a source that is absent.
 * Adding a row sets `bIsAvailable`, from which `Finish` decides whether the "not available" object
 * shows.
 */
#include "game/ui/FinderMenu.h"

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/GameMaterial.h"
#include "game/mission/RewardDataConfig.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/FinderGoContainer.h"
#include "game/ui/FinderMissionContainer.h"
#include "protobuf/store.pb.h"
#include "protocol/MessageFamily.h"

namespace {

using RewardTypes = RewardData::RewardTypes;
using Search = void (FinderMenu::*)(RewardTypes, int32_t);

// Description of the daily and weekly rows, which stand for the whole chase track and not for a
// single task.
constexpr const char* kChaseRewardKey = "Chase Reward";
constexpr int32_t kPlayerExperience = protos::EXPERIENCE;

// Null while there is no campaign manager; the story and challenge searches then add no rows.
const AllCampData* Campaigns() {
    const CampaignManager* keeper = CampaignManager::Instance.Get();
    return keeper ? keeper->CampaignsSO.get() : nullptr;
}

bool MatchesAny(const std::vector<std::shared_ptr<RewardData>>& rewards, RewardTypes type, int32_t subType) {
    for (const auto& reward : rewards)
        if (reward && FinderMenu::CheckForRewardDataMatch(*reward, type, subType)) return true;
    return false;
}

// A first-time reward is gone once the mission has been won.
bool StillObtainable(const MissionRewardData& entry, const CampMissionData& mission) {
    // A mission without a record counts as not yet won, so its first-time rewards are still
    // listed.
    const auto& record = mission.ServerCampaignMissionData;
    return !entry.FirstTimeOnly || !record || record->completed_at() == 0;
}

// A limit below 1 means no limit. With a limit of 3, purchase counts 0 to 2 pass and 3 does not.
bool PurchasesLeft(const protos::ProtoSlotData& slot) {
    return slot.max_purchases_allowed() < 1 || slot.purchase_count() < slot.max_purchases_allowed();
}

// The searches for one currency, in the order their rows are listed.
std::vector<Search> CurrencySearches(protos::ProtoCurrencyType currency) {
    const int32_t c = static_cast<int32_t>(currency);
    if (currency == protos::GOLD_CURRENCY)
        return {&FinderMenu::FindDailyTasksForRewardType, &FinderMenu::FindWeeklyTasksForRewardType,
                &FinderMenu::FindAchievementTasksForRewardType, &FinderMenu::FindStoreForRewardType,
                &FinderMenu::FindGachaPacksForRewardType, &FinderMenu::FindChallengesForRewardType};
    if (currency == protos::GEM_CURRENCY)
        return {&FinderMenu::FindStoreForRewardType, &FinderMenu::FindGachaPacksForRewardType};
    // This test and the next rely on the enumerators of a group being numbered in one run: a
    // currency numbered between the two ends gets that group's searches.
    if (c >= protos::AMPHIBIAN_CURRENCY && c <= protos::REPTILE_CURRENCY)
        return {&FinderMenu::FindStoreForRewardType, &FinderMenu::FindChallengesForRewardType,
                &FinderMenu::FindGachaPacksForRewardType};
    if (c >= protos::BASIC_GACHA_CURRENCY && c <= protos::XP_GACHA_CURRENCY)
        return {&FinderMenu::FindDailyTasksForRewardType, &FinderMenu::FindWeeklyTasksForRewardType,
                &FinderMenu::FindAchievementTasksForRewardType, &FinderMenu::FindStoreForRewardType,
                &FinderMenu::FindChallengesForRewardType};
    // A currency outside the groups gets no search and so no row, and the screen reports it as not
    // available.
    return {};
}

}  // namespace

void FinderMenu::RemapReferences(const engine::CloneMap& map) {
    MenuBase::RemapReferences(map);
    map.Remap(MissionContainer);
    map.Remap(FinderMissionContainerTemplate);
    map.Remap(FinderGoTemplate);
    map.Remap(NotAvailableObject);
}

// ---- Matching

bool FinderMenu::CheckForRewardDataMatch(const RewardData& reward, RewardTypes type, int32_t subType) {
    // Sub-types are plain numbers with a meaning only inside their kind, so the kind is compared
    // first: currency 2 must not match character 2.
    if (reward.RewardType != type) return false;
    switch (type) {
        case RewardTypes::Currency: return static_cast<int32_t>(reward.CurrencyReward) == subType;
        case RewardTypes::Player: return static_cast<int32_t>(reward.PlayerReward) == subType;
        case RewardTypes::Character: return static_cast<int32_t>(reward.CharacterReward) == subType;
        case RewardTypes::Material:
            return reward.GearMaterial && static_cast<int32_t>(reward.GearMaterial->Type) == subType;
        default: return false;
    }
}

// Callers start a pack's own entries at depth 0, and a nested pack adds one. Entries at depths 0
// to 10 are tested and depth 11 is refused, which also ends the recursion when a pack contains
// itself.
bool FinderMenu::CheckGachaBoxRecursively(const GachaReward& gachaReward, RewardTypes type, int32_t subType,
                                          int32_t depth) {
    if (depth > MaxSearchDepth) return false;
    if (gachaReward.RewardType == protos::Reward) {
        return gachaReward.Reward && gachaReward.Reward->RewardType == type &&
               gachaReward.Reward->RewardSubTypeServer == subType;
    }
    if (gachaReward.RewardType != protos::GachaReward || !gachaReward.Gacha) return false;
    for (const auto& nested : gachaReward.Gacha->AllRewards)
        if (CheckGachaBoxRecursively(nested, type, subType, depth + 1)) return true;
    return false;
}

// ---- Set-ups

void FinderMenu::Clear() {
    // All four targets are reset, whichever one the last set-up used, so that two are never set
    // together.
    Material.reset();
    Character.reset();
    Currency.reset();
    bPlayerXP = false;
}

void FinderMenu::Initialize(std::shared_ptr<const GameMaterial> mat) {
    Clear();
    Material = std::move(mat);
    // The closure owns its own reference to the material, so a later recall still has it after
    // `Clear` has reset the member.
    initializeRecall = [this, wanted = Material] { Initialize(wanted); };
    // A null material still gets this far: the old rows go, the title is empty, and with no search
    // run `Finish` reports nothing available.
    BaseInitialize(Material ? Material->DisplayName : std::string());
    if (Material) {
        const auto sub = static_cast<int32_t>(Material->Type);
        CheckMissionsForRewardType(RewardTypes::Material, sub);
        FindStoreForRewardType(RewardTypes::Material, sub);
        FindChallengesForRewardType(RewardTypes::Material, sub);
        FindGachaPacksForRewardType(RewardTypes::Material, sub);
    }
    Finish();
}

void FinderMenu::Initialize(std::shared_ptr<CharData> charData) {
    Clear();
    Character = std::move(charData);
    initializeRecall = [this, wanted = Character] { Initialize(wanted); };
    // A character without base data is treated like a null one: empty title, no search.
    const CharBaseData* base = Character ? Character->BaseData.get() : nullptr;
    BaseInitialize(base ? base->DisplayName : std::string());
    if (base) {
        const auto sub = static_cast<int32_t>(base->ID);
        CheckMissionsForRewardType(RewardTypes::Character, sub);
        FindDailyTasksForRewardType(RewardTypes::Character, sub);
        FindWeeklyTasksForRewardType(RewardTypes::Character, sub);
        FindAchievementTasksForRewardType(RewardTypes::Character, sub);
        FindStoreForRewardType(RewardTypes::Character, sub);
        FindChallengesForRewardType(RewardTypes::Character, sub);
        FindGachaPacksForRewardType(RewardTypes::Character, sub);
    }
    Finish();
}

void FinderMenu::Initialize(protos::ProtoCurrencyType currencyType) {
    Clear();
    Currency = currencyType;
    initializeRecall = [this, currencyType] { Initialize(currencyType); };
    BaseInitialize(protos::EnumConstantName(currencyType));
    for (const Search search : CurrencySearches(currencyType))
        (this->*search)(RewardTypes::Currency, static_cast<int32_t>(currencyType));
    Finish();
    // Comes after `Finish`, so the rows and the "not available" object are settled before the
    // modal opens. A recall through `ReOpen` passes here as well.
    if (currencyType == protos::ENERGY_CURRENCY && ModalManager::Instance) ModalManager::Instance->SpawnMoreEnergyModal();
}

void FinderMenu::InitializePlayerXP() {
    Clear();
    bPlayerXP = true;
    initializeRecall = [this] { InitializePlayerXP(); };
    BaseInitialize("Player XP");
    FindDailyTasksForRewardType(RewardTypes::Player, kPlayerExperience);
    FindWeeklyTasksForRewardType(RewardTypes::Player, kPlayerExperience);
    Finish();
}

void FinderMenu::ReOpen() {
    MenuBase::ReOpen();
    if (initializeRecall) {
        // The set-up replaces the recall while it runs.
        const auto recall = initializeRecall;
        // Calling the member directly would let the set-up assign over the closure that is still
        // running and destroy its captures in mid-call.
        recall();
    }
}

// Must run before the searches of a set-up: called later, it would delete the rows just added and
// reset the flag they set.
void FinderMenu::BaseInitialize(const std::string& title) {
    bIsAvailable = false;
    if (TitleText) TitleText->SetKey(title);
    // A row is hidden before it is destroyed, so it leaves the screen whether or not the
    // destruction takes effect at once.
    for (auto it = finderObjects.rbegin(); it != finderObjects.rend(); ++it) {
        if (!*it) continue;
        (*it)->SetActive(false);
        engine::Destroy(it->Get());
    }
    finderObjects.clear();
}

void FinderMenu::Finish() {
    // Has to follow the last search, because a row added afterwards would not hide the object
    // again.
    if (NotAvailableObject) NotAvailableObject->SetActive(!bIsAvailable);
}

// ---- Rows

engine::Transform* FinderMenu::RowParent() { return MissionContainer ? MissionContainer.Get() : transform(); }

void FinderMenu::AddMissionRow(const std::shared_ptr<AllCampData::CampaignStorageData>& campaign,
                               int32_t missionIndex) {
    // Without a designer template the row is a bare node: it keeps its mission and its actions.
    FinderMissionContainer* row =
        FinderMissionContainerTemplate
            ? engine::Instantiate(*FinderMissionContainerTemplate, RowParent())
            : engine::Object::Create("FinderMissionContainer", RowParent())->AddComponent<FinderMissionContainer>();
    // `finderObjects` is how the next set-up finds the old rows; a row not listed here would stay
    // on the screen.
    finderObjects.emplace_back(row->gameObject());
    row->Initialize(campaign, missionIndex);
    bIsAvailable = true;
}

// The returned row has no texts or destination yet, so the caller must go on to `Initialize` or
// `InitializeTasks`. Left alone, a bare row would lead to the daily tasks by its defaults.
FinderGoContainer* FinderMenu::AddGoRow() {
    FinderGoContainer* row =
        FinderGoTemplate ? engine::Instantiate(*FinderGoTemplate, RowParent())
                         : engine::Object::Create("FinderGoContainer", RowParent())->AddComponent<FinderGoContainer>();
    finderObjects.emplace_back(row->gameObject());
    bIsAvailable = true;
    return row;
}

void FinderMenu::AddTaskRow(int32_t taskType, const std::string& description) {
    AddGoRow()->InitializeTasks(static_cast<protos::ProtoTaskType>(taskType), description);
}

// ---- Searches

void FinderMenu::CheckMissionsForRewardType(RewardTypes type, int32_t subType) {
    const AllCampData* all = Campaigns();
    if (!all) return;
    for (const auto& entry : all->StoryCampaignData) {
        if (!entry || !entry->Campaign) continue;
        const auto& missions = entry->Campaign->Missions;
        // The index is handed to the row as the mission's identity, so null missions are skipped
        // without renumbering the rest.
        for (size_t i = 0; i < missions.size(); ++i) {
            if (!missions[i]) continue;
            for (const auto& reward : missions[i]->Rewards) {
                // A reward that fails here does not rule out its mission: if a won mission has a
                // first-time and a repeatable reward of the wanted type, the first is passed over
                // and the second still lists it.
                if (!reward.Reward || !CheckForRewardDataMatch(*reward.Reward, type, subType) ||
                    !StillObtainable(reward, *missions[i]))
                    continue;
                AddMissionRow(entry, static_cast<int32_t>(i));
                // One row per mission, however many of its rewards match.
                break;
            }
        }
    }
}

void FinderMenu::FindChallengesForRewardType(RewardTypes type, int32_t subType) {
    const AllCampData* all = Campaigns();
    if (!all) return;
    // The same walk as for the story missions, but without the first-time test: a challenge
    // already won is listed too.
    for (const auto& entry : all->ChallengeCampaigns) {
        if (!entry || !entry->Campaign) continue;
        const auto& missions = entry->Campaign->Missions;
        for (size_t i = 0; i < missions.size(); ++i) {
            if (!missions[i]) continue;
            for (const auto& reward : missions[i]->Rewards) {
                if (!reward.Reward || !CheckForRewardDataMatch(*reward.Reward, type, subType)) continue;
                AddMissionRow(entry, static_cast<int32_t>(i));
                break;
            }
        }
    }
}

void FinderMenu::FindStoreForRewardType(RewardTypes type, int32_t subType) {
    if (!App::StoreResponse) return;
    for (const auto& section : App::StoreResponse->storedata().sections()) {
        for (const auto& slot : section.slots()) {
            // Sold-out slots are passed over, so the store is suggested just when a matching item
            // can still be bought.
            if (slot.slot_type() != protos::ItemSlot || !slot.has_reward() || !PurchasesLeft(slot)) continue;
            // The slot carries plain numbers, so the comparison relies on `RewardTypes` having the
            // same values as the server's `reward_type`.
            if (slot.reward().reward_type() != static_cast<int32_t>(type) || slot.reward().reward_sub_type() != subType)
                continue;
            AddGoRow()->Initialize(FinderGoContainer::GoToType::Store);
            // The row opens the store as a whole, so one match is enough and both loops end.
            return;
        }
    }
}

void FinderMenu::FindGachaPacksForRewardType(RewardTypes type, int32_t subType) {
    if (!App::StoreResponse || !App::GachaRewardDataConfig) return;
    const auto& catalogue = App::GachaRewardDataConfig->DataDict;
    for (const auto& section : App::StoreResponse->storedata().sections()) {
        for (const auto& slot : section.slots()) {
            if (slot.slot_type() != protos::GachaSlot) continue;
            // The slot names its pack by ID alone; the contents come from the catalogue. An ID the
            // catalogue lacks is skipped, since there is nothing to search.
            const auto found = catalogue.find(slot.gacha_reward_id());
            if (found == catalogue.end() || !found->second) continue;
            for (const auto& entry : found->second->AllRewards) {
                if (!CheckGachaBoxRecursively(entry, type, subType, 0)) continue;
                AddGoRow()->Initialize(FinderGoContainer::GoToType::Gacha);
                return;
            }
        }
    }
}

// Tests a chest's direct rewards first, then the entries of its packs. It stays on that one level:
// unlike the vault search, it does not follow an entry into a nested pack.
bool FinderMenu::ChaseMatches(const std::vector<RewardDataList>& chests, RewardTypes type, int32_t subType) const {
    for (const auto& chest : chests) {
        if (MatchesAny(chest.RewardData, type, subType)) return true;
        for (const auto& pack : chest.GachaRewards) {
            if (!pack) continue;
            for (const auto& entry : pack->AllRewards)
                if (entry.Reward && CheckForRewardDataMatch(*entry.Reward, type, subType)) return true;
        }
    }
    return false;
}

void FinderMenu::FindDailyTasksForRewardType(RewardTypes type, int32_t subType) {
    if (App::TaskConfig && ChaseMatches(App::TaskConfig->DailyChaseRewards.Rewards, type, subType))
        AddTaskRow(protos::Daily, kChaseRewardKey);
}

void FinderMenu::FindWeeklyTasksForRewardType(RewardTypes type, int32_t subType) {
    if (App::TaskConfig && ChaseMatches(App::TaskConfig->WeeklyChaseRewards.Rewards, type, subType))
        AddTaskRow(protos::Weekly, kChaseRewardKey);
}

void FinderMenu::FindAchievementTasksForRewardType(RewardTypes type, int32_t subType) {
    if (!App::TaskConfig) return;
    const auto claimed = [](const Task& task) {
        // Without the client task table, or without an entry for the task, the task counts as
        // unclaimed. With no table at all, a chain therefore shows its first goal.
        if (!Tasks::AllClientTasks) return false;
        const auto found = Tasks::AllClientTasks->find(task.taskGUID);
        return found != Tasks::AllClientTasks->end() && found->second && found->second->Claimed;
    };
    for (const auto& [kind, chain] : App::TaskConfig->AchievementsDict) {
        // `back()` below needs at least one element.
        if (chain.empty()) continue;
        // The chain's next goal to claim, or its last once all are claimed.
        const Task* shown = chain.back().get();
        // In a chain of goals A, B and C with A claimed, B is taken and C is not looked at, so a
        // reward that only C gives adds no row yet.
        for (const auto& task : chain) {
            if (task && !claimed(*task)) {
                shown = task.get();
                break;
            }
        }
        // Still null when the chain ends in a null entry and no unclaimed goal was found.
        if (!shown) continue;
        for (const auto& reward : shown->Rewards)
            if (reward && CheckForRewardDataMatch(*reward, type, subType))
                AddTaskRow(shown->TaskTypeInt, shown->DescriptionLocKey);
    }
}

void FinderMenu::FindRushForRewardType(RewardTypes /*type*/, int32_t /*subType*/) {}
