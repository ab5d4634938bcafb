/*
 * Runs the real pickup manager in a small mission scene and follows pickups from spawning to
 * payment. Templates are registered first and Init then builds a pool for each; a spawned pickup
 * leaves its pool, a touch starts a kick and a flight, and arrival pays the collector and returns
 * the pickup. Time moves only when a test steps frames, so positions and payouts can be worked out
 * by hand. Much of the state sits in statics shared by the managers, which the fixture resets
 * before and after every test. A second fixture adds a bomb and takes over the full-screen
 * animations.
 */
#include "game/combat/PickupManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/combat/BombPickup.h"
#include "game/combat/CoinPickup.h"
#include "game/combat/GearPickup.h"
#include "game/combat/GearXPPickup.h"
#include "game/combat/HealthPickup.h"
#include "game/combat/JackpotPickup.h"
#include "game/combat/MagnetPickup.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/ShardPickup.h"
#include "game/combat/SquadsManager.h"
#include "game/combat/XPPickup.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/ShaderProps.h"
#include "protocol/MessageFamily.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WeaponLevels.h"

namespace {

using engine::Object;
using engine::Vector2;
using Mode = GameManager::GameMode;

// A HUD that adds up the coins it is given.
class CoinCount : public engine::Cloneable<CoinCount, HUDBase> {
public:
    // Left empty so that the bare HUD object needs no widgets.
    void Init() override {}
    // The parameter hides the member of the same name, hence the explicit this.
    void IncreaseCoinCount(int32_t coins) override { this->coins += coins; }
    int32_t coins = 0;
};

// A mission that records the tutorial calls.
class TutorialMission : public GameMissionBase {
public:
    void SendTutorialTrigger() override { calls.push_back("trigger"); }
    void ClearAllSpawningEvents() override { calls.push_back("clear spawns"); }
    // Calls in the order they arrived; the test compares the whole list, so a swapped order fails
    // too.
    std::vector<std::string> calls;
};

// A regular mission scene: the scene root, a camera at the origin whose view reaches 5 up and
// down, a coin HUD, and a local squad of "Hero" (the local player, leading, at the origin) and
// "Buddy". The pickup manager's kick is 0.75 straight off the collector without wobble; a test
// adds its templates and then calls Init.
class PickupScene : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // Clears what an earlier test may have left behind before the new scene registers itself
        // in the same statics.
        ResetStatics();
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::InitState(5);
        GameManager::Mode = Mode::Game;
        game = Object::Create("Game")->AddComponent<GameManager>();
        Object* camObject = Object::Create("Cam");
        cam = camObject->AddComponent<GameplayCam>();
        cam->LocalFrustumTop = 5.0f;
        Object* effect = Object::Create("Effect", camObject->transform());
        cam->FullScreenEffectImage = effect->AddComponent<engine::Image>();
        // An inactive effect object means that no full-screen animation is playing. A test
        // switches it on to make the screen look busy.
        effect->SetActive(false);
        game->GameCam = cam;
        hud = Object::Create("HUD")->AddComponent<CoinCount>();
        GameManager::HUDBaseInstance = hud;
        squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        FillSquads(*squads, {{"Hero", "Buddy"}});
        hero = squads->LocalSquad->Leader;
        buddy = squads->LocalSquad->squad[1];
        squads->LocalPlayer = hero;
        // Holds the gold multiplier that a coin's payout uses.
        hero->PassiveAbilitiesManager = Object::Create("Passives")->AddComponent<PassiveAbilitiesManager>();
        manager = Object::Create("Pickups")->AddComponent<PickupManager>();
        // Equal ends leave nothing to chance, so expected positions can be exact.
        manager->KickDistanceRange = {0.75f, 0.75f};
        manager->LateralMovementRange = {0.0f, 0.0f};
    }
    void TearDown() override {
        // Goes before the base teardown, because the statics still refer to objects of this scene.
        ResetStatics();
        MetaFixture::TearDown();
    }
    static void ResetStatics() {
        TransUpdate::Shutdown();
        GameManager::ResetForTests();
        SquadsManager::ResetForTests();
        PickupManager::ResetForTests();
        MissionManager::ResetForTests();
        // The installed player captures a pointer into the bomb fixture, so it must not outlast
        // the test.
        GameplayCam::FullScreenAnimPlayer = nullptr;
    }

    // A template of kind T named `name` with a small hit circle on the pickups layer and a
    // renderer; without a size its pool takes the designer default.
    template <class T>
    T* Kind(const std::string& name, int32_t poolSize = -1) {
        Object* o = Object::CreateTemplate(name);
        o->layer = Consts::PickupsLayer;
        auto* pickup = o->AddComponent<T>();
        // Spawn finds the type by the hash of this same string, so both have to use the same name.
        pickup->InternalIdentifier = name;
        pickup->Collider = o->AddComponent<engine::CircleCollider2D>(0.05f);
        pickup->TheRenderer = o->AddComponent<engine::SpriteRenderer>();
        PickupManager::PickupTemplateInfo info;
        info.Template = pickup;
        // A negative size means not given and keeps the default of PickupTemplateInfo; 0 would be
        // passed on as a real size.
        if (poolSize >= 0) info.PoolSize = poolSize;
        manager->PickupTemplates.push_back(info);
        // Returns the template itself, so a test can still adjust its fields before Init.
        return pickup;
    }
    // One resting pickup of the type at `at`, caused by `by`; null when none was spawned.
    template <class T = PickupBase>
    T* Spawn(const std::string& type, Vector2 at, PlayableChar* by = nullptr,
             GameMaterial::MatType material = GameMaterial::MatType::None,
             protos::ProtoCharacterId character = protos::Char_Id_None) {
        // The manager's Spawn reports nothing back, so success is read from the active count, and
        // the new pickup is taken from the end of the in-use list. A pickup of another type than T
        // also comes back as null.
        const int32_t before = manager->NumPickupsActive();
        manager->Spawn(at.x, at.y, Hash32::Compute(type), false, 0.0f, 0.0f, character, material, -1.0f, by);
        return manager->NumPickupsActive() > before ? dynamic_cast<T*>(manager->InUse().back()) : nullptr;
    }
    // One pickup pass with its transform writes.
    void Frame(float dt) {
        manager->FrameUpdate(dt);
        // Pickups queue their transform changes. Without these two calls the positions in Pos
        // would advance while the scene transforms stayed behind.
        TransUpdate::StartUpdates();
        TransUpdate::CompleteJobs();
        manager->LateFrameUpdate();
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    GameManager* game = nullptr;
    GameplayCam* cam = nullptr;
    CoinCount* hud = nullptr;
    SquadsManager* squads = nullptr;
    PlayableChar* hero = nullptr;
    PlayableChar* buddy = nullptr;
    PickupManager* manager = nullptr;
};

