/*
 * Checks how the barrier manager closes an area around the view with walls, fades them in, takes
 * them down and reuses them from a fixed pool of 300. Each test calls Init first, which fills the
 * free pool; spawning then moves walls to the in-use pool and sets the area's static bounds. Frame
 * updates advance the fades and, after a removal, hand the walls back as their delays run out. The
 * manager instance and the bounds are static, so the fixture resets them on both sides of a test.
 * Bounds and wall counts follow from the view's centre and half extents.
 */
#include "game/combat/BarrierManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BarrierObj.h"
#include "game/meta/SessionData.h"
#include "game/mission/MapBase.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/ShaderProps.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MissionViewStub.h"

namespace {

using engine::Object;
using engine::Vector2;

// Builds a view, a wall template and a manager wired to both, but leaves Init to the test, so that
// settings such as the delay range or the current map can be changed beforehand.
class BarrierManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Reset();
        // Removal delays are drawn from a range, so a fixed seed makes them the same on each run.
        engine::Random::InitState(9);
        // Centre (0, 0) with half extents 3 wide and 4 high; the expected bounds below are worked
        // out from these.
        view = std::make_unique<MissionViewStub>(0.0f, 0.0f, 3.0f, 4.0f);
        Object* templ = Object::CreateTemplate("Wall");
        wallTemplate = templ->AddComponent<BarrierObj>();
        wallTemplate->TheRenderer = templ->AddComponent<engine::SpriteRenderer>();
        wallTemplate->Collider = templ->AddComponent<engine::BoxCollider2D>(Vector2(1.0f, 1.0f));
        barriers = Object::Create("Barriers")->AddComponent<BarrierManager>();
        barriers->BarrierObject = wallTemplate;
        barriers->BarrierObjectsContainer = Object::Create("Walls")->transform();
    }
    void TearDown() override {
        TransUpdate::Shutdown();
        Reset();
        EngineFixture::TearDown();
    }
    // Runs before and after a test, because a surviving manager instance would make the next Init
    // log an error and build no pool.
    static void Reset() {
        GameManager::ResetForTests();
        BarrierManager::ResetForTests();
        MapManager::ResetForTests();
        SessionData::ResetForTests();
    }

    // Walls at each position, in placing order.
    std::vector<Vector2> Placed() const {
        std::vector<Vector2> positions;
        // Pos is already set when spawning returns, whereas the transform gets its position later
        // through the queue.
        for (const BarrierObj* wall : barriers->inUsePool) positions.push_back(wall->Pos);
        return positions;
    }
    static size_t CountAt(const std::vector<Vector2>& walls, auto pred) {
        return static_cast<size_t>(std::count_if(walls.begin(), walls.end(), pred));
    }
    // A current map whose squad limits reach from `left` to `right`.
    void MapWithSides(float left, float right) {
        // The manager has to exist before its Instance can be given the map at the end.
        Object::Create("Maps")->AddComponent<MapManager>();
        auto* map = Object::Create("Map")->AddComponent<MapBase>();
        map->BoundariesActive = true;
        // The top and bottom lie at 100 and -100, far outside the view, so only the sides can
        // affect the fit.
        map->TopLeftBoundary = Vector2(left, 100.0f);
        map->BottomRightBoundary = Vector2(right, -100.0f);
        MapManager::Instance->CurMap = map;
    }

    std::unique_ptr<MissionViewStub> view;
    BarrierObj* wallTemplate = nullptr;
    BarrierManager* barriers = nullptr;
};

// The bounds come from float products and sums, hence a tolerance instead of exact equality.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(BarrierManagerTest, InitMakesTheWholePoolHidden) {
    barriers->Init();
    EXPECT_EQ(BarrierManager::Instance.Get(), barriers);
    ASSERT_EQ(barriers->freePool.size(), 300u);
    EXPECT_TRUE(barriers->inUsePool.empty());
    for (const BarrierObj* wall : barriers->freePool) {
        EXPECT_NE(wall, wallTemplate);
        EXPECT_FALSE(wall->TheRenderer->enabled());
        EXPECT_EQ(wall->transform()->parent(), barriers->BarrierObjectsContainer);
    }
}

