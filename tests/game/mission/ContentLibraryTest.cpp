/*
 * Checks how ContentLibrary turns the JSON content into linked missions, enemies, characters,
 * pickups and maps, and how SetUpScene puts scene values on engine components. The fixture's Load
 * runs the configuration assets first, since the library resolves names such as rewards against
 * them, and returns the error as text for a test to compare. Tests of altered content read a
 * shipped file, swap an exact piece of its text, write it to the ContentCopy and only then load.
 * Those searches depend on the wording and spacing of the shipped files, so each is asserted to
 * have found its text.
 */
#include "game/mission/ContentLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/combat/Ability.h"
#include "game/combat/ArenaAI.h"
#include "game/combat/BombPickup.h"
#include "game/combat/CoinPickup.h"
#include "game/combat/DestructibleObj.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/GearPickup.h"
#include "game/combat/GearXPPickup.h"
#include "game/combat/JackpotPickup.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/RunnerEnemy.h"
#include "game/combat/ShardPickup.h"
#include "game/combat/WeaponBase.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/ConfigAssets.h"
#include "game/mission/BossFightEvent.h"
#include "game/mission/DefenseMission.h"
#include "game/mission/DestructibleObjSpawnEvent.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/GateSpawnEvent.h"
#include "game/mission/GeneralSpawnEvent.h"
#include "game/mission/KillEnemiesObjective.h"
#include "game/mission/MapDefense.h"
#include "game/mission/MapRunner.h"
#include "game/mission/MultiDestructibleObjSpawnEvent.h"
#include "game/mission/ObjectiveMission.h"
#include "game/mission/RunnerMission.h"
#include "game/mission/SurvivalMission.h"
#include "game/presentation/GameplayCam.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/EngineFixture.h"

namespace {

class ContentLibraryLoad : public EngineFixture {
protected:
    // The configuration assets and then the library, as the game loads them; the first error or "".
    std::string Load(ContentLibrary& library) {
        // configs ends with this call while the tests go on reading rewards through the library,
        // so whatever the library keeps from it has to be shared or copied.
        ConfigAssets configs;
        std::string error;
        // A failure in the configuration files returns before the library is touched, so its error
        // is the one reported.
        if (!ConfigAssets::Load(configs, error)) return error;
        // The outcome is carried by error alone: it stays empty on success, which is what callers
        // compare with.
        library.Load(configs, error);
        return error;
    }

    // Belongs to one test only, like the fixture itself, so edited and removed files are back for
    // the next test.
    ContentCopy content;
};

// The figures below are pinned to the shipped files, so a change of balance there has to be made
// here too. Sizes are asserted before elements are indexed, because operator[] on a vector does
// not check its range.
TEST_F(ContentLibraryLoad, TheShippedContentHoldsTheFirstStoryMissionWithItsFigures) {
    ContentLibrary library;
    ASSERT_EQ(Load(library), "");

    ASSERT_EQ(library.Campaigns->StoryCampaignData.size(), 2u);
    const auto& story = *library.Campaigns->StoryCampaignData[0];
    EXPECT_EQ(story.CampaignType, AllCampData::StoryCampaign::Heros);
    EXPECT_EQ(story.Campaign->CampaignName, "Outbreak");
    // at() throws when the campaign has no mission, which gtest reports as a failure of this test
    // instead of reading past the end.
    const CampMissionData& entry = *story.Campaign->Missions.at(0);
    EXPECT_EQ(entry.MissionName, "First Contact");
    EXPECT_EQ(entry.EnergyCost, 5);
    ASSERT_EQ(entry.Rewards.size(), 2u);
    EXPECT_EQ(entry.Rewards[0].Reward->CurrencyReward, protos::GOLD_CURRENCY);
    EXPECT_EQ(entry.Rewards[0].Reward->Qty, 150);
    EXPECT_EQ(entry.Rewards[1].Reward->PlayerReward, protos::EXPERIENCE);
    EXPECT_EQ(entry.Rewards[1].Reward->Qty, 40);

    // Two waves of six zombies, from a pool that holds both.
    const auto& mission = dynamic_cast<const SurvivalMission&>(*entry.MissionData);
    EXPECT_EQ(mission.Name, "First Contact");
    ASSERT_EQ(mission.EnemyTemplates.size(), 1u);
    // Both sides are the same template object: the mission refers to the library's enemy and does
    // not hold one of its own.
    EXPECT_EQ(mission.EnemyTemplates[0].Template, library.Enemies.at("Zombie"));
    EXPECT_EQ(mission.EnemyTemplates[0].PoolSize, 12);
    ASSERT_EQ(mission.EventList.Events.size(), 2u);
    const auto* second = dynamic_cast<const GeneralSpawnEvent*>(mission.EventList.Events[1].Event.get());
    ASSERT_NE(second, nullptr);
    // The second wave starts at 10 seconds; the index picks the wave, as the two have the same
    // enemy and count.
    EXPECT_EQ(mission.EventList.Events[1].EventStartTime, 10.0f);
    EXPECT_EQ(second->EnemyType, "Zombie");
    EXPECT_EQ(second->TotalEnemiesToSpawn, 6);
    // The file writes this as 1.4285714285714286. The exact comparison holds because that decimal
    // and the division round to the same float.
    EXPECT_EQ(second->DelayBetweenSpawns, 10.0f / 7.0f);

    // The roster's members fire the round of the ordnance file.
    ASSERT_EQ(library.Characters.List.size(), 2u);
    const auto* rook = library.Characters.List[0]->InGameChar.Get();
    ASSERT_NE(rook, nullptr);
    EXPECT_EQ(library.Characters.List[0]->ID, protos::Char_Id_2);
    ASSERT_EQ(rook->AttachedWeapons.size(), 1u);
    // A weapon refers to its round by name, not by pointer. The loader checks the name against the
    // ordnance file; the broken table has a row with the name Arrow for it.
    EXPECT_EQ(rook->AttachedWeapons[0]->UpgradeTree.at(0)->ProjectileType, "Rifle Round");
    ASSERT_EQ(library.Rounds.AllOrdnance.size(), 2u);

    // The other kinds: an objective list whose objectives the library keeps, and a boss fight
    // whose boss is pooled as a boss.
    const auto* objectives = dynamic_cast<const ObjectiveMission*>(library.Missions.at("clear_the_block").get());
    // Objects in library.Missions are of mixed kinds, so a null here means that the Kind in the
    // file was mapped to another class.
    ASSERT_NE(objectives, nullptr);
    ASSERT_EQ(objectives->Objectives.size(), 2u);
    // The mission holds plain pointers into library.Objectives, so it must not outlive the
    // library. Index 1 agrees on both sides only while no other mission's objectives come earlier
    // in the library's list.
    EXPECT_EQ(objectives->Objectives[1], library.Objectives[1].get());
    EXPECT_EQ(dynamic_cast<const KillEnemiesObjective&>(*objectives->Objectives[1]).EnemyType, "Runner Zombie");
    const auto& brute = dynamic_cast<const SurvivalMission&>(*library.Missions.at("the_brute"));
    // Event 1 is the fight itself; the boss is named by string and has to be among the enemies
    // this mission pools.
    const auto* fight = dynamic_cast<const BossFightEvent*>(brute.EventList.Events.at(1).Event.get());
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->Bosses, std::vector<std::string>{"Brute"});
    EXPECT_TRUE(library.Enemies.at("Brute")->IsBoss);

