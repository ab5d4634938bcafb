/*
 * Checks the shared constants: collision masks against their layer numbers, the inline icon
 * strings with the error logged when a currency has none, and the two trait currency maps against
 * each other.
 */
#include "game/mission/Consts.h"

#include <gtest/gtest.h>

#include "protobuf/wallet.pb.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(Consts, VersionLayersAndMasks) {
    EXPECT_EQ(Consts::ClientVersionNumber, 3);
    EXPECT_EQ(Consts::ClientMinorVersion, 0);
    const std::pair<int32_t, int32_t> layerMasks[] = {
        {Consts::EnvCollisionLayer, Consts::EnvCollisionLayerMask},
        {Consts::EnemyCollisionLayer, Consts::EnemyCollisionLayerMask},
        {Consts::PlayerCollisionLayer, Consts::PlayerCollisionLayerMask},
        {Consts::PlayerProjectileLayer, Consts::PlayerProjectileLayerMask},
        {Consts::EnemyProjectileLayer, Consts::EnemyProjectileLayerMask},
        {Consts::PickupsLayer, Consts::PickupsLayerMask},
        {Consts::CrowdControlLayer, Consts::CrowdControlMask},
        {Consts::AoELayer, Consts::AoEMask},
        {Consts::DestructibleObjLayer, Consts::DestructibleObjMask},
    };
    // A mask has just the bit of its layer set, so 64 belongs to layer 6 and 32768 to layer 15.
    for (const auto& [layer, mask] : layerMasks) EXPECT_EQ(mask, 1 << layer) << layer;
    EXPECT_EQ(Consts::EnvCollisionLayerMask, 64);
    EXPECT_EQ(Consts::DestructibleObjMask, 32768);
    // Only bit 31 is set. The value is written as a subtraction because 2147483648 does not fit a
    // 32-bit int, so negating that literal would work in a wider type.
    EXPECT_EQ(Consts::DisabledCollisionMask, -2147483647 - 1);
    EXPECT_FLOAT_EQ(Consts::TwoPI, 6.2831855f);
    EXPECT_FLOAT_EQ(Consts::PIOverEight, 0.3926991f);
}

TEST(Consts, InlineIconsAndTheirMissingEntries) {
    EXPECT_EQ(Consts::GetInlineIcon(protos::GOLD_CURRENCY), "<sprite=\"InlineIcons\" name=\"Gold\">");
    EXPECT_EQ(Consts::GetInlineIcon(protos::XP_GACHA_CURRENCY), "<sprite=\"InlineIcons\" name=\"XpKey\">");
    EXPECT_EQ(Consts::GetInlineFragmentIcon(protos::PREMIUM_GACHA_CURRENCY),
              "<sprite=\"InlineIcons\" name=\"PremiumKeyFragment\">");

    // Capturing starts before the two failing lookups, and the order of their messages is compared
    // as well.
    LogCapture log;
    EXPECT_EQ(Consts::GetInlineIcon(protos::REPTILE_CURRENCY), "");
    EXPECT_EQ(Consts::GetInlineFragmentIcon(protos::GOLD_CURRENCY), "");
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"ReptileCurrency does not have a valid inline icon",
                                                      "GoldCurrency does not have a valid inline icon"}));
}

TEST(Consts, TraitCurrencyMapsAreInverses) {
    ASSERT_EQ(Consts::CharacterCurrencyType.size(), 6u);
    EXPECT_EQ(Consts::CharacterLevelCurrency.at(16), protos::MAMMAL_CURRENCY);
    // Each kind must lead to a currency that leads back to it; at() throws when the reverse map
    // lacks the currency.
    for (const auto& [kind, currency] : Consts::CharacterLevelCurrency) {
        EXPECT_EQ(Consts::CharacterCurrencyType.at(currency), kind);
    }
}

}  // namespace
