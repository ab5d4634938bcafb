/*
 * Grants rewards to the wallet, player, roster or gear inventory, and turns server rewards into
 * records that can be compared, merged, drawn and logged. MissionRewardData::TryGrant decides
 * whether a mission reward is due and hands it to RewardData::Grant, which records currencies and
 * experience in the mission signature. Comparison and merging rest on the star level plus a hash
 * of the kind and sub-type names, never on the quantity. Amounts are multiplied in 64 bits and
 * clamped on the way back to 32. Session data supplies the campaign and collects the notes of
 * mission pickups.
 */
#include "game/mission/RewardData.h"

#include "engine/core/Narrow.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "game/meta/GearInventory.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/Hash32.h"
#include "game/mission/StaticUtils.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "protocol/MessageFamily.h"
#include "protobuf/reward.pb.h"

namespace {

// Qty x multiplier, held to 32 bits: a designer value times a claim count never wraps around.
int32_t AmountOf(int32_t qty, int32_t multiplier) {
    return engine::NarrowClamped<int32_t>(static_cast<int64_t>(qty) * multiplier, "Reward amount");
}

// Only a value equal to a single enumerator gets a name; other values, such as several lock bits
// together, come out as the decimal number.
std::string LockName(int32_t locks) {
    switch (static_cast<PlayerLocks::Locks>(locks)) {
        case PlayerLocks::Locks::None: return "None";
        case PlayerLocks::Locks::VirtualController: return "VirtualController";
        case PlayerLocks::Locks::Mission: return "Mission";
        case PlayerLocks::Locks::Collection: return "Collection";
        case PlayerLocks::Locks::CollectCrystalsMessage: return "CollectCrystalsMessage";
        case PlayerLocks::Locks::Tasks: return "Tasks";
        case PlayerLocks::Locks::PlayerName: return "PlayerName";
        case PlayerLocks::Locks::TutorialCompleted: return "TutorialCompleted";
        case PlayerLocks::Locks::Arena: return "Arena";
        case PlayerLocks::Locks::Guild: return "Guild";
        case PlayerLocks::Locks::Events: return "Events";
        case PlayerLocks::Locks::Challenges: return "Challenges";
        case PlayerLocks::Locks::Raid: return "Raid";
        case PlayerLocks::Locks::AutoPlay: return "AutoPlay";
        case PlayerLocks::Locks::FirstMissionFinished: return "FirstMissionFinished";
    }
    return std::to_string(locks);
}

// The enumerator name of the sub-type of the first three kinds; empty for the others.
std::string SubTypeName(const RewardData& reward) {
    switch (reward.RewardType) {
        case RewardData::RewardTypes::Currency: return protos::EnumConstantName(reward.CurrencyReward);
        case RewardData::RewardTypes::Player: return protos::EnumConstantName(reward.PlayerReward);
        case RewardData::RewardTypes::Character: return protos::EnumConstantName(reward.CharacterReward);
        // Materials are named by their callers: GetHashCode uses the material type name,
        // ToStringMultiplier the display name.
        default: return {};
    }
}

// The mission that the signature names in the session's current campaign; none outside one.
const CampMissionData* SignatureMission(const protos::ProtoCampaignMissionSignature& signature) {
    // Null when there is no campaign, when the mission number is not a valid zero-based position
    // in Missions, or when that entry is itself empty. TryGrant treats these cases alike, as a
    // mission without a record.
    const auto& storage = SessionData::CampaignData;
    if (!storage || !storage->Campaign) return nullptr;
    const auto& missions = storage->Campaign->Missions;
    const int32_t index = signature.missionid().mission();
    if (index < 0 || static_cast<size_t>(index) >= missions.size()) return nullptr;
    return missions[static_cast<size_t>(index)].get();
}

}  // namespace

// The names also feed GetHashCode, so changing one changes the hash of every reward of that kind.
// The return after the switch covers numbers outside the enum.
const char* RewardData::KindName(RewardTypes type) {
    switch (type) {
        case RewardTypes::Currency: return "Currency";
        case RewardTypes::Player: return "Player";
        case RewardTypes::Character: return "Character";
        case RewardTypes::Material: return "Material";
        case RewardTypes::Unlock: return "Unlock";
        case RewardTypes::None: return "None";
    }
    return "None";
}