    // The runner and defense missions play on maps of their kind, with the modes' own gun.
    ASSERT_EQ(rook->RunnerWeapons.size(), 1u);
    // RunnerWeapons is a separate list from AttachedWeapons above, so the same character fires
    // Bolt here and Rifle Round in the other modes.
    EXPECT_EQ(rook->RunnerWeapons[0]->UpgradeTree.at(0)->ProjectileType, "Bolt");
    const auto* runner = dynamic_cast<const RunnerMission*>(library.Missions.at("run_for_it").get());
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->MissionType, GameMissionBase::GameplayType::Runner);
    // The map is also held through a base type. A runner mission accepts only a MapRunner, and the
    // broken table checks that Barricade, a defense map, is refused.
    const auto* track = dynamic_cast<const MapRunner*>(runner->Map);
    ASSERT_NE(track, nullptr);
    // The position is local to the parent checked on the next line, so 0.3 is an offset from the
    // finish line and not a place on the track.
    EXPECT_EQ(track->PlayerTriggerTrans->localPosition.y, 0.3f);
    EXPECT_EQ(track->PlayerTriggerTrans->parent(), track->FinishLineTrans);
    // The track has a width: without side limits the squad would run on the line x = 0.
    ASSERT_NE(track->LeftBoundary, nullptr);
    ASSERT_NE(track->RightBoundary, nullptr);
    // The limits lie evenly about x = 0, which makes the track 3 units wide. The loader insists
    // that the right one is greater than the left.
    EXPECT_EQ(track->LeftBoundary->localPosition.x, -1.5f);
    EXPECT_EQ(track->RightBoundary->localPosition.x, 1.5f);
    // The middle one of the three shares 0.2, 0.5 and 1.0, which have to rise and stay between 0
    // and 1.
    EXPECT_EQ(runner->StarRankPercentages[1], 0.5f);
    // Its crates: one at a random place across the track, then a pair, the higher one tougher.
    ASSERT_EQ(runner->DestructibleObjTemplates.size(), 1u);
    // The mission pools the library's own crate template, found by name, just as enemies are
    // pooled.
    EXPECT_EQ(runner->DestructibleObjTemplates[0].Template, library.Destructibles.at("Crate"));
    EXPECT_FLOAT_EQ(library.Destructibles.at("Crate")->Health, 20.0f);
    const auto* crate = dynamic_cast<const DestructibleObjSpawnEvent*>(runner->EventList.Events.at(2).Event.get());
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Type, "Crate");
    // The lower end of the range -1 to 1, which stays inside the side limits of 1.5.
    EXPECT_FLOAT_EQ(crate->RangePosX.x, -1.0f);
    const auto* pair = dynamic_cast<const MultiDestructibleObjSpawnEvent*>(runner->EventList.Events.at(3).Event.get());
    ASSERT_NE(pair, nullptr);
    ASSERT_EQ(pair->Objects.size(), 2u);
    // y tells the two crates apart: the second stands half a unit further up than the first, which
    // has y = 0.
    EXPECT_FLOAT_EQ(pair->Objects[1].Pos.y, 0.5f);
    EXPECT_FLOAT_EQ(pair->Objects[1].HealthMultiplier, 1.5f);
    // The file gives this crate only a place, so 1.0 is the default the field keeps when it is
    // left out.
    EXPECT_FLOAT_EQ(pair->Objects[0].HealthMultiplier, 1.0f);
    const auto* defense = dynamic_cast<const DefenseMission*>(library.Missions.at("hold_the_gate").get());
    ASSERT_NE(defense, nullptr);
    // The defense mission needs a MapDefense, which carries the places for characters and the line
    // where melee enemies stop.
    const auto* base = dynamic_cast<const MapDefense*>(defense->Map);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->CharPositions.size(), 2u);
    EXPECT_EQ(base->MeleeEnemyStopTrans->localPosition.y, -2.0f);
    ASSERT_EQ(library.Campaigns->ChallengeCampaignData.size(), 1u);
    // Challenge campaigns have a currency of their own. The loader refuses 0 there, so this field
    // cannot be left at a zero value by mistake.
    EXPECT_EQ(library.Campaigns->ChallengeCampaignData[0]->Currency, protos::CHALLENGE1_ENERGY);

    // Every shipped mission file is some campaign's, so every one was read.
    for (const auto& file : std::filesystem::directory_iterator(content.PathOf("missions")))
        EXPECT_TRUE(library.Missions.contains(file.path().stem().string())) << file.path();
}

