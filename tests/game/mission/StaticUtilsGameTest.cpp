/*
 * Exercises the StaticUtils helpers in groups: trait matching and its texts, weighted picks and
 * shuffles, 2D geometry, scalar maths, and the granting of server rewards. The trait and reward
 * helpers take no roster or wallet as an argument, so their fixtures build the PlayerManager, App
 * configuration and session data that the calls read, and the tests then look at that shared
 * state. The random tests set the state of engine::Random before the draws whose outcome depends
 * on it. The geometry and scalar tests need no engine fixture and work on plain values.
 */
#include "game/mission/StaticUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/Object.h"
#include "game/meta/GearInventory.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CurrencyConfig.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "protobuf/reward.pb.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Traits = CharTraits;
// Traits are bit masks, one mask per trait type, so values of one type can be joined as in Bird |
// Mammal. In a mask, 0 means no trait of that type and -1 sets every bit.
constexpr int32_t Bird = static_cast<int32_t>(Traits::TypeTwo::Bird);
constexpr int32_t Mammal = static_cast<int32_t>(Traits::TypeTwo::Mammal);
constexpr int32_t Hero = static_cast<int32_t>(Traits::TypeOne::Hero);
constexpr int32_t NewOrder = static_cast<int32_t>(Traits::TypeThree::New_Order);

// A roster of characters whose mission templates carry chosen traits; a locked one never counts.
class StaticUtilsTraits : public EngineFixture {
protected:
    // The base fixture goes first, as the roster hangs on an engine object. The helpers under test
    // find this roster by themselves; no test passes it in.
    void SetUp() override {
        EngineFixture::SetUp();
        roster = engine::Object::Create("Players")->AddComponent<PlayerManager>();
    }
    // The three masks follow the order TypeOne, TypeTwo, TypeThree. The size of the list before
    // the insertion names the template, so the characters are C0, C1 and so on.
    void Add(int32_t one, int32_t two, int32_t three, bool locked = false) {
        protos::ProtoCharacter server;
        server.set_locked(locked);
        roster->chars.push_back(
            std::make_shared<CharData>(TemplateBase("C" + std::to_string(roster->chars.size()), one, two, three), server));
    }
    TempFolder folder;
    PlayerManager* roster = nullptr;
};

// Three of the four characters are unlocked, and those three are all that can count. An empty
// requirement list accepts anyone, a 0 mask in a requirement asks nothing of that type, the masks
// within one requirement must all match, and separate requirements are alternatives. Bird or New
// Order thus finds C0, C3 and C1, which makes 3.
TEST_F(StaticUtilsTraits, RequirementsCountUnlockedMatchingCharacters) {
    Add(Hero, Bird, 0);
    Add(0, Mammal, NewOrder);
    Add(Hero, Bird, 0, true);
    Add(0, Bird, 0);
    struct Case { std::vector<TraitRequirements> reqs; int32_t required; bool has; int32_t viable; };
    const Case cases[] = {
        {{}, 2, true, 2},                          // stops counting once enough
        {{}, 5, false, 3},
        {{{0, Bird, 0}}, 3, false, 2},
        {{{Hero, Bird, 0}}, 1, true, 1},
        {{{0, Bird, 0}, {0, 0, NewOrder}}, 3, true, 3},  // alternatives
        {{{-1, 0, 0}}, 1, true, 1},                // any of the kind
    };
    for (const auto& c : cases) {
        // Starts at a value no count can have, so a call that leaves the output unwritten fails
        // the check below.
        int32_t viable = -1;
        EXPECT_EQ(StaticUtils::HasTraitRequirements(c.reqs, c.required, viable), c.has) << c.required;
        EXPECT_EQ(viable, c.viable) << c.required;
    }
}