TEST_F(PickupScene, EveryTypeHasItsPoolAndASecondManagerOnlyWarns) {
    Kind<CoinPickup>("Coin");
    Kind<XPPickup>("XP", 1);
    manager->Init();
    const Hash32 coin = Hash32::Compute("Coin");
    // No size was given for the coin, so this is the default pool size.
    EXPECT_EQ(manager->FreeCount(coin), 200);

    PickupBase* first = Spawn("Coin", {1.0f, 0.0f});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->GetPickupFromColliderID(first->ColliderInstanceID), first);
    EXPECT_TRUE(first->Dropped);
    EXPECT_EQ(manager->FreeCount(coin), 199);

    // Capturing starts before the failing requests, so the log checks further down also prove that
    // an empty pool and an unknown type write nothing.
    LogCapture log;
    EXPECT_NE(Spawn("XP", {}), nullptr);
    EXPECT_EQ(Spawn("XP", {}), nullptr);  // an empty pool drops the request silently
    EXPECT_EQ(Spawn("Unknown", {}), nullptr);
    EXPECT_EQ(manager->NumPickupsActive(), 2);

    auto* other = Object::Create("Pickups 2")->AddComponent<PickupManager>();
    other->PickupTemplates = manager->PickupTemplates;
    // The second Init stops at the warning: it builds no pools, hence the free count of 0, and
    // leaves Instance pointing at the first manager.
    other->Init();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"PickupManager has already been initialized!"});
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(other->FreeCount(coin), 0);
    EXPECT_EQ(PickupManager::Instance.Get(), manager);

    // A reset puts the pickups still in use back into their pools, so the coin count returns from
    // 199 to 200.
    manager->ResetObj();
    EXPECT_EQ(manager->NumPickupsActive(), 0);
    EXPECT_EQ(manager->FreeCount(coin), 200);
}