TEST_F(ContentLibraryLoad, DropTablesNamePickupTemplatesAndScenesTakeTheirValues) {
    ContentLibrary library;
    ASSERT_EQ(Load(library), "");

    // A zombie rolls once, a quarter of the time, for coins three times as often as for health.
    const DropData& drops = library.Enemies.at("Zombie")->Drops;
    ASSERT_EQ(drops.Drops.size(), 1u);
    // A chance is a share from 0 to 1, not a percentage, whatever the field name suggests: 0.25 is
    // one roll in four, and the loader refuses 25.
    EXPECT_FLOAT_EQ(drops.Drops[0].PercentChanceOfDrop, 0.25f);
    ASSERT_EQ(drops.Drops[0].Pickups.size(), 2u);
    EXPECT_EQ(drops.Drops[0].Pickups[0].PickupType, "Coin");
    // Weights count only against each other within one roll: 3 against 1 gives coins 3 / (3 + 1) =
    // 75 percent of the drops that happen. A roll whose weights add up to 0 is refused, as nothing
    // could be picked.
    EXPECT_FLOAT_EQ(drops.Drops[0].Pickups[0].WeightedChance, 3.0f);
    EXPECT_EQ(drops.Drops[0].Pickups[1].PickupType, "Health");
    // The drop names its pickup by string; the amount is kept on the template in library.Pickups.
    EXPECT_EQ(dynamic_cast<const CoinPickup&>(*library.Pickups.at("Coin")).CoinsGiven, 10);

    // The regular scene's values land on fresh objects of each load.
    engine::Object* holder = engine::Object::CreateTemplate("Scene");
    auto* scene = holder->AddComponent<GameSceneManager>();
    auto* pickups = holder->AddComponent<PickupManager>();
    auto* cam = holder->AddComponent<GameplayCam>();
    // The first argument picks the entry of the scene file by its name. The camera is passed as a
    // pointer because a scene may have none.
    library.SetUpScene("Game", *scene, *pickups, cam);
    // 0 suits the pool below, which has no XP pickup; the loader refuses a start count above 0
    // when the scene pools none.
    EXPECT_EQ(scene->NumberOfXPGemsOnStart, 0);
    // MaxZoom is the smaller number because it is the closest view. The loader refuses a MinZoom
    // below it, so 3.0 and 4.5 are in the right order.
    EXPECT_FLOAT_EQ(cam->MaxZoom, 3.0f);
    EXPECT_FLOAT_EQ(cam->MinZoom, 4.5f);
    ASSERT_EQ(pickups->PickupTemplates.size(), 3u);
    // The pool entry points at the library's template, so the library has to live as long as the
    // scene uses it.
    EXPECT_EQ(pickups->PickupTemplates[0].Template, library.Pickups.at("Coin"));
    EXPECT_EQ(pickups->PickupTemplates[0].PoolSize, 40);

    // A scene built without a camera takes the rest of its values.
    engine::Object* bare = engine::Object::CreateTemplate("Scene without a camera");
    auto* bareScene = bare->AddComponent<GameSceneManager>();
    auto* barePickups = bare->AddComponent<PickupManager>();
    // Null for the camera must skip the camera values only. The scene and pickup values still have
    // to arrive, as the two checks below show.
    library.SetUpScene("Game", *bareScene, *barePickups, nullptr);
    EXPECT_EQ(bareScene->NumberOfXPGemsOnStart, 0);
    EXPECT_EQ(barePickups->PickupTemplates.size(), 3u);
}

// Every pickup kind of the game has its template in the shipped file; the meta-game rewards are
// recorded at spawn, so they may be awarded after the mission, and a drop names what they give.
TEST_F(ContentLibraryLoad, EveryPickupKindLoadsWithItsOwnFields) {
    // A file that cannot be read becomes an empty string, so the search below fails and the ASSERT
    // reports it.
    auto enemies = engine::ReadFile(content.PathOf("enemies.json")).value_or("");
    // The surrounding Pickups array is part of the search text, so the replacement can put two
    // entries where the shipped roll has one.
    const std::string magnet = R"({"Pickups": [{"PickupType": "Magnet"}]})";
    const auto at = enemies.find(magnet);
    ASSERT_NE(at, std::string::npos);
    // Neither new entry says how much it gives. A shard drop names a character and a gear drop
    // names a material, while the quantities come from the pickup templates checked below.
    enemies.replace(at, magnet.size(),
                    R"({"Pickups": [{"PickupType": "Shard", "CharId": 3}, {"PickupType": "Gear", "GameMaterialType": 7}]})");
    // Has to come before Load, which reads the file from the copy.
    content.Replace("enemies.json", enemies);

    ContentLibrary library;
    ASSERT_EQ(Load(library), "");

    const auto& bomb = dynamic_cast<const BombPickup&>(*library.Pickups.at("Bomb"));
    EXPECT_FLOAT_EQ(bomb.CountdownTime, 2.0f);
    EXPECT_FLOAT_EQ(bomb.DamagePercentOfOwner, 25.0f);
    // The lower end of a min and max pair; the loader refuses a range whose max is below its min.
    EXPECT_FLOAT_EQ(bomb.VibrationRange.x, -0.01f);
    EXPECT_EQ(bomb.ExplosionSFX, "Explosion");
    EXPECT_EQ(bomb.ExplodeVFX.Name, "BombBlast");
    // The scale is optional in the file, but an effect without a name is refused.
    EXPECT_FLOAT_EQ(bomb.ExplodeVFX.Scale, 1.5f);
    EXPECT_FALSE(bomb.ShowsInRewardScreen);
    // A jackpot is not allowed to be awarded after the mission, because it needs a collector; the
    // loader refuses PickupIfMissionEnds on it.
    EXPECT_TRUE(dynamic_cast<const JackpotPickup&>(*library.Pickups.at("Jackpot")).IsGoldOnly);
    const auto& gear = dynamic_cast<const GearPickup&>(*library.Pickups.at("Gear"));
    EXPECT_EQ(gear.Quantity, 1);
    // Gear may set this flag, unlike the XP and jackpot pickups, as it can be given without a
    // character collecting it.
    EXPECT_TRUE(gear.PickupIfMissionEnds);
    EXPECT_EQ(dynamic_cast<const ShardPickup&>(*library.Pickups.at("Shard")).Quantity, 5u);
    const auto& currency = dynamic_cast<const GearXPPickup&>(*library.Pickups.at("GearXP"));
    EXPECT_EQ(currency.Quantity, 20);
    // The file holds the number of the enum value. The field is required and unknown numbers are
    // refused, so a template with this currency was given it on purpose.
    EXPECT_EQ(currency.Currency, protos::XP_GACHA_CURRENCY);

    // Roll 2 of the Brute is the one whose text was replaced above; at() throws if the shipped
    // file has fewer rolls.
    const auto& roll = library.Enemies.at("Brute")->Drops.Drops.at(2);
    ASSERT_EQ(roll.Pickups.size(), 2u);
    EXPECT_EQ(roll.Pickups[0].CharId, protos::Char_Id_3);
    // The number in the file is the numeric value of the enum, so 7 is cast here instead of being
    // looked up by name.
    EXPECT_EQ(roll.Pickups[1].GameMaterialType, static_cast<GameMaterial::MatType>(7));
}

