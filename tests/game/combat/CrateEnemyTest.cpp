#include "game/combat/CrateEnemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Runtime/GameInitializer.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/TutorialSpeechBubble.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/support/MissionViewStub.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vector2;

class CrateEnemyTest : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        AnalyticsWrapper::ResetForTests();
        analytics = std::make_shared<RecordingAnalytics>();
        GameInitializer::Analytics = analytics;
        crate = Type<CrateEnemy>("Crate", 2);
        view.emplace(0.0f, 0.0f, 5.0f, 5.0f);
    }
    void TearDown() override {
        GameInitializer::Analytics.reset();
        AnalyticsWrapper::ResetForTests();
        GameHUD::ResetForTests();
        EnemyTestScene::TearDown();
    }
    CrateEnemy* Spawn(Vector2 position) {
        // A crate waits for the member the player controls, whoever it is handed.
        auto* enemy = static_cast<CrateEnemy*>(
            manager->SpawnEnemyAt(Hash32::Compute("Crate"), position, nullptr, UniqueID::Get()));
        engine::Physics2D::SyncTransforms();
        return enemy;
    }
    // A tutorial crate with a parachute and a pointer, the HUD's speech bubble, and a view whose
    // top edge is 5 above the origin.
    void MakeTutorial() {
        crate->IsTutorialCrate = true;
        crate->FallSpeedPerSec = 2.0f;
        crate->ParachuteRenderer =
            engine::Object::Create("Parachute", crate->transform())->AddComponent<engine::SpriteRenderer>();
        crate->ArrowSprite = engine::Object::Create("Arrow", crate->transform())->AddComponent<engine::SpriteRenderer>();
        crate->ArrowSprite->transform()->localPosition = engine::Vector3(0.0f, 0.5f, 0.0f);
        hud = engine::Object::Create("HUD")->AddComponent<GameHUD>();
        GameHUD::Instance = hud;
        bubble = engine::Object::Create("Bubble")->AddComponent<TutorialSpeechBubble>();
        hud->TutorialSpeechBubble = bubble;
        Make();
    }
    // Falls from 5 to 0 at 2 a second: lands in the third one-second frame.
    CrateEnemy* Landed() {
        CrateEnemy* enemy = Spawn({1.0f, 0.0f});
        for (int i = 0; i < 3; ++i) Frame(1.0f);
        return enemy;
    }

    TempFolder folder;
    std::optional<MissionViewStub> view;
    std::shared_ptr<RecordingAnalytics> analytics;
    CrateEnemy* crate = nullptr;
    GameHUD* hud = nullptr;
    TutorialSpeechBubble* bubble = nullptr;
};

struct RecycleCase {
    float distance;
    bool returned;
};

class CrateRecycling : public CrateEnemyTest, public ::testing::WithParamInterface<RecycleCase> {};

// The threshold is compared with the squared distance: 10 lets a crate stay 3 units away but not 3.5.
TEST_P(CrateRecycling, AnOrdinaryCrateGoesBackOnceItsTargetIsFurtherThanTheThreshold) {
    Make();
    CrateEnemy* enemy = Spawn({GetParam().distance, 0.0f});
    EXPECT_EQ(enemy->Target, hero);
    EXPECT_TRUE(enemy->CanBeTargeted);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(enemy->DistFromTargetSqr, GetParam().distance * GetParam().distance);
    EXPECT_EQ(enemy->IndexInUsedPool == -1, GetParam().returned);
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), GetParam().returned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CrateRecycling, ::testing::Values(RecycleCase{3.5f, true}, RecycleCase{3.0f, false}));