// The kick lasts 0.5 s, four frames of 0.125 s, and moves the coin 0.75 away from its collector;
// the flight back starts after that. Steps of 0.125 s add up exactly in binary floating point.
TEST_F(PickupScene, ATouchedPickupIsKickedOffThenFliesToItsMovingCollectorAndPaysOnArrival) {
    Kind<CoinPickup>("Coin", 2);
    manager->Init();
    PickupBase* coin = Spawn("Coin", {1.0f, 0.0f});
    coin->CollectedByPlayer(hero);
    EXPECT_TRUE(coin->InFlight);
    EXPECT_FALSE(coin->Dropped);

    Frames(2, 0.125f);  // half the kick: 1 + 0.75 x 0.5 along the kick
    EXPECT_EQ(coin->curState, PickupBase::State::Kicked);
    EXPECT_FLOAT_EQ(coin->Pos.x, 1.375f);
    // A coin that has been touched must not be touched again on its way.
    EXPECT_FALSE(coin->CollisionEnabled);
    EXPECT_FLOAT_EQ(coin->transform()->position().x, 1.375f);

    // The kick is measured relative to the collector. Moving the hero up by 1 lifts the coin to y
    // = 1, while x goes on to 1 + 0.75 × 0.75 = 1.5625.
    hero->Pos = {0.0f, 1.0f};  // the kick follows its collector
    Frame(0.125f);
    EXPECT_EQ(coin->Pos, Vector2(1.5625f, 1.0f));
    Frame(0.125f);
    EXPECT_EQ(coin->curState, PickupBase::State::TrackingPlayer);
    EXPECT_EQ(coin->Pos, Vector2(1.75f, 1.0f));

    // The flight of 1.75 at 3 per second takes five steps of 0.125 s.
    Frames(4, 0.125f);
    EXPECT_EQ(hud->coins, 0);
    EXPECT_EQ(manager->NumPickupsActive(), 1);
    Frame(0.125f);
    EXPECT_EQ(hud->coins, 100);
    EXPECT_EQ(manager->NumPickupsActive(), 0);
    EXPECT_EQ(manager->FreeCount(Hash32::Compute("Coin")), 2);
}

TEST_F(PickupScene, FramesOfFlyingAndReturningPickupsAllocateNothing) {
    Kind<CoinPickup>("Coin", 64);
    manager->Init();
    // One collection first: the transform queues and their jobs set themselves up on first use.
    Spawn("Coin", {1.0f, 0.0f})->CollectedByPlayer(hero);
    // Four frames of kick and five of flight are enough to bring this coin home; the assertion
    // confirms that it is back before the pool is emptied.
    Frames(10, 0.125f);
    ASSERT_EQ(manager->NumPickupsActive(), 0);

    for (int i = 0; i < 64; ++i) {
        // Uses up the whole pool of 64, with coins from x = 1.00 to 1.63. Every second one is
        // touched, so 32 fly and 32 stay at rest.
        PickupBase* coin = Spawn("Coin", {1.0f + 0.01f * static_cast<float>(i), 0.0f});
        if (i % 2 == 0) coin->CollectedByPlayer(hero);
    }
    // Opened after the spawning, so that the count covers only the frames. The farthest touched
    // coin, from 1.62, needs 4 frames of kick and 7 of flight, so all 32 returns fall inside the
    // 16 frames.
    const alloc_count::Window window;
    Frames(16, 0.125f);
    EXPECT_EQ(window.Count(), 0u);
    EXPECT_EQ(manager->NumPickupsActive(), 32);
    // 33 coins of 100 each: the 32 collected here and the one from the warm-up.
    EXPECT_EQ(hud->coins, 3300);
}

TEST_F(PickupScene, OnlyTheFirstTouchCountsAndAPickupUnderItsCollectorIsNotKicked) {
    Kind<CoinPickup>("Coin", 1);
    manager->Init();
    // The coin lies exactly where the hero stands, so there is no direction to kick it in. The
    // direction must come out as zero rather than as the result of dividing by a zero length.
    PickupBase* coin = Spawn("Coin", {});
    coin->CollectedByPlayer(hero);
    coin->CollectedByPlayer(buddy);
    EXPECT_EQ(coin->collector.Get(), hero);
    EXPECT_EQ(coin->DirVec, Vector2::zero);
    EXPECT_EQ(coin->targetPos, Vector2::zero);

    // The kick still takes its full 0.5 s even though the coin does not move, so payment cannot
    // come before the fifth frame.
    Frames(4, 0.125f);  // the kick goes nowhere
    EXPECT_EQ(coin->Pos, Vector2::zero);
    EXPECT_EQ(hud->coins, 0);
    Frame(0.125f);  // and the flight of no distance ends at once
    EXPECT_EQ(hud->coins, 100);
}