// A second Init must leave the first manager in charge: it logs one error and stops before
// cloning, although a template is set.
TEST_F(BarrierManagerTest, SecondManagerLogsAndMakesNoPool) {
    barriers->Init();
    auto* second = Object::Create("Barriers2")->AddComponent<BarrierManager>();
    second->BarrierObject = wallTemplate;
    LogCapture log;
    second->Init();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"BarrierManager has already been initialized!"});
    EXPECT_TRUE(second->freePool.empty());
    EXPECT_EQ(BarrierManager::Instance.Get(), barriers);
}

// The 7.8 wide area grows to 8, so its right edge moves from 3.9 to 4.1. Wall centres stand half a
// unit outside the bounds: x -4.4 and 4.6, y 6.7 and -3.3.
TEST_F(BarrierManagerTest, WallsCloseTheAreaAroundTheViewOnTheWallGrid) {
    barriers->Init();
    const Vector2 centre = barriers->SpawnMapBoundsForGame();
    EXPECT_TRUE(BarrierManager::MapBoundsActive);
    ExpectNear(BarrierManager::MapTL, Vector2(-3.9f, 6.2f));
    ExpectNear(BarrierManager::MapBR, Vector2(4.1f, -2.8f));
    ExpectNear(centre, Vector2(0.1f, 1.7f));

    const std::vector<Vector2> walls = Placed();
    // Two rows of 10, corners included, and two columns of 9 between them: 20 + 18 = 38, which
    // leaves 300 - 38 = 262 free.
    ASSERT_EQ(walls.size(), 38u);
    EXPECT_EQ(barriers->freePool.size(), 262u);
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
    EXPECT_EQ(CountAt(walls, [&](Vector2 p) { return near(p.y, 6.7f); }), 10u);
    EXPECT_EQ(CountAt(walls, [&](Vector2 p) { return near(p.y, -3.3f); }), 10u);
    // The corner walls share this x but belong to the rows; the y range keeps them out, leaving
    // the 9 walls from -2.3 to 5.7.
    EXPECT_EQ(CountAt(walls, [&](Vector2 p) { return near(p.x, -4.4f) && p.y > -3.0f && p.y < 6.5f; }), 9u);
    EXPECT_EQ(CountAt(walls, [&](Vector2 p) { return near(p.x, 4.6f) && p.y > -3.0f && p.y < 6.5f; }), 9u);
    ExpectNear(walls.front(), Vector2(-4.4f, 6.7f));  // the top row first, from the left
    ExpectNear(walls[19], Vector2(4.6f, -3.3f));
    ExpectNear(walls.back(), Vector2(4.6f, 5.7f));

    // The positions go through the transform queue.
    TransUpdate::StartUpdates();
    TransUpdate::CompleteJobs();
    const BarrierObj* first = barriers->inUsePool.front();
    EXPECT_NEAR(first->transform()->position().x, -4.4f, 1e-4f);
    EXPECT_NEAR(first->transform()->position().y, 6.7f, 1e-4f);
    EXPECT_TRUE(first->TheRenderer->enabled());
}

// Both rows are always built, two units longer than the area is wide: 2 x 10 = 20 for a width of
// 8. Each side column adds 9, giving 38 or 29. In the narrow case the width 6 becomes 7, so two
// rows of 9 give 18.
struct FitCase { float mapLeft, mapRight, expectedLeft, expectedRight; size_t walls; };

class BarrierFit : public BarrierManagerTest, public ::testing::WithParamInterface<FitCase> {};

// A side that cuts into the map's limit moves to that limit and the opposite side moves with it:
// with the map ending at 2, the left edge becomes 2 - 7.8 = -5.8. The later snap to 8 wide then
// puts the right edge at 2.2, slightly past the limit.
TEST_P(BarrierFit, AreaCuttingIntoTheMapSideIsShiftedAndBuildsNoWallThere) {
    const FitCase c = GetParam();
    MapWithSides(c.mapLeft, c.mapRight);
    barriers->Init();
    barriers->SpawnMapBoundsForGame();
    EXPECT_NEAR(BarrierManager::MapTL.x, c.expectedLeft, 1e-4f);
    EXPECT_NEAR(BarrierManager::MapBR.x, c.expectedRight, 1e-4f);
    EXPECT_EQ(barriers->inUsePool.size(), c.walls);
}

