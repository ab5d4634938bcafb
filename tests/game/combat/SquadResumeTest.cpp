/*
 * Checks how a squad's mission state is saved and later restored. A snapshot goes from a live
 * SquadController through the manager's JSON text and back into a newly created squad of the same
 * members, which ResumeSquad matches by name hash. The cases cover a full round trip, JSON with
 * missing or unknown keys, a member the squad lacks, lists of unequal length and rewards that
 * can't be rebuilt. Gold and pending rewards travel through SessionData's static state, so the
 * fixture resets it around each test, and rebuilding rewards needs a roster to be set up first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "engine/render/Sprite.h"
#include "game/combat/Ability.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/WeaponBase.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "game/mission/RewardData.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PassiveHub.h"

namespace {

using engine::Object;
using Snapshot = SquadController::SquadSnapshot;
using Types = RewardData::RewardTypes;

// Compared whole with the captured log, so any rewording of the message in ResumeSquad has to be
// made here too.
constexpr const char* MissingMember =
    "SquadController::ResumeSquad(): Trying to restore squad, but one character from the resume data doesn't "
    "exist in the squad list";

// Builds squads whose weapons and passives have enough levels to hold a non-default state, so that
// a restored value can be told from a freshly created one.
class SquadResumeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        SessionData::ResetForTests();
        engine::Random::InitState(5);
        // Set after GameManager's reset, so the reset can't undo it, and before any squad is
        // created.
        GameManager::Mode = GameManager::GameMode::Game;
        manager = Object::Create("Squads")->AddComponent<SquadsManager>();
    }
    void TearDown() override {
        SquadsManager::ResetForTests();
        GameManager::ResetForTests();
        SessionData::ResetForTests();
        EngineFixture::TearDown();
    }

    // A regular-mode squad of members with those identifiers, each with a three-level weapon and,
    // on the leader, two passives.
    std::shared_ptr<SquadController> Squad(const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<CharData>> records;
        for (const auto& id : ids) records.push_back(SquadRecord(id));
        auto squad = std::make_shared<SquadController>();
        squad->CreateSquad(records, SquadsManager::LocalSquadName, {}, PlayableChar::ControlTypes::LocalPlayer,
                           PlayableChar::ControlTypes::SquadAI);
        for (size_t i = 0; i < ids.size(); ++i) {
            PlayableChar* m = squad->squad[i];
            // Set by hand because the snapshot's Hashes come from this value, and a restore finds
            // the member through it. Two squads built from the same ids therefore match each
            // other.
            m->NameHash = Hash32::Compute(ids[i]);
            auto weapon = std::make_shared<WeaponAbility>();
            weapon->WeaponName = ids[i] + " gun";
            // Three levels make 2 the highest valid index, which is the level the round trip
            // saves.
            for (int level = 0; level < 3; ++level)
                weapon->UpgradeTree.push_back(Object::Create("Level")->AddComponent<WeaponBase>());
            m->AttachedWeapons = {weapon};
            // Both lists share the one weapon object, so a change made through Weapons shows in
            // AttachedWeapons as well.
            m->Weapons = m->AttachedWeapons;
        }
        // Only the leader gets a passives manager. The other members are saved with empty passive
        // lists.
        auto* passives = squad->Leader->gameObject()->AddComponent<PassiveAbilitiesManager>();
        for (int i = 0; i < 2; ++i) {
            auto passive = std::make_shared<PassiveAbility>();
            // Two data entries allow levels 0 and 1.
            passive->Data.resize(2);
            AddToPassiveHub(*passives, *squad->Leader, passive);
        }
        return squad;
    }

    // Makes a member count as joined by doing both halves by hand: listing it as unlocked and
    // activating its object. The leader is already listed by CreateSquad, so it isn't passed here.
    static void Join(SquadController& squad, PlayableChar* member) {
        squad.unlockedChars.push_back(member);
        member->gameObject()->SetActive(true);
    }

    // A roster that can rebuild a currency, a character-shard and a material reward.
    void Roster() {
        roster = Object::Create("Roster")->AddComponent<PlayerManager>();
        auto currencies = std::make_shared<CurrencyToSpriteMapper>();
        // Only gold has a sprite, so a reward in another currency can't be rebuilt.
        currencies->Mappings = {{protos::GOLD_CURRENCY, engine::Sprite::Create("gold", {})}};
        roster->CurrencyToSpriteMap = currencies;
        auto base = std::make_shared<CharBaseData>();
        base->InGameShardIcon = engine::Sprite::Create("shard_a", {});
        roster->Characters.List.push_back(base);
        auto material = std::make_shared<GameMaterial>();
        material->Type = static_cast<GameMaterial::MatType>(12);
        material->Image = engine::Sprite::Create("mat12", {});
        material->BorderColor.GoldBorderNumber = 3;
        roster->Materials.List.push_back(material);
    }

    SquadsManager* manager = nullptr;
    // Stays null until a test calls Roster().
    PlayerManager* roster = nullptr;
};

TEST_F(SquadResumeTest, TheSnapshotWritesEveryFieldByNameAndRestoresTheSquad) {
    Roster();
    auto saved = Squad({"a", "b", "c"});
    // The manager writes the squads it holds, so the squad has to be placed there before the save.
    manager->squads = {saved};
    PlayableChar* leader = saved->squad[0];
    PlayableChar* ghost = saved->squad[1];
    Join(*saved, ghost);
    leader->CurrentHealth = 80.0f;
    leader->Pos = {1.5f, -2.0f};
    leader->NumEnemyKills = 5;
    leader->Weapons[0]->IsLocked = false;
    leader->Weapons[0]->Level = 2;
    leader->PassiveAbilitiesManager->Passives[1]->IsLocked = false;
    leader->PassiveAbilitiesManager->Passives[1]->Level = 1;
    // A member who joined and then died: it must come back both unlocked and dead, not as one
    // still waiting to join.
    ghost->CurrentHealth = 0.0f;
    ghost->NumEnemyKills = 2;
    ghost->Weapons[0]->IsLocked = false;
    saved->XPLevel = 3;
    saved->CurXP = 17;
    SessionData::IntDict["CoinPickupInMission"] = 42;
    RewardData::AdditionalRewardData::AddAdditional(engine::Sprite::Create("gold", {}), Types::Currency, protos::GOLD_CURRENCY, 25);

    const std::string text = manager->GetSquadsSaveData();
    const auto json = nlohmann::ordered_json::parse(text);
    const auto& squad = json.at("squads").at(0);
    std::vector<std::string> keys;
    for (const auto& item : squad.items()) keys.push_back(item.key());
    // The ordered JSON type keeps keys as written, so this fixes their order as well as their
    // names.
    EXPECT_EQ(keys, (std::vector<std::string>{"iXPLevel", "iXPVal", "Hashes", "Unlocked", "iKillCounts", "fHealths",
                                              "Positions", "iGold", "Weapons", "Passives", "storedRewards"}));
    EXPECT_EQ(squad["Hashes"][0], Hash32::Compute("a").GetHashAsUint());
    EXPECT_EQ(squad["Unlocked"], nlohmann::ordered_json::parse("[true,true,false]"));
    EXPECT_EQ(squad["Positions"][0].dump(), R"({"x":1.5,"y":-2.0})");
    EXPECT_EQ(squad["Weapons"][0].dump(), R"({"bLocked":[false],"iLevel":[2]})");
    // Passive 0 was left locked at level 0 and passive 1 was unlocked at level 1, giving
    // [true,false] and [0,1].
    EXPECT_EQ(squad["Passives"][0].dump(), R"({"bLocked":[true,false],"iLevel":[0,1]})");
    EXPECT_EQ(squad["Passives"][1].dump(), R"({"bLocked":[],"iLevel":[]})");
    EXPECT_EQ(squad["storedRewards"][0].dump(),
              R"({"iQty":25,"iType":0,"spriteName":"gold","iCurrencyType":2,"iMatType":0,"iCharId":0})");

    // A new mission's squad, as the regular set-up makes it, takes the saved state.
    SessionData::ResetForTests();
    // Session data was just cleared, so the coins and the reward checked below can only have come
    // from the snapshot.
    auto restored = Squad({"a", "b", "c"});
    restored->ResumeSquad(squad.get<Snapshot>());
    EXPECT_EQ(restored->XPLevel, 3);
    EXPECT_EQ(restored->CurXP, 17);
    EXPECT_EQ(SessionData::IntDict["CoinPickupInMission"], 42);
    const PlayableChar* a = restored->squad[0];
    EXPECT_FLOAT_EQ(a->CurrentHealth, 80.0f);
    EXPECT_EQ(a->Pos.x, 1.5f);
    EXPECT_EQ(a->NumEnemyKills, 5);
    EXPECT_FALSE(a->Weapons[0]->IsLocked);
    EXPECT_EQ(a->Weapons[0]->Level, 2);
    EXPECT_FALSE(a->PassiveAbilitiesManager->Passives[1]->IsLocked);
    EXPECT_EQ(a->PassiveAbilitiesManager->Passives[1]->Level, 1);
    // A passive restored unlocked is taken again by the leader; the locked one is not.
    EXPECT_EQ(a->PassiveAbilitiesManager->unlockedPassives,
              std::vector<PassiveAbility*>{a->PassiveAbilitiesManager->Passives[1].get()});
    // The leader comes first and the dead member second; the third was saved with Unlocked false
    // and stays out.
    ASSERT_EQ(restored->unlockedChars.size(), 2u);
    EXPECT_EQ(restored->unlockedChars[1], restored->squad[1]);
    EXPECT_TRUE(restored->squad[1]->IsDead());
    EXPECT_FALSE(restored->squad[2]->IsActive());  // still locked
    ASSERT_EQ(SessionData::MissionAdditionalRewards.size(), 1u);
    EXPECT_EQ(SessionData::MissionAdditionalRewards[0]->qty, 25);
    EXPECT_EQ(SessionData::MissionAdditionalRewards[0]->currencyType, protos::GOLD_CURRENCY);
}

// Lets saves with fewer or extra keys still load: absent keys leave the defaults and unknown keys
// are skipped. A key with a value of the wrong type throws instead of falling back to its default.
TEST_F(SquadResumeTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    const auto snapshot = nlohmann::ordered_json::parse(R"({"iXPLevel":4,"later":{"x":1}})").get<Snapshot>();
    EXPECT_EQ(snapshot.iXPLevel, 4);
    EXPECT_EQ(snapshot.iGold, 0);
    EXPECT_TRUE(snapshot.Hashes.empty());
    EXPECT_THROW((void)nlohmann::ordered_json::parse(R"({"iGold":"lots"})").get<Snapshot>(), nlohmann::json::exception);
}

// No separator stands between the count and the first identifier, so one member "a" gives "1a" and
// three give "3a:b:c".
TEST_F(SquadResumeTest, TheNamesTextCountsTheMembersThenJoinsTheirIdentifiers) {
    for (const auto& [ids, text] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"a"}, "1a"}, {{"a", "b", "c"}, "3a:b:c"}}) {
        manager->squads = {Squad(ids)};
        EXPECT_EQ(manager->GetLocalSquadCharNames(), text);
    }
}

// Members are restored in order: the first gets health 30, the second's hash matches nobody, and
// the third keeps its 100. What was applied before the stop isn't rolled back.
TEST_F(SquadResumeTest, AMemberMissingFromTheSquadStopsTheRestoreThere) {
    auto squad = Squad({"a", "b", "c"});
    Snapshot snapshot = squad->GetSquadSaveData();
    snapshot.fHealths = {30.0f, 40.0f, 50.0f};
    snapshot.Unlocked = {true, true, true};
    snapshot.Hashes[1] = Hash32::Compute("stranger").GetHashAsUint();
    snapshot.storedRewards.push_back({3, static_cast<int32_t>(Types::Currency), "gold", protos::GOLD_CURRENCY, 0, 0});
    // With a roster present the gold reward could be rebuilt, so an empty reward list shows that
    // the restore stopped before reaching the rewards.
    Roster();
    LogCapture log;
    squad->ResumeSquad(snapshot);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{MissingMember});
    EXPECT_FLOAT_EQ(squad->squad[0]->CurrentHealth, 30.0f);
    EXPECT_FLOAT_EQ(squad->squad[2]->CurrentHealth, 100.0f);
    EXPECT_EQ(squad->GetNumUnlocked(), 1);
    EXPECT_TRUE(SessionData::MissionAdditionalRewards.empty());
}

// Unlike an unknown member, a length mismatch is caught before anything is applied. One squad can
// therefore serve all three snapshots, as each must leave it untouched.
TEST_F(SquadResumeTest, ASnapshotWhoseMemberListsDisagreeLeavesTheSquadAsCreated) {
    auto squad = Squad({"a", "b"});
    const Snapshot good = squad->GetSquadSaveData();
    std::vector<Snapshot> bad(3, good);
    bad[0].Weapons.pop_back();
    bad[1].Positions.push_back({});
    for (Snapshot* s : {&bad[2]}) {  // more members than the squad has
        // Every per-member list grows to three, so the lists agree with each other and only the
        // squad's size of two is exceeded.
        s->iKillCounts.push_back(0);
        s->Hashes.push_back(0);
        s->Unlocked.push_back(true);
        s->fHealths.push_back(1.0f);
        s->Positions.push_back({});
        s->Weapons.emplace_back();
        s->Passives.emplace_back();
    }
    for (Snapshot& s : bad) {
        // Values that differ from the new squad's 0 and 100, so even a partial restore would show.
        s.iXPLevel = 9;
        s.fHealths[0] = 1.0f;
        LogCapture log;
        squad->ResumeSquad(s);
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(squad->XPLevel, 0);
        EXPECT_FLOAT_EQ(squad->squad[0]->CurrentHealth, 100.0f);
    }
}

// One bad entry doesn't stop the rest. Of eight stored rewards, three are logged and dropped, two
// are skipped without a message, and three are rebuilt in their stored order.
TEST_F(SquadResumeTest, RewardsThatCannotBeRebuiltAreLoggedAndDropped) {
    Roster();
    using Stored = Snapshot::StoredRewards;
    const auto currency = static_cast<int32_t>(Types::Currency);
    const auto character = static_cast<int32_t>(Types::Character);
    const auto material = static_cast<int32_t>(Types::Material);
    const std::vector<Stored> stored{
        {5, currency, "", protos::GOLD_CURRENCY, 0, 0},                 // no sprite: skipped silently
        {5, currency, "gems", protos::ENERGY_CURRENCY, 0, 0},             // no sprite for gems
        {6, currency, "gold", protos::GOLD_CURRENCY, 0, 0},
        {1, character, "shard_x", 0, 0, 7},                    // no such shard
        {2, character, "shard_a", 0, 0, 7},
        {3, material, "mat40", 0, 40, 0},                      // no such material
        {4, material, "mat12", 0, 12, 0},
        {1, static_cast<int32_t>(Types::Player), "xp", 0, 0, 0},  // not rebuilt
    };
    LogCapture log;
    SquadController::UnpackRewardData(stored);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Couldn't restore currency reward with currency type " + std::to_string(protos::ENERGY_CURRENCY),
                                "Couldn't restore character shard reward with sprite name shard_x",
                                "Couldn't restore game material reward with sprite name mat40"}));
    const auto& rewards = SessionData::MissionAdditionalRewards;
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0]->qty, 6);
    EXPECT_EQ(rewards[0]->sprite->name, "gold");
    EXPECT_EQ(rewards[1]->type, Types::Character);
    EXPECT_EQ(rewards[1]->sprite->name, "shard_a");
    // The id comes from the stored entry; the roster's character was given only a shard icon.
    EXPECT_EQ(rewards[1]->charId, static_cast<protos::ProtoCharacterId>(7));
    EXPECT_EQ(rewards[2]->matType, static_cast<GameMaterial::MatType>(12));
    EXPECT_EQ(rewards[2]->sprite->name, "mat12");
    // The border isn't part of the stored entry, so it has to come from the roster's matching
    // material.
    EXPECT_EQ(rewards[2]->borderCol->GoldBorderNumber, 3);
}

}  // namespace
