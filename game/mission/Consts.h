/*
 * Gathers values that different parts of the game must agree on: version identifiers, preference
 * keys, sprite and physics layers, angles, unit vectors, and the tables that tie currencies to
 * icons and to character traits. Plain values are constexpr, while the maps are inline statics, so
 * all files that include this header share one copy of each. The icon getters search the icon maps
 * and report a miss in the log.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace protos {
// Declared with its underlying type, so this header can use the enum without the generated
// protobuf header. The enumerators' names are not known here, which is why the tables below cast
// numbers. The type must stay the same as in the generated definition.
enum ProtoCurrencyType : int;
}

// Constants shared by the whole game.
class Consts {
public:
    // The game's name, release tag and client version as the remote logs report them.
    static constexpr const char* Game = "Tarvo";
    static constexpr const char* ReleaseTag = "A8";
    static constexpr int32_t ClientVersionNumber = 3;
    static constexpr int32_t ClientMinorVersion = 0;

    // Preference keys.
    static constexpr const char* SFXEnabled = "SFXEnabled";
    // The string is the key itself, so changing one leaves a value saved under the old key unread.
    static constexpr const char* MusicEnabled = "MusicEnabled";
    static constexpr const char* HapticsEnabled = "HapticsEnabled";
    static constexpr const char* CurrentStatus = "CurrentStatus";

    // Sprite sorting values.
    static constexpr int32_t DefaultSpriteLayer = 100;
    // Five above the default, which leaves 101 to 104 free between the two.
    static constexpr int32_t FallingSpriteLayer = 105;

    // Plain text instead of a sprite tag, so it appears literally wherever it is inserted. Neither
    // icon table holds it.
    static constexpr const char* InlineChallengeEnergy = "[MISSING - ChallengeEnergy]";

    // Angles are in radians, and the ones below are derived from this value: PIOverFour is about
    // 0.785, or 45 degrees.
    static constexpr float PI = 3.14159265358979f;
    static constexpr float TwoPI = PI * 2.0f;
    static constexpr float PIOverTwo = PI / 2.0f;
    static constexpr float PIOverFour = PI / 4.0f;
    static constexpr float PIOverEight = PI / 8.0f;

    // Physics layers; each mask is 1 shifted left by its layer.
    static constexpr int32_t EnvCollisionLayer = 6;
    static constexpr int32_t EnemyCollisionLayer = 7;
    static constexpr int32_t PlayerCollisionLayer = 8;
    static constexpr int32_t PlayerProjectileLayer = 9;
    static constexpr int32_t EnemyProjectileLayer = 10;
    static constexpr int32_t PickupsLayer = 11;
    static constexpr int32_t CrowdControlLayer = 12;
    static constexpr int32_t AoELayer = 13;
    // The number 14 is passed over, so the layers are not one unbroken run; refer to them by name
    // rather than by counting on from a neighbour.
    static constexpr int32_t DestructibleObjLayer = 15;
    static constexpr int32_t DisabledCollisionLayer = 31;

    // Each mask has a single bit set, so several are combined with a bitwise or: enemies (1 << 7 =
    // 128) and players (1 << 8 = 256) together give 384. A layer number and its mask are both
    // int32_t, so the compiler does not notice when one is passed for the other.
    static constexpr int32_t EnvCollisionLayerMask = 1 << EnvCollisionLayer;
    static constexpr int32_t EnemyCollisionLayerMask = 1 << EnemyCollisionLayer;
    static constexpr int32_t PlayerCollisionLayerMask = 1 << PlayerCollisionLayer;
    static constexpr int32_t PlayerProjectileLayerMask = 1 << PlayerProjectileLayer;
    static constexpr int32_t EnemyProjectileLayerMask = 1 << EnemyProjectileLayer;
    static constexpr int32_t PickupsLayerMask = 1 << PickupsLayer;
    static constexpr int32_t CrowdControlMask = 1 << CrowdControlLayer;
    static constexpr int32_t AoEMask = 1 << AoELayer;
    static constexpr int32_t DestructibleObjMask = 1 << DestructibleObjLayer;
    // Bit 31 as a signed value.
    static constexpr int32_t DisabledCollisionMask = static_cast<int32_t>(1u << DisabledCollisionLayer);

    static constexpr engine::Vector3 Vec3Zero{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Vec3One{1.0f, 1.0f, 1.0f};
    static constexpr engine::Vector3 Vec3Forward{0.0f, 0.0f, 1.0f};
    static constexpr engine::Vector3 Vec3Back{0.0f, 0.0f, -1.0f};
    static constexpr engine::Vector3 Vec3Up{0.0f, 1.0f, 0.0f};
    static constexpr engine::Vector3 Vec3Down{0.0f, -1.0f, 0.0f};
    static constexpr engine::Vector3 Vec3Left{-1.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 Vec3Right{1.0f, 0.0f, 0.0f};
    static constexpr engine::Vector2 Vec2Zero{0.0f, 0.0f};
    static constexpr engine::Vector2 Vec2One{1.0f, 1.0f};
    // Forward is +y here but +z in Vec3Forward, so a flat direction does not carry over to three
    // dimensions component by component.
    static constexpr engine::Vector2 Vec2Forward{0.0f, 1.0f};
    static constexpr engine::Vector2 Vec2Back{0.0f, -1.0f};
    static constexpr engine::Vector2 Vec2Left{-1.0f, 0.0f};
    static constexpr engine::Vector2 Vec2Right{1.0f, 0.0f};
    static constexpr engine::Quaternion QuatIdentity = engine::Quaternion::identity;

    // Rich-text sprite tags of the inline currency icons.
    static constexpr const char* InlineEnergyIcon = "<sprite=\"InlineIcons\" name=\"Energy\">";
    // The escaped quotes are part of the tag, and the name inside them has to match a sprite of
    // the InlineIcons asset.
    static constexpr const char* InlineGemIcon = "<sprite=\"InlineIcons\" name=\"Gem\">";
    static constexpr const char* InlineGoldIcon = "<sprite=\"InlineIcons\" name=\"Gold\">";
    static constexpr const char* InlineBasicKeyIcon = "<sprite=\"InlineIcons\" name=\"BasicKey\">";
    static constexpr const char* InlineBasicKeyFragmentIcon = "<sprite=\"InlineIcons\" name=\"BasicKeyFragment\">";
    static constexpr const char* InlinePremiumKeyIcon = "<sprite=\"InlineIcons\" name=\"PremiumKey\">";
    static constexpr const char* InlinePremiumKeyFragmentIcon = "<sprite=\"InlineIcons\" name=\"PremiumKeyFragment\">";
    static constexpr const char* InlineGoldKeyIcon = "<sprite=\"InlineIcons\" name=\"GoldKey\">";
    static constexpr const char* InlineGoldKeyFragmentIcon = "<sprite=\"InlineIcons\" name=\"GoldKeyFragment\">";
    static constexpr const char* InlineXPKeyIcon = "<sprite=\"InlineIcons\" name=\"XpKey\">";
    static constexpr const char* InlineXPKeyFragmentIcon = "<sprite=\"InlineIcons\" name=\"XpKeyFragment\">";

    // Keyed by the currency's protocol number, which must stay in step with the protobuf enum.
    // Currencies not listed, such as the levelling currencies 4 to 9, have no inline icon, and
    // asking for one ends in the logged miss.
    static inline const std::map<protos::ProtoCurrencyType, std::string> InlineIcons{
        {static_cast<protos::ProtoCurrencyType>(1), InlineEnergyIcon},
        {static_cast<protos::ProtoCurrencyType>(2), InlineGoldIcon},
        {static_cast<protos::ProtoCurrencyType>(3), InlineGemIcon},
        {static_cast<protos::ProtoCurrencyType>(18), InlineBasicKeyIcon},
        {static_cast<protos::ProtoCurrencyType>(19), InlinePremiumKeyIcon},
        {static_cast<protos::ProtoCurrencyType>(20), InlineGoldKeyIcon},
        {static_cast<protos::ProtoCurrencyType>(21), InlineXPKeyIcon},
    };
    // Uses the same numbers as the four key entries above: 18 gives the whole basic key there and
    // its fragment here.
    static inline const std::map<protos::ProtoCurrencyType, std::string> InlineKeyFragmentIcons{
        {static_cast<protos::ProtoCurrencyType>(18), InlineBasicKeyFragmentIcon},
        {static_cast<protos::ProtoCurrencyType>(19), InlinePremiumKeyFragmentIcon},
        {static_cast<protos::ProtoCurrencyType>(20), InlineGoldKeyFragmentIcon},
        {static_cast<protos::ProtoCurrencyType>(21), InlineXPKeyFragmentIcon},
    };

    // The material currency of character levels, by the character's second trait (its animal kind).
    static inline const std::map<std::int32_t, protos::ProtoCurrencyType> CharacterLevelCurrency{
        {1, static_cast<protos::ProtoCurrencyType>(4)},   // Amphibian
        {2, static_cast<protos::ProtoCurrencyType>(5)},   // Aquatic
        {4, static_cast<protos::ProtoCurrencyType>(6)},   // Bird
        {8, static_cast<protos::ProtoCurrencyType>(7)},   // Insect
        {16, static_cast<protos::ProtoCurrencyType>(8)},  // Mammal
        {32, static_cast<protos::ProtoCurrencyType>(9)},  // Reptile
    };
    // The exact inverse: the animal kind a levelling currency belongs to.
    static inline const std::map<protos::ProtoCurrencyType, std::int32_t> CharacterCurrencyType = [] {
        // Derived from the table above, so a new pair is added in one place; that table must stay
        // defined first, as it has to be filled before this runs. Kinds are single bits, so a
        // combined mask such as 3 (1 and 2) has no entry in either table.
        std::map<protos::ProtoCurrencyType, std::int32_t> inverse;
        // Currency 6 comes out as kind 4. On a repeated currency emplace keeps the first kind, so
        // the inverse is exact only while each kind has a currency of its own.
        for (const auto& [kind, currency] : CharacterLevelCurrency) inverse.emplace(currency, kind);
        return inverse;
    }();

    // The tag of a currency's icon; for a currency without one, logs an error and gives no text.
    static std::string GetInlineIcon(protos::ProtoCurrencyType currency);
    // Covers the key currencies 18 to 21; energy, gold and gems (1 to 3) have a plain icon but no
    // fragment, so they take the logged miss here.
    static std::string GetInlineFragmentIcon(protos::ProtoCurrencyType currency);
};