// A handled kind returns from inside the switch; a break means that the sub-type is missing and
// leads to the error log at the end. Only the currency and experience calls receive updateServer;
// shards and materials are passed a fixed true. Neither of those two is written to the signature.
void RewardData::Grant(protos::ProtoCampaignMissionSignature& signature, int32_t multiplier, bool updateServer,
                       std::string_view reason, int32_t starLevel) {
    // Stored before anything is granted, so it changes even when the grant ends in the error log.
    // IsSameReward compares this field, so a grant can change which list entry the reward matches.
    StarLevel = starLevel;
    const int32_t amount = AmountOf(Qty, multiplier);
    switch (RewardType) {
        case RewardTypes::Currency:
            // Both the unspecified value and the enum's count marker are no real currencies and
            // end in the error log.
            if (CurrencyReward != protos::UNSPECIFIED_CURRENCY && CurrencyReward != protos::COUNT_CURRENCY) {
                Wallet::Earn(CurrencyReward, amount, updateServer, reason);
                // Type and quantity go into two parallel lists, so the two calls must stay paired
                // for equal positions to belong together.
                signature.add_currency_reward(CurrencyReward);
                signature.add_currency_reward_qty(amount);
                return;
            }
            break;
        case RewardTypes::Player:
            if (PlayerReward == protos::EXPERIENCE) {
                if (PlayerManager::Instance) PlayerManager::Instance->GrantXP(amount, updateServer);
                signature.add_player_reward(1);
                signature.add_player_reward_qty(amount);
                return;
            }
            break;
        case RewardTypes::Character:
            if (CharacterReward != protos::Char_Id_None) {
                // the roster refuses a zero amount itself; a negative one is no grant at all
                if (PlayerManager::Instance && amount >= 0) {
                    // The check above must come before this cast: as an unsigned number, an amount
                    // of -1 would become 4294967295 shards.
                    PlayerManager::Instance->IncreaseShards(CharacterReward, static_cast<uint32_t>(amount), true);
                }
                return;
            }
            break;
        case RewardTypes::Material:
            if (GearMaterial) {
                GearInventory::GainItem(*GearMaterial, amount, true);
                return;
            }
            break;
        case RewardTypes::Unlock:
            // An unlock changes nothing here and is not an error, so it returns instead of
            // breaking to the log.
            return;
        case RewardTypes::None:
            break;
    }
    engine::Log::Error("There is no {0} subcategory set! Please update the {1} RewardData.", KindName(RewardType), Id);
}

std::shared_ptr<RewardData> RewardData::ConvertFromProtoReward(const protos::ProtoReward& reward) {
    auto data = std::make_shared<RewardData>();
    // The server's numbers are kept as they came, even when the kind is unknown. A reward type of
    // 7 leaves RewardTypeServer at 7 while RewardType becomes None.
    data->RewardTypeServer = reward.reward_type();
    data->RewardSubTypeServer = reward.reward_sub_type();
    data->Qty = engine::NarrowClamped<int32_t>(reward.quantity(), "Reward quantity");
    // Checked before the cast, so that RewardType holds only declared enumerators and the switches
    // on it stay complete.
    const bool known = reward.reward_type() >= 0 && reward.reward_type() <= static_cast<int32_t>(RewardTypes::None);
    data->RewardType = known ? static_cast<RewardTypes>(reward.reward_type()) : RewardTypes::None;
    switch (data->RewardType) {
        case RewardTypes::Currency: {
            data->CurrencyReward = static_cast<protos::ProtoCurrencyType>(reward.reward_sub_type());
            engine::SpritePtr key;
            int64_t keys = 0;
            // Gacha keys get their own picture, so this is tried before the general currency map.
            // The key count is an output the call needs, but it is not used here.
            if (StaticUtils::IsGachaKey(reward.reward_type(), data->CurrencyReward, data->Qty, key, keys)) {
                data->image = key;
            } else if (App::CurrencyToMenuSpriteMap) {
                data->image = App::CurrencyToMenuSpriteMap->GetSpriteFromCurrency(data->CurrencyReward);
            }
            break;
        }
        case RewardTypes::Player:
            data->image = App::PlayerXPSprite;
            // Experience is set whatever sub-type the server sent; the original number remains in
            // RewardSubTypeServer.
            data->PlayerReward = protos::EXPERIENCE;
            break;
        case RewardTypes::Character:
            data->CharacterReward = static_cast<protos::ProtoCharacterId>(reward.reward_sub_type());
            if (PlayerManager::Instance) {
                if (auto base = PlayerManager::Instance->GetCharBaseDataFromCharacterID(data->CharacterReward)) {
                    data->image = base->ShardIcon;
                }
            }
            break;
        case RewardTypes::Material:
            if (PlayerManager::Instance) {
                // No picture is copied for a material: image stays empty and GetImage falls back
                // to the material's own. Without a player manager the material stays null, and a
                // later Grant would log the error instead of granting.
                data->GearMaterial = PlayerManager::Instance->Materials.FindMatFromType(
                    static_cast<GameMaterial::MatType>(reward.reward_sub_type()));
            }
            break;
        default:
            break;
    }
    return data;
}