// With a single Bird on the roster, asking for 3 leaves 2 to find, which gives the count and the
// plural. When just one character is required the trait is named without a number. The locked flag
// is written by the calls, so its checks belong to the call right before them.
TEST_F(StaticUtilsTraits, RequirementTexts) {
    Add(0, Bird, 0);
    bool locked = false;
    EXPECT_EQ(StaticUtils::TraitsToText("Needs: ", {{0, Bird, 0}}, locked, 3, false, false), "Needs: 2 more Birds");
    EXPECT_TRUE(locked);
    EXPECT_EQ(StaticUtils::TraitsToText("Needs: ", {{0, Mammal, 0}}, locked, 1, false, false), "Needs: Mammal");
    // The one Bird already meets this requirement, so nothing follows the prefix and locked goes
    // back to false.
    EXPECT_EQ(StaticUtils::TraitsToText("Needs: ", {{0, Bird, 0}}, locked, 1, false, true), "Needs: ");
    EXPECT_FALSE(locked);
    EXPECT_EQ(StaticUtils::TraitsToText("Needs: ", {}, locked, 3, false, false), "Needs: 2 more survivors");
    EXPECT_EQ(StaticUtils::TraitsToText("Needs: ", {}, locked, 2, false, false), "Needs: 1 more survivor");
    // Zero required characters give an empty text, without even the prefix.
    EXPECT_EQ(StaticUtils::TraitsToText("Needs: ", {}, locked, 0, false, false), "");
    EXPECT_FALSE(locked);
    // The all-zero alternative adds neither words nor an "or". Two traits are joined by "and",
    // three by commas with a final "and", and the alternatives by "or".
    EXPECT_EQ(StaticUtils::TraitsToText("", {{0, 0, 0}, {Hero, Mammal, 0}, {Hero, Mammal, NewOrder}, {0, Mammal, 0}},
                                        locked, 1, false, false),
              "Hero and Mammal or Hero, Mammal, and New Order or Mammal");
    // The fourth argument puts the "or" between alternatives on a line of its own.
    EXPECT_EQ(StaticUtils::TraitsToText("", {{0, Mammal, 0}, {Hero, 0, 0}}, locked, 1, true, false), "Mammal\nor\nHero");
}

TEST_F(StaticUtilsTraits, CharacterTraitTextsComeFromTheMissionTemplate) {
    const auto text = [](int32_t one, int32_t two, int32_t three) {
        return StaticUtils::CharTraitsToText(CharData(TemplateBase("T", one, two, three)));
    };
    EXPECT_EQ(text(0, 0, 0), "No Traits");
    EXPECT_EQ(text(Hero, Bird | Mammal, NewOrder), "Hero, Bird, Mammal, New Order");
    // A mask of -1 lists the named traits of its type, here both of TypeOne, and prints nothing
    // for the bits without a name.
    EXPECT_EQ(text(-1, 0, 0), "Hero, Villain");
    EXPECT_EQ(StaticUtils::CharTraitsToText(CharData(std::make_shared<CharBaseData>())), "No Traits");  // no template
}

