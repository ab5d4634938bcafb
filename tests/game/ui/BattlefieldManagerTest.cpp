/*
 * Runs the animated backdrop behind the menu frame by frame and checks its pools, the squad on
 * show, the scrolling layers and the life of zombies, shots and coins. SetUp builds the whole
 * scene by hand, and tests then call AwakeInit for the pools, Init or InitForPlayProfile for the
 * squad, and FrameUpdate with a fixed step. Zombies, shots and coins move between a free and an
 * in-use list, and the tests read the sizes of both. The saved squad lives in the preferences, the
 * roster in the player manager, and the manager instance is global, so these are set up anew for
 * each test.
 */
#include "game/ui/BattlefieldManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/PlayableChar.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/AnimBase.h"
#include "game/ui/BattlefieldChar.h"
#include "game/ui/BattlefieldCoin.h"
#include "game/ui/BattlefieldProjectile.h"
#include "game/ui/BattlefieldZombie.h"
#include "game/ui/DKButton.h"
#include "game/ui/PatrolUI.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

using engine::Object;
using engine::Vector3;

// With a step of 0.05 s a second is 20 frames, a zombie walks 0.05 per frame and a shot flies 0.2.
constexpr float kDt = 0.05f;

std::shared_ptr<AnimBase> Anim(const char* name, int frames, bool looping) {
    auto anim = std::make_shared<AnimBase>();
    anim->Looping = looping;
    for (int i = 0; i < frames; ++i) anim->Frames.push_back(engine::Sprite::Create(name, {0, 0, 4, 4}));
    return anim;
}

engine::SpriteRenderer* Renderer(Object* owner, const char* name) {
    auto* renderer = Object::Create(name, owner->transform())->AddComponent<engine::SpriteRenderer>();
    // Each renderer gets a material of its own, so a fade on one sprite cannot show on another.
    renderer->sharedMaterial = std::make_shared<engine::Material>("Sprites/Fade");
    return renderer;
}

// The home backdrop as the menu scene wires it: five squad places at x = 0 to -2, zombies that
// appear at x = 3 and walk 1 per second, shots of 4 per second from each place, coins that take
// 1 s into the chest of a patrol panel whose coin target stands at (0, 5), and the three layers.
class BattlefieldManagerTest : public MetaFixture {
protected:
    // Preferences and the manager instance outlive a test, so both are cleared before the scene is
    // built; the fixed random seed makes the spawn times the same in each run.
    void SetUp() override {
        MetaFixture::SetUp();
        BattlefieldManager::ResetForTests();
        engine::Prefs::DeleteAll();
        engine::Random::InitState(7);

        Object* panelObject = Object::Create("Patrol panel");
        panel = panelObject->AddComponent<PatrolUI>();
        panel->ClaimButton = Object::Create("Claim", panelObject->transform())->AddComponent<DKButton>();
        Object* target = Object::Create("Coin target", panelObject->transform());
        target->transform()->SetPosition({0.0f, 5.0f, 0.0f});
        panel->CoinTarget = target->transform();
        // Its requirements are part of the key under which squad members are saved, so SaveSquad
        // depends on this mission being set.
        panel->Mission = std::make_shared<CampMissionData>();

        Object* root = Object::Create("Backdrop");
        field = root->AddComponent<BattlefieldManager>();
        field->ThePatrolUI = panel;
        field->BattlefieldPool = Object::Create("Pool", root->transform())->transform();
        field->PatrolContainer = Object::Create("Squad", root->transform());
        for (int i = 0; i < 5; ++i) {
            Object* place = Object::Create("Place", field->PatrolContainer->transform());
            place->transform()->SetPosition({-0.5f * static_cast<float>(i), 0.0f, 0.0f});
            auto* member = place->AddComponent<BattlefieldChar>();
            member->TheRenderer = Renderer(place, "Sprite");
            member->ShadowRenderer = Renderer(place, "Shadow");
            member->ProjectileSpawn = place->transform();
            // All five places are given the same animation object on purpose; the pool test checks
            // that each of them ends up with a separate copy.
            member->GenericCharWalkAnim = fallbackWalk;
            field->PatrolChars.emplace_back(member);
        }
        // Goes over the addresses of the three fields, so each pass writes a new layer into the
        // manager itself.
        for (auto* layer : {&field->BuildingsTransform, &field->RoadTransform, &field->ParallaxTransform})
            *layer = Object::Create("Layer", root->transform())->AddComponent<engine::RectTransform>();
        Object* spawn = Object::Create("Spawn", root->transform());
        spawn->transform()->SetPosition({3.0f, 0.0f, 0.0f});
        field->ZombieSpawnPositions = {spawn->transform()};
        Object* range = Object::Create("Range", root->transform());
        range->transform()->SetPosition({2.5f, 0.0f, 0.0f});
        field->ValidTargetRange = range->transform();

        Object* zombieObject = Object::CreateTemplate("Zombie");
        auto* zombie = zombieObject->AddComponent<BattlefieldZombie>();
        zombie->TheRenderer = Renderer(zombieObject, "Sprite");
        zombie->ShadowRenderer = Renderer(zombieObject, "Shadow");
        zombie->WalkAnim = Anim("Walk", 4, true);
        // Unlike the walk, the death animation does not loop, so it comes to an end.
        zombie->DeathAnim = Anim("Death", 3, false);
        zombie->WalkSpeedPerSec = 1.0f;
        zombie->CoinStartPos = zombieObject->transform();
        field->BattlefieldZombieTemplate = zombie;

        Object* shotObject = Object::CreateTemplate("Shot");
        auto* shot = shotObject->AddComponent<BattlefieldProjectile>();
        shot->TheRenderer = Renderer(shotObject, "Sprite");
        // The four lists hold one entry each, for the single kind of shot in this scene; another
        // kind would need an entry in all of them.
        shot->ProjectileSprites = {engine::Sprite::Create("Bullet", {0, 0, 2, 2})};
        shot->ProjectileRotates = {true};
        shot->ProjectileSpeedPerSec = {4.0f};
        shot->ProjectileScale = {0.5f};
        shot->MaxDistance = 10.0f;
        field->BattlefieldProjTemplate = shot;

        Object* coinObject = Object::CreateTemplate("Coin");
        auto* coin = coinObject->AddComponent<BattlefieldCoin>();
        coin->TheRenderer = Renderer(coinObject, "Sprite");
        field->BattlefieldCoinTemplate = coin;

        roster = Object::Create("Roster")->AddComponent<PlayerManager>();
    }
    // The preferences are cleared here too, so a squad saved by the last test does not reach tests
    // of other fixtures.
    void TearDown() override {
        engine::Prefs::DeleteAll();
        BattlefieldManager::ResetForTests();
        MetaFixture::TearDown();
    }