bool RewardData::IsSameReward(const RewardData* other) const {
    // The star level is compared separately because the hash does not cover it: the same currency
    // granted at star 1 and at star 2 stays two rewards.
    if (!other || other->StarLevel != StarLevel) return false;
    return other->GetHashCode() == GetHashCode();
}

int32_t RewardData::GetHashCode() const {
    // The kind name and sub-type name are joined without a separator and hashed. Quantity, Id and
    // star level are left out, so 50 and 200 of one currency hash alike. Unlock and None have no
    // sub-type text and hash from the kind name alone.
    std::string text = KindName(RewardType);
    if (RewardType == RewardTypes::Material) {
        if (GearMaterial) text += GameMaterial::MatTypeName(GearMaterial->Type);
    } else {
        text += SubTypeName(*this);
    }
    return Hash32::Compute(text).GetHashCode();
}

void RewardData::CopyRewardDataTo(RewardData& target) const {
    target.image = image;
    target.RewardType = RewardType;
    target.CurrencyReward = CurrencyReward;
    target.PlayerReward = PlayerReward;
    target.CharacterReward = CharacterReward;
    target.GearMaterial = GearMaterial;
    target.RewardTypeServer = RewardTypeServer;
    target.RewardSubTypeServer = RewardSubTypeServer;
    target.Qty = Qty;
}

void RewardData::AddToList(const RewardData* reward, std::vector<std::shared_ptr<RewardData>>& list,
                           int32_t multiplier) {
    if (!reward) return;
    // Kept in 64 bits until the sum is clamped. An entry of 100 that receives a reward of 50 with
    // multiplier 3 becomes 250, and a sum beyond the 32-bit range stops at its limit.
    const int64_t added = static_cast<int64_t>(reward->Qty) * multiplier;
    for (const auto& entry : list) {
        // The list must hold no null entries, since each is dereferenced. A match is changed in
        // place, so everyone sharing that entry sees the new quantity.
        if (entry->IsSameReward(reward)) {
            entry->Qty = engine::NarrowClamped<int32_t>(entry->Qty + added, "Reward amount");
            return;
        }
    }
    // A new record is appended instead of the reward itself, so later merges into the list never
    // alter the source, which may be a designer asset.
    auto copy = std::make_shared<RewardData>();
    reward->CopyRewardDataTo(*copy);
    copy->Qty = engine::NarrowClamped<int32_t>(added, "Reward amount");
    // CopyRewardDataTo leaves the star level out. Without this line a starred reward would not
    // match its own entry on the next call and would be appended again.
    copy->StarLevel = reward->StarLevel;
    list.push_back(std::move(copy));
}

engine::SpritePtr RewardData::GetImage() const {
    // An explicit picture wins over the material's.
    if (image) return image;
    if (GearMaterial) return GearMaterial->Image;
    return nullptr;
}

