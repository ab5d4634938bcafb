/*
 * Reads the reward and vault catalogues from JSON, links their records to each other and writes
 * them back in the same layout. Reading has two stages: ReadContent fills plain fields and ids,
 * then ReadRewards and ReadGachas resolve those ids and numbers to shared records. Rewards must be
 * read before vaults, because vault entries look rewards up. Catalogue errors leave as
 * ContentError with the path of the faulty field; Parse turns them into a log line and an empty
 * result. Other content then refers to records by id, either strictly through the ReadIds family
 * or leniently through the Find methods.
 */
#include "game/mission/RewardJson.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/log/Log.h"
#include "game/mission/ContentReader.h"
#include "game/mission/GameMaterial.h"

namespace {

// The export value of the sub-type: the currency, experience, character or material number;
// -1 for the kinds without one.
int32_t SubTypeServer(const RewardData& reward) {
    switch (reward.RewardType) {
        case RewardData::RewardTypes::Currency: return reward.CurrencyReward;
        case RewardData::RewardTypes::Player: return reward.PlayerReward;
        case RewardData::RewardTypes::Character: return reward.CharacterReward;
        case RewardData::RewardTypes::Material:
            // A material reward without its material exports 0 as the type number.
            return reward.GearMaterial ? static_cast<int32_t>(reward.GearMaterial->Type) : 0;
        default: return -1;
    }
}

template <class Record>
nlohmann::ordered_json DataJson(const std::vector<std::shared_ptr<Record>>& records) {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    // Empty entries are left out, so positions in the output can differ from those in the
    // catalogue. Each record is written by its own to_json overload.
    for (const auto& record : records) {
        if (record) data.push_back(*record);
    }
    return nlohmann::ordered_json{{"Data", std::move(data)}};
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const RewardData& reward) {
    // Both server fields are derived from the kind and its typed sub-type; the stored
    // RewardTypeServer and RewardSubTypeServer are not written. For a material this number is the
    // only trace of it in the output, and ReadRewards finds the material again from it.
    j = nlohmann::ordered_json{
        {"Id", reward.Id},
        {"RewardType", static_cast<int32_t>(reward.RewardType)},
        {"CurrencyReward", static_cast<int32_t>(reward.CurrencyReward)},
        {"PlayerReward", static_cast<int32_t>(reward.PlayerReward)},
        {"CharacterReward", static_cast<int32_t>(reward.CharacterReward)},
        {"FeatureToUnlock", reward.FeatureToUnlock},
        {"RewardTypeServer", static_cast<int32_t>(reward.RewardType)},
        {"RewardSubTypeServer", SubTypeServer(reward)},
        {"Qty", reward.Qty},
        {"StarLevel", reward.StarLevel},
    };
}

void to_json(nlohmann::ordered_json& j, const GachaReward& entry) {
    // The id of a linked record takes precedence over the id text, but only on the side that
    // matches the kind. A Reward entry linked to a record writes that record's Id as RewardId,
    // while its GachaRewardId is the stored text. An unlinked entry writes both texts as they are.
    const bool reward = entry.RewardType == protos::Reward;
    j = nlohmann::ordered_json{
        {"RewardType", static_cast<int32_t>(entry.RewardType)},
        {"RewardId", reward && entry.Reward ? entry.Reward->Id : entry.RewardId},
        {"GachaRewardId", !reward && entry.Gacha ? entry.Gacha->Id : entry.GachaRewardId},
        {"PickStrategy", static_cast<int32_t>(entry.PickStrategy)},
        {"WeightedIndex", entry.WeightedIndex},
        {"Rarity", static_cast<int32_t>(entry.Rarity)},
    };
}

void to_json(nlohmann::ordered_json& j, const GachaRewardData& vault) {
    // The entries are written through the GachaReward overload, which names inner vaults by id and
    // does not nest them, so the output stays flat.
    j = nlohmann::ordered_json{
        {"Id", vault.Id},
        {"AllRewards", vault.AllRewards},
        {"Qty", vault.Qty},
        {"FirstTimeOnly", vault.FirstTimeOnly},
    };
}

void ReadContent(ContentObject& j, RewardData& reward) {
    // GearMaterial is not set here: a reward knows only the number in RewardSubTypeServer until
    // ReadRewards looks the material up. The kind is a plain C++ enum and needs an explicit range,
    // while the protobuf enums bring their own validity checks.
    j.Required("Id", reward.Id)
        .EnumField("RewardType", reward.RewardType,
                   ContentRead::Between(RewardData::RewardTypes::Currency, RewardData::RewardTypes::None))
        .EnumField("CurrencyReward", reward.CurrencyReward, protos::ProtoCurrencyType_IsValid)
        .EnumField("PlayerReward", reward.PlayerReward, protos::ProtoPlayerReward_IsValid)
        .EnumField("CharacterReward", reward.CharacterReward, protos::ProtoCharacterId_IsValid)
        .Field("FeatureToUnlock", reward.FeatureToUnlock)
        .Field("RewardTypeServer", reward.RewardTypeServer)
        .Field("RewardSubTypeServer", reward.RewardSubTypeServer)
        .Field("Qty", reward.Qty)
        .Field("StarLevel", reward.StarLevel);
}

void ReadContent(ContentObject& j, GachaReward& entry) {
    // Only the ids are stored. They cannot be resolved yet, because an entry may name a vault that
    // stands further down in the document.
    j.EnumField("RewardType", entry.RewardType, protos::ProtoGachaRewardType_IsValid)
        .Field("RewardId", entry.RewardId)
        .Field("GachaRewardId", entry.GachaRewardId)
        .EnumField("PickStrategy", entry.PickStrategy, protos::ProtoPickStrategy_IsValid)
        .Field("WeightedIndex", entry.WeightedIndex)
        .EnumField("Rarity", entry.Rarity, protos::ProtoRewardRarity_IsValid);
    // Zero is accepted; only a negative weight is refused.
    if (entry.WeightedIndex < 0.0f) throw ContentError(j.PathOf("WeightedIndex"), "must not be negative");
}

void ReadContent(ContentObject& j, GachaRewardData& vault) {
    j.Required("Id", vault.Id)
        .Objects("AllRewards", [&](ContentObject& item) {
            GachaReward entry;
            ReadContent(item, entry);
            vault.AllRewards.push_back(std::move(entry));
        })
        .Field("Qty", vault.Qty)
        .Field("FirstTimeOnly", vault.FirstTimeOnly);
    // As with the weight, 0 passes and a negative quantity stops the load.
    if (vault.Qty < 0) throw ContentError(j.PathOf("Qty"), "must not be negative");
}

namespace {

// Reads {"Data": [...]} into records with unique ids.
template <class Record>
std::vector<std::shared_ptr<Record>> ReadData(const nlohmann::json& doc, const char* kind) {
    // Records keep the order of the document, so an index in this vector is also the index used in
    // error paths. Each one is newly made and never null, which later steps rely on when they
    // dereference without a check.
    std::vector<std::shared_ptr<Record>> records;
    std::set<std::string, std::less<>> ids;
    ContentObject top(doc, "");
    top.Objects("Data", [&](ContentObject& item) {
        auto record = std::make_shared<Record>();
        ReadContent(item, *record);
        // The id set sees a record before the record is moved into the vector, because the message
        // still needs its Id. A duplicate refuses the whole document here, so a catalogue read
        // this way gives Initialize no repeated id to warn about.
        if (!ids.insert(record->Id).second)
            throw ContentError(item.PathOf("Id"), std::string("a second ") + kind + " with the id \"" + record->Id + "\"");
        records.push_back(std::move(record));
    });
    top.Finish();
    return records;
}

// A vault that holds itself, directly or through other vaults, would be drawn without end and
// never freed: refused with the path of the entry that closes the ring.
void RefuseRings(const GachaRewardDataConfig& vaults) {
    // None is a vault not yet reached, Open one on the path being followed, Done one whose
    // contents were fully followed. Meeting an Open vault closes a ring; meeting a Done one is
    // merely sharing. If A holds B and B holds A, B's entry finds A Open and is refused. If A
    // holds B and C, and B also holds C, C is Done at the second meeting and passes.
    enum class Mark { None, Open, Done };
    std::map<const GachaRewardData*, Mark> marks;
    std::function<void(const GachaRewardData&, std::size_t)> visit = [&](const GachaRewardData& vault, std::size_t at) {
        marks[&vault] = Mark::Open;
        for (std::size_t i = 0; i < vault.AllRewards.size(); ++i) {
            const auto& inner = vault.AllRewards[i].Gacha;
            // Entries that grant a plain reward lead to no further vault.
            if (!inner || vault.AllRewards[i].RewardType != protos::GachaReward) continue;
            // A vault not in the map yet is inserted with the zero value of the enum, which is
            // None, so None must stay the first enumerator.
            const Mark mark = marks[inner.get()];
            if (mark == Mark::Open) {
                throw ContentError("Data[" + std::to_string(at) + "].AllRewards[" + std::to_string(i) + "].GachaRewardId",
                                   "vault \"" + inner->Id + "\" holds itself");
            }
            if (mark == Mark::None) {
                const auto& all = vaults.Data;
                // The position serves only the error path of deeper entries: a ring closed by the
                // first entry of the second vault is reported at
                // Data[1].AllRewards[0].GachaRewardId.
                const auto pos = static_cast<std::size_t>(
                    std::find(all.begin(), all.end(), inner) - all.begin());
                visit(*inner, pos);
            }
        }
        // Set only after all entries were followed; set earlier, it would hide a ring that leads
        // back to this vault.
        marks[&vault] = Mark::Done;
    };
    // Every vault serves as a starting point, since some may not be reachable from the first.
    // Those already followed are skipped, so each vault is visited once.
    for (std::size_t i = 0; i < vaults.Data.size(); ++i) {
        if (marks[vaults.Data[i].get()] == Mark::None) visit(*vaults.Data[i], i);
    }
}

}  // namespace

RewardCatalogues RewardCatalogues::Read(const nlohmann::json& rewardsDoc, std::string_view rewardsFile,
                                        const nlohmann::json& gachasDoc, std::string_view gachasFile,
                                        const GameMatList* materials) {
    // The rewards come first because ReadGachas looks its entries up in Rewards->Data. Errors are
    // not caught here, and the vault map is not filled: Parse calls Initialize itself, and a
    // direct caller who needs the lookup by id must do the same.
    RewardCatalogues catalogues;
    ContentError::InFile(rewardsFile, [&] { catalogues.ReadRewards(rewardsDoc, materials); });
    ContentError::InFile(gachasFile, [&] { catalogues.ReadGachas(gachasDoc); });
    return catalogues;
}

void RewardCatalogues::ReadRewards(const nlohmann::json& doc, const GameMatList* materials) {
    Rewards->Data = ReadData<RewardData>(doc, "reward");
    Rewards->DataCount = static_cast<int32_t>(Rewards->Data.size());
    // Without a material list the rewards still load, but material rewards keep a null
    // GearMaterial.
    if (!materials) return;
    for (std::size_t i = 0; i < Rewards->Data.size(); ++i) {
        auto& reward = *Rewards->Data[i];
        if (reward.RewardType != RewardData::RewardTypes::Material) continue;
        // The number comes from RewardSubTypeServer, the field that to_json fills with the
        // material type. One unknown material refuses the whole catalogue.
        reward.GearMaterial = materials->FindMatFromType(static_cast<GameMaterial::MatType>(reward.RewardSubTypeServer));
        if (!reward.GearMaterial) {
            throw ContentError(ContentRead::Element("Data", i) + ".RewardSubTypeServer",
                               "no material of type " + std::to_string(reward.RewardSubTypeServer));
        }
    }
}

void RewardCatalogues::ReadGachas(const nlohmann::json& doc) {
    // All vaults are in place before the first entry is linked, so entries may name vaults in any
    // order.
    Gachas->Data = ReadData<GachaRewardData>(doc, "vault");
    Gachas->DataCount = static_cast<int32_t>(Gachas->Data.size());
    try {
        for (std::size_t v = 0; v < Gachas->Data.size(); ++v) {
            auto& vault = *Gachas->Data[v];
            for (std::size_t i = 0; i < vault.AllRewards.size(); ++i) {
                auto& entry = vault.AllRewards[i];
                const std::string at = ContentRead::Element(ContentRead::Element("Data", v) + ".AllRewards", i) + ".";
                // Every kind other than Reward is looked up as a vault, and a name that is not
                // found ends the load. Error paths read like Data[2].AllRewards[0].RewardId.
                if (entry.RewardType == protos::Reward) {
                    entry.Reward = Lookup(Rewards->Data, entry.RewardId);
                    if (!entry.Reward) throw ContentError(at + "RewardId", "no reward named \"" + entry.RewardId + "\"");
                } else {
                    entry.Gacha = Lookup(Gachas->Data, entry.GachaRewardId);
                    if (!entry.Gacha)
                        throw ContentError(at + "GachaRewardId", "no vault named \"" + entry.GachaRewardId + "\"");
                }
            }
        }
        // Runs last because it follows the Gacha links made above.
        RefuseRings(*Gachas);
    } catch (...) {
        // Links already made may close a ring, which would keep itself alive: refused vaults let
        // go of each other before the error leaves.
        for (const auto& vault : Gachas->Data)
            for (auto& entry : vault->AllRewards) entry.Gacha.reset();
        // Rethrows the same exception, so its type and path reach the caller unchanged.
        throw;
    }
}

std::optional<RewardCatalogues> RewardCatalogues::Parse(std::string_view rewardsText, std::string_view gachasText,
                                                        const GameMatList* materials) {
    // Only ContentError becomes an empty result; any other exception passes through to the caller.
    // Syntax errors and content errors of one catalogue are reported under the same label.
    try {
        const auto rewards = ContentError::InFile("the reward catalogue", [&] { return ContentRead::Parse(rewardsText); });
        const auto gachas = ContentError::InFile("the vault catalogue", [&] { return ContentRead::Parse(gachasText); });
        auto catalogues = Read(rewards, "the reward catalogue", gachas, "the vault catalogue", materials);
        catalogues.Gachas->Initialize();
        return catalogues;
    } catch (const ContentError& e) {
        engine::Log::Error("The reward catalogues could not be read: {0}", e.Message());
        return std::nullopt;
    }
}

namespace {

template <class Record>
void ReadIds(ContentObject& j, const char* key, const std::vector<std::shared_ptr<Record>>& data, const char* kind,
             std::vector<std::shared_ptr<Record>>& out) {
    std::vector<std::string> ids;
    j.Field(key, ids);
    // Old contents are dropped only once the ids were read. If an id is unknown, the exception
    // leaves the records found before it in the output.
    out.clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto record = RewardCatalogues::Lookup(data, ids[i]);
        if (!record) {
            throw ContentError(ContentRead::Element(j.PathOf(key), i),
                               std::string("no ") + kind + " named \"" + ids[i] + "\"");
        }
        // Order and repetitions of the ids are kept: an id listed twice puts the same shared
        // record in twice.
        out.push_back(std::move(record));
    }
}

}  // namespace

