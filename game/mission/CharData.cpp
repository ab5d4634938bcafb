#include "game/mission/CharData.h"

#include <bit>
#include <cstring>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/ServerWrapper.h"
#include "game/mission/App.h"

namespace {

constexpr std::size_t kHealthOffset = 4;
constexpr std::size_t kAttackOffset = 8;
constexpr std::size_t kUnlockModalOffset = 12;
constexpr std::uint32_t kLockedBit = 1u << 6;

void PutLittleEndian(unsigned char* out, std::uint64_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t GetLittleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

void CharData::Init() {
    HashName = Hash32::Compute(BaseData->InternalIdentifier);
    storedCRC = GetCharDataCRC(ServerData);
}

std::string CharData::BonusFilePath() const {
    return engine::Folders::PersistentDataPath() + "/c/" + Hash32::Compute(BaseData->InternalIdentifier).ToString();
}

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
    HealthBonus = std::bit_cast<float>(GetLittleEndian32(*bytes, kHealthOffset));
    AttackPowerBonus = std::bit_cast<float>(GetLittleEndian32(*bytes, kAttackOffset));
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

    if (ServerData.locked() && ServerData.shards() < 1) return;
    const std::uint32_t crc = GetCharDataCRC(ServerData);
    if (crc == storedCRC) return;
    storedCRC = crc;
    if (!updateServer) return;
    protos::ProtoUpdateCharacterRequest request;
    *request.mutable_character() = ServerData;
    ServerWrapper::ServerCall<protos::ProtoUpdateCharacterResponse>(
        "character", "updateCharacter", request, [](const protos::ProtoUpdateCharacterResponse&) {},
        [](const ServerWrapper::Error&) {});
}

std::uint32_t CharData::GetCharDataCRC(const protos::ProtoCharacter& protoCharacter) {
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
    std::uint32_t flags = protoCharacter.locked() ? kLockedBit : 0u;
    for (int i = 0; i < protoCharacter.gear_slots_size(); ++i)
        if (protoCharacter.gear_slots(i)) flags |= 1u << (static_cast<unsigned>(i) % 32u);
    PutLittleEndian(block + 28, flags, 4);

    const auto& table = PlayerManager::Crc32PolyTable;
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : block) crc = table[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

void CharData::CalculateNewBonus() {
    HealthBonus = 0.0f;
    AttackPowerBonus = 0.0f;
    const std::int32_t tier = ServerData.gear_tier();
    for (std::size_t slot = 0; slot < BaseData->Gear.size(); ++slot) {
        const auto& tiers = BaseData->Gear[slot].UpgradeData.Tiers;
        for (std::int32_t t = 0; t < tier && t < static_cast<std::int32_t>(tiers.size()); ++t) {
            HealthBonus += tiers[static_cast<std::size_t>(t)].HealthIncrease;
            AttackPowerBonus += tiers[static_cast<std::size_t>(t)].AttackPowerIncrease;
        }
        const bool crafted = static_cast<int>(slot) < ServerData.gear_slots_size() &&
                             ServerData.gear_slots(static_cast<int>(slot));
        if (crafted && tier >= 0 && tier < static_cast<std::int32_t>(tiers.size())) {
            HealthBonus += tiers[static_cast<std::size_t>(tier)].HealthIncrease;
            AttackPowerBonus += tiers[static_cast<std::size_t>(tier)].AttackPowerIncrease;
        }
    }
    const auto& tierBonus = BaseData->GearTierUpgradeBonus;
    for (std::int32_t t = 0; t < tier && t < static_cast<std::int32_t>(tierBonus.size()); ++t) {
        HealthBonus += static_cast<float>(tierBonus[static_cast<std::size_t>(t)].HealthBonus);
        AttackPowerBonus += static_cast<float>(tierBonus[static_cast<std::size_t>(t)].AttackBonus);
    }
    if (const auto& levelling = App::CharacterLevelingConfig) {
        const auto& rows = levelling->PerLevelConfigs;
        for (std::int32_t l = 0; l < ServerData.level() && l < static_cast<std::int32_t>(rows.size()); ++l) {
            HealthBonus += static_cast<float>(rows[static_cast<std::size_t>(l)].HealthIncrease);
            AttackPowerBonus += static_cast<float>(rows[static_cast<std::size_t>(l)].WeaponIncrease);
        }
    }
}