    // Calls the manager's step directly instead of ticking the engine, so the time that passes is
    // exactly n times kDt.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) field->FrameUpdate(kDt);
    }
    // Counts active places wherever they are; a test that cares about gaps has to look at the
    // single places too.
    int ShownPlaces() const {
        int shown = 0;
        for (const auto& place : field->PatrolChars) shown += place->IsActive() ? 1 : 0;
        return shown;
    }
    // Stores the id at index i under the key of slot i. Slots past the end of the list are not
    // touched and keep what was saved before.
    void SaveSquad(const std::vector<std::string>& ids) {
        for (size_t i = 0; i < ids.size(); ++i)
            engine::Prefs::SetString(StaticUtils::GetSavedSquadString(panel->Mission->MissionRequirements,
                                                                      static_cast<int32_t>(i)),
                                     ids[i]);
    }
    // Characters are appended, so their index in the roster follows the order of the calls; the
    // profile test picks them by that index.
    void AddToRoster(const std::string& id) {
        auto base = std::make_shared<CharBaseData>();
        base->InternalIdentifier = id;
        roster->chars.push_back(std::make_shared<CharData>(base));
    }
    void HideClaimButton() { panel->ClaimButton->gameObject()->SetActive(false); }

    std::shared_ptr<AnimBase> fallbackWalk = Anim("Generic walk", 2, true);
    PatrolUI* panel = nullptr;
    BattlefieldManager* field = nullptr;
    PlayerManager* roster = nullptr;
};

TEST_F(BattlefieldManagerTest, ThePoolsAreCreatedOnceAndSquadSelectionHasNone) {
    field->AwakeInit();
    field->AwakeInit();
    EXPECT_EQ(field->FreeZombies(), 5u);
    EXPECT_EQ(field->FreeProjectiles(), 15u);
    EXPECT_EQ(field->FreeCoins(), 15u);
    // 5 zombies, 15 shots and 15 coins make 35 children; a second AwakeInit that filled the pools
    // again would give 70.
    EXPECT_EQ(field->BattlefieldPool->childCount(), 35);
    // Each place walks its own copy of the fallback walk.
    EXPECT_NE(field->PatrolChars[0]->GenericCharWalkAnim, fallbackWalk);
    EXPECT_NE(field->PatrolChars[0]->GenericCharWalkAnim, field->PatrolChars[1]->GenericCharWalkAnim);

    Object* other = Object::Create("Squad select backdrop");
    auto* squadSelect = other->AddComponent<BattlefieldManager>();
    squadSelect->IsSquadSelect = true;
    // The zombie template is supplied, so the empty pool must come from the squad selection flag
    // and not from a missing template.
    squadSelect->BattlefieldZombieTemplate = field->BattlefieldZombieTemplate;
    squadSelect->AwakeInit();
    EXPECT_EQ(squadSelect->FreeZombies(), 0u);
    EXPECT_EQ(BattlefieldManager::Instance.Get(), field);  // the first one wins
}