TEST_F(PickupScene, AThrownPickupArcsAlongTheHitDirectionAndLands) {
    Kind<CoinPickup>("Coin", 1);
    manager->SpawnInertiaRangeY = {2.0f, 2.0f};
    manager->Init();
    // Called directly because the Spawn helper asks for resting pickups; here the throw flag is
    // set and the hit points along x.
    manager->Spawn(0.0f, 0.0f, Hash32::Compute("Coin"), true, 1.0f, 0.0f, protos::Char_Id_None,
                   GameMaterial::MatType::None, 1.0f, hero);
    PickupBase* coin = manager->InUse().back();
    // The height moves by the old speed before gravity lowers it: 2 × 0.125 = 0.25.
    Frame(0.125f);
    EXPECT_FLOAT_EQ(coin->Height, 0.25f);
    EXPECT_FLOAT_EQ(coin->transform()->position().y, 0.25f);  // drawn raised by its height
    // The heights run 0.25, 0.375, 0.375, 0.25, 0; the sixth step would go below the ground and is
    // held at 0. Sideways the coin covers 1 per second for 0.75 s.
    Frames(5, 0.125f);  // up 2, gravity 8: back down after six steps
    EXPECT_FALSE(coin->bMoving);
    EXPECT_EQ(coin->Height, 0.0f);
    EXPECT_FLOAT_EQ(coin->Pos.x, 0.75f);
    // One more frame shows that a landed coin no longer slides.
    Frame(0.125f);
    EXPECT_FLOAT_EQ(coin->Pos.x, 0.75f);
}

TEST_F(PickupScene, AMagnetPullsEveryRestingPickupItMayAndStartsAnInertBomb) {
    Kind<MagnetPickup>("Magnet", 1);
    Kind<CoinPickup>("Coin", 2);
    // Set on the template before Init, so the pooled pickup carries it.
    Kind<CoinPickup>("Anchor", 1)->AffectedByMagnet = false;
    Kind<BombPickup>("Bomb", 1);
    manager->Init();
    PickupBase* magnet = Spawn("Magnet", {2.0f, 0.0f});
    PickupBase* resting = Spawn("Coin", {3.0f, 0.0f});
    PickupBase* flying = Spawn("Coin", {-3.0f, 0.0f});
    PickupBase* anchor = Spawn("Anchor", {0.0f, 3.0f});
    auto* bomb = Spawn<BombPickup>("Bomb", {0.0f, -3.0f});
    // Already on its way to the buddy when the magnet goes off, so the magnet must not hand it to
    // the hero.
    flying->CollectedByPlayer(buddy);

    magnet->CollectedByPlayer(hero);
    // Skips the kick and the flight, so the magnet takes effect without a single frame and the
    // others are seen in their first moment of flight.
    magnet->CollectImmediately();
    EXPECT_EQ(resting->collector.Get(), hero);
    EXPECT_TRUE(resting->InFlight);
    EXPECT_EQ(flying->collector.Get(), buddy);
    EXPECT_FALSE(anchor->InFlight);
    // A bomb reacts to the magnet as to a touch: its countdown starts and the magnet's collector
    // becomes its owner.
    EXPECT_EQ(bomb->curDetState, BombPickup::State::CountingDown);
    EXPECT_EQ(bomb->Owner, hero);
}

TEST_F(PickupScene, TheUpgradeModalsInstantCollectionPaysTheFlyingPickupsOncePerOpening) {
    Kind<CoinPickup>("Coin", 4);
    manager->Init();
    Spawn("Coin", {1.0f, 0.0f})->CollectedByPlayer(hero);
    Spawn("Coin", {2.0f, 0.0f})->CollectedByPlayer(hero);
    Spawn("Coin", {3.0f, 0.0f});
    // Pays the two touched coins on the spot, 2 × 100. The third was never touched and stays on
    // the ground.
    manager->InstaCollectPickupsInFlight();
    EXPECT_EQ(hud->coins, 200);
    EXPECT_EQ(manager->NumPickupsActive(), 1);

    // This coin takes off after the first collection, so it would be paid at once if the call were
    // not limited to one run per opening.
    Spawn("Coin", {4.0f, 0.0f})->CollectedByPlayer(hero);
    manager->InstaCollectPickupsInFlight();  // the modal asks every frame
    EXPECT_EQ(hud->coins, 200);
    // The manager sets this flag when it has collected and does nothing while it stands. Whoever
    // opens the modal anew has to clear it.
    manager->InstaPickupCompletedForFrame = false;  // closed and opened again
    manager->InstaCollectPickupsInFlight();
    EXPECT_EQ(hud->coins, 300);
    EXPECT_EQ(manager->NumPickupsActive(), 1);
}