TEST_F(CrateEnemyTest, ABrokenCrateDropsItsTableAndEveryHitMayCrit) {
    DropData::PickupDropData coin;
    coin.PickupType = "Coin";
    crate->Drops.Drops = {DropData::SingleDrop{1.0f, {coin}}};
    Make();
    CrateEnemy* enemy = Spawn({1.0f, 0.0f});
    hero->CritHitChance = 1.0f;
    // Asked without critical hits, the crate allows them anyway: 10 x 0.2 doubled.
    EXPECT_FLOAT_EQ(enemy->TakeDamage(0.2f, hero, {1.0f, 0.0f}, false), 4.0f);
    EXPECT_TRUE(pickups->dropped.empty());
    enemy->TakeDamage(1.0f, hero, {1.0f, 0.0f}, false);
    EXPECT_EQ(pickups->dropped, std::vector<Hash32>{Hash32::Compute("Coin")});
    EXPECT_EQ(pickups->at, std::vector<Vector2>{Vector2(1.0f, 0.0f)});
    EXPECT_EQ(enemy->IndexInUsedPool, -1);
    EXPECT_EQ(manager->GetMonstersDefeatedInLevel(), 1);
    // No tutorial event for an ordinary crate.
    EXPECT_TRUE(analytics->Named("TutorialFunnelSteps").empty());
}

