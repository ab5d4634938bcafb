/*
 * Checks ConfigAssets::Load against JSON files on disk: the shipped content, files that leave
 * fields out, and a table of broken files with the exact error each must give. The fixture holds a
 * ContentCopy; a test edits files in it first and calls Load afterwards, since Load is given only
 * the result object and an error string, not a path. A successful load fills the asset pointers
 * and links records across files, while a failed one must leave the pointers null.
 */
#include "game/mission/ConfigAssets.h"

#include <gtest/gtest.h>

#include "game/meta/Tasks.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/EnergyConfig.h"
#include "game/mission/InboxConfig.h"
#include "game/mission/LeaderboardConfig.h"
#include "game/mission/MilestoneConfig.h"
#include "game/mission/NotificationsConfig.h"
#include "game/mission/PlayerExperienceConfig.h"
#include "game/mission/RewardDataConfig.h"
#include "tests/support/ContentCopy.h"

namespace {

// A case replaces one file of a copy of the shipped content.
class ConfigAssetsLoad : public ::testing::Test {
protected:
    // The asset name has no folder or extension: FileOf gives the path up to the extension, and
    // text becomes the whole file rather than being merged into it.
    void Replace(const std::string& asset, const std::string& text) {
        content.Replace(ConfigAssets::FileOf(asset) + ".json", text);
    }

    // gtest builds a new fixture object for each test, so an edit made by one case is not seen by
    // the next.
    ContentCopy content;
};

TEST_F(ConfigAssetsLoad, TheShippedFilesLoadCleanAndLinkTheirReferences) {
    ConfigAssets assets;
    std::string error;
    // ASSERT stops the test on failure, because the lines below dereference pointers that a failed
    // load leaves null.
    ASSERT_TRUE(ConfigAssets::Load(assets, error)) << error;

    EXPECT_EQ(assets.EnergyAddressable->CampaignEnergyGrantDuration, 900);
    // FindCurrency returns the base type, so the cast shows that the loader built a GachaCurrency
    // for this identifier. A missing entry would also give null here.
    const auto* key = dynamic_cast<const GachaCurrency*>(
        assets.CurrencyConfigAddressable->FindCurrency(protos::BASIC_GACHA_CURRENCY));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->AmountNeededForUnlock, 10);
    // References are to the one record of the catalogue, not to copies.
    const auto& rewards = assets.RewardDataConfigAddressable->Data;
    EXPECT_EQ(assets.TaskAddressable->Dailies[0]->Rewards[0], rewards[0]);
    EXPECT_EQ(assets.PlayerExperienceAddressable->LevelUpRewards[0].RewardData[0], rewards[0]);
    EXPECT_EQ(assets.PowerMilestonesConfigAddressable->MilestonesList,
              assets.MilestoneConfigAddressable->MilestoneLists[0]);
    EXPECT_EQ(assets.InboxConfigAddressable->DataCount, 1);
    EXPECT_EQ(assets.InboxConfigAddressable->Data[0]->RewardIds, std::vector<std::string>{"Gold100"});
    // These two fields are the ones OnEnable fills, so a loaded board asset is already in its
    // enabled state without a separate call.
    EXPECT_TRUE(assets.LeaderboardConfigAddressable->initialized);
    EXPECT_EQ(assets.LeaderboardConfigAddressable->count, 1);
    // The dictionary is the application's to build at boot.
    EXPECT_TRUE(assets.GachaRewardDataConfigAddressable->DataDict.empty());
}

TEST_F(ConfigAssetsLoad, FieldsAFileLeavesOutKeepTheirConstructionDefaults) {
    // 50 differs from the construction default of 30, so the value can only have come from this
    // file.
    Replace("EnergyConfig", R"({"CampaignEnergyCap": 50})");
    // An empty object is accepted because no field of this asset is required; compare taskGUID in
    // the table below, whose absence is an error.
    Replace("NotificationsConfig", "{}");
    ConfigAssets assets;
    std::string error;
    ASSERT_TRUE(ConfigAssets::Load(assets, error)) << error;
    EXPECT_EQ(assets.EnergyAddressable->CampaignEnergyCap, 50);
    EXPECT_EQ(assets.EnergyAddressable->CampaignEnergyGrant, 1);
    EXPECT_EQ(assets.EnergyAddressable->CampaignEnergyGrantDuration, 900);
    EXPECT_EQ(assets.NotificationsConfigAddressable->StoreCampaign, "Store");
    EXPECT_EQ(assets.NotificationsConfigAddressable->DailyNotificationHour, 8);
}

