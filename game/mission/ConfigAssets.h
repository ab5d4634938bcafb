#pragma once

#include <memory>
#include <string>
#include <string_view>

struct ArenaConfig;
struct ChallengeConfig;
class CurrencyConfig;
struct CharacterLevelingConfig;
struct DailyLoginConfig;
struct EnergyConfig;
struct GachaRewardDataConfig;
struct InboxConfig;
struct LeaderboardConfig;
struct MilestoneConfig;
struct NotificationsConfig;
struct OfferConfig;
struct PlayerExperienceConfig;
struct PowerMilestonesConfig;
struct RewardDataConfig;
struct StarConfig;
class Tasks;
class GameMatList;

// The seventeen configuration assets the application takes from its designer fields at boot, in
// the order it takes them. Each is one file of the data folder's "Configs" (named by `FileOf`);
// a field a file leaves out keeps the record's construction default.
struct ConfigAssets {
    std::shared_ptr<const ::EnergyConfig> EnergyAddressable;
    std::shared_ptr<const StarConfig> ShardsAddressable;
    std::shared_ptr<const ::CharacterLevelingConfig> CharacterLevelingAddressable;
    std::shared_ptr<const ::DailyLoginConfig> DailyLoginAddressable;
    std::shared_ptr<const ::PlayerExperienceConfig> PlayerExperienceAddressable;
    std::shared_ptr<const ::NotificationsConfig> NotificationsConfigAddressable;
    std::shared_ptr<Tasks> TaskAddressable;
    std::shared_ptr<const ::LeaderboardConfig> LeaderboardConfigAddressable;
    std::shared_ptr<const ::MilestoneConfig> MilestoneConfigAddressable;
    std::shared_ptr<const ::PowerMilestonesConfig> PowerMilestonesConfigAddressable;
    std::shared_ptr<const ::RewardDataConfig> RewardDataConfigAddressable;
    std::shared_ptr<::GachaRewardDataConfig> GachaRewardDataConfigAddressable;
    std::shared_ptr<const ::ChallengeConfig> ChallengeConfigAddressable;
    std::shared_ptr<const ::CurrencyConfig> CurrencyConfigAddressable;
    std::shared_ptr<const ::ArenaConfig> ArenaConfigAddressable;
    std::shared_ptr<::OfferConfig> OfferConfigAddressable;
    std::shared_ptr<::InboxConfig> InboxConfigAddressable;

    // Resource name of an asset's file ("Configs/EnergyConfig"); the shipped file is that name + ".json".
    static std::string FileOf(std::string_view asset);

    // Reads all seventeen from the data folder, the reward and vault catalogues first since the
    // others name their rewards by id. All or nothing: false with `error` set to the first
    // refusal, "<file>: <field path>: <reason>", and `out` left alone. `materials`, when given,
    // links the material rewards.
    static bool Load(ConfigAssets& out, std::string& error, const GameMatList* materials = nullptr);
};
