/*
 * Turns the JSON files of the "Configs" resource folder into one ConfigAssets set. Load runs
 * ReadAll on a local set; each file is found and parsed by Open, then read field by field by a
 * callback given to ReadAsset or by a dedicated reader. The reward and vault catalogues come first
 * because later readers resolve ids against them, and the milestone lists come before the power
 * milestones that point into them. A refusal travels up as a ContentError carrying the file's
 * shown name until Load turns it into text, so the caller's set changes only after a full success.
 */
#include "game/mission/ConfigAssets.h"

#include <filesystem>
#include <set>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "game/meta/Tasks.h"
#include "game/meta/TasksJson.h"
#include "game/mission/ArenaConfig.h"
#include "game/mission/ChallengeConfig.h"
#include "game/mission/CharacterLevelingConfig.h"
#include "game/mission/ContentReader.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/DailyLoginConfig.h"
#include "game/mission/EnergyConfig.h"
#include "game/mission/InboxConfig.h"
#include "game/mission/LeaderboardConfig.h"
#include "game/mission/MilestoneConfig.h"
#include "game/mission/NotificationsConfig.h"
#include "game/mission/OfferConfig.h"
#include "game/mission/PlayerExperienceConfig.h"
#include "game/mission/RewardJson.h"
#include "game/mission/StarConfig.h"