// The view's area is 7.8 wide from -3.9; the right edge snaps to the wall grid afterwards.
INSTANTIATE_TEST_SUITE_P(Table, BarrierFit, ::testing::Values(
    FitCase{-10.0f, 10.0f, -3.9f, 4.1f, 38u},  // room on both sides
    FitCase{-2.0f, 10.0f, -2.0f, 6.0f, 29u},   // shifted right, no left column
    FitCase{-10.0f, 2.0f, -5.8f, 2.2f, 29u},   // shifted left, no right column
    FitCase{-2.0f, 4.0f, -2.0f, 5.0f, 18u}));  // too narrow: the map's sides, no side columns

TEST_F(BarrierManagerTest, ArenaAreaUsesTheFrustumMultipliers) {
    // In both vectors y scales the left or top reach and x the right or bottom one. Around (10, 0)
    // that gives left 10 - 2 x 3 = 4, right 10 + 1 x 3 = 13, top 1 x 4 = 4 and bottom -0.5 x 4 =
    // -2.
    barriers->FrustumMultiplierSizeHoriz = Vector2(1.0f, 2.0f);
    barriers->FrustumMultiplierSizeVert = Vector2(0.5f, 1.0f);
    view->MoveTo(10.0f, 0.0f);
    barriers->Init();
    barriers->SpawnMapBoundsForArena();
    EXPECT_TRUE(BarrierManager::MapBoundsActive);
    // (4, 4)-(13, -2) before the layout: n = 7, m = 12.
    ExpectNear(BarrierManager::MapTL, Vector2(4.0f, 5.0f));
    // The layout keeps the left and bottom edges and pushes out the other two. Even whole sizes
    // gain a unit: width 9 becomes 10 and height 6 becomes 7.
    ExpectNear(BarrierManager::MapBR, Vector2(14.0f, -2.0f));
    EXPECT_EQ(barriers->inUsePool.size(), 2u * 12u + 2u * 7u);
}

TEST_F(BarrierManagerTest, WallsFadeInOverOneSecond) {
    barriers->Init();
    barriers->SpawnMapBoundsForGame();
    BarrierObj* wall = barriers->inUsePool.front();
    EXPECT_EQ(wall->fAlpha, 0.0f);
    barriers->FrameUpdate(0.4f);
    barriers->LateFrameUpdate();
    EXPECT_NEAR(wall->TheRenderer->propertyBlock().GetFloat(ShaderProps::Alpha), 0.4f, 1e-6f);
    // 0.4 + 0.7 would pass 1, so this also checks that alpha stops at exactly 1 and the fade ends.
    barriers->FrameUpdate(0.7f);
    barriers->LateFrameUpdate();
    EXPECT_EQ(wall->TheRenderer->propertyBlock().GetFloat(ShaderProps::Alpha), 1.0f);
    EXPECT_FALSE(wall->bFadingIn);
    EXPECT_EQ(barriers->inUsePool.size(), 38u);  // standing walls stay
}