TEST(StaticUtilsTraitNames, NamesAndSavedSquadKeys) {
    EXPECT_EQ(StaticUtils::AddSpaceToTrait(Traits::TypeThree::New_Order), "New Order");
    EXPECT_EQ(StaticUtils::GetAllTraitsAsString(2), "Amphibian, Aquatic, Bird, Insect, Mammal, Reptile");
    EXPECT_EQ(StaticUtils::GetAllTraitsAsString(3), "Athlete, Drifter, Entertainer, New Order, Techy, Civilian");


    // The keys are compared letter for letter because a saved squad is looked up by this text;
    // another spelling would be another key. They keep the raw enum name New_Order, unlike the
    // display texts, join several requirements without a separator, and write a bit without a
    // name, such as 64, as its number.
    struct Case { std::vector<TraitRequirements> reqs; int32_t position; std::string key; };
    const Case cases[] = {
        {{{0, Mammal, 0}}, 2, "SavedSquadNoTraitOne,; TraitTwo: Mammal; NoTraitThree Position: 2"},
        {{}, 0, "SavedSquad Position: 0"},
        {{{-1, Bird, 0}}, 1,
         "SavedSquadTraitOne: Hero, Villain; TraitTwo: Amphibian, Aquatic, Bird, Insect, Mammal, Reptile; NoTraitThree "
         "Position: 1"},
        {{{Hero, 0, NewOrder}, {0, Bird | Mammal, 0}}, 3,
         "SavedSquadTraitOne: Hero; NoTraitTwo,; TraitThree: New_OrderNoTraitOne,; TraitTwo: Bird, Mammal; NoTraitThree "
         "Position: 3"},
        {{{0, 64, 0}}, 0, "SavedSquadNoTraitOne,; TraitTwo: 64; NoTraitThree Position: 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(StaticUtils::GetSavedSquadString(c.reqs, c.position), c.key);
}

class StaticUtilsRandom : public EngineFixture {};

TEST_F(StaticUtilsRandom, WeighedChanceNeverPicksAZeroWeightOrMinusOne) {
    // An empty list has no index to return and gives -1, while a list whose weights are all zero
    // still gives the first index.
    EXPECT_EQ(StaticUtils::GetWeighedChance({}), -1);
    const std::vector<float> allZero{0.0f, 0.0f};
    EXPECT_EQ(StaticUtils::GetWeighedChance(allZero), 0);

    engine::Random::InitState(3);
    const std::vector<float> weights{0.0f, 0.0f, 5.0f};
    // Only index 2 has a weight, so whatever the draw is, the two zero weights ahead of it must be
    // passed over.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(StaticUtils::GetWeighedChance(weights), 2);

    // A draw at the very top of the sum: 0.1f + 0.2f rounds above what subtracting them removes,
    // leaving a sliver after the last weight; the last weight with a chance is picked.
    const std::vector<float> rounding{0.1f, 0.2f, 0.0f};
    // A xorshift step whose first word is 0 returns w ^ (w >> 19) for the last word w: 0xFFFFE000
    // ^ 0x1FFF is 0xFFFFFFFF. The float sum is about 0.300000012; taking off 0.1f leaves about
    // 0.200000018, just above 0.2f, so the draw outlasts both weights and must not fall through to
    // the zero weight at index 2.
    const engine::Random::State top{0, 1, 2, 0xFFFFE000u};  // next output 0xFFFFFFFF: a draw of 1
    engine::Random::SetState(top);
    EXPECT_EQ(StaticUtils::GetWeighedChance(rounding), 1);
}

TEST_F(StaticUtilsRandom, ShufflesKeepEveryElement) {
    // The fixed seed makes the order repeatable, so the check that the list really changed cannot
    // fail by chance.
    engine::Random::InitState(11);
    std::vector<int32_t> list(20);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int32_t> shuffled = list;
    StaticUtils::RandomizeList(shuffled);
    EXPECT_NE(shuffled, list);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));

    std::vector<int32_t> array = list;
    StaticUtils::Randomize(array);
    EXPECT_TRUE(std::is_permutation(array.begin(), array.end(), list.begin()));
    std::vector<std::string> one{"a"};
    StaticUtils::RandomizeList(one);
    EXPECT_EQ(one, std::vector<std::string>{"a"});
}