TEST_F(PickupScene, AutoVacuumLeavesExperienceAndMagnetsOnTheGround) {
    Kind<CoinPickup>("Coin", 1);
    Kind<HealthPickup>("Health", 1);
    Kind<XPPickup>("XP", 1);
    Kind<MagnetPickup>("Magnet", 1);
    manager->Init();
    std::vector<PickupBase*> pickups;
    for (const char* type : {"Coin", "Health", "XP", "Magnet"}) pickups.push_back(Spawn(type, {1.0f, 1.0f}));
    manager->AutoVacuumGear();
    std::vector<bool> flying;
    // Both conditions count: the pickup must be flying and the hero must be the one it flies to.
    for (const PickupBase* pickup : pickups) flying.push_back(pickup->InFlight && pickup->collector.Get() == hero);
    EXPECT_EQ(flying, (std::vector<bool>{true, true, false, false}));
}

TEST_F(PickupScene, InTheDefenseModeASpawnedPickupFliesAtOnceToTheMemberWhoCausedTheDrop) {
    GameManager::Mode = Mode::Defense;
    Kind<CoinPickup>("Coin", 1);
    manager->Init();
    // No touch and no frame follow; the spawn itself starts the flight. The buddy is passed as the
    // cause to show that the pickup does not simply go to the leader.
    PickupBase* coin = Spawn("Coin", {1.0f, 1.0f}, buddy);
    EXPECT_TRUE(coin->InFlight);
    EXPECT_EQ(coin->collector.Get(), buddy);
}

TEST_F(PickupScene, InARunnerMissionARestingPickupBelowTheViewLeavesWithoutPaying) {
    MissionManager::IsRunnerMode = true;
    // With the camera at y = 10 the lower edge of the view is at 5. A pickup leaves once it is
    // wholly below, under 4.95, so the one at 4.9 goes and the one at 5.0 stays.
    cam->transform()->SetPosition(engine::Vector3(0.0f, 10.0f, 0.0f));
    Kind<CoinPickup>("Coin", 2);
    manager->Init();
    Spawn("Coin", {0.0f, 4.9f});  // under 10 - 5 - its radius of 0.05
    PickupBase* inView = Spawn("Coin", {0.0f, 5.0f});
    Frame(0.1f);
    EXPECT_EQ(manager->InUse(), std::vector<PickupBase*>{inView});
    EXPECT_EQ(hud->coins, 0);
}

TEST_F(PickupScene, EachKindPaysItsRewardToTheCollectorsSquad) {
    Kind<CoinPickup>("Coin", 1);
    Kind<XPPickup>("XP", 1)->XPGiven = 7;
    auto* percent = Kind<HealthPickup>("Health", 1);
    percent->UsePercentage = true;
    percent->PercentOfRecipientHealth = 0.25f;
    Kind<HealthPickup>("Bandage", 1)->AmountOfHealthGiven = 5;
    manager->Init();
    // Raises the coin's 100 to 155.
    hero->PassiveAbilitiesManager->IncreasedGoldMultiplierGlobal = 1.55f;
    hero->BaseHealth = hero->MaxHealth = 100.0f;
    // Half health leaves room to heal and tells the two bases apart: a quarter of the full 100
    // brings 75, a quarter of the remaining 50 would bring 62.5.
    hero->CurrentHealth = 50.0f;
    // Touch and payment without frames, so each reward can be read straight after its call.
    const auto collect = [&](const char* type) {
        PickupBase* pickup = Spawn(type, {1.0f, 0.0f});
        pickup->CollectedByPlayer(hero);
        pickup->CollectImmediately();
    };
    collect("Coin");
    EXPECT_EQ(hud->coins, 155);
    collect("XP");
    EXPECT_EQ(squads->LocalSquad->CurXP, 7);
    collect("Health");
    EXPECT_FLOAT_EQ(hero->CurrentHealth, 75.0f);
    // Runs on top of the previous healing: 75 + 5 fixed points = 80.
    collect("Bandage");
    EXPECT_FLOAT_EQ(hero->CurrentHealth, 80.0f);
}