TEST_F(BarrierManagerTest, RemovedWallsGoOneAfterAnotherWithinTheDelayRange) {
    barriers->Init();
    barriers->SpawnMapBoundsForGame();
    // Finishes the fade-in, so only the removal delays are at work afterwards.
    barriers->FrameUpdate(1.0f);
    barriers->RemoveMapBounds();
    EXPECT_FALSE(BarrierManager::MapBoundsActive);
    // Removal only marks the walls; they stay in use until frame updates have run their delays
    // down.
    ASSERT_EQ(barriers->inUsePool.size(), 38u);
    for (const BarrierObj* wall : barriers->inUsePool) {
        EXPECT_TRUE(wall->bBeingDeactivated);
        EXPECT_GE(wall->fDeactivationDelay, 0.0f);
        EXPECT_LE(wall->fDeactivationDelay, 0.25f);
    }
    // A wall after one that returns waits a pass, so allow a pass per wall on top of the delay.
    for (int frame = 0; frame < 60; ++frame) barriers->FrameUpdate(0.02f);
    // The longest delay, 0.25, takes 13 passes of 0.02, and one more for each of 38 walls makes
    // 51, within the 60 run above.
    EXPECT_TRUE(barriers->inUsePool.empty());
    EXPECT_EQ(barriers->freePool.size(), 300u);
    for (const BarrierObj* wall : barriers->freePool) EXPECT_FALSE(wall->TheRenderer->enabled());
}

// Fade and delay run side by side: after removal alpha goes on rising from 0.1 to 0.3 and 0.5,
// while the delay falls from 0.3 to 0.1 and then below zero, which hides the wall.
TEST_F(BarrierManagerTest, WallTakenDownDuringItsFadeStopsFadingWhenTheDelayEnds) {
    // Equal ends leave the random draw no choice, so every wall waits exactly 0.3.
    barriers->DeactivationDelayRange = Vector2(0.3f, 0.3f);
    barriers->Init();
    barriers->SpawnMapBoundsForGame();
    barriers->FrameUpdate(0.1f);
    barriers->RemoveMapBounds();
    BarrierObj* wall = barriers->inUsePool.front();
    barriers->FrameUpdate(0.2f);
    EXPECT_NEAR(wall->fAlpha, 0.3f, 1e-6f);
    EXPECT_TRUE(wall->TheRenderer->enabled());
    barriers->FrameUpdate(0.2f);
    EXPECT_NEAR(wall->fAlpha, 0.5f, 1e-6f);  // hidden half-faded
    EXPECT_FALSE(wall->TheRenderer->enabled());
    // A wall listed twice in the free pool could be handed out for two places at once.
    EXPECT_EQ(std::count(barriers->freePool.begin(), barriers->freePool.end(), wall), 1);
}

// Unlike a removal, a reset has no delay and hides the walls without returning them to the free
// pool.
TEST_F(BarrierManagerTest, ClearHidesTheWallsAtOnceAndKeepsThemInUse) {
    barriers->Init();
    barriers->SpawnMapBoundsForGame();
    barriers->ResetObj();
    EXPECT_FALSE(BarrierManager::MapBoundsActive);
    EXPECT_EQ(barriers->inUsePool.size(), 38u);
    for (const BarrierObj* wall : barriers->inUsePool) EXPECT_FALSE(wall->TheRenderer->enabled());
}

TEST_F(BarrierManagerTest, ExhaustedPoolLeavesGapsButStillSetsTheBounds) {
    barriers->Init();
    for (int set = 0; set < 7; ++set) barriers->SpawnMapBoundsForGame();  // 266 walls, one set over another
    EXPECT_EQ(barriers->inUsePool.size(), 266u);
    LogCapture log;
    // Cleared by hand, since the earlier sets left it true and the check below would otherwise
    // prove nothing.
    BarrierManager::MapBoundsActive = false;
    const Vector2 centre = barriers->SpawnMapBoundsForGame();
    EXPECT_EQ(barriers->inUsePool.size(), 300u);
    // Only 300 - 266 = 34 walls were left for a set of 38, and each of the 4 missing ones logs its
    // own error while the layout carries on.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(4, "No barrier objects free - increase the pool size"));
    EXPECT_TRUE(BarrierManager::MapBoundsActive);
    ExpectNear(centre, Vector2(0.1f, 1.7f));
}

TEST_F(BarrierManagerTest, WallsGoingWithTheirSceneOpenTheArea) {
    barriers->Init();
    barriers->SpawnMapBoundsForGame();
    // The flag is static and outlives the object, so destroying the manager has to clear it or the
    // area would stay closed with no walls.
    engine::DestroyImmediate(barriers->gameObject());
    EXPECT_FALSE(BarrierManager::MapBoundsActive);
}

}  // namespace