TEST(StaticUtilsGeometry, ClipCirclesAndBoxes) {
    using engine::Vector2;
    using engine::Vector3;
    // A point outside is scaled towards the origin until it meets the nearest crossed side, which
    // keeps its direction. The limits are 5 to either side, 4 up and 3 down: (4, 8) is halved to
    // (2, 4) to meet the top, and (10, 4) is halved to (5, 2) to meet the right side.
    struct Clip { Vector2 in; Vector2 out; };
    const Clip clips[] = {
        {{1.0f, 1.0f}, {1.0f, 1.0f}},    // inside: unchanged
        {{4.0f, 8.0f}, {2.0f, 4.0f}},    // crosses the top first
        {{10.0f, 4.0f}, {5.0f, 2.0f}},   // crosses the right first
        {{-10.0f, -2.0f}, {-5.0f, -1.0f}},
        {{0.0f, -6.0f}, {0.0f, -3.0f}},  // the bottom
    };
    for (const auto& c : clips) {
        const Vector2 out = StaticUtils::ClipToFrustum(c.in, 5.0f, 4.0f, -3.0f);
        EXPECT_FLOAT_EQ(out.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_FLOAT_EQ(out.y, c.out.y) << c.in.x << "," << c.in.y;
    }

    EXPECT_TRUE(StaticUtils::CircleOnCircleCheck(Vector2(0, 0), 1.0f, Vector2(1.9f, 0), 1.0f));
    EXPECT_FALSE(StaticUtils::CircleOnCircleCheck(Vector2(0, 0), 1.0f, Vector2(2.0f, 0), 1.0f));  // touching is apart
    // The check leaves first centre minus second in this static, here 0 - 2. It is shared by the
    // calls, so it has to be read before another check runs.
    EXPECT_FLOAT_EQ(StaticUtils::diffVec2.x, -2.0f);
    // With two Vector3 centres z counts as well: they are 1.5 apart and the radii add up to 1.4.
    EXPECT_FALSE(StaticUtils::CircleOnCircleCheck(Vector3(0, 0, 0), 1.0f, Vector3(0, 0, 1.5f), 0.4f));
    EXPECT_TRUE(StaticUtils::CircleOnCircleCheck(Vector3(0, 0, 0), 1.0f, Vector2(0, 1.3f), 0.4f));  // x and y only
    EXPECT_TRUE(StaticUtils::CircleOnCircleCheck(Vector2(0, 0), 1.0f, Vector3(0, 1.3f, 9.0f), 0.4f));

    const Vector2 half(1.0f, 1.0f);
    EXPECT_TRUE(StaticUtils::CircleOnAABoxCheck(Vector3(1.5f, 0, 0), 0.6f, Vector3(0, 0, 0), half));
    // The nearest point of the box is its corner (1, 1), about 0.71 from the centre and so beyond
    // the radius of 0.6, although each axis taken alone is only 0.5 away.
    EXPECT_FALSE(StaticUtils::CircleOnAABoxCheck(Vector3(1.5f, 1.5f, 0), 0.6f, Vector3(0, 0, 0), half));
    EXPECT_TRUE(StaticUtils::CircleOnAABoxCheck(Vector3(0.2f, 0.3f, 0), 0.1f, Vector3(0, 0, 0), half));

    const Vector2 topLeft(-10.0f, 10.0f);
    const Vector2 bottomRight(10.0f, -10.0f);
    Vector3 out;
    // True means the circle stuck out and the output holds the corrected centre. The centre is
    // kept one radius inside the sides: 10 - 1 = 9 in x and -10 + 1 = -9 in y.
    EXPECT_TRUE(StaticUtils::CheckInsideAABox(Vector3(12.0f, -11.0f, 0), 1.0f, topLeft, bottomRight, out));
    EXPECT_FLOAT_EQ(out.x, 9.0f);
    EXPECT_FLOAT_EQ(out.y, -9.0f);
    EXPECT_FALSE(StaticUtils::CheckInsideAABox(Vector3(0, 0, 0), 1.0f, topLeft, bottomRight, out));
    // Moving left, only the left side is tested; no vertical movement, no vertical test.
    EXPECT_FALSE(StaticUtils::CheckInsideAABox(Vector3(12.0f, 12.0f, 0), 1.0f, Vector2(-1, 0), topLeft, bottomRight, out));
    EXPECT_TRUE(StaticUtils::CheckInsideAABox(Vector3(12.0f, 12.0f, 0), 1.0f, Vector2(1, 1), topLeft, bottomRight, out));
    EXPECT_FLOAT_EQ(out.x, 9.0f);
    EXPECT_FLOAT_EQ(out.y, 9.0f);
}

TEST(StaticUtilsScalars, SignsNormalsEasesAndBytes) {
    // A float zero shares a sign with a negative number, whereas an integer zero counts as
    // positive, as the next line shows.
    EXPECT_TRUE(StaticUtils::SameSign(0.0f, -1.0f));
    EXPECT_FALSE(StaticUtils::SameSign(0, -1));
    EXPECT_TRUE(StaticUtils::SameSign(int64_t{-5}, int64_t{-9}));
    EXPECT_FLOAT_EQ(StaticUtils::Normalize(15.0f, 10.0f, 20.0f), 0.5f);
    // Normalize clamps its result: (25 - 10) / 10 is 1.5 and becomes 1. NormalizeBetween does not,
    // so the same 1.5 maps to 150 in a range of 0 to 100.
    EXPECT_FLOAT_EQ(StaticUtils::Normalize(25.0f, 10.0f, 20.0f), 1.0f);
    EXPECT_FLOAT_EQ(StaticUtils::NormalizeBetween(25.0f, {10.0f, 20.0f}, {0.0f, 100.0f}), 150.0f);
    EXPECT_FLOAT_EQ(StaticUtils::EaseIn(0.5f, 2.0f), 0.25f);
    EXPECT_FLOAT_EQ(StaticUtils::EaseOut(0.25f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(StaticUtils::GetLerpPos(0.5f, 3.0f), 1.0f);
    // The lerp runs on past its end: 2 + (4 - 2) * 1.5 = 5.
    EXPECT_FLOAT_EQ(StaticUtils::FreeLerp(2.0f, 4.0f, 1.5f), 5.0f);

    std::array<uint8_t, 8> bytes{};
    // The lowest byte comes first, and -2 is 0xFFFFFFFE. Only the first four bytes may be written,
    // which the zeros in the second half prove.
    StaticUtils::IntToBytes(-2, std::span<uint8_t, 4>(bytes.data(), 4));
    EXPECT_EQ(bytes, (std::array<uint8_t, 8>{0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
    StaticUtils::LongToBytes(0x0102030405060708, bytes);
    EXPECT_EQ(bytes, (std::array<uint8_t, 8>{8, 7, 6, 5, 4, 3, 2, 1}));
}

// Server rewards granted into the wallet, the roster and the gear inventory.
class StaticUtilsRewards : public MetaFixture {
protected:
    // Each kind of reward needs a holder before it can be granted: a character entry for shards, a
    // material of type 37 on the roster for gear, and a server player for experience. The currency
    // configuration makes 10 fragments worth one key, and the sprite map gives that key its
    // picture.
    void SetUp() override {
        MetaFixture::SetUp();
        GearInventory::ResetForTests();
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        roster = engine::Object::Create("Players")->AddComponent<PlayerManager>();
        auto base = std::make_shared<CharBaseData>();
        base->ID = protos::Quilla;
        roster->CharDataDict[protos::Quilla] = std::make_shared<CharData>(base);
        auto material = std::make_shared<GameMaterial>();
        material->Type = static_cast<GameMaterial::MatType>(37);
        material->Init();
        roster->Materials.List.push_back(material);
        SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        SessionData::ServerPlayerData->set_level(1);

        auto config = std::make_shared<CurrencyConfig>();
        auto basicKey = std::make_shared<GachaCurrency>();
        basicKey->Identifier = protos::BASIC_GACHA_CURRENCY;
        basicKey->AmountNeededForUnlock = 10;
        config->Currencies = {basicKey};
        App::CurrencyConfig = config;
        auto sprites = std::make_shared<CurrencyToSpriteMapper>();
        keySprite = std::make_shared<engine::Sprite>();
        sprites->KeyMappings = {{protos::BASIC_GACHA_CURRENCY, keySprite}};
        App::CurrencyToMenuSpriteMap = sprites;
    }
    // These are statics that outlive the fixture, so they are cleared here to keep one test's
    // configuration and gear out of the next.
    void TearDown() override {
        App::CurrencyConfig.reset();
        App::CurrencyToMenuSpriteMap.reset();
        GearInventory::ResetForTests();
        MetaFixture::TearDown();
    }
    // The type selects the holder: 0 is a currency, 1 the player, 2 a character and 3 a material.
    // The meaning of the sub type depends on it.
    static protos::ProtoReward Reward(int32_t type, int32_t subType, int64_t quantity) {
        protos::ProtoReward reward;
        reward.set_reward_type(type);
        reward.set_reward_sub_type(subType);
        reward.set_quantity(quantity);
        return reward;
    }
    ModalManager* modals = nullptr;
    PlayerManager* roster = nullptr;
    engine::SpritePtr keySprite;
};

TEST_F(StaticUtilsRewards, EachKindReachesItsHolder) {
    google::protobuf::RepeatedPtrField<protos::ProtoReward> rewards;
    *rewards.Add() = Reward(0, protos::GOLD_CURRENCY, 50);
    *rewards.Add() = Reward(1, 1, 7);
    *rewards.Add() = Reward(1, 2, 9);  // a player reward other than experience: nothing
    *rewards.Add() = Reward(2, protos::Quilla, 4);
    *rewards.Add() = Reward(3, 37, 6);
    *rewards.Add() = Reward(9, 1, 1);  // unknown kind: nothing
    StaticUtils::ProcessRewards(&rewards, false, false);

    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 50);
    EXPECT_EQ(Only("CurrencyVariation")[5], (std::pair<std::string, std::string>{"reason", "Store/Offer Purchase"}));
    EXPECT_EQ(SessionData::ServerPlayerData->xp(), 7);
    EXPECT_EQ(roster->CharDataDict[protos::Quilla]->ServerData.shards(), 4);
    EXPECT_EQ(GearInventory::Inventory().at(37), 6);
    // Granting changes the local state only; nothing is sent to the server.
    EXPECT_TRUE(server->sent.empty());

    ASSERT_EQ(modals->RewardModals().size(), 1u);
    const auto& shown = modals->RewardModals()[0];
    EXPECT_EQ(shown.title, "Reward");
    EXPECT_TRUE(shown.claimPresentation);
    // The modal lists all six rewards, including the two that granted nothing.
    ASSERT_EQ(shown.rewards.size(), 6u);
    EXPECT_EQ(shown.rewards[0]->CurrencyReward, protos::GOLD_CURRENCY);
    EXPECT_EQ(shown.rewards[0]->Qty, 50);

    // A true third argument grants the rewards without a modal, so the gold doubles to 100 while
    // the modal count stays at 1. A null list grants and shows nothing.
    StaticUtils::ProcessRewards(&rewards, false, true);
    StaticUtils::ProcessRewards(nullptr, false, false);
    EXPECT_EQ(modals->RewardModals().size(), 1u);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 100);
}

TEST_F(StaticUtilsRewards, QuantitiesBeyondThirtyTwoBitsAreHeldAndNegativesRejected) {
    LogCapture log;
    StaticUtils::ProcessReward(Reward(0, protos::GEM_CURRENCY, 5000000000), false);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 2147483647);
    StaticUtils::ProcessReward(Reward(0, protos::GOLD_CURRENCY, -5), false);
    // This is 5 - 2^32, whose low 32 bits are 5. Held at the lowest 32-bit value instead, it stays
    // negative and the wallet turns it down, so this one reward logs two warnings.
    StaticUtils::ProcessReward(Reward(0, protos::GOLD_CURRENCY, -4294967291), false);  // would wrap to +5
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 0);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{
                                  "Reward quantity 5000000000 is out of range, 2147483647 is used",
                                  "Tried to Earn -5 Transaction Rejected for being negative",
                                  "Reward quantity -4294967291 is out of range, -2147483648 is used",
                                  "Tried to Earn -2147483648 Transaction Rejected for being negative",
                              }));
}