TEST_F(ContentLibraryLoad, TheArenaBattleNamesItsOpponentAndTheArenaSceneTakesItsValues) {
    ContentLibrary library;
    ASSERT_EQ(Load(library), "");

    ASSERT_EQ(library.ArenaBattles.size(), 1u);
    const ArenaBattle& battle = library.ArenaBattles[0];
    // Name is an identifier that battles and missions share: the loader refuses a battle named
    // like an existing mission. Title is the separate text for people.
    EXPECT_EQ(battle.Name, "street_fight");
    EXPECT_EQ(battle.Title, "Street Fight");
    EXPECT_EQ(battle.AwayTeamName, "Oranges");
    // Opponents are given by character name. The loader wants one to five of them, known to the
    // roster and without repeats.
    EXPECT_EQ(battle.AwayTeam, std::vector<std::string>{"Vesper"});
    EXPECT_EQ(battle.AwayTeamLevel, 1);
    // Every member can fight either side of an arena battle.
    for (const auto& base : library.Characters.List) {
        // The failure message adds the identifier, since a loop over the roster would not
        // otherwise tell which member lacks its component.
        EXPECT_NE(base->InGameChar->ArenaAI, nullptr) << base->InternalIdentifier;
        EXPECT_NE(base->InGameChar->DeadArenaAI, nullptr) << base->InternalIdentifier;
    }

    engine::Object* holder = engine::Object::CreateTemplate("Scene");
    // SetUpScene takes this manager through the same parameter as GameSceneManager above, so the
    // scene name and the manager passed have to belong together.
    auto* scene = holder->AddComponent<ArenaSceneManager>();
    auto* pickups = holder->AddComponent<PickupManager>();
    auto* cam = holder->AddComponent<GameplayCam>();
    library.SetUpScene("Arena", *scene, *pickups, cam);
    EXPECT_FLOAT_EQ(scene->DamageModifierForArena, 0.05f);
    EXPECT_FLOAT_EQ(scene->DelayAfterBattleForResults, 5.0f);
    EXPECT_FLOAT_EQ(scene->CamStartPos.y, 0.78f);
    // Both start places are asserted to exist before their positions are read below.
    ASSERT_TRUE(scene->LocalTeamStartPos);
    ASSERT_TRUE(scene->AwayTeamStartPos);
    // The teams start on opposite sides of x = 0, the local one at -1 and the away one at 1.
    EXPECT_FLOAT_EQ(scene->LocalTeamStartPos->localPosition.x, -1.0f);
    EXPECT_FLOAT_EQ(scene->AwayTeamStartPos->localPosition.x, 1.0f);
    // The arena takes its map from the scene values, not from a mission. The loader checks that it
    // exists and is of the plain kind.
    EXPECT_EQ(scene->Map, library.Maps.at("Arena Floor"));
}

// A kind added beside the game's takes the fields of the game's kind its component is built on;
// a game kind's name keeps the game's kind.
TEST_F(ContentLibraryLoad, AnAddedEnemyKindTakesTheFieldsOfTheKindItIsBuiltOn) {
    // The return type is written out so that the lambda gives EnemyBaseClass* and not
    // RunnerEnemy*, the type AddComponent yields here.
    const auto make = [](engine::Object* tmpl) -> EnemyBaseClass* { return tmpl->AddComponent<RunnerEnemy>(); };
    // Registering is a static call made before any library exists. The name has to be known before
    // Load, or the Kind in the edited file would not be recognised.
    ContentLibrary::AddEnemyKind("TrackedRunner", make);
    // This name belongs to the game already. The call must not take it over, which the last check
    // of the test shows.
    ContentLibrary::AddEnemyKind("GenericEnemy", make);
    auto text = engine::ReadFile(content.PathOf("enemies.json")).value_or("");
    // The identifier is part of the search text, so that only the Sprinter changes its kind and
    // other enemies of the same kind keep theirs.
    const std::string shipped = R"("Kind": "RunnerEnemy", "InternalIdentifier": "Sprinter")";
    const auto at = text.find(shipped);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, shipped.size(), R"("Kind": "TrackedRunner", "InternalIdentifier": "Sprinter")");
    content.Replace("enemies.json", text);

    ContentLibrary library;
    ASSERT_EQ(Load(library), "");

    const auto* sprinter = dynamic_cast<const RunnerEnemy*>(library.Enemies.at("Sprinter"));
    ASSERT_NE(sprinter, nullptr);
    // These fields exist on the runner component only. They are read although the file names
    // TrackedRunner, so the fields follow the component that was made and not the name in the
    // file.
    EXPECT_TRUE(sprinter->TrackPlayer);
    EXPECT_FLOAT_EQ(sprinter->DamagePercentPerSecToPlayerOnContact, 0.5f);
    // Had the second registration replaced the game's kind, this zombie would be a RunnerEnemy and
    // the cast would not give null.
    EXPECT_EQ(dynamic_cast<const RunnerEnemy*>(library.Enemies.at("Zombie")), nullptr);
}

// The shipped runner mission, which pools crates, with a gate at its start whose left half is
// `leftHalf` and whose right half offers nothing; the destructible file holds a crate of `crate`.
struct GateCase {
    // A piece of JSON placed among the crate's fields, such as a name and a value, without braces
    // or a closing comma.
    const char* crate;
    // A complete JSON object, used as the value of LeftGate.
    const char* leftHalf;
    const char* error;  // "" when the set loads
};

// The shared fixture supplies Load and the content copy, and the second base supplies GetParam.
class ContentLibraryGates : public ContentLibraryLoad, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ContentLibraryGates, AGateNamesADestructibleItsRunnerMissionPools) {
    const GateCase c = GetParam();
    // The file is written anew with a single crate. It keeps the name Crate, so the mission's own
    // pool and events still find their template, and it gains an attach point for a trapped
    // character.
    content.Replace("destructibles.json", std::string(R"({"Destructibles": [{"InternalIdentifier": "Crate", )") + c.crate +
                                              R"(, "ColliderSize": [2, 0.5], "AttachPoint": [0, 0.25]}]})");
    auto text = engine::ReadFile(content.PathOf("missions/run_for_it.json")).value_or("");
    // Ends right after the opening bracket of the list, so text added behind it becomes the first
    // event.
    const std::string events = R"("EventList": {"Events": [)";
    const auto at = text.find(events);
    ASSERT_NE(at, std::string::npos);
    // The inserted event ends with a comma because the shipped events follow it. It becomes
    // Events[0] and moves the others up by one, which is why the errors in the table name index 0.
    // The right half is the same valid one in each row, so only the left half or the crate can
    // fail.
    text.replace(at, events.size(),
                 events + R"({"EventStartTime": 0, "EventDuration": 0, "Event": {"Kind": "GateSpawnEvent", "LeftGate": )" +
                     c.leftHalf + R"(, "RightGate": {"NothingWeight": 1}}},)");
    content.Replace("missions/run_for_it.json", text);