TEST_F(PickupScene, ASubtypeThatCannotBeFoundIsLoggedAndLeavesThePickupInItsPool) {
    Kind<GearPickup>("Gear", 1);
    Kind<ShardPickup>("Shard", 1);
    manager->Init();
    // The test sets up no material or character to match these values, so both lookups come up
    // empty.
    const auto material = static_cast<GameMaterial::MatType>(5);
    const auto character = static_cast<protos::ProtoCharacterId>(3);
    LogCapture log;
    EXPECT_EQ(Spawn("Gear", {}, nullptr, material), nullptr);
    EXPECT_EQ(Spawn("Shard", {}, nullptr, GameMaterial::MatType::None, character), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Couldn't find gear type " + GameMaterial::MatTypeName(material) + ", not spawning pickup",
                                "Couldn't find Character " + protos::EnumConstantName(character) +
                                    ", not spawning pickup"}));
    // A failed subtype must not cost the pool its pickup; with a size of 1, a lost one would block
    // every later spawn of that type.
    EXPECT_EQ(manager->FreeCount(Hash32::Compute("Gear")), 1);
    EXPECT_EQ(manager->FreeCount(Hash32::Compute("Shard")), 1);
    EXPECT_EQ(manager->NumPickupsActive(), 0);
}

TEST_F(PickupScene, MetaRewardsAreRecordedWhenTheySpawn) {
    auto* roster = Object::Create("Roster")->AddComponent<PlayerManager>();
    auto gem = std::make_shared<GameMaterial>();
    gem->Type = static_cast<GameMaterial::MatType>(5);
    // Two different pictures, because the pickup on the ground shows the small one while the
    // reward note keeps the full one.
    gem->Image = engine::Sprite::Create("gem", {0, 0, 8, 8});
    gem->InGameImage = engine::Sprite::Create("gem small", {0, 0, 4, 4});
    roster->Materials.List = {gem};
    auto* gear = Kind<GearPickup>("Gear", 1);
    gear->PickupIfMissionEnds = true;
    gear->Quantity = 3;
    // The spawn writes the gem's texture into the renderer's material, so the template needs one
    // to start from.
    gear->TheRenderer->sharedMaterial = std::make_shared<engine::Material>("Gear");
    auto* gold = Kind<GearXPPickup>("Gold", 1);
    gold->PickupIfMissionEnds = true;
    gold->Currency = protos::GOLD_CURRENCY;
    gold->Quantity = 40;
    manager->Init();

    auto* dropped = Spawn<GearPickup>("Gear", {}, nullptr, gem->Type);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->TheRenderer->material()->GetTexture(ShaderProps::GearTex), gem->InGameImage->texture);
    // Starts after the gear has spawned, so the single error expected belongs to the gold pickup.
    LogCapture log;
    EXPECT_NE(Spawn("Gold", {}), nullptr);  // without a currency sprite it still spawns
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "Couldn't set sprite for GearXP Pickup due to no sprite mapping for currency type " +
                                protos::EnumConstantName(protos::GOLD_CURRENCY)});

    // Nothing has been touched and no frame has run, so both notes come from the spawning alone,
    // in spawn order.
    const auto& notes = SessionData::MissionAdditionalRewards;
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0]->type, RewardData::RewardTypes::Material);
    EXPECT_EQ(notes[0]->qty, 3);
    EXPECT_EQ(notes[0]->sprite, gem->Image);
    EXPECT_EQ(notes[0]->matType, gem->Type);
    EXPECT_EQ(notes[1]->type, RewardData::RewardTypes::Currency);
    EXPECT_EQ(notes[1]->currencyType, protos::GOLD_CURRENCY);
    EXPECT_EQ(notes[1]->qty, 40);
}

TEST_F(PickupScene, APickupLeftLyingAtTeardownIsAwardedOnlyWhenItNeedsNoCollector) {
    Object* appObject = Object::Create("App");
    appObject->SetActive(false);
    App::Instance = appObject->AddComponent<App>();
    Kind<CoinPickup>("Coin", 2)->PickupIfMissionEnds = true;
    Kind<ShardPickup>("Shard", 1)->PickupIfMissionEnds = true;
    manager->Init();
    PickupBase* coin = Spawn("Coin", {});
    // Marked like the other coin, but handed back to its pool before it is destroyed, which must
    // keep it out of the end-of-mission award.
    PickupBase* pooled = Spawn("Coin", {});
    manager->ReturnToPool(pooled);
    PickupBase* shard = Spawn("Shard", {});
    LogCapture log;
    engine::DestroyImmediate(pooled->gameObject());  // back in its pool, it is not lying on the field
    engine::DestroyImmediate(shard->gameObject());
    EXPECT_TRUE(log.Warnings().empty());
    // Copied first, because the object and its name are gone after the next line.
    const std::string name = coin->gameObject()->name;
    engine::DestroyImmediate(coin->gameObject());
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"Pickup " + name + " has no collector to award it to, skipping"});
    EXPECT_EQ(hud->coins, 0);
    // ResetStatics has no line for App, so the test clears the pointer itself before its object
    // goes away.
    App::Instance = nullptr;
}