void RewardCatalogues::ReadRewardIds(ContentObject& j, const char* key,
                                     std::vector<std::shared_ptr<RewardData>>& out) const {
    // Unlike FindRewards, which skips unknown ids with a warning, this throws at the first one.
    ReadIds(j, key, Rewards->Data, "reward", out);
}

void RewardCatalogues::ReadGachaIds(ContentObject& j, const char* key,
                                    std::vector<std::shared_ptr<GachaRewardData>>& out) const {
    ReadIds(j, key, Gachas->Data, "vault", out);
}

void RewardCatalogues::ReadBundle(ContentObject& j, RewardDataList& bundle) const {
    // Rewards are read first; if one of them is unknown, the bundle's vault list is not touched.
    ReadRewardIds(j, "RewardIds", bundle.RewardData);
    ReadGachaIds(j, "GachaRewardIds", bundle.GachaRewards);
}

std::shared_ptr<RewardData> RewardCatalogues::FindReward(const std::string& id, std::string_view user) const {
    // For callers that can go on without the reward: a missing id costs a warning and a null
    // result. The user text only tells the log who asked.
    if (auto reward = Lookup(Rewards->Data, id)) return reward;
    engine::Log::Warning("{0} names reward {1}, which is not in the reward catalogue.", user, id);
    return nullptr;
}