    ContentLibrary library;
    ASSERT_EQ(Load(library), c.error);
    // After a failed load the library is empty, so the rows that expect an error end here; the
    // lookups below would throw.
    if (*c.error) return;

    const auto& mission = dynamic_cast<const RunnerMission&>(*library.Missions.at("run_for_it"));
    // 10 comes from the row and not from the shipped file, whose crate has 20, so the replaced
    // file was the one read.
    EXPECT_FLOAT_EQ(library.Destructibles.at("Crate")->Health, 10.0f);
    ASSERT_NE(library.Destructibles.at("Crate")->AttachPoint, nullptr);
    EXPECT_FLOAT_EQ(library.Destructibles.at("Crate")->AttachPoint->localPosition.y, 0.25f);
    // Index 0 is the inserted gate; the shipped events come after it.
    const auto* gate = dynamic_cast<const GateSpawnEvent*>(mission.EventList.Events.at(0).Event.get());
    ASSERT_NE(gate, nullptr);
    EXPECT_FLOAT_EQ(gate->GateData.LeftGate.NewCharacterWeight, 1.0f);
    EXPECT_EQ(gate->GateData.LeftGate.DestructibleObjectID, "Crate");
    // A half whose only weight is for nothing is valid and needs no destructible.
    EXPECT_FLOAT_EQ(gate->GateData.RightGate.NothingWeight, 1.0f);
}

// A half that can offer a new character must name a destructible, and that one has to be in the
// mission's own pool, so Barrel fails there. A weight of 0 is allowed by leaving it out, but -1 is
// refused. The last row breaks the crate file instead, and its error names that file although the
// gate is valid.
INSTANTIATE_TEST_SUITE_P(Table, ContentLibraryGates, ::testing::Values(
    GateCase{R"("Health": 10)", R"({"NewCharacterWeight": 1, "DestructibleObjectID": "Crate"})", ""},
    GateCase{R"("Health": 10)", R"({"NewCharacterWeight": 1, "DestructibleObjectID": "Barrel"})",
             "content/missions/run_for_it.json: EventList.Events[0].Event.LeftGate.DestructibleObjectID: no destructible "
             "template named \"Barrel\" in DestructibleObjTemplates"},
    GateCase{R"("Health": 10)", R"({"NewCharacterWeight": 1})",
             "content/missions/run_for_it.json: EventList.Events[0].Event.LeftGate.DestructibleObjectID: a new character "
             "comes trapped on a destructible"},
    GateCase{R"("Health": 10)", R"({"NothingWeight": -1})",
             "content/missions/run_for_it.json: EventList.Events[0].Event.LeftGate.NothingWeight: must not be negative"},
    GateCase{R"("Health": 0)", R"({"NothingWeight": 1})",
             "content/destructibles.json: Destructibles[0].Health: must be above 0"}));

struct Broken {
    // Path below the content folder, with its extension, as the copy expects it.
    const char* file;
    const char* find;     // replaced in the shipped file by `replace`
    // May be empty, which takes the text out of the file; rows that test a missing field use this.
    const char* replace;
    // The whole message, compared for equality, so rewording an error in the loader means changing
    // its rows here.
    const char* error;
};

class ContentLibraryBroken : public ContentLibraryLoad, public ::testing::WithParamInterface<Broken> {};

// A row makes one change to one shipped file and leaves the others alone, so the error can come
// from that change only.
TEST_P(ContentLibraryBroken, NothingIsKeptAndTheErrorNamesFileFieldAndReason) {
    const Broken c = GetParam();
    auto text = engine::ReadFile(content.PathOf(c.file)).value_or("");
    // Finds the first match only. A row therefore has to carry enough of the surrounding text to
    // reach the entry whose index its error names.
    const auto at = text.find(c.find);
    // Prints the text that was searched for, as a failure here means that the shipped file has
    // changed and not that the loader is wrong.
    ASSERT_NE(at, std::string::npos) << c.find;
    text.replace(at, std::string(c.find).size(), c.replace);
    content.Replace(c.file, text);

    ContentLibrary library;
    // EXPECT lets the test go on, so a wrong message and a library that kept something are both
    // reported in one run.
    EXPECT_EQ(Load(library), c.error);
    EXPECT_EQ(library.Campaigns, nullptr);
    // Holds for the late links as well: a row that breaks only arena.json still expects no enemies
    // and no characters in the library.
    EXPECT_TRUE(library.Enemies.empty());
    EXPECT_TRUE(library.Characters.List.empty());
}