// The camera's full-screen animations, played by the test.
struct FullScreenPlays {
    void Install() {
        // Stands in for the real player: it notes the animation, keeps the completion callback and
        // returns at once. The animation then lasts until the test calls Finish.
        GameplayCam::FullScreenAnimPlayer = [this](AnimBase* animation, engine::Image&, std::function<void()> done) {
            played.push_back(animation);
            finish = std::move(done);
        };
    }
    void Finish() {
        // The callback is taken out and cleared before it runs, so an animation started from
        // inside it can store its own callback without losing it. The clearing is explicit because
        // a moved-from std::function need not be empty.
        auto done = std::move(finish);
        finish = nullptr;
        // Calling an empty std::function throws, so Finish without a running animation does
        // nothing.
        if (done) done();
    }
    // Plain pointers, kept for comparing identities.
    std::vector<AnimBase*> played;
    // Completion callback of the latest animation; a newer one replaces it.
    std::function<void()> finish;
};

class BombScene : public PickupScene {
protected:
    void SetUp() override {
        PickupScene::SetUp();
        // Must come after the base set-up, which clears the player hook.
        plays.Install();
        first = std::make_shared<AnimBase>();
        second = std::make_shared<AnimBase>();
        // The template and its two animations have to be complete before Init below makes the
        // pooled bomb from it.
        auto* templ = Kind<BombPickup>("Bomb", 1);
        templ->ExplodeAnimFirstHalf = first;
        templ->ExplodeAnimSecondHalf = second;
        manager->Init();
        bomb = Spawn<BombPickup>("Bomb", {1.0f, 2.0f});
    }
    // Touches the bomb and runs its countdown of 2 s to the first half of the explosion.
    void Detonate() {
        bomb->CollectedByPlayer(hero);
        // Four frames of 0.5 s use up the countdown exactly.
        Frames(4, 0.5f);
    }

    FullScreenPlays plays;
    std::shared_ptr<AnimBase> first;
    std::shared_ptr<AnimBase> second;
    BombPickup* bomb = nullptr;
};

TEST_F(BombScene, ATouchedBombSwellsAndGlowsThenExplodesInTwoHalvesAroundAWhiteFlash) {
    bomb->CollectedByPlayer(hero);
    // 1.5 s of the 2 s are over, a progress of 0.75. The scale fits 1 + 0.5 × 0.75 = 1.375 and the
    // glow is 0.75 squared, 0.5625.
    Frames(3, 0.5f);
    EXPECT_EQ(bomb->curDetState, BombPickup::State::CountingDown);
    EXPECT_FLOAT_EQ(bomb->Scale.x, 1.375f);
    EXPECT_FLOAT_EQ(bomb->TheRenderer->propertyBlock().GetFloat(ShaderProps::OverExposure), 0.5625f);
    // Unlike a coin, a touched bomb is not kicked off or drawn to its collector; the check leaves
    // room for a movement of 0.01.
    EXPECT_NEAR(bomb->Pos.x, 1.0f, 0.01f);
    EXPECT_NEAR(bomb->Pos.y, 2.0f, 0.01f);
    bomb->CollectedByPlayer(buddy);  // a bomb that is counting down ignores touches
    EXPECT_EQ(bomb->Owner, hero);

    Frame(0.5f);
    EXPECT_EQ(bomb->curDetState, BombPickup::State::FirstHalfExplosion);
    // The bomb itself is hidden while the explosion plays, yet it stays in use until the second
    // half has ended.
    EXPECT_FALSE(bomb->TheRenderer->enabled());
    ASSERT_EQ(plays.played.size(), 1u);
    EXPECT_EQ(plays.played[0], bomb->ExplodeAnimFirstHalf.get());
    EXPECT_NE(plays.played[0], first.get());  // each bomb plays its own copy

    // The end of the first half starts the flash and turns the fade on. The flash then runs on
    // frame time, and one short frame ends it, turns the fade off and starts the second half.
    plays.Finish();
    EXPECT_EQ(bomb->curDetState, BombPickup::State::ScreenFlash);
    EXPECT_TRUE(game->PostProcessFadeActive);
    Frame(0.02f);
    EXPECT_EQ(bomb->curDetState, BombPickup::State::SecondHalfExplosion);
    EXPECT_FALSE(game->PostProcessFadeActive);
    ASSERT_EQ(plays.played.size(), 2u);
    EXPECT_EQ(plays.played[1], bomb->ExplodeAnimSecondHalf.get());

    plays.Finish();
    // The end of the second half returns the bomb to its pool, and a bomb pays no coins.
    EXPECT_EQ(manager->NumPickupsActive(), 0);
    EXPECT_EQ(hud->coins, 0);
}