TEST_F(BattlefieldManagerTest, TheHomeSquadIsTheSavedPatrolSquadPackedFromTheFirstPlace) {
    struct Case { std::vector<std::string> saved; int shown; float modifier; };
    AddToRoster("A");
    AddToRoster("B");
    AddToRoster("C");
    AddToRoster("D");
    AddToRoster("E");
    const Case cases[] = {
        {{}, 1, 0.44f},                          // the default walker
        {{"A"}, 1, 0.44f},
        {{"Ghost", "B", "Ghost"}, 1, 0.44f},     // an id the roster lacks is passed over
        {{"A", "B", "C", "D", "E"}, 5, 1.0f},
        {{"Ghost"}, 1, 0.44f},                   // nothing shown: the default walker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.size());
        // Without this the slots of the case before would remain: after the full squad, saving
        // "Ghost" alone would replace A and leave B to E in place.
        engine::Prefs::DeleteAll();
        SaveSquad(c.saved);
        // Switched off before each case so that the last check proves that Init switches it on.
        field->PatrolContainer->SetActive(false);
        field->Init();
        EXPECT_EQ(ShownPlaces(), c.shown);
        // Together with the count above this shows that the squad has no gaps: B, saved in the
        // second slot, stands in the first place.
        for (int i = 0; i < c.shown; ++i) EXPECT_TRUE(field->PatrolChars[static_cast<size_t>(i)]->IsActive());
        EXPECT_FLOAT_EQ(field->FireSpeedModifierForNumChars(), c.modifier);
        EXPECT_TRUE(field->PatrolContainer->activeSelf());
    }
}

TEST_F(BattlefieldManagerTest, EachLayerScrollsByItsFactorAndWrapsBackByItsDistance) {
    // At this speed one second moves the layers by 1000, 1050 and 500, so the road alone passes
    // the wrap distance of 1024 and the other two are seen before theirs.
    field->MovementSpeedPerSec = 1000.0f;
    field->Init();
    field->FrameUpdate(1.0f);
    EXPECT_FLOAT_EQ(field->BuildingPos(), -1000.0f);
    EXPECT_FLOAT_EQ(field->RoadPos(), -1050.0f + 1024.0f);  // past -1024: back by 1024
    EXPECT_FLOAT_EQ(field->ParallaxPos(), -500.0f);
    EXPECT_FLOAT_EQ(field->BuildingsTransform->anchoredPosition().x, -1000.0f);
    EXPECT_FLOAT_EQ(field->RoadTransform->anchoredPosition().x, -26.0f);
    // Another 100 takes the buildings to -1100, which wraps to -76; the overshoot is kept, so the
    // layer does not jump.
    field->FrameUpdate(0.1f);
    EXPECT_FLOAT_EQ(field->BuildingPos(), -1100.0f + 1024.0f);
    field->Init();
    EXPECT_FLOAT_EQ(field->BuildingPos(), 0.0f);
    EXPECT_FLOAT_EQ(field->ParallaxTransform->anchoredPosition().x, 0.0f);
}

class ShotKills : public BattlefieldManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShotKills, AShotKillThrowsACoinOnlyWhileTheClaimButtonShows) {
    const bool shown = GetParam();
    panel->ClaimButton->gameObject()->SetActive(shown);
    field->AwakeInit();
    field->Init();
    int kills = 0;
    // The limit is 2 s of frames, and the loop stops at the first kill so that the state is
    // checked in the very frame of the hit.
    for (int i = 0; i < 40 && kills == 0; ++i) {
        Frames(1);
        // A dead zombie is still in the in-use list in the frame of its death, which is why it can
        // be counted here and its position read below.
        for (const auto* zombie : field->ZombiesInUse()) kills += zombie->IsDead ? 1 : 0;
    }
    ASSERT_EQ(kills, 1);
    // Killed by the shot well before it reached the squad.
    EXPECT_GT(field->ZombiesInUse().front()->PosX, 1.0f);
    EXPECT_EQ(field->CoinsInUse().size(), shown ? 1u : 0u);
    EXPECT_EQ(field->ProjectilesInUse().size(), 0u);  // the hitting shot went back
}

INSTANTIATE_TEST_SUITE_P(ClaimButton, ShotKills, ::testing::Bool());