// Currency, player and character rewards read as sub-type and amount, materials as display name,
// name hash and amount. An unlock ignores the multiplier. The result is empty for None and for a
// material reward whose material is missing.
std::optional<std::string> RewardData::ToStringMultiplier(int32_t multiplier) const {
    const int32_t amount = AmountOf(Qty, multiplier);
    switch (RewardType) {
        case RewardTypes::Currency:
        case RewardTypes::Player:
        case RewardTypes::Character:
            return engine::Format("{0}: {1}", SubTypeName(*this), amount);
        case RewardTypes::Material:
            if (!GearMaterial) return std::nullopt;
            return engine::Format("{0} ({1}): {2}", GearMaterial->DisplayName, GearMaterial->GetHash().GetHashCode(),
                                  amount);
        case RewardTypes::Unlock:
            return engine::Format("Unlock {0}", LockName(FeatureToUnlock));
        case RewardTypes::None:
            break;
    }
    return std::nullopt;
}

// The three overloads differ in what identifies the pickup: a character, a border with a material
// type, or a currency. Fields an overload does not receive keep their None, null or unspecified
// defaults.
void RewardData::AdditionalRewardData::AddAdditional(engine::SpritePtr sprite, RewardTypes type, int32_t quantity,
                                                     protos::ProtoCharacterId charId) {
    auto note = std::make_shared<AdditionalRewardData>();
    note->sprite = std::move(sprite);
    note->type = type;
    note->qty = quantity;
    note->charId = charId;
    SessionData::MissionAdditionalRewards.push_back(std::move(note));
}

void RewardData::AdditionalRewardData::AddAdditional(engine::SpritePtr sprite, RewardTypes type, int32_t quantity,
                                                     std::shared_ptr<const ::BorderColor> borderCol,
                                                     GameMaterial::MatType matType) {
    auto note = std::make_shared<AdditionalRewardData>();
    note->sprite = std::move(sprite);
    note->type = type;
    note->qty = quantity;
    note->borderCol = std::move(borderCol);
    note->matType = matType;
    SessionData::MissionAdditionalRewards.push_back(std::move(note));
}

// Here the currency comes before the quantity, unlike the order in the other two overloads.
void RewardData::AdditionalRewardData::AddAdditional(engine::SpritePtr sprite, RewardTypes type,
                                                     protos::ProtoCurrencyType currencyType, int32_t quantity) {
    auto note = std::make_shared<AdditionalRewardData>();
    note->sprite = std::move(sprite);
    note->type = type;
    note->currencyType = currencyType;
    note->qty = quantity;
    SessionData::MissionAdditionalRewards.push_back(std::move(note));
}

// A chance of 0 never succeeds, because no draw lies below 0.
bool MissionRewardData::RollReward() const { return engine::Random::value() < RewardChance; }

// The conditions exclude each other in order: a first-time reward ignores StarLevel and the
// chance, and a star reward ignores the chance. Progress is read from the stored server record and
// the stars just earned from the signature, so the record must still hold the state from before
// this run when this is called.
bool MissionRewardData::TryGrant(protos::ProtoCampaignMissionSignature& signature, bool force) {
    // A mission without a server record has never been completed and holds no stars.
    const CampMissionData* mission = SignatureMission(signature);
    const protos::ProtoPlayerMission* record = mission ? mission->ServerCampaignMissionData.get() : nullptr;
    const int64_t completedAt = record ? record->completed_at() : 0;
    const int32_t recordStars = record ? record->star_count() : 0;

    std::string reason;
    int32_t starLevel = 0;
    if (FirstTimeOnly) {
        // Any completion time other than 0 means the mission was finished before.
        if (completedAt != 0) return false;
        reason = "Mission Reward -- First Time";
    } else if (StarLevel >= 1) {
        // Due only when this run reaches the star level and the record had not. For StarLevel 2, a
        // run with 3 stars over a record of 1 is granted; over a record of 2 it is refused.
        if (signature.star_count() < StarLevel || recordStars >= StarLevel) return false;
        reason = "Mission Reward - Star" + std::to_string(StarLevel);
        starLevel = StarLevel;
    } else {
        // With force set the draw is skipped entirely, so the random sequence does not advance.
        if (!force && !(engine::Random::value() < RewardChance)) return false;
        reason = "Mission Reward";
    }
    if (!Reward) return false;
    // The amount is granted once, with updateServer false for the currency and experience calls.
    // The star level is 0 unless the star branch was taken.
    Reward->Grant(signature, 1, false, reason, starLevel);
    return true;
}