TEST_F(CrateEnemyTest, TheTutorialCrateFallsFromTheTopOfTheViewUntargetableAndLandsOnItsSpawnPoint) {
    MakeTutorial();
    CrateEnemy* enemy = Spawn({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(enemy->Pos.y, 5.0f);
    EXPECT_FALSE(enemy->CanBeTargeted);
    for (int i = 0; i < 2; ++i) {
        Frame(1.0f);
        EXPECT_FALSE(enemy->bLanded);
        EXPECT_FALSE(enemy->CollisionEnabled);  // no hit lands on a falling crate
        EXPECT_EQ(manager->GetNearestEnemy(), nullptr);
    }
    EXPECT_FLOAT_EQ(enemy->Pos.y, 1.0f);
    Frame(1.0f);  // would reach -1: snapped to the spawn point
    EXPECT_TRUE(enemy->bLanded);
    EXPECT_EQ(enemy->Pos, Vector2(1.0f, 0.0f));
    EXPECT_TRUE(enemy->CanBeTargeted);
    EXPECT_EQ(enemy->TheRenderer->sortingOrder, CrateEnemy::LandedSortingOrder);
    Frame(1.0f);
    EXPECT_TRUE(enemy->CollisionEnabled);
    EXPECT_EQ(manager->GetNearestEnemy(), enemy);
    EXPECT_NE(enemy->IndexInUsedPool, -1);  // a tutorial crate is never recycled by distance
    // Back in its pool and dropped again, it falls at the designer's sorting order.
    manager->ReturnToPool(enemy, false);
    EXPECT_EQ(Spawn({1.0f, 0.0f})->TheRenderer->sortingOrder, 0);
}

TEST_F(CrateEnemyTest, ALandedTutorialCrateFadesItsParachuteBouncesItsPointerAndNagsOnce) {
    MakeTutorial();
    CrateEnemy* enemy = Landed();
    EXPECT_TRUE(enemy->ParachuteRenderer->enabled());
    EXPECT_FALSE(enemy->ArrowSprite->enabled());
    Frame(0.0625f);  // alpha 0.5
    EXPECT_FLOAT_EQ(enemy->fParachuteAlpha, 0.5f);
    Frame(0.0625f);
    EXPECT_FALSE(enemy->ParachuteRenderer->enabled());
    Frame(0.875f);  // one second on the ground: the pointer shows, transparent, at the top of its hop
    EXPECT_TRUE(enemy->ArrowSprite->enabled());
    EXPECT_FLOAT_EQ(enemy->fArrowAlpha, 0.0f);
    EXPECT_FLOAT_EQ(enemy->ArrowSprite->transform()->localPosition.y, 0.6f);
    for (int i = 0; i < 16; ++i) {
        Frame(0.0625f);
        // A hop: the pointer never dips below its base.
        const float y = enemy->ArrowSprite->transform()->localPosition.y;
        EXPECT_GE(y, 0.5f - 1e-6f);
        EXPECT_NEAR(y, 0.5f + 0.1f * std::cos(enemy->fCosPos), 1e-6f);
        EXPECT_LE(std::fabs(enemy->fCosPos), engine::Mathf::PI * 0.5f);
        EXPECT_FLOAT_EQ(enemy->fArrowAlpha, std::min(1.0f, 0.125f * float(i + 1)));  // +2 a second, at most 1
        EXPECT_EQ(bubble->enabled(), i == 15) << i;  // after two seconds on the ground
    }
    const int32_t index = bubble->CurrentDataIndex();
    bubble->SetEnabled(false);
    Frame(1.0f);
    EXPECT_FALSE(bubble->enabled());  // only once
    EXPECT_EQ(bubble->CurrentDataIndex(), index);

    // Back in its pool mid-hop and dropped again, the pointer hops from its designer place.
    manager->ReturnToPool(enemy, false);
    ASSERT_EQ(Landed(), enemy);
    Frame(1.0f);
    ASSERT_TRUE(enemy->ArrowSprite->enabled());
    EXPECT_FLOAT_EQ(enemy->ArrowSprite->transform()->localPosition.y, 0.6f);
}

struct HitCase {
    float secondsOnGround;
    bool hintShownBeforeHit;
};

class TutorialCrateHit : public CrateEnemyTest, public ::testing::WithParamInterface<HitCase> {};

// Whether or not the hint had shown, the hit hides the bubble and moves it past the hint's
// message, and the hint never shows afterwards.
TEST_P(TutorialCrateHit, HidesTheBubblePassesTheHintAndReportsTheOpeningOnce) {
    MakeTutorial();
    CrateEnemy* enemy = Landed();
    for (float t = 0.0f; t < GetParam().secondsOnGround; t += 0.5f) Frame(0.5f);
    ASSERT_EQ(bubble->enabled(), GetParam().hintShownBeforeHit);
    const int32_t index = bubble->CurrentDataIndex();
    mission.CurMissionTime = 12.75f;
    enemy->TakeDamage(0.1f, hero, Vector2::zero, false);
    EXPECT_FALSE(bubble->enabled());
    EXPECT_EQ(bubble->CurrentDataIndex(), index + 1);
    EXPECT_TRUE(enemy->bNagActivated);
    enemy->TakeDamage(0.1f, hero, Vector2::zero, false);
    for (int i = 0; i < 6; ++i) Frame(0.5f);
    EXPECT_FALSE(bubble->enabled());
    const auto events = analytics->Named("TutorialFunnelSteps");
    ASSERT_EQ(events.size(), 1u);
    std::vector<std::pair<std::string, std::string>> own;
    for (const auto& parameter : events[0].parameters)
        if (parameter.first == "openedCrate" || parameter.first == "stepName" || parameter.first == "gameClock")
            own.push_back(parameter);
    std::sort(own.begin(), own.end());
    EXPECT_EQ(own, (std::vector<std::pair<std::string, std::string>>{
                       {"gameClock", "12"}, {"openedCrate", "true"}, {"stepName", "openedCrate"}}));
    EXPECT_NE(enemy->IndexInUsedPool, -1);
}

INSTANTIATE_TEST_SUITE_P(Table, TutorialCrateHit, ::testing::Values(HitCase{0.0f, false}, HitCase{2.0f, true}));

TEST_F(CrateEnemyTest, ARecycledCrateShowsAgainAtItsNewPlace) {
    crate->RecycleAtDistance = 1.0e6f;
    Make();
    CrateEnemy* enemy = Spawn({1.0f, 0.0f});
    enemy->EligibleForRespawn();
    EXPECT_NE(enemy->Pos, Vector2(1.0f, 0.0f));
    Frame(0.01f);
    EXPECT_TRUE(enemy->TheRenderer->enabled());
    EXPECT_TRUE(enemy->Collider->enabled());
}

}  // namespace
