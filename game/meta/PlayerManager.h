#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/mission/CharData.h"
#include "game/mission/GameMaterial.h"
#include "protobuf/character.pb.h"
#include "protobuf/character_id.pb.h"

class CurrencyToSpriteMapper;

// Holds the player's characters for the whole game: one record per character of the designer's
// list, combining the designer's data, the server's record and the local bonus file. Rebuilt from
// every start-up reply; adds shards, queues characters that become unlockable for the unlock
// modal, and grants player experience. The first one created is the instance.
class PlayerManager : public engine::Cloneable<PlayerManager> {
public:
    // The reflected CRC-32 table of the polynomial 0xEDB88320 that the records' change check uses.
    static constexpr std::array<std::uint32_t, 256> Crc32PolyTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t entry = i;
            for (int bit = 0; bit < 8; ++bit) entry = (entry & 1u) ? (entry >> 1) ^ 0xEDB88320u : entry >> 1;
            table[i] = entry;
        }
        return table;
    }();

    // The first manager created; absent once its object has been destroyed.
    static engine::ObjRef<PlayerManager> Instance;

    // Rebuilds every character record from the start-up reply's characters.
    void PopulateCharData(const google::protobuf::RepeatedPtrField<protos::ProtoCharacter>& playerCharacters);

    void IncreaseShards(protos::ProtoCharacterId charId, std::uint32_t increase, bool updateServer);
    void IncreaseShards(std::int32_t charId, std::uint32_t increase, bool updateServer) {
        IncreaseShards(static_cast<protos::ProtoCharacterId>(charId), increase, updateServer);
    }

    // Reports the experience to the server (with `updateServer`) and applies it locally.
    void GrantXP(std::int64_t grantAmount, bool updateServer);
    // Adds experience to the player record and raises the level; the level never goes down.
    void UpdateLocalPlayerDataExperience(std::int32_t grantAmount);

    // The designer record of that id, or null after logging.
    std::shared_ptr<const CharBaseData> GetCharBaseDataFromCharacterID(protos::ProtoCharacterId characterId) const;
    // The designer record whose in-game shard icon has that name, or null.
    std::shared_ptr<const CharBaseData> GetCharBaseDataFromShardSpriteName(const std::string& inName) const;

    // Gives an empty list whatever the traits asked for (trait bit sets of the three kinds).
    void GetCharsWithTraits(std::int32_t traitOne, std::int32_t traitTwo, std::int32_t traitThree,
                            std::vector<std::shared_ptr<CharData>>& remainingCharacters) const;

    // Deletes the character files and the player file of the persistent data folder.
    static void DeleteProgressionData();

    const std::vector<std::shared_ptr<CharData>>& AllChars() const { return chars; }
    const std::string& PlayerName() const { return playerName; }
    bool PlayerDataLoaded() const { return bPlayerDataLoaded; }
    void GotPlayerData() { bPlayerDataLoaded = true; }

    // Designer data.
    CharList Characters;
    GameMatList Materials;
    engine::SpritePtr GearUncraftedIcon;
    engine::SpritePtr GearUncraftedNotReadyIcon;
    // The in-mission sprites of the currencies.
    std::shared_ptr<const CurrencyToSpriteMapper> CurrencyToSpriteMap;

    std::map<protos::ProtoCharacterId, std::shared_ptr<CharData>> CharDataDict;
    // The records in the order of the designer's list; avatar numbers are positions in it.
    std::vector<std::shared_ptr<CharData>> chars;

protected:
    void Awake() override;
    void Start() override;

private:
    void RegisterDebugButtons();

    std::string playerName = "Player";
    bool bPlayerDataLoaded = false;
};