// Search texts follow the shipped line breaks and blanks exactly. In the first row the line break
// and closing bracket reach the second wave, as the first has the same words; hence Events[1].
// Names are checked at two levels: Ghoul is unknown to the library, while Sprinter exists but is
// not in the pool of hold_the_gate. Indexes in the errors count from 0, so the doubled
// CampaignType is reported at entry 1, the later of the two. A mission name may not contain a
// path, so ../Configs/Tasks is refused before a file is opened.
INSTANTIATE_TEST_SUITE_P(Table, ContentLibraryBroken, ::testing::Values(
    Broken{"missions/first_contact.json", R"("EnemyType": "Zombie", "TotalEnemiesToSpawn": 6, "DelayBetweenSpawns": 1.4285714285714286}}
 ])", R"("EnemyType": "Zombi", "TotalEnemiesToSpawn": 6, "DelayBetweenSpawns": 1.4285714285714286}}
 ])",
           "content/missions/first_contact.json: EventList.Events[1].Event.EnemyType: no enemy template named \"Zombi\" "
           "in EnemyTemplates"},
    Broken{"missions/first_contact.json", R"("Template": "Zombie")", R"("Template": "Ghoul")",
           "content/missions/first_contact.json: EnemyTemplates[0].Template: no enemy template named \"Ghoul\""},
    Broken{"missions/first_contact.json", R"("Kind": "SurvivalMission")", R"("Kind": "RaceMission")",
           "content/missions/first_contact.json: Kind: no mission kind named \"RaceMission\""},
    Broken{"missions/first_contact.json", R"("EventDuration": 10,)", R"("EventDuration": 10, "Duration": 3,)",
           "content/missions/first_contact.json: EventList.Events[0].Duration: unknown field"},
    Broken{"campaigns.json", R"("MissionData": "first_contact")", R"("MissionData": "nowhere")",
           "content/missions/nowhere.json: (top): the file is missing"},
    Broken{"campaigns.json", R"("MissionData": "first_contact")", R"("MissionData": "../Configs/Tasks")",
           "content/campaigns.json: StoryCampaignData[0].Campaign.Missions[0].MissionData: \"../Configs/Tasks\" is not "
           "a mission file name"},
    Broken{"campaigns.json", R"({"Reward": "Gold150"})", R"({"Reward": "Gold151"})",
           "content/campaigns.json: StoryCampaignData[0].Campaign.Missions[0].Rewards[0].Reward: no reward named "
           "\"Gold151\""},
    Broken{"campaigns.json", R"("CampaignType": 3)", R"("CampaignType": 0)",
           "content/campaigns.json: StoryCampaignData[1].CampaignType: a second story campaign of this type"},
    Broken{"campaigns.json", R"("EnergyCost": 5)", R"("EnergyCost": 5.5)",
           "content/campaigns.json: StoryCampaignData[0].Campaign.Missions[0].EnergyCost: expected a whole number, got 5.5"},
    Broken{"characters.json", R"("ID": 3)", R"("ID": 2)", "content/characters.json: Characters[1].ID: a second character with the id 2"},
    Broken{"characters.json", R"("ProjectileType": "Rifle Round")", R"("ProjectileType": "Arrow")",
           "content/characters.json: Characters[0].InGameChar.AttachedWeapons[0].UpgradeTree[0].ProjectileType: no round "
           "named \"Arrow\""},
    Broken{"missions/clear_the_block.json", R"("NumEnemies": 4,)", R"("NumEnemies": 0,)",
           "content/missions/clear_the_block.json: Objectives[1].NumEnemies: must be above 0"},
    Broken{"missions/clear_the_block.json", R"("Kind": "KillEnemiesObjective", "ObjectiveDescription": "Clear the street")",
           R"("Kind": "ReachObjective", "ObjectiveDescription": "Clear the street")",
           "content/missions/clear_the_block.json: Objectives[0].Kind: no objective kind named \"ReachObjective\""},
    Broken{"missions/the_brute.json", R"("Bosses": ["Brute"])", R"("Bosses": ["Zombie", "Brutus"])",
           "content/missions/the_brute.json: EventList.Events[1].Event.Bosses[1]: no enemy template named \"Brutus\" in "
           "EnemyTemplates"},
    Broken{"enemies.json", R"("BaseHealth": 30)", R"("BaseHealth": -30)", "content/enemies.json: Enemies[0].BaseHealth: must be above 0"},
    Broken{"ordnance.json", R"("Kind": "BasicProjectile")", R"("Kind": "Laser")",
           "content/ordnance.json: Ordnance[0].Kind: no round kind named \"Laser\""},
    Broken{"enemies.json", R"({"PickupType": "Coin", "WeightedChance": 3})", R"({"PickupType": "Coins", "WeightedChance": 3})",
           "content/enemies.json: Enemies[0].Drops.Drops[0].Pickups[0].PickupType: no pickup template named \"Coins\""},
    Broken{"enemies.json", R"("PercentChanceOfDrop": 0.25)", R"("PercentChanceOfDrop": 25)",
           "content/enemies.json: Enemies[0].Drops.Drops[0].PercentChanceOfDrop: not a chance between 0 and 1"},
    Broken{"enemies.json", R"({"PickupType": "Magnet"})", R"({"PickupType": "Magnet", "WeightedChance": 0})",
           "content/enemies.json: Enemies[2].Drops.Drops[2].Pickups: the weights add up to nothing"},
    Broken{"pickups.json", R"("InternalIdentifier": "Magnet")", R"("InternalIdentifier": "Coin")",
           "content/pickups.json: Pickups[3].InternalIdentifier: a second pickup named \"Coin\""},
    Broken{"pickups.json", R"("Kind": "MagnetPickup")", R"("Kind": "FreezePickup")",
           "content/pickups.json: Pickups[3].Kind: no pickup kind named \"FreezePickup\""},
    Broken{"pickups.json", R"("IsGoldOnly": true)", R"("IsGoldOnly": true, "PickupIfMissionEnds": true)",
           "content/pickups.json: Pickups[4].PickupIfMissionEnds: a JackpotPickup needs a collector, so it cannot be "
           "awarded after the mission"},
    Broken{"pickups.json", R"("CountdownTime": 2)", R"("CountdownTime": 0)",
           "content/pickups.json: Pickups[5].CountdownTime: must be above 0"},
    Broken{"pickups.json", R"("VibrationRange": [-0.01, 0.01])", R"("VibrationRange": [0.01, -0.01])",
           "content/pickups.json: Pickups[5].VibrationRange: max below min"},
    Broken{"pickups.json", R"({"Name": "BombBlast", "Scale": 1.5})", R"({"Scale": 1.5})",
           "content/pickups.json: Pickups[5].ExplodeVFX.Name: missing required field"},
    Broken{"pickups.json", R"("Quantity": 5,)", R"("Quantity": 0,)",
           "content/pickups.json: Pickups[7].Quantity: must be above 0"},
    Broken{"pickups.json", R"("Currency": 21)", R"("Currency": 22)",
           "content/pickups.json: Pickups[8].Currency: 22 is not a value of this field"},
    Broken{"pickups.json", R"("Currency": 21, )", "",
           "content/pickups.json: Pickups[8].Currency: missing required field"},
    Broken{"enemies.json", R"({"PickupType": "Magnet"})", R"({"PickupType": "Shard"})",
           "content/enemies.json: Enemies[2].Drops.Drops[2].Pickups[0].CharId: a ShardPickup drop names the character it "
           "gives shards of"},
    Broken{"enemies.json", R"({"PickupType": "Magnet"})", R"({"PickupType": "Shard", "CharId": 4})",
           "content/enemies.json: Enemies[2].Drops.Drops[2].Pickups[0].CharId: no character with the id 4"},
    Broken{"enemies.json", R"({"PickupType": "Magnet"})", R"({"PickupType": "Gear", "CharId": 2})",
           "content/enemies.json: Enemies[2].Drops.Drops[2].Pickups[0].GameMaterialType: a GearPickup drop names the "
           "material it gives"},
    Broken{"pickups.json", R"("XPGiven": 5)", R"("XPGiven": 5, "PickupIfMissionEnds": true)",
           "content/pickups.json: Pickups[0].PickupIfMissionEnds: a XPPickup needs a collector, so it cannot be awarded "
           "after the mission"},
    Broken{"missions/clear_the_block.json", R"({"PickupType": "Health"})", R"({"PickupType": "Medkit"})",
           "content/missions/clear_the_block.json: Objectives[0].Rewards[0].PickupType: no pickup template named \"Medkit\""},
    Broken{"scenes.json", R"({"Template": "Coin", "PoolSize": 40})", R"({"Template": "Gem", "PoolSize": 40})",
           "content/scenes.json: Scenes[0].PickupManager.PickupTemplates[0].Template: no pickup template named \"Gem\""},
    Broken{"scenes.json", R"("NumberOfXPGemsOnStart": 0)", R"("NumberOfXPGemsOnStart": 5)",
           "content/scenes.json: Scenes[0].SceneManager.NumberOfXPGemsOnStart: the scene's pickup manager pools no \"XP\" "
           "pickups"},
    Broken{"scenes.json", R"("Scene": "Game")", R"("Scene": "Arcade")",
           "content/scenes.json: Scenes[0].Scene: no mission scene named \"Arcade\""},
    Broken{"scenes.json", R"("Scene": "Runner")", R"("Scene": "Game")",
           "content/scenes.json: Scenes[1].Scene: a second scene named \"Game\""},
    Broken{"scenes.json", R"( {"Scene": "Runner",
  "PickupManager": {"PickupTemplates": [{"Template": "Coin", "PoolSize": 40}]},
  "GameplayCam": {"CamZoomLevel": 1.0}},
)", "", "content/scenes.json: Scenes: no values for the scene \"Runner\""},
    Broken{"scenes.json", R"("MinZoom": 4.5)", R"("MinZoom": 2)",
           "content/scenes.json: Scenes[0].GameplayCam.MinZoom: below MaxZoom (the closest view)"},
    Broken{"missions/run_for_it.json", R"("Map": "Long Road")", R"("Map": "Barricade")",
           "content/missions/run_for_it.json: Map: \"Barricade\" is not a MapRunner"},
    Broken{"missions/hold_the_gate.json", R"("Map": "Barricade")", R"("Map": "Fort")",
           "content/missions/hold_the_gate.json: Map: no map named \"Fort\""},
    Broken{"missions/hold_the_gate.json", R"("Kind": "DefenseMission",)", R"("Kind": "DefenseMission", "MissionType": 2,)",
           "content/missions/hold_the_gate.json: MissionType: not the type of this mission kind"},
    Broken{"missions/run_for_it.json", R"("StarRankPercentages": [0.2, 0.5, 1.0])", R"("StarRankPercentages": [0.5, 0.2, 1.0])",
           "content/missions/run_for_it.json: StarRankPercentages[1]: not a rising share between 0 and 1"},
    Broken{"missions/run_for_it.json", R"("ClumpCenterRangeX": [-0.5, 0.5]}})", R"("ClumpCenterRangeX": [0.5]}})",
           "content/missions/run_for_it.json: EventList.Events[0].Event.ClumpCenterRangeX: expected [min, max]"},
    Broken{"missions/hold_the_gate.json", R"("EnemyType": "Raider", "NumEnemies": 4,)", R"("EnemyType": "Sprinter", "NumEnemies": 4,)",
           "content/missions/hold_the_gate.json: EventList.Events[0].Event.EnemyType: no enemy template named \"Sprinter\" "
           "in EnemyTemplates"},
    Broken{"maps.json", R"("StarPositions": [[-0.5, -4], [0, -4], [0.5, -4]])", R"("StarPositions": [[-0.5, -4], [0, -4]])",
           "content/maps.json: Maps[1].StarPositions: expected the three stars' places"},
    Broken{"maps.json", R"("PlayerTriggerTrans": [0, 0.3])", R"("PlayerTriggerTrans": [0, 0.3, 1])",
           "content/maps.json: Maps[0].PlayerTriggerTrans: expected [x, y]"},
    Broken{"maps.json", R"("LeftBoundary": [-1.5, 0], "RightBoundary": [1.5, 0],)", R"("LeftBoundary": [-1.5, 0],)",
           "content/maps.json: Maps[0].RightBoundary: missing required field"},
    Broken{"maps.json", R"("LeftBoundary": [-1.5, 0], "RightBoundary": [1.5, 0],)",
           R"("LeftBoundary": [1, 0], "RightBoundary": [-1, 0],)",
           "content/maps.json: Maps[0].RightBoundary: not right of LeftBoundary"},
    Broken{"missions/run_for_it.json", R"("Type": "Crate", "RangePosX": [-1, 1])", R"("Type": "Barrel", "RangePosX": [-1, 1])",
           "content/missions/run_for_it.json: EventList.Events[2].Event.Type: no destructible template named \"Barrel\" in "
           "DestructibleObjTemplates"},
    Broken{"missions/run_for_it.json", R"("Pos": [0.75, 0.5], "HealthMultiplier": 1.5)", R"("Pos": [0.75, 0.5], "HealthMultiplier": 0)",
           "content/missions/run_for_it.json: EventList.Events[3].Event.Objects[1].HealthMultiplier: must be above 0"},
    Broken{"missions/run_for_it.json", R"("Pos": [-0.75, 0]})", R"("Pos": [-0.75]})",
           "content/missions/run_for_it.json: EventList.Events[3].Event.Objects[0].Pos: expected [x, y]"},
    Broken{"missions/run_for_it.json", R"("RangePosX": [-1, 1])", R"("RangePosX": [1, -1])",
           "content/missions/run_for_it.json: EventList.Events[2].Event.RangePosX: max below min"},
    Broken{"missions/run_for_it.json", R"("DestructibleObjTemplates": [{"Template": "Crate", "PoolSize": 4}],)",
           R"("DestructibleObjTemplates": [{"Template": "Crates", "PoolSize": 4}],)",
           "content/missions/run_for_it.json: DestructibleObjTemplates[0].Template: no destructible template named "
           "\"Crates\""},
    Broken{"missions/hold_the_gate.json", R"({"Kind": "MissionEndEvent"})",
           R"({"Kind": "DestructibleObjSpawnEvent", "Type": "Crate"})",
           "content/missions/hold_the_gate.json: EventList.Events[2].Event.Kind: an obstacle comes only on a runner "
           "mission's timeline"},
    Broken{"destructibles.json", R"("ColliderSize": [0.5, 0.5])", R"("ColliderSize": [0.5, 0])",
           "content/destructibles.json: Destructibles[0].ColliderSize: expected [width, height] above 0"},
    Broken{"destructibles.json", R"({"PickupType": "Coin"})", R"({"PickupType": "Gold"})",
           "content/destructibles.json: Destructibles[0].Drops.Drops[0].Pickups[0].PickupType: no pickup template named "
           "\"Gold\""},
    Broken{"maps.json", R"("Name": "Barricade")", R"("Name": "Long Road")",
           "content/maps.json: Maps[1].Name: a second map named \"Long Road\""},
    Broken{"characters.json", R"("ProjectileType": "Bolt")", R"("ProjectileType": "Dart")",
           "content/characters.json: Characters[0].InGameChar.RunnerWeapons[0].UpgradeTree[0].ProjectileType: no round "
           "named \"Dart\""},
    Broken{"missions/hold_the_line.json", R"("Name": "Hold the Line",)", R"("Name": "Hold the Line", "Map": "Long Road",)",
           "content/missions/hold_the_line.json: Map: \"Long Road\" is not a MapBase"},
    Broken{"missions/clear_the_block.json", R"({"Kind": "KillEnemiesObjective", "ObjectiveDescription": "Stop the runners")",
           R"({"Kind": "DestObjective", "ObjectiveDescription": "Stop the runners")",
           "content/missions/clear_the_block.json: Objectives[1].Kind: a destination objective needs a Map with Destinations"},
    Broken{"maps.json", R"("Name": "Barricade",)",
           R"("Name": "Barricade", "Destinations": [{"At": [1, 1]}],)",
           "content/maps.json: Maps[1].Destinations: unknown field"},
    Broken{"missions/hold_the_gate.json", R"({"Kind": "MissionEndEvent"})",
           R"({"Kind": "GateSpawnEvent", "LeftGate": {"NothingWeight": 1}})",
           "content/missions/hold_the_gate.json: EventList.Events[2].Event.Kind: a gate comes only on a runner "
           "mission's timeline"},
    Broken{"campaigns.json", R"("Currency": 12)", R"("Currency": 0)",
           "content/campaigns.json: ChallengeCampaignData[0].Currency: 0 is not a value of this field"},
    Broken{"arena.json", R"("AwayTeam": ["Vesper"])", R"("AwayTeam": ["Rook", "Vespa"])",
           "content/arena.json: Battles[0].AwayTeam[1]: no character named \"Vespa\""},
    Broken{"arena.json", R"("AwayTeam": ["Vesper"])", R"("AwayTeam": ["Vesper", "Vesper"])",
           "content/arena.json: Battles[0].AwayTeam[1]: \"Vesper\" is in the squad twice"},
    Broken{"arena.json", R"("AwayTeam": ["Vesper"])", R"("AwayTeam": [])",
           "content/arena.json: Battles[0].AwayTeam: expected one to five characters"},
    Broken{"arena.json", R"("AwayTeam": ["Vesper"], )", "",
           "content/arena.json: Battles[0].AwayTeam: missing required field"},
    Broken{"arena.json", R"("AwayTeamLevel": 1)", R"("AwayTeamLevel": 0)",
           "content/arena.json: Battles[0].AwayTeamLevel: must be at least 1"},
    Broken{"arena.json", R"("Name": "street_fight")", R"("Name": "hold_the_line")",
           "content/arena.json: Battles[0].Name: \"hold_the_line\" is already a mission's name"},
    Broken{"scenes.json", R"("Map": "Arena Floor")", R"("Map": "Arena Flor")",
           "content/scenes.json: Scenes[3].SceneManager.Map: no map named \"Arena Flor\""},
    Broken{"scenes.json", R"("Map": "Arena Floor")", R"("Map": "Barricade")",
           "content/scenes.json: Scenes[3].SceneManager.Map: \"Barricade\" is not a MapBase"},
    Broken{"scenes.json", R"("CamStartPos": [-0.09, 0.78, -1])", R"("CamStartPos": [-0.09, 0.78])",
           "content/scenes.json: Scenes[3].SceneManager.CamStartPos: expected [x, y, z]"},
    Broken{"scenes.json", R"("Scene": "Arena")", R"("Scene": "Arena", "Extra": 1)",
           "content/scenes.json: Scenes[3].Extra: unknown field"},
    Broken{"scenes.json", R"("Scene": "Arena")", R"("Scene": "Defense")",
           "content/scenes.json: Scenes[3].Scene: a second scene named \"Defense\""}));