TEST_F(BattlefieldManagerTest, AZombieReachingTheSquadDiesAndThrowsACoinEvenWithTheButtonHidden) {
    field->BattlefieldProjTemplate = nullptr;  // nothing to shoot with
    HideClaimButton();
    field->AwakeInit();
    field->Init();
    Frames(1);
    ASSERT_EQ(field->ZombiesInUse().size(), 1u);
    const BattlefieldZombie* zombie = field->ZombiesInUse().front();
    while (!zombie->IsDead) Frames(1);
    EXPECT_LT(zombie->PosX, 0.25f);
    // The first position below 0.25 is at least 0.20, because a step is 0.05. The next frame's
    // check kills the zombie, and one more step may follow, which leaves it no lower than 0.15.
    EXPECT_GE(zombie->PosX, 0.25f - 2.0f * kDt);  // the hits run before the walk
    ASSERT_EQ(field->CoinsInUse().size(), 1u);

    // The coin lands after its second in the chest, which bumps.
    int steps = 0;
    // The cap of 100 frames, or 5 s, turns a coin that never lands into a failed check instead of
    // an endless loop.
    while (!field->CoinsInUse().empty() && steps < 100) {
        Frames(1);
        ++steps;
    }
    // Its first step is in the frame of the kill.
    EXPECT_NEAR(static_cast<float>(steps + 1) * kDt, 1.0f, kDt / 2.0f);
    EXPECT_TRUE(panel->bChestAnimating);
    EXPECT_FLOAT_EQ(panel->fChestScale, panel->ChestMaxScaleAfterCoin);
    EXPECT_EQ(field->FreeCoins(), 15u);
}

TEST_F(BattlefieldManagerTest, WithEveryZombieInUseNoFurtherOneSpawns) {
    field->BattlefieldProjTemplate = nullptr;
    field->ZombieSpawnPositions.front()->SetPosition({500.0f, 0.0f, 0.0f});  // far: none dies
    field->AwakeInit();
    field->Init();
    Frames(400);  // 20 s: spawns every 1.5 to 2.5 s
    // Even at the longest gap of 2.5 s about eight spawns fall due in 20 s, so the pool of five is
    // what holds the number down.
    EXPECT_EQ(field->ZombiesInUse().size(), 5u);
    EXPECT_EQ(field->FreeZombies(), 0u);
}

TEST_F(BattlefieldManagerTest, TheProfileShowsTheFilledSlotsLargerAndNeverShoots) {
    std::array<std::shared_ptr<CharData>, 5> squad{};
    AddToRoster("A");
    AddToRoster("B");
    squad[0] = roster->chars[0];
    // Slot 1 is left empty: the profile keeps each character in its own slot, whereas the home
    // squad closes such gaps.
    squad[2] = roster->chars[1];
    field->InitForPlayProfile(squad);
    EXPECT_EQ(ShownPlaces(), 2);
    EXPECT_TRUE(field->PatrolChars[2]->IsActive());
    // 5 s is twice the longest gap between spawns, so a zombie or a shot would have had time to
    // appear.
    Frames(100);
    EXPECT_EQ(field->PatrolChars[0]->transform()->localScale, Vector3(-1.5f, 1.5f, 1.5f));
    EXPECT_TRUE(field->ZombiesInUse().empty());
    EXPECT_TRUE(field->ProjectilesInUse().empty());
    EXPECT_EQ(field->ProfileSquad()[2], roster->chars[1]);
}

TEST_F(BattlefieldManagerTest, AHomeMemberShrinksFromItsDealtScaleToItsTarget) {
    field->Init();
    BattlefieldChar& member = *field->PatrolChars[0];
    EXPECT_FLOAT_EQ(member.fScale, BattlefieldChar::kDealtScale);
    Frames(1);
    // Shrinks by 2 per second: 1.25 becomes 1.15 after one frame. Two more frames would give 0.95,
    // so the final value of 1.0 also shows that it stops at the target.
    EXPECT_FLOAT_EQ(member.fScale, 1.25f - 2.0f * kDt);
    Frames(2);
    EXPECT_FLOAT_EQ(member.fScale, 1.0f);
    EXPECT_EQ(member.transform()->localScale, Vector3(-1.0f, 1.0f, 1.0f));  // mirrored
}

TEST_F(BattlefieldManagerTest, TheFrameStepAllocatesNothing) {
    AddToRoster("A");
    SaveSquad({"A"});
    field->AwakeInit();
    field->Init();
    Frames(200);  // zombies, shots and coins have all been taken and returned
    // Counting starts only after the warm-up, so memory taken while the lists and pools first fill
    // is left out; the 100 s that follow must work with what is already there.
    const alloc_count::Window window;
    Frames(2000);
    EXPECT_EQ(window.Count(), 0u);
}

}  // namespace
