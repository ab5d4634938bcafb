#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjRef.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"
#include "game/mission/BorderColor.h"
#include "game/mission/GameMaterial.h"
#include "game/mission/Hash32.h"
#include "game/mission/StarConfig.h"
#include "protobuf/character.pb.h"
#include "protobuf/character_id.pb.h"

class PassiveAbility;
class PlayableChar;
class WeaponAbility;
struct TraitRequirements;

// A material and how many of it a gear tier takes.
struct MaterialReq {
    std::shared_ptr<GameMaterial> Material;
    std::int32_t Quantity = 0;
};

// What one gear tier of a gear piece adds and costs.
struct GearTierUpgrade {
    float AttackPowerIncrease = 0.0f;
    float HealthIncrease = 0.0f;
    std::int32_t CharacterLevelRequired = 0;
    std::vector<MaterialReq> MaterialsRequired;
    ::BorderColor BorderColor{};
};

// The tier table of a gear piece, indexed by gear tier.
struct GearTierUpgradeData {
    std::vector<GearTierUpgrade> Tiers;

    // The character level reaches what that tier asks; false for a tier past the table.
    bool CanUpgrade(std::int32_t tier, std::int32_t characterLevel) const;
};

// One of the six gear slots of a character.
struct GearPiece {
    enum class PieceType : std::int32_t { Tires = 0, Chassis = 1, Armor = 2, Engine = 3, Weapon = 4, Grill = 5 };

    std::string Name;
    engine::SpritePtr Image;
    PieceType Type = PieceType::Tires;
    GearTierUpgradeData UpgradeData;

    // Hash32 of "Gear" + the name + the piece type's name.
    Hash32 GetHash() const;
};

// The bonus of one completed gear tier.
struct GearTierUpgradeBonus {
    std::int32_t HealthBonus = 0;
    std::int32_t AttackBonus = 0;
};

// The designer's definition of one character.
struct CharBaseData {
    static constexpr std::size_t GearSlots = 6;

    std::string DisplayName;
    // Stable identifier; its name hash names the character's bonus file.
    std::string InternalIdentifier;
    protos::ProtoCharacterId ID = protos::Char_Id_None;
    engine::SpritePtr ShardIcon;  // menu picture of the character's shards
    engine::SpritePtr InGameShardIcon;
    std::int32_t StartingStarLevel = 0;
    bool UnlockFromStart = false;
    float BaseAttack = 0.0f;
    float BaseHealth = 0.0f;
    float BasePickupRadius = 0.15f;
    std::array<GearPiece, GearSlots> Gear{};
    std::vector<::GearTierUpgradeBonus> GearTierUpgradeBonus;
    engine::SpritePtr MainImage;  // the character's portrait
    engine::SpritePtr ThumbImage;  // the roster thumbnail's picture
    std::vector<std::shared_ptr<const WeaponAbility>> WeaponAbilities;
    std::vector<std::shared_ptr<const PassiveAbility>> PassivesAbilities;
    // The mission template of the character's squad member; its traits are the character's.
    engine::ObjRef<PlayableChar> InGameChar;
    float CharacterMenuScaleMultiplier = 1.0f;
    engine::Vector2 CharacterMenuOffset;
    float CharacterMenuShadowHorizontalOffset = 0.0f;

    // The character's trait bit sets of kinds 1, 2 and 3 (CharTraits::TypeOne, TypeTwo,
    // TypeThree), read from the mission template; none without a template.
    std::array<std::int32_t, 3> Traits() const;
};

// The designer's list of every character.
struct CharList {
    std::vector<std::shared_ptr<CharBaseData>> List;
};

// One character of the player's roster: the designer's definition, the server's record and the
// stat bonuses kept in the character's local bonus file.
class CharData {
public:
    // The bonus file is exactly this long.
    static constexpr std::size_t BonusFileSize = 52;

    CharData(std::shared_ptr<const CharBaseData> baseData, protos::ProtoCharacter serverData = {})
        : BaseData(std::move(baseData)), ServerData(std::move(serverData)) {}

    // Computes the name hash and remembers the record's change check.
    void Init();

    // Reads the bonus file and attaches `protoCharacter`; false (nothing attached) without a
    // record or without a readable bonus file.
    bool FetchData(const protos::ProtoCharacter* protoCharacter);

    // Writes the bonus file and, unless the character is locked without shards, reports the
    // record on the game server when it changed since it was last stored (with `updateServer`).
    void StoreData(bool updateServer);

    // Recomputes both bonuses from the gear, the gear tiers and the character level.
    void CalculateNewBonus();

    // Stats with the bonuses and the star row's multipliers.
    float GetAttackPower() const;
    float GetHealth() const;
    float GetPickupRadius() const { return BaseData->BasePickupRadius; }
    // Attack plus health, truncated; 0 for a locked character.
    std::int32_t GetTotalDisplayPower() const;

    std::int32_t NumberGearSlotsEquipped() const;
    bool IsGearCrafted(std::int32_t slot) const;
    // The piece's picture; an uncrafted slot shows the roster's uncrafted icon (ready to craft or
    // not) unless `ignoreUncrafted`.
    engine::SpritePtr GetGearIcon(std::int32_t slot, bool canCraft, bool ignoreUncrafted) const;

    // The upgrades of the character screens. Each one changes the record, recomputes the bonuses
    // and stores; an upgrade the player cannot pay for logs and changes nothing.
    bool UpgradeGearPiece(std::int32_t slot);
    bool UpgradeTier();
    bool PromoteCharacter();
    bool UpgradeCharacterLevel();

    // Owned and every gear slot crafted.
    bool IsTierUpgradeReady() const;
    // Owned, under the player-level cap (from character level 9 on) and both costs covered.
    bool IsCharacterLevelUpgradeAvailable() const;
    // Shards towards the next star level (or the unlock) and what it takes, as a fraction in
    // [0, 1]; at the top star level both are -1 and the fraction 1.
    float GetShardProgress(std::int64_t& current, std::int64_t& goal) const;
    bool CanPromote() const;

    // The character meets one alternative of the list (every bit of each non-zero mask among its
    // traits of that kind); an empty list is always met.
    bool ValidForMission(const std::vector<TraitRequirements>& requirements) const;

    // Logs the health and attack the levels below the current one add.
    void DebugCharacterLevelBonus() const;

    // CRC-32 change check of the parts of the record the client changes.
    static std::uint32_t GetCharDataCRC(const protos::ProtoCharacter& protoCharacter);

    // The bonus file: persistent data folder + "/c/" + the name hash in decimal.
    std::string BonusFilePath() const;

    std::shared_ptr<const CharBaseData> BaseData;
    protos::ProtoCharacter ServerData;
    float HealthBonus = 0.0f;
    float AttackPowerBonus = 0.0f;
    bool HasBeenShownUnlockModal = false;
    bool HasRedBadge = false;
    std::array<bool, CharBaseData::GearSlots> GearRedBadges{};
    Hash32 HashName;

private:
    // The star table row of the character's star level (never below the starting level).
    const ShardData* StarRow() const;
    void AfterUpgrade();

    std::uint32_t storedCRC = 0;
};