namespace {

using ContentRead::Between;

// The name an error gives a file: its path under the data folder's own name ("content/…").
std::string Shown(const std::string& resolved, std::string_view resource) {
    // A data path that ends in a separator has an empty filename, so the parent's name is taken
    // then: "/app/content" and "/app/content/" both give "content".
    const std::filesystem::path data(engine::Folders::DataPath());
    const std::string folder = data.filename().empty() ? data.parent_path().filename().string() : data.filename().string();
    // An empty path means the resource was not found, so the name is put together from the
    // resource instead, as in "content/Configs/EnergyConfig.json".
    if (resolved.empty()) return folder + "/" + std::string(resource) + ".json";
    // The relative path is worked out on the text alone, without touching the disk, and
    // generic_string writes it with forward slashes on every platform.
    return folder + "/" + std::filesystem::path(resolved).lexically_relative(data).generic_string();
}

// One file of the set, read and parsed; the name it is shown by goes with it.
struct File {
    std::string shown;
    nlohmann::json doc;
};

// Finds, reads and parses one asset's file. The shown name is worked out before the first check,
// so every refusal raised here can say which file it is about.
File Open(std::string_view asset) {
    const std::string resource = ConfigAssets::FileOf(asset);
    const auto path = engine::Resources::PathOf(resource);
    File file{Shown(path.value_or(""), resource), {}};
    // This error is thrown outside InFile, so the file name has to be put on it by hand.
    if (!path) {
        ContentError missing("", "the file is missing");
        missing.File = file.shown;
        throw missing;
    }
    const auto text = engine::ReadFile(*path);
    file.doc = ContentError::InFile(file.shown, [&] {
        // Thrown inside the wrapper, so a file that exists but cannot be read is reported under
        // the same name as one that does not parse.
        if (!text) throw ContentError("", "the file cannot be read");
        return ContentRead::Parse(*text);
    });
    return file;
}

// Reads one asset's top object with `read` and refuses its unknown keys.
template <class Asset, class Read>
std::shared_ptr<Asset> ReadAsset(std::string_view asset, Read read) {
    // Held in a local for the whole read, because the callback walks this parsed document.
    const File file = Open(asset);
    return ContentError::InFile(file.shown, [&] {
        auto record = std::make_shared<Asset>();
        ContentObject top(file.doc, "");
        read(top, *record);
        // Has to run after the callback, once every known key has been asked for. A key that may
        // stand in a file but is not read must be passed to Ignore, as InboxConfig does with
        // DataCount.
        top.Finish();
        return record;
    });
}

// Reads an optional colour given as exactly four numbers: [1, 0.5, 0, 1] becomes r 1, g 0.5, b 0,
// a 1. An array of any other length is refused at the key's path.
void ReadColor(ContentObject& j, const char* key, engine::Color& color) {
    std::vector<float> parts;
    j.Field(key, parts);
    // An absent key leaves `parts` empty, which the length check below would refuse; returning
    // here keeps the colour the caller passed in.
    if (!j.Find(key)) return;
    if (parts.size() != 4) throw ContentError(j.PathOf(key), "expected [r, g, b, a]");
    color = engine::Color(parts[0], parts[1], parts[2], parts[3]);
}

// Fills one list from its object. The id must be present, milestones keep their file order, and
// reward and vault ids are resolved through the catalogues as they are read.
void ReadMilestones(ContentObject& j, MilestonesList& list, const RewardCatalogues& rewards) {
    j.Required("Id", list.Id).Field("AutoClaim", list.AutoClaim).Objects("Milestones", [&](ContentObject& item) {
        MilestoneData milestone;
        item.Field("Goal", milestone.Goal);
        rewards.ReadRewardIds(item, "RewardIds", milestone.Rewards);
        rewards.ReadGachaIds(item, "GachaRewardIds", milestone.GachaRewards);
        list.Milestones.push_back(std::move(milestone));
    });
}

// Chooses the record's type from the keys present, then fills the shared fields. The choice must
// come first, since those fields are written through the pointer made by it.
void ReadCurrency(ContentObject& j, std::shared_ptr<Currency>& out) {
    // A currency that makes vault keys says how many fragments make one.
    if (j.Find("AmountNeededForUnlock")) {
        // Kept under its derived type until its own field is read and checked; `out` sees the base
        // type alone.
        auto gacha = std::make_shared<GachaCurrency>();
        j.Field("AmountNeededForUnlock", gacha->AmountNeededForUnlock);
        // The presence of the key selects this branch, not its value, so a currency that makes no
        // keys has to leave it out: writing 0 is refused.
        if (gacha->AmountNeededForUnlock <= 0) throw ContentError(j.PathOf("AmountNeededForUnlock"), "must be above 0");
        out = gacha;
    } else {
        out = std::make_shared<Currency>();
    }
    j.EnumField("Identifier", out->Identifier, protos::ProtoCurrencyType_IsValid)
        .Field("Id", out->Id)
        .Field("InitialAmount", out->InitialAmount)
        .Field("DailyResetAmount", out->DailyResetAmount)
        .Field("IsAuditable", out->IsAuditable);
    // EnumField accepts a missing key, so presence is checked separately. The duplicate check in
    // ReadAll depends on a real identifier.
    j.Need("Identifier");
}

// Fills one offer. The id must be present, enum fields take only values that their protobuf type
// or the palette range admits, and start and end dates stay as separate parts rather than being
// combined here.
void ReadOffer(ContentObject& j, OfferInfo& offer, const RewardCatalogues& rewards) {
    j.Required("OfferId", offer.OfferId)
        .Field("OfferSKU", offer.OfferSKU)
        .Field("OfferName", offer.OfferName)
        .Field("Description", offer.Description)
        .EnumField("Color", offer.Color, Between(ColorPalette::Red, ColorPalette::Orange))
        .EnumField("OfferStartTime", offer.OfferStartTime, protos::ProtoOfferStartTimeType_IsValid)
        .EnumField("OfferDuration", offer.OfferDuration, protos::ProtoOfferDurationType_IsValid)
        .Field("StartMonth", offer.StartMonth)
        .Field("StartDay", offer.StartDay)
        .Field("StartYear", offer.StartYear)
        .Field("StartHour", offer.StartHour)
        .Field("EndMonth", offer.EndMonth)
        .Field("EndDay", offer.EndDay)
        .Field("EndYear", offer.EndYear)
        .Field("EndHour", offer.EndHour)
        .Field("EndDaysCount", offer.EndDaysCount)
        .Field("PurchasesAvailable", offer.PurchasesAvailable)
        .EnumField("ImageType", offer.ImageType, protos::ProtoOfferImageType_IsValid)
        .Field("OfferImageURL", offer.OfferImageURL)
        .Field("RealMoney", offer.RealMoney)
        .EnumField("CostCurrencyType", offer.CostCurrencyType, protos::ProtoCurrencyType_IsValid)
        .Field("Cost", offer.Cost)
        .EnumField("UnlockLocation", offer.UnlockLocation, protos::ProtoOfferLocation_IsValid)
        .Objects("AllUnlockCriteria", [&](ContentObject& item) {
            // Made anew for each element, so a key left out takes the default and not the value of
            // the element before.
            OfferInfo::UnlockCriteria criteria;
            item.EnumField("Type", criteria.Type, protos::ProtoOfferUnlockType_IsValid).Field("Value", criteria.Value);
            offer.AllUnlockCriteria.push_back(criteria);
        });
    rewards.ReadRewardIds(j, "RewardIds", offer.Rewards);
}

// Fills one inbox message. The key must be present, and the rewards end up in two forms, as
// resolved records and as their ids.
void ReadInboxMessage(ContentObject& j, InboxMessageData& message, const RewardCatalogues& rewards) {
    j.Required("MessageKey", message.MessageKey)
        .Field("Header", message.Header)
        .Field("Body", message.Body)
        .Field("StartTime", message.StartTime)
        .Field("ExpiryTime", message.ExpiryTime)
        .Field("Duration", message.Duration)
        .Field("MaxNumMessages", message.MaxNumMessages)
        .Objects("AllSendCriteria", [&](ContentObject& item) {
            // One record serves every kind of criterion; fields that a given entry leaves out stay
            // at their defaults.
            MessageSendCriteria criteria;
            item.EnumField("CriteriaType", criteria.CriteriaType, protos::ProtoMessageSendCriteria_IsValid)
                .Field("Level", criteria.Level)
                .EnumField("CampaignType", criteria.CampaignType, protos::ProtoCampaignType_IsValid)
                .EnumField("StoryCampaign", criteria.StoryCampaign,
                           Between(AllCampData::StoryCampaign::Heros, AllCampData::StoryCampaign::Patrol))
                .EnumField("ChallengeCampaign", criteria.ChallengeCampaign,
                           Between(AllCampData::ChallengeCampaign::Challenge1, AllCampData::ChallengeCampaign::Challenge6))
                .Field("Campaign", criteria.Campaign)
                .Field("Mission", criteria.Mission);
            message.AllSendCriteria.push_back(criteria);
        });
    rewards.ReadRewardIds(j, "RewardIds", message.Rewards);
    // The ids are taken from the resolved rewards rather than read from the file a second time, so
    // the two lists agree in length and order. Clearing first keeps that true whatever the list
    // held before.
    message.RewardIds.clear();
    for (const auto& reward : message.Rewards) message.RewardIds.push_back(reward->Id);
}

// Every entry of a list under a unique key, or an error at the second one.
template <class Key>
void Unique(std::set<Key>& seen, const Key& key, const std::string& path, const std::string& what) {
    // The second member of insert's result tells whether the key was new: for the ids 3, 5, 3 the
    // third call throws, with the path of the third entry. The set belongs to the caller and
    // covers one list.
    if (!seen.insert(key).second) throw ContentError(path, "a second " + what);
}

// Fills the set asset by asset and throws at the first refusal, which can leave `out` partly
// filled; Load passes a local set for that reason. `materials` may be null and is handed on to the
// catalogues.
void ReadAll(ConfigAssets& out, const GameMatList* materials) {
    // The catalogues first: the other assets name rewards and vaults by id.
    const File rewardsFile = Open("RewardDataConfig");
    // Both documents are opened before either is read, because one call builds the two catalogues
    // and needs each file's shown name for its errors.
    const File gachasFile = Open("GachaRewardDataConfig");
    const auto catalogues =
        RewardCatalogues::Read(rewardsFile.doc, rewardsFile.shown, gachasFile.doc, gachasFile.shown, materials);
    // The set shares ownership of both catalogues, while `catalogues` itself stays alive to the
    // end of the function, as the callbacks below capture it by reference.
    out.RewardDataConfigAddressable = catalogues.Rewards;
    out.GachaRewardDataConfigAddressable = catalogues.Gachas;

    out.EnergyAddressable = ReadAsset<EnergyConfig>("EnergyConfig", [](ContentObject& j, EnergyConfig& energy) {
        j.Field("CampaignEnergyGrant", energy.CampaignEnergyGrant)
            .Field("CampaignEnergyGrantDuration", energy.CampaignEnergyGrantDuration)
            .Field("CampaignEnergyCap", energy.CampaignEnergyCap);
        // Tested after the read, so the check sees the file's value or, when the key is absent,
        // the default. 1 passes; 0 and negative values do not.
        if (energy.CampaignEnergyGrantDuration <= 0)
            throw ContentError(j.PathOf("CampaignEnergyGrantDuration"), "must be above 0");
    });
    out.ShardsAddressable = ReadAsset<StarConfig>("ShardsConfig", [](ContentObject& j, StarConfig& stars) {
        j.Objects("ShardsPerLevel", [&](ContentObject& row) {
            ShardData data;
            row.Field("Shards", data.Shards)
                .Field("HealthMultiplier", data.HealthMultiplier)
                .Field("AttackMultiplier", data.AttackMultiplier);
            // A row that costs 0 shards is accepted; -1 is refused at that row's own path.
            if (data.Shards < 0) throw ContentError(row.PathOf("Shards"), "must not be negative");
            // Rows carry no level number, so their order in the file is what ties a row to its
            // star level.
            stars.ShardsPerLevel.push_back(data);
        });
    });
    out.CharacterLevelingAddressable = ReadAsset<CharacterLevelingConfig>(
        "CharacterLevelingConfig", [](ContentObject& j, CharacterLevelingConfig& levels) {
            // The position gives the character level, starting from 0. Inserting or removing a row
            // in the file therefore shifts every level after it by one.
            j.Objects("PerLevelConfigs", [&](ContentObject& row) {
                PerLevelConfig level;
                row.Field("UpgradeCostGold", level.UpgradeCostGold)
                    .Field("UpgradeMaterialCost", level.UpgradeMaterialCost)
                    .Field("WeaponIncrease", level.WeaponIncrease)
                    .Field("HealthIncrease", level.HealthIncrease);
                levels.PerLevelConfigs.push_back(level);
            });
        });
    out.DailyLoginAddressable =
        ReadAsset<DailyLoginConfig>("DailyLoginConfig", [&](ContentObject& j, DailyLoginConfig& daily) {
            j.Objects("TotalDayRewards", [&](ContentObject& period) {
                 // Rewards are nested two deep here: each element of TotalDayRewards has its own
                 // DayPeriod list, and each element of that is one day's bundle. A period of three
                 // day objects gives a track of three bundles.
                 TotalDayPeriod track;
                 period.Objects("DayPeriod", [&](ContentObject& day) {
                     RewardDataList bundle;
                     catalogues.ReadBundle(day, bundle);
                     track.DayPeriod.push_back(std::move(bundle));
                 });
                 daily.TotalDayRewards.push_back(std::move(track));
             }).Objects("SevenDayRewards", [&](ContentObject& day) {
                // A single flat track, one bundle per day object, with no period level above it.
                RewardDataList bundle;
                catalogues.ReadBundle(day, bundle);
                daily.SevenDayRewards.push_back(std::move(bundle));
            });
        });
    out.PlayerExperienceAddressable = ReadAsset<PlayerExperienceConfig>(
        "PlayerExperienceConfig", [&](ContentObject& j, PlayerExperienceConfig& xp) {
            j.Field("XpProgression", xp.XpProgression).Objects("LevelUpRewards", [&](ContentObject& level) {
                RewardDataList bundle;
                catalogues.ReadBundle(level, bundle);
                xp.LevelUpRewards.push_back(std::move(bundle));
            });
            // The level is found by walking the thresholds upwards.
            for (std::size_t i = 1; i < xp.XpProgression.size(); ++i) {
                // Equal neighbours pass, a drop does not: 0, 100, 100, 250 is accepted, while 0,
                // 100, 80 is refused at index 2. The loop starts at 1, so an empty or one-entry
                // table has nothing to compare and passes.
                if (xp.XpProgression[i] < xp.XpProgression[i - 1])
                    throw ContentError(ContentRead::Element(j.PathOf("XpProgression"), i), "below the level before it");
            }
        });
    out.NotificationsConfigAddressable = ReadAsset<NotificationsConfig>(
        "NotificationsConfig", [](ContentObject& j, NotificationsConfig& notices) {
            j.Field("DailyNotificationHour", notices.DailyNotificationHour)
                .Field("DailyNotificationTitle", notices.DailyNotificationTitle)
                .Field("DailyNotificationMessage", notices.DailyNotificationMessage)
                .Field("EnergyTitle", notices.EnergyTitle)
                .Field("EnergyMessage", notices.EnergyMessage)
                .Field("PatrolTitle", notices.PatrolTitle)
                .Field("PatrolMessage", notices.PatrolMessage)
                .Field("StoreTitle", notices.StoreTitle)
                .Field("StoreMessage", notices.StoreMessage)
                .Field("StoreCampaign", notices.StoreCampaign);
            // Both ends are allowed: 0 and 23 pass, -1 and 24 are refused.
            if (notices.DailyNotificationHour < 0 || notices.DailyNotificationHour > 23)
                throw ContentError(j.PathOf("DailyNotificationHour"), "not an hour of the day (0 to 23)");
        });
    {
        // Tasks are read by their own reader from the whole document, so this goes around
        // ReadAsset and wraps the call in InFile itself. The block frees the parsed file once the
        // tasks are built.
        const File tasks = Open("Tasks");
        out.TaskAddressable = ContentError::InFile(tasks.shown, [&] { return TasksJson::Read(tasks.doc, catalogues); });
    }
    out.LeaderboardConfigAddressable =
        ReadAsset<LeaderboardConfig>("LeaderboardConfig", [](ContentObject& j, LeaderboardConfig& boards) {
            j.Objects("Leaderboards", [&](ContentObject& item) {
                LeaderBoardConfigEntry entry;
                item.Field("Name", entry.Name)
                    .Required("Id", entry.Id)
                    .EnumField("Type", entry.Type, protos::ProtoLeaderboardType_IsValid)
                    .Field("LeaderboardTypeInt", entry.LeaderboardTypeInt)
                    .Field("IsAllianceLeaderboard", entry.IsAllianceLeaderboard)
                    .Field("StartTimestamp", entry.StartTimestamp)
                    .Field("EndTimestamp", entry.EndTimestamp)
                    .Field("DisplayPriority", entry.DisplayPriority)
                    .Field("DisplayStartTimestamp", entry.DisplayStartTimestamp)
                    .Field("DisplayEndTimestamp", entry.DisplayEndTimestamp)
                    .Field("GUIDLocked", entry.GUIDLocked);
                boards.Leaderboards.push_back(std::move(entry));
            });
            // Runs after the loop, when every entry is in the list, and inside the callback, while
            // the record can still be changed; the set holds it as const.
            boards.OnEnable();
        });
    out.MilestoneConfigAddressable =
        ReadAsset<MilestoneConfig>("MilestoneConfig", [&](ContentObject& j, MilestoneConfig& milestones) {
            std::set<std::string> ids;
            j.Objects("MilestoneLists", [&](ContentObject& item) {
                auto list = std::make_shared<MilestonesList>();
                ReadMilestones(item, *list, catalogues);
                // The power milestones find their list by comparing ids, so a repeated id would
                // make that lookup ambiguous.
                Unique(ids, list->Id, item.PathOf("Id"), "milestone list with the id \"" + list->Id + "\"");
                // Moved last, because the check above still reads the id through this pointer.
                milestones.MilestoneLists.push_back(std::move(list));
            });
        });
    // Must stay after MilestoneConfig: the callback searches the lists that step stored in `out`.
    out.PowerMilestonesConfigAddressable = ReadAsset<PowerMilestonesConfig>(
        "PowerMilestonesConfig", [&](ContentObject& j, PowerMilestonesConfig& power) {
            j.Field("MilestonesListId", power.MilestonesListId);
            // An empty id means that no list is linked, and is accepted. The return leaves the
            // callback alone, so ReadAsset still refuses unknown keys afterwards.
            if (power.MilestonesListId.empty()) return;
            // Links the very list object held by the milestone config, not a copy. Ids were
            // checked to be unique, so at most one matches.
            for (const auto& list : out.MilestoneConfigAddressable->MilestoneLists)
                if (list->Id == power.MilestonesListId) power.MilestonesList = list;
            // Unlike an empty id, one that names no list is refused, so a misspelt link shows up
            // at load.
            if (!power.MilestonesList) {
                throw ContentError(j.PathOf("MilestonesListId"),
                                   "no milestone list named \"" + power.MilestonesListId + "\"");
            }
        });
    out.ChallengeConfigAddressable =
        ReadAsset<ChallengeConfig>("ChallengeConfig", [](ContentObject& j, ChallengeConfig& challenges) {
            j.Field("GracePeriodForStartedMissionsS", challenges.GracePeriodForStartedMissionsS)
                .Objects("KeyArtPerDay", [&](ContentObject& item) {
                    KeyArtPerDay art;
                    item.Field("Days", art.Days);
                    challenges.KeyArtPerDay.push_back(std::move(art));
                });
        });
    out.CurrencyConfigAddressable =
        ReadAsset<CurrencyConfig>("CurrencyConfig", [](ContentObject& j, CurrencyConfig& currencies) {
            std::set<int32_t> seen;
            j.Objects("Currencies", [&](ContentObject& item) {
                std::shared_ptr<Currency> currency;
                ReadCurrency(item, currency);
                // Compared by the enum's number alone, so a plain currency and one that makes
                // vault keys cannot share an identifier either.
                Unique(seen, static_cast<int32_t>(currency->Identifier), item.PathOf("Identifier"),
                       "currency " + std::to_string(currency->Identifier));
                currencies.Currencies.push_back(std::move(currency));
            });
        });
    out.ArenaConfigAddressable = ReadAsset<ArenaConfig>("ArenaConfig", [](ContentObject& j, ArenaConfig& arena) {
        j.Field("OpponentRefreshCost", arena.OpponentRefreshCost);
    });
    out.OfferConfigAddressable = ReadAsset<OfferConfig>("OfferConfig", [&](ContentObject& j, OfferConfig& offers) {
        std::set<int64_t> ids;
        j.Objects("Colors", [&](ContentObject& item) {
             // Starts from the default colours, and ReadColor leaves alone each one whose key is
             // absent.
             StoreOfferColors colors;
             ReadColor(item, "BorderColor", colors.BorderColor);
             ReadColor(item, "BorderCornerColor", colors.BorderCornerColor);
             ReadColor(item, "InnerCornerColor", colors.InnerCornerColor);
             ReadColor(item, "TitleTextColor", colors.TitleTextColor);
             ReadColor(item, "InfoTextColor", colors.InfoTextColor);
             ReadColor(item, "InfoBackgroundColor", colors.InfoBackgroundColor);
             ReadColor(item, "InfoShadowColor", colors.InfoShadowColor);
             ReadColor(item, "BackgroundColor", colors.BackgroundColor);
             ReadColor(item, "DescriptionTextColor", colors.DescriptionTextColor);
             offers.Colors.push_back(std::move(colors));
         }).Objects("AllOffers", [&](ContentObject& item) {
            auto offer = std::make_shared<OfferInfo>();
            ReadOffer(item, *offer, catalogues);
            // The set spans the whole AllOffers list, so a repeated id is caught however far apart
            // the two offers stand.
            Unique(ids, offer->OfferId, item.PathOf("OfferId"), "offer " + std::to_string(offer->OfferId));
            offers.AllOffers.push_back(std::move(offer));
        });
    });
    out.InboxConfigAddressable = ReadAsset<InboxConfig>("InboxConfig", [&](ContentObject& j, InboxConfig& inbox) {
        std::set<std::string> keys;
        // DataCount may stand in the file, but its value is not read; ignoring it keeps Finish
        // from refusing it as unknown.
        j.Field("Path", inbox.Path).Ignore({"DataCount"}).Objects("Data", [&](ContentObject& item) {
            auto message = std::make_shared<InboxMessageData>();
            ReadInboxMessage(item, *message, catalogues);
            Unique(keys, message->MessageKey, item.PathOf("MessageKey"),
                   "message with the key \"" + message->MessageKey + "\"");
            inbox.Data.push_back(std::move(message));
        });
        // Counted from the messages actually read: three entries in Data give 3, whatever number
        // the file states.
        inbox.DataCount = static_cast<int32_t>(inbox.Data.size());
    });
}

}  // namespace

// Joins text without checking that such a file exists; Open finds that out when it resolves the
// path.
std::string ConfigAssets::FileOf(std::string_view asset) { return "Configs/" + std::string(asset); }

// Builds a local set and moves it into `out` at the end, so a failed load leaves an earlier set in
// use. Exceptions other than ContentError, such as a failed allocation, pass on to the caller.
// `error` is written on refusal and is not cleared on success.
bool ConfigAssets::Load(ConfigAssets& out, std::string& error, const GameMatList* materials) {
    ConfigAssets loaded;
    try {
        ReadAll(loaded, materials);
    } catch (const ContentError& e) {
        error = e.Message();
        return false;
    }
    out = std::move(loaded);
    return true;
}
