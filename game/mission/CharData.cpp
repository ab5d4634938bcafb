/*
 * Keeps a character's progress, stat bonuses and local file in step while it is upgraded. Gear and
 * level upgrades check and pay their costs first; these, tier upgrades and promotions then change
 * ServerData and end in AfterUpgrade, which recomputes the bonuses and stores them. StoreData
 * writes the local file and contacts the server only when the record's checksum differs from the
 * last one noted, which Init sets at the start. Attack, health and display power are not stored
 * but worked out on request from base values, bonuses and the star row.
 */
#include "game/mission/CharData.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "game/combat/PlayableChar.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/GearInventory.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/Consts.h"
#include "game/ui/MenuManager.h"

namespace {

// Layout of the local file: the first four bytes stay zero, then come two four-byte floats and one
// flag byte at 12, so BonusFileSize must be at least 13. Moving an offset would make existing
// files read wrongly.
constexpr std::size_t kHealthOffset = 4;
constexpr std::size_t kAttackOffset = 8;
constexpr std::size_t kUnlockModalOffset = 12;
// Sits just above bits 0 to 5, which gear slots 0 to 5 take in the same checksum word.
constexpr std::uint32_t kLockedBit = 1u << 6;

void PutLittleEndian(unsigned char* out, std::uint64_t value, std::size_t bytes) {
    // Shifting fixes the byte order whatever the host's own: 0x0102 written in four bytes gives 02
    // 01 00 00.
    for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t GetLittleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast to unsigned char comes first because a signed char of 0xFF would widen to all ones
    // and spoil the higher bytes. The caller makes sure that four bytes exist from `at` on.
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

std::array<std::int32_t, 3> CharBaseData::Traits() const {
    const PlayableChar* source = InGameChar.Get();
    // With no character to read, all three masks are 0, so ValidForMission then accepts only
    // alternatives that ask for nothing.
    if (!source) return {};
    return {static_cast<std::int32_t>(source->TraitOne), static_cast<std::int32_t>(source->TraitTwo),
            static_cast<std::int32_t>(source->TraitThree)};
}

void CharData::Init() {
    HashName = Hash32::Compute(BaseData->InternalIdentifier);
    // Takes the current record as the state already known to the server. ServerData has to be
    // filled before this, or the first StoreData would see a difference and send the record back.
    storedCRC = GetCharDataCRC(ServerData);
}

std::string CharData::BonusFilePath() const {
    // The name depends on the identifier alone, so changing an identifier leads to a different
    // file and the bonuses saved under the former one are no longer found.
    return engine::Folders::PersistentDataPath() + "/c/" + Hash32::Compute(BaseData->InternalIdentifier).ToString();
}

// All or nothing: members are assigned only after the file has passed its checks, so a false
// result leaves the object as it was. On success the bonuses come from disk, but the progress
// comes from protoCharacter.
bool CharData::FetchData(const protos::ProtoCharacter* protoCharacter) {
    if (!protoCharacter) return false;
    const std::string path = BonusFilePath();
    if (!engine::FileExists(path)) return false;
    const auto bytes = engine::ReadFile(path);
    // Both bonuses must be there; a cut-off file is treated as missing and written anew.
    if (!bytes || bytes->size() < kAttackOffset + 4) {
        engine::Log::Warning("Character file {0} of {1} is unreadable, it is written again", path,
                             BaseData->InternalIdentifier);
        return false;
    }
    const float health = std::bit_cast<float>(GetLittleEndian32(*bytes, kHealthOffset));
    const float attack = std::bit_cast<float>(GetLittleEndian32(*bytes, kAttackOffset));
    // A damaged file would carry NaN or infinity into every stat and power number.
    if (!std::isfinite(health) || !std::isfinite(attack)) {
        engine::Log::Warning("Character file {0} of {1} is unreadable, it is written again", path,
                             BaseData->InternalIdentifier);
        return false;
    }
    HealthBonus = health;
    AttackPowerBonus = attack;
    // A file of exactly 12 bytes, which ends before the flag, still loads and counts as not yet
    // shown.
    HasBeenShownUnlockModal = bytes->size() > kUnlockModalOffset && (*bytes)[kUnlockModalOffset] != 0;
    ServerData = *protoCharacter;
    return true;
}

void CharData::StoreData(bool updateServer) {
    std::string bytes(BonusFileSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    PutLittleEndian(out + kHealthOffset, std::bit_cast<std::uint32_t>(HealthBonus), 4);
    PutLittleEndian(out + kAttackOffset, std::bit_cast<std::uint32_t>(AttackPowerBonus), 4);
    out[kUnlockModalOffset] = HasBeenShownUnlockModal ? 1 : 0;
    if (!engine::AtomicWrite(BonusFilePath(), bytes))
        engine::Log::Error("Could not write the character file of {0}", BaseData->InternalIdentifier);

    // A locked character without shards is kept local. storedCRC stays untouched here, so the
    // comparison is still made once the first shard arrives.
    if (ServerData.locked() && ServerData.shards() < 1) return;
    const std::uint32_t crc = GetCharDataCRC(ServerData);
    if (crc == storedCRC) return;
    // Noted before updateServer is looked at: a call with false marks this state as handled, and a
    // later call sends only after the record has changed again.
    storedCRC = crc;
    if (!updateServer) return;
    protos::ProtoUpdateCharacterRequest request;
    *request.mutable_character() = ServerData;
    ServerWrapper::ServerCall<protos::ProtoUpdateCharacterResponse>(
        "character", "updateCharacter", request, [](const protos::ProtoUpdateCharacterResponse&) {},
        [](const ServerWrapper::Error&) {});
}

std::uint32_t CharData::GetCharDataCRC(const protos::ProtoCharacter& protoCharacter) {
    // A fixed 32-byte image of the record, with shards taking eight bytes at 4 and the other
    // fields four each. Any change of offset, width or order gives the same character a different
    // checksum.
    unsigned char block[32] = {};
    PutLittleEndian(block + 0, static_cast<std::uint32_t>(protoCharacter.type()), 4);
    PutLittleEndian(block + 4, static_cast<std::uint64_t>(protoCharacter.shards()), 8);
    PutLittleEndian(block + 12, static_cast<std::uint32_t>(protoCharacter.star_level()), 4);
    // The retired red star level is still part of the check, so old and new records compare alike.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    PutLittleEndian(block + 16, static_cast<std::uint32_t>(protoCharacter.red_star_level()), 4);
#pragma GCC diagnostic pop
    PutLittleEndian(block + 20, static_cast<std::uint32_t>(protoCharacter.gear_tier()), 4);
    PutLittleEndian(block + 24, static_cast<std::uint32_t>(protoCharacter.level()), 4);
    // Locked state and gear share one word: a locked character with slots 0 and 2 equipped gives
    // 64 + 1 + 4 = 69.
    std::uint32_t flags = protoCharacter.locked() ? kLockedBit : 0u;
    for (int i = 0; i < protoCharacter.gear_slots_size(); ++i)
        if (protoCharacter.gear_slots(i)) flags |= 1u << (static_cast<unsigned>(i) % 32u);
    PutLittleEndian(block + 28, flags, 4);

    const auto& table = PlayerManager::Crc32PolyTable;
    // Starting from all ones makes leading zero bytes count; from zero they would leave the
    // checksum unchanged.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : block) crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

void CharData::CalculateNewBonus() {
    // Both sums restart from zero and are rebuilt from ServerData, so repeated calls do not add
    // the same bonuses twice.
    HealthBonus = 0.0f;
    AttackPowerBonus = 0.0f;
    const std::int32_t tier = ServerData.gear_tier();
    for (std::size_t slot = 0; slot < BaseData->Gear.size(); ++slot) {
        const auto& tiers = BaseData->Gear[slot].UpgradeData.Tiers;
        // Tiers below the current one count in full for every slot, crafted or not, since they
        // have been completed. The current tier counts only for a crafted slot: at gear tier 2, a
        // crafted slot adds rows 0, 1 and 2, an empty one just 0 and 1.
        for (std::int32_t t = 0; t < tier && t < static_cast<std::int32_t>(tiers.size()); ++t) {
            HealthBonus += tiers[static_cast<std::size_t>(t)].HealthIncrease;
            AttackPowerBonus += tiers[static_cast<std::size_t>(t)].AttackPowerIncrease;
        }
        if (IsGearCrafted(static_cast<std::int32_t>(slot)) && tier >= 0 && tier < static_cast<std::int32_t>(tiers.size())) {
            HealthBonus += tiers[static_cast<std::size_t>(tier)].HealthIncrease;
            AttackPowerBonus += tiers[static_cast<std::size_t>(tier)].AttackPowerIncrease;
        }
    }
    const auto& tierBonus = BaseData->GearTierUpgradeBonus;
    // These extras belong to tiers already left behind, so gear tier 0 earns none and tier 2 earns
    // rows 0 and 1.
    for (std::int32_t t = 0; t < tier && t < static_cast<std::int32_t>(tierBonus.size()); ++t) {
        HealthBonus += static_cast<float>(tierBonus[static_cast<std::size_t>(t)].HealthBonus);
        AttackPowerBonus += static_cast<float>(tierBonus[static_cast<std::size_t>(t)].AttackBonus);
    }
    if (const auto& levelling = App::CharacterLevelingConfig) {
        const auto& rows = levelling->PerLevelConfigs;
        // Row l is the gain for leaving level l: level 3 sums rows 0 to 2. Levels past the table
        // add nothing more.
        for (std::int32_t l = 0; l < ServerData.level() && l < static_cast<std::int32_t>(rows.size()); ++l) {
            HealthBonus += static_cast<float>(rows[static_cast<std::size_t>(l)].HealthIncrease);
            AttackPowerBonus += static_cast<float>(rows[static_cast<std::size_t>(l)].WeaponIncrease);
        }
    }
}

namespace {

// An empty static config stands in when none is loaded, so callers get a valid reference and need
// to handle only an empty table. LevelRows works in the same way.
const StarConfig& Stars() {
    static const StarConfig none;
    return App::ShardsConfig ? *App::ShardsConfig : none;
}

const std::vector<PerLevelConfig>& LevelRows() {
    static const std::vector<PerLevelConfig> none;
    return App::CharacterLevelingConfig ? App::CharacterLevelingConfig->PerLevelConfigs : none;
}

void UpdateTask(protos::ProtoSpecificTask task, std::int64_t change) {
    if (App::TaskConfig) App::TaskConfig->UpdateTask(task, change);
}

}  // namespace

// Answers for the level requirement only; whether the materials are owned is tested in
// UpgradeGearPiece.
bool GearTierUpgradeData::CanUpgrade(std::int32_t tier, std::int32_t characterLevel) const {
    if (tier < 0 || tier >= static_cast<std::int32_t>(Tiers.size())) return false;
    return characterLevel >= Tiers[static_cast<std::size_t>(tier)].CharacterLevelRequired;
}

Hash32 GearPiece::GetHash() const {
    static constexpr const char* kTypeNames[] = {"Tires", "Chassis", "Armor", "Engine", "Weapon", "Grill"};
    const auto type = static_cast<std::int32_t>(Type);
    const std::string typeName = type >= 0 && type < 6 ? kTypeNames[type] : std::to_string(type);
    // The type name is part of the hashed text, so pieces with the same Name but another Type stay
    // apart: Name "X" with type 2 hashes "GearXArmor". Editing a name in the table changes the
    // hashes of that type, and a type outside it goes in as its number.
    return Hash32::Compute("Gear" + Name + typeName);
}

const ShardData* CharData::StarRow() const {
    const auto& rows = Stars().ShardsPerLevel;
    if (rows.empty()) return nullptr;
    // The starting star is the lower bound, so a character whose record still says 0 is rated by
    // the star it begins with.
    const std::int32_t index = std::max(ServerData.star_level(), BaseData->StartingStarLevel);
    // Past the table the top row holds.
    return &rows[static_cast<std::size_t>(std::clamp(index, 0, static_cast<std::int32_t>(rows.size()) - 1))];
}

float CharData::GetAttackPower() const {
    const ShardData* row = StarRow();
    // The multiplier covers base and bonus together: base 100, bonus 50 and multiplier 1.2 give
    // 180. GetHealth follows the same rule, and both use 1 when there is no star row.
    return (AttackPowerBonus + BaseData->BaseAttack) * (row ? row->AttackMultiplier : 1.0f);
}

float CharData::GetHealth() const {
    const ShardData* row = StarRow();
    return (HealthBonus + BaseData->BaseHealth) * (row ? row->HealthMultiplier : 1.0f);
}

std::int32_t CharData::GetTotalDisplayPower() const {
    if (ServerData.locked()) return 0;
    const float power = GetAttackPower() + GetHealth();
    // Converting NaN, infinity or a value beyond the int range is undefined in C++. The upper
    // bound is the largest float below 2^31; 2147483647 itself would round up to 2147483648 and
    // overflow.
    if (!std::isfinite(power)) return 0;
    return static_cast<std::int32_t>(std::clamp(power, -2147483648.0f, 2147483520.0f));
}

bool CharData::IsGearCrafted(std::int32_t slot) const {
    // The record's list can be shorter than the number of slots, and a missing entry counts as not
    // crafted.
    return slot >= 0 && slot < ServerData.gear_slots_size() && ServerData.gear_slots(slot);
}

std::int32_t CharData::NumberGearSlotsEquipped() const {
    std::int32_t count = 0;
    for (std::int32_t slot = 0; slot < ServerData.gear_slots_size(); ++slot) count += ServerData.gear_slots(slot);
    return count;
}

engine::SpritePtr CharData::GetGearIcon(std::int32_t slot, bool canCraft, bool ignoreUncrafted) const {
    if (slot < 0 || slot >= static_cast<std::int32_t>(CharBaseData::GearSlots)) return nullptr;
    if (ignoreUncrafted || IsGearCrafted(slot)) return BaseData->Gear[static_cast<std::size_t>(slot)].Image;
    const PlayerManager* roster = PlayerManager::Instance.Get();
    if (!roster) return nullptr;
    return canCraft ? roster->GearUncraftedIcon : roster->GearUncraftedNotReadyIcon;
}

// The common end of the upgrade methods. The bonuses must be recomputed before StoreData, which
// writes them to the file; the other way round the file would keep the values from before the
// upgrade.
void CharData::AfterUpgrade() {
    MenuManager::RefreshRedBadges(false);
    CalculateNewBonus();
    StoreData(true);
}

bool CharData::UpgradeGearPiece(std::int32_t slot) {
    if (slot < 0 || slot >= static_cast<std::int32_t>(CharBaseData::GearSlots)) {
        engine::Log::Error("No gear slot {0} on {1}", slot, BaseData->InternalIdentifier);
        return false;
    }
    const auto& tiers = BaseData->Gear[static_cast<std::size_t>(slot)].UpgradeData.Tiers;
    const std::int32_t tier = ServerData.gear_tier();
    if (tier < 0 || tier >= static_cast<std::int32_t>(tiers.size())) {
        engine::Log::Error("No gear tier {0} for slot {1} of {2}", tier, slot, BaseData->InternalIdentifier);
        return false;
    }
    const auto& requirements = tiers[static_cast<std::size_t>(tier)].MaterialsRequired;
    // The whole list is checked before anything is used up, so a shortage at the last material
    // does not cost the player the first ones.
    for (const MaterialReq& req : requirements) {
        std::int32_t owned = 0;
        if (!req.Material || !GearInventory::HasItem(*req.Material, req.Quantity, owned)) {
            engine::Log::Error("Player is trying to spend more items than they own to upgrade gear");
            return false;
        }
    }
    for (const MaterialReq& req : requirements) GearInventory::UseItem(*req.Material, req.Quantity);

    AnalyticsWrapper("GearEquipped")
        .AddParameters("characterIdentifier", BaseData->InternalIdentifier)
        .AddParameters("gearSlot", slot)
        .AddParameters("gearTier", tier)
        .AddParameters("characterLevel", ServerData.level())
        .AddParameters("characterStarLevel", ServerData.star_level())
        .Send();

    while (ServerData.gear_slots_size() <= slot) ServerData.add_gear_slots(false);
    // A protobuf setter needs an existing index, hence the padding above: slot 3 on an empty list
    // first adds four false entries.
    ServerData.set_gear_slots(slot, true);
    AfterUpgrade();
    return true;
}

// Raises the tier without a condition of its own; IsTierUpgradeReady is the test for a full set of
// gear.
bool CharData::UpgradeTier() {
    // Emptying the slots loses no stats: once gear_tier has gone up, CalculateNewBonus counts the
    // completed tier in full for all slots.
    for (std::int32_t slot = 0; slot < ServerData.gear_slots_size(); ++slot) ServerData.set_gear_slots(slot, false);
    ServerData.set_gear_tier(ServerData.gear_tier() + 1);
    AnalyticsWrapper("TierUpGear")
        .AddParameters("characterIdentifier", BaseData->InternalIdentifier)
        .AddParameters("gearTier", ServerData.gear_tier())
        .AddParameters("characterStarLevel", ServerData.star_level())
        .Send();
    UpdateTask(protos::GearLevels, 1);
    AfterUpgrade();
    return true;
}

// Shards are neither tested nor deducted here. CanPromote is the test, and the shard count stays a
// running total from which GetShardProgress subtracts what earlier stars took.
bool CharData::PromoteCharacter() {
    // An unlock sets the star level instead of raising it: with a starting star of 3, a locked
    // character goes from 0 to 3, and the next promotion takes it to 4.
    if (ServerData.star_level() < BaseData->StartingStarLevel || ServerData.locked()) {
        ServerData.set_star_level(BaseData->StartingStarLevel);
        AnalyticsWrapper("CharacterUnlocked")
            .AddParameters("characterIdentifier", BaseData->InternalIdentifier)
            .AddParameters("characterStarLevel", ServerData.star_level())
            .Send();
        UpdateTask(protos::UnlockUnits, 1);
    } else {
        ServerData.set_star_level(ServerData.star_level() + 1);
        AnalyticsWrapper("CharacterStarUp")
            .AddParameters("characterIdentifier", BaseData->InternalIdentifier)
            .AddParameters("gearTier", ServerData.gear_tier())
            .AddParameters("characterStarLevel", ServerData.star_level())
            .AddParameters("characterLevel", ServerData.level())
            .Send();
        UpdateTask(protos::ObtainStars, 1);
    }
    ServerData.set_locked(false);
    AfterUpgrade();
    return true;
}

namespace {

// The costs of leaving `level`, or null past the table.
const PerLevelConfig* LevelRow(std::int32_t level) {
    const auto& rows = LevelRows();
    if (level < 0 || level >= static_cast<std::int32_t>(rows.size())) return nullptr;
    return &rows[static_cast<std::size_t>(level)];
}

// The levelling currency of the character's animal kind, or none.
std::optional<protos::ProtoCurrencyType> LevelCurrency(const CharBaseData& base) {
    // The lookup needs the exact TraitTwo value, not a shared bit. A character without an entry
    // has no currency, which rules out levelling it.
    const auto found = Consts::CharacterLevelCurrency.find(base.Traits()[1]);
    if (found == Consts::CharacterLevelCurrency.end()) return std::nullopt;
    return found->second;
}

}  // namespace

bool CharData::UpgradeCharacterLevel() {
    if (ServerData.locked()) return false;
    const PerLevelConfig* row = LevelRow(ServerData.level());
    const auto currency = LevelCurrency(*BaseData);
    // The null tests must come first, since the later terms dereference row and currency. Both
    // balances are checked before either is spent, so a failed upgrade costs nothing.
    if (!row || !currency || Wallet::Currency(protos::GOLD_CURRENCY) < row->UpgradeCostGold ||
        Wallet::Currency(*currency) < row->UpgradeMaterialCost) {
        engine::Log::Error("Player is trying to upgrade character level but doesn't have enough gold or materials");
        return false;
    }
    Wallet::Spend(protos::GOLD_CURRENCY, row->UpgradeCostGold, true, "Upgrade Character Level");
    Wallet::Spend(*currency, row->UpgradeMaterialCost, true, "Upgrade Character Level");
    ServerData.set_level(ServerData.level() + 1);
    AnalyticsWrapper("CharacterLevelUp")
        .AddParameters("characterIdentifier", BaseData->InternalIdentifier)
        .AddParameters("gearTier", ServerData.gear_tier())
        .AddParameters("characterStarLevel", ServerData.star_level())
        .AddParameters("characterLevel", ServerData.level())
        .Send();
    AfterUpgrade();
    return true;
}

bool CharData::IsTierUpgradeReady() const {
    if (ServerData.locked()) return false;
    // Runs over the fixed number of slots rather than the record's list, so a short or empty list
    // counts as incomplete.
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(CharBaseData::GearSlots); ++slot)
        if (!IsGearCrafted(slot)) return false;
    return true;
}

bool CharData::IsCharacterLevelUpgradeAvailable() const {
    if (ServerData.locked()) return false;
    const std::int32_t level = ServerData.level();
    // Without a player record the level is 0, which blocks characters from level 9 up but not
    // lower ones. At player level 12, a character at level 10 can still rise (11 < 12), while one
    // at level 11 cannot.
    const std::int32_t playerLevel = SessionData::ServerPlayerData ? SessionData::ServerPlayerData->level() : 0;
    // The player's level caps character levels only from character level 9 on.
    if (level + 1 >= playerLevel && level > 8) return false;
    const PerLevelConfig* row = LevelRow(level);
    const auto currency = LevelCurrency(*BaseData);
    return row && currency && Wallet::Currency(protos::GOLD_CURRENCY) >= row->UpgradeCostGold &&
           Wallet::Currency(*currency) >= row->UpgradeMaterialCost;
}

float CharData::GetShardProgress(std::int64_t& current, std::int64_t& goal) const {
    const auto& rows = Stars().ShardsPerLevel;
    const std::int32_t star = ServerData.star_level();
    // At the top star level (or past the table) there is nothing left to collect.
    if (star < 0 || static_cast<std::int64_t>(rows.size()) <= static_cast<std::int64_t>(star) + 1) {
        current = goal = -1;
        return 1.0f;
    }
    const bool locked = ServerData.locked();
    // A locked character counts all its shards towards its starting star; an unlocked one counts
    // only those beyond the stars it has. With 45 shards, 30 of them needed through the current
    // star and 20 for the next, current is 15, goal 20 and the progress 0.75.
    current = ServerData.shards() - (locked ? 0 : Stars().ShardsThrough(star));
    goal = locked ? Stars().ShardsThrough(BaseData->StartingStarLevel) : rows[static_cast<std::size_t>(star) + 1].Shards;
    // A star row without shards is reached at once.
    if (goal <= 0) return current >= goal ? 1.0f : 0.0f;
    // Only the returned fraction is clamped. The two output values stay raw, so current can exceed
    // goal when shards have piled up, or be negative when the total is below what the current star
    // took.
    return std::clamp(static_cast<float>(current) / static_cast<float>(goal), 0.0f, 1.0f);
}

bool CharData::CanPromote() const {
    std::int64_t current = 0;
    std::int64_t goal = 0;
    GetShardProgress(current, goal);
    // At the top star both values are -1 and the comparison alone would hold, so the second test
    // is what stops a promotion there.
    return current >= goal && current != -1;
}

void CharData::DebugCharacterLevelBonus() const {
    std::int64_t health = 0;
    std::int64_t attack = 0;
    const auto& rows = LevelRows();
    // The same rows as the level part of CalculateNewBonus, so the log shows what levels alone
    // contribute, without gear or tier bonuses.
    for (std::int32_t l = 0; l < ServerData.level() && l < static_cast<std::int32_t>(rows.size()); ++l) {
        health += rows[static_cast<std::size_t>(l)].HealthIncrease;
        attack += rows[static_cast<std::size_t>(l)].WeaponIncrease;
    }
    engine::Log::Info("Health: {0} - Attack {1}", health, attack);
}

bool CharData::ValidForMission(const std::vector<TraitRequirements>& requirements) const {
    // Needed as a case of its own: any_of over an empty list is false and would bar every
    // character from a mission without requirements.
    if (requirements.empty()) return true;
    // Every bit of the mask has to be present: mask 6 accepts traits 6 or 7 but not 2. The three
    // masks of one alternative must all match, while a single matching alternative is enough.
    const auto has = [](std::int32_t mask, std::int32_t traits) { return (mask & traits) == mask; };
    const auto traits = BaseData->Traits();
    return std::any_of(requirements.begin(), requirements.end(), [&](const TraitRequirements& req) {
        return has(req.TraitOne, traits[0]) && has(req.TraitTwo, traits[1]) && has(req.TraitThree, traits[2]);
    });
}