TEST_F(StaticUtilsRewards, VaultKeysAndFragments) {
    // An amount is shown as keys only if it is a currency reward, the currency is configured, and
    // the amount divides evenly by 10: 30 becomes 3 keys, while 25 stays 25 fragments. In the
    // other cases the quantity passes through and no sprite is set.
    struct Case { int32_t type; protos::ProtoCurrencyType currency; int64_t qty; bool key; int64_t outQty; };
    const Case cases[] = {
        {0, protos::BASIC_GACHA_CURRENCY, 30, true, 3},
        {0, protos::BASIC_GACHA_CURRENCY, 25, false, 25},
        {0, protos::GOLD_CURRENCY, 30, false, 30},
        {3, protos::BASIC_GACHA_CURRENCY, 30, false, 30},
        {0, protos::PREMIUM_GACHA_CURRENCY, 30, false, 30},  // no configuration for it
    };
    for (const auto& c : cases) {
        engine::SpritePtr sprite;
        int64_t qty = -1;
        EXPECT_EQ(StaticUtils::IsGachaKey(c.type, c.currency, c.qty, sprite, qty), c.key) << c.qty;
        EXPECT_EQ(qty, c.outQty);
        EXPECT_EQ(sprite, c.key ? keySprite : nullptr);
    }

    // A balance of 37 splits into 37 / 10 = 3 whole keys and 7 fragments left over.
    Wallet::UpdateValueFromServer(protos::BASIC_GACHA_CURRENCY, 37);
    int64_t keys = -1;
    int64_t fragments = -1;
    StaticUtils::GetKeyAndFragmentAmount(protos::BASIC_GACHA_CURRENCY, keys, fragments);
    EXPECT_EQ(keys, 3);
    EXPECT_EQ(fragments, 7);
    // A currency without a key configuration sets both outputs to 0, so the 3 and 7 of the call
    // before do not linger.
    StaticUtils::GetKeyAndFragmentAmount(protos::GOLD_CURRENCY, keys, fragments);
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(fragments, 0);
}

}  // namespace