// The arena scene's values are needed only when there are arena battles to play.
TEST_F(ContentLibraryLoad, WithoutArenaBattlesTheArenaSceneNeedsNoValues) {
    auto scenes = engine::ReadFile(content.PathOf("scenes.json")).value_or("");
    // The search starts at the comma behind the scene before it, so cutting from here leaves no
    // trailing comma in the list.
    const auto at = scenes.find(R"(,
 {"Scene": "Arena")");
    ASSERT_NE(at, std::string::npos);
    // Cuts up to the last closing bracket and brace, which end the Scenes list and the file's
    // object. This relies on the arena being the last scene in the file.
    scenes.replace(at, scenes.rfind("]}") - at, "\n");
    content.Replace("scenes.json", scenes);

    // First the same scene file with the battles still present, to show that the cut alone is an
    // error and that the file still parses.
    ContentLibrary withBattles;
    EXPECT_EQ(Load(withBattles), "content/scenes.json: Scenes: no values for the scene \"Arena\"");
    // A missing arena.json means no battles and is not an error, unlike a missing mission file
    // that a campaign names.
    content.Remove("arena.json");
    // A second library is used, so nothing from the failed load can affect this result.
    ContentLibrary without;
    EXPECT_EQ(Load(without), "");
    // An empty list shows that the load succeeded because there was nothing to play, not because a
    // battle was accepted without its scene.
    EXPECT_TRUE(without.ArenaBattles.empty());
}

}  // namespace