struct Broken {
    const char* asset;
    const char* text;  // null: the file is removed
    // Compared as a whole, in the order path, field path, reason. The field path reads (top) when
    // the fault lies with the file as a whole.
    const char* error;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ConfigAssetsBroken : public ConfigAssetsLoad, public ::testing::WithParamInterface<Broken> {};

TEST_P(ConfigAssetsBroken, NothingIsLoadedAndTheErrorNamesFileFieldAndReason) {
    const Broken c = GetParam();
    if (c.text) Replace(c.asset, c.text);
    else content.Remove(ConfigAssets::FileOf(c.asset) + ".json");
    ConfigAssets assets;
    std::string error;
    EXPECT_FALSE(ConfigAssets::Load(assets, error));
    EXPECT_EQ(error, c.error);
    // The whole load must be refused: in the Tasks rows the energy file is untouched, yet its
    // pointer must stay null too.
    EXPECT_EQ(assets.EnergyAddressable, nullptr);
    EXPECT_EQ(assets.RewardDataConfigAddressable, nullptr);
}

// Column 26 is the closing brace after the trailing comma. 2147483648 is one more than a signed
// 32-bit integer holds, and 1e39 exceeds the largest float, about 3.4e38. XpProgression may not
// fall, so 50 after 100 fails at index 1. The GUID in Weeklies is refused because Dailies already
// used it, so both lists share one set of GUIDs. Vault A holds B and B holds A, and the error
// lands on the entry of B, where the circle closes.
INSTANTIATE_TEST_SUITE_P(Table, ConfigAssetsBroken, ::testing::Values(
    Broken{"EnergyConfig", nullptr, "content/Configs/EnergyConfig.json: (top): the file is missing"},
    Broken{"EnergyConfig", R"({"CampaignEnergyCap": 30,})",
           "content/Configs/EnergyConfig.json: (top): unreadable JSON: parse error at line 1, column 26: syntax "
           "error while parsing object key - unexpected '}'; expected string literal"},
    Broken{"EnergyConfig", R"({"CampaignEnergyCapp": 30})",
           "content/Configs/EnergyConfig.json: CampaignEnergyCapp: unknown field"},
    Broken{"EnergyConfig", R"({"CampaignEnergyCap": "30"})",
           "content/Configs/EnergyConfig.json: CampaignEnergyCap: expected a whole number, got a string"},
    Broken{"EnergyConfig", R"({"CampaignEnergyCap": 2147483648})",
           "content/Configs/EnergyConfig.json: CampaignEnergyCap: 2147483648 is out of range"},
    Broken{"EnergyConfig", R"({"CampaignEnergyGrantDuration": 0})",
           "content/Configs/EnergyConfig.json: CampaignEnergyGrantDuration: must be above 0"},
    Broken{"EnergyConfig", "[]", "content/Configs/EnergyConfig.json: (top): expected an object, got an array"},
    Broken{"ShardsConfig", R"({"ShardsPerLevel": [{"Shards": 10, "HealthMultiplier": 1e39}]})",
           "content/Configs/ShardsConfig.json: ShardsPerLevel[0].HealthMultiplier: 1e+39 is out of range"},
    Broken{"PlayerExperienceConfig", R"({"XpProgression": [100, 50]})",
           "content/Configs/PlayerExperienceConfig.json: XpProgression[1]: below the level before it"},
    Broken{"DailyLoginConfig", R"({"SevenDayRewards": [{"RewardIds": ["Gold100", "Gold999"]}]})",
           "content/Configs/DailyLoginConfig.json: SevenDayRewards[0].RewardIds[1]: no reward named \"Gold999\""},
    Broken{"Tasks", R"({"Dailies": [{"taskGUID": "a", "GachaRewardIds": ["Nope"]}]})",
           "content/Configs/Tasks.json: Dailies[0].GachaRewardIds[0]: no vault named \"Nope\""},
    Broken{"Tasks", R"({"Dailies": [{"taskGUID": "a"}], "Weeklies": [{"taskGUID": "a"}]})",
           "content/Configs/Tasks.json: Weeklies[0].taskGUID: a second task with the GUID \"a\""},
    Broken{"Tasks", R"({"Weeklies": [{"Goal": 3}]})", "content/Configs/Tasks.json: Weeklies[0].taskGUID: missing required field"},
    Broken{"NotificationsConfig", R"({"DailyNotificationHour": 24})",
           "content/Configs/NotificationsConfig.json: DailyNotificationHour: not an hour of the day (0 to 23)"},
    Broken{"PowerMilestonesConfig", R"({"MilestonesListId": "power"})",
           "content/Configs/PowerMilestonesConfig.json: MilestonesListId: no milestone list named \"power\""},
    Broken{"CurrencyConfig", R"({"Currencies": [{"Identifier": 2}, {"Identifier": 2}]})",
           "content/Configs/CurrencyConfig.json: Currencies[1].Identifier: a second currency 2"},
    Broken{"CurrencyConfig", R"({"Currencies": [{"Identifier": 99}]})",
           "content/Configs/CurrencyConfig.json: Currencies[0].Identifier: 99 is not a value of this field"},
    Broken{"InboxConfig", R"({"Data": [{"MessageKey": "a"}, {"MessageKey": "a"}]})",
           "content/Configs/InboxConfig.json: Data[1].MessageKey: a second message with the key \"a\""},
    Broken{"OfferConfig", R"({"Colors": [{"BorderColor": [1, 0, 0]}]})",
           "content/Configs/OfferConfig.json: Colors[0].BorderColor: expected [r, g, b, a]"},
    Broken{"GachaRewardDataConfig",
           R"({"Data": [{"Id": "A", "AllRewards": [{"RewardType": 1, "GachaRewardId": "B"}]},
                        {"Id": "B", "AllRewards": [{"RewardType": 1, "GachaRewardId": "A"}]}]})",
           "content/Configs/GachaRewardDataConfig.json: Data[1].AllRewards[0].GachaRewardId: vault \"A\" holds itself"},
    Broken{"RewardDataConfig", R"({"Data": [{"Id": "Gold100", "Qty": 1.5}]})",
           "content/Configs/RewardDataConfig.json: Data[0].Qty: expected a whole number, got 1.5"}));

}  // namespace