TEST_F(BombScene, ABlastWhileTheScreenIsBusyStillEndsAndReturnsTheBomb) {
    cam->FullScreenEffectImage->gameObject()->SetActive(true);  // another full-screen animation plays
    // With the effect image in use the first half is skipped, so the countdown leads straight to
    // the flash. No callback will come, and the bomb must move on without one.
    Detonate();
    EXPECT_EQ(bomb->curDetState, BombPickup::State::ScreenFlash);
    Frame(0.02f);
    // The second half is skipped as well, so the same short frame that ends the flash also returns
    // the bomb.
    EXPECT_EQ(manager->NumPickupsActive(), 0);
    EXPECT_TRUE(plays.played.empty());
}

TEST_F(BombScene, ABombTakenBackMidBlastIgnoresTheLateEndOfItsAnimation) {
    Detonate();
    // The reset comes between the start of the animation and its end, so the stored callback now
    // belongs to a blast that is over.
    manager->ResetObj();
    EXPECT_EQ(bomb->curDetState, BombPickup::State::Inert);
    EXPECT_EQ(bomb->Owner, nullptr);
    // The late callback must neither push the inert bomb into the flash nor turn on a fade that
    // nothing would turn off again.
    plays.Finish();
    EXPECT_EQ(bomb->curDetState, BombPickup::State::Inert);
    EXPECT_FALSE(game->PostProcessFadeActive);

    // The pool holds one bomb, so this spawn also shows that the reset left it usable.
    bomb = Spawn<BombPickup>("Bomb", {1.0f, 2.0f});
    Detonate();  // a bomb destroyed while its animation plays is not called back
    // Makes sure that a callback is waiting; otherwise Finish would do nothing and the check after
    // it would prove nothing.
    ASSERT_NE(plays.finish, nullptr);
    engine::DestroyImmediate(bomb->gameObject());
    plays.Finish();
    // Reads the game's fade instead of the bomb's state, because the bomb pointer is no longer
    // valid here.
    EXPECT_FALSE(game->PostProcessFadeActive);
}

TEST_F(BombScene, InTheTutorialTheBlastMovesTheLessonOn) {
    SessionData::IsTutorialMission = true;
    TutorialMission mission;
    // The fraction shows that the event reports whole seconds cut off, 12 and not 13.
    mission.CurMissionTime = 12.7f;
    MissionManager::CurMission = &mission;
    cam->CamLockedVert = true;
    // The buddy has to take part for the blast to unlock the weapon given to it below.
    squads->LocalSquad->unlockedChars.push_back(buddy);
    auto weapon = GiveWeapon(*buddy, "Gun", {0.0f}, -1);

    Detonate();
    // The countdown and the start of the blast leave the lesson alone; it moves on when the first
    // half has finished.
    EXPECT_TRUE(mission.calls.empty());
    plays.Finish();
    EXPECT_EQ(mission.calls, (std::vector<std::string>{"trigger", "clear spawns"}));
    EXPECT_FALSE(cam->CamLockedVert);
    EXPECT_FALSE(weapon->IsLocked);
    auto sent = Only("TutorialFunnelSteps");
    // The smaller of the two sizes is used so that a short list is not padded with empty pairs.
    sent.resize(std::min<size_t>(sent.size(), 3));  // the data every event carries follows
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{
                        {"activatedBomb", "true"}, {"stepName", "activatedBomb"}, {"gameClock", "12"}}));
    // The mission is a local variable, so the static pointer has to be cleared before it goes out
    // of scope.
    MissionManager::CurMission = nullptr;
}

}  // namespace