std::shared_ptr<GachaRewardData> RewardCatalogues::FindGacha(const std::string& id, std::string_view user) const {
    if (auto vault = Lookup(Gachas->Data, id)) return vault;
    engine::Log::Warning("{0} names vault {1}, which is not in the vault catalogue.", user, id);
    return nullptr;
}

std::vector<std::shared_ptr<RewardData>> RewardCatalogues::FindRewards(const std::vector<std::string>& ids,
                                                                      std::string_view user) const {
    std::vector<std::shared_ptr<RewardData>> found;
    for (const auto& id : ids) {
        // Missing rewards are dropped, not kept as null, so positions need not match the ids.
        // Three ids with the second unknown give two rewards.
        if (auto reward = FindReward(id, user)) found.push_back(std::move(reward));
    }
    return found;
}

std::vector<std::shared_ptr<GachaRewardData>> RewardCatalogues::FindGachas(const std::vector<std::string>& ids,
                                                                          std::string_view user) const {
    std::vector<std::shared_ptr<GachaRewardData>> found;
    for (const auto& id : ids) {
        // Vaults follow the same rule: one warning for each unknown id, and no null in the result.
        if (auto vault = FindGacha(id, user)) found.push_back(std::move(vault));
    }
    return found;
}

// The Data object written here has the layout that ReadData expects, for rewards and vaults alike.
nlohmann::ordered_json RewardCatalogues::RewardsJson() const { return DataJson(Rewards->Data); }
nlohmann::ordered_json RewardCatalogues::GachasJson() const { return DataJson(Gachas->Data); }
