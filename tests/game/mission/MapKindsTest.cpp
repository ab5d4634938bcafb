/*
 * Builds each kind of map from bare marker transforms and checks the squad area, camera clamping,
 * spawn correction and side visuals it derives from them. The usual path is to set the markers,
 * call Init, change the static mode or wall state, run FrameUpdate, then read the map's boundary
 * fields. Spawn and camera checks are instead direct calls that write their result into an out
 * argument. The mode, the walls and the session are static state shared by all tests, so the
 * fixture resets them on both sides of each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BarrierManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapFixedSize.h"
#include "game/mission/MapInfinite.h"
#include "game/mission/MapRunner.h"
#include "game/mission/MapVertical.h"
#include "game/mission/TutorialMap.h"
#include "game/presentation/AnimBase.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MissionViewStub.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;
using Mode = GameManager::GameMode;

// Maps take their limits as transforms, so a limit in a test is an empty object at the wanted
// place. A side limit uses just the x of its marker and a height limit just the y; the other
// coordinate is filler.
engine::Transform* Marker(float x, float y) {
    engine::Transform* t = Object::Create("Marker")->transform();
    t->SetPosition(Vector3(x, y, 0.0f));
    return t;
}

// Reset runs before a test as well as after it, so state left behind by another suite cannot leak
// in. The random seed is fixed to make draws repeatable. The view stub stands at the origin and
// reaches 3 units sideways and 4 up and down, which is where the camera numbers in the tests come
// from.
class MapKinds : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Reset();
        engine::Random::InitState(11);
        view = std::make_unique<MissionViewStub>(0.0f, 0.0f, 3.0f, 4.0f);
    }
    void TearDown() override {
        Reset();
        EngineFixture::TearDown();
    }
    static void Reset() {
        GameManager::ResetForTests();
        BarrierManager::ResetForTests();
        SessionData::ResetForTests();
    }
    // Writes the static wall state directly, so no BarrierManager object has to exist. Top left
    // means smaller x and larger y, as in the maps' own boundaries.
    static void WallsUp(Vector2 tl, Vector2 br) {
        BarrierManager::MapTL = tl;
        BarrierManager::MapBR = br;
        BarrierManager::MapBoundsActive = true;
    }

    // A fixed map with the player area (-10, 8)-(10, -8) and camera limits (-20, 15)-(20, -15).
    MapFixedSize* MakeFixed() {
        // The markers are set before Init. The camera limits can be used right after this call,
        // while the squad limits are read in the tests after a FrameUpdate.
        auto* map = Object::Create("Fixed")->AddComponent<MapFixedSize>();
        map->PlayerTopLeftBoundary = Marker(-10.0f, 8.0f);
        map->PlayerBottomRightBoundary = Marker(10.0f, -8.0f);
        map->CamBoundaryTopLeft = Marker(-20.0f, 15.0f);
        map->CamBoundaryBottomRight = Marker(20.0f, -15.0f);
        map->Init();
        return map;
    }
    // A vertical map with squad sides at -5 and 5 and camera sides at -6 and 6.
    MapVertical* MakeVertical(bool fromTop = true, bool fromBottom = true) {
        // Leaves the side layer transforms unset; the drift test builds its own map because it
        // needs those instead of the side limits.
        auto* map = Object::Create("Vertical")->AddComponent<MapVertical>();
        map->CanSpawnFromTop = fromTop;
        map->CanSpawnFromBottom = fromBottom;
        map->LeftBoundary = Marker(-5.0f, 0.0f);
        map->RightBoundary = Marker(5.0f, 0.0f);
        map->CamBoundaryLeft = Marker(-6.0f, 0.0f);
        map->CamBoundaryRight = Marker(6.0f, 0.0f);
        map->Init();
        return map;
    }

    std::unique_ptr<MissionViewStub> view;
};

struct SnapCase { float x, y, expectedX, expectedY; };

// Tiles are 4 units wide and the position is cut towards zero: -3.9 / 4 = -0.975 gives tile 0, and
// -4.1 / 4 = -1.025 gives tile -1, at -4. Rounding down would put -3.9 at -4 and fail the first
// case.
TEST_F(MapKinds, BackgroundSnapsToTheTileGridTruncatingTowardsZero) {
    const SnapCase cases[] = {
        {-3.9f, 0.0f, 0.0f, 0.0f}, {-4.1f, 0.0f, -4.0f, 0.0f}, {3.99f, 4.0f, 0.0f, 4.0f},
        {9.5f, -8.2f, 8.0f, -8.0f}, {-0.1f, -3.9f, 0.0f, 0.0f},
    };
    MapInfinite* infinite = Object::Create("Infinite")->AddComponent<MapInfinite>();
    MapVertical* vertical = MakeVertical();
    // The casts give the braced list one element type. The infinite map has not been initialised
    // here, so UpdatePos must work without Init.
    for (MapBase* map : {static_cast<MapBase*>(infinite), static_cast<MapBase*>(vertical)}) {
        map->MainMapTransform = Object::Create("Tiles")->transform();
        for (const SnapCase& c : cases) {
            // One tiles object goes through all the cases, so the new position must be absolute
            // and not added to the last one.
            map->UpdatePos(Vector2(c.x, c.y));
            EXPECT_EQ(map->MainMapTransform->position(), Vector3(c.expectedX, c.expectedY, 0.0f)) << c.x << "," << c.y;
        }
    }
}

TEST_F(MapKinds, FixedMapSquadLimitsIntersectTheWallsAndComeBackWhenTheyGo) {
    GameManager::Mode = Mode::Game;
    MapFixedSize* map = MakeFixed();
    map->FrameUpdate();
    EXPECT_TRUE(map->BoundariesActive);
    EXPECT_EQ(map->TopLeftBoundary, Vector2(-10.0f, 8.0f));
    EXPECT_EQ(map->BottomRightBoundary, Vector2(10.0f, -8.0f));

    // Each edge takes the tighter of the two areas: left max(-10, -12) = -10, top min(8, 6) = 6,
    // right min(10, 4) = 4, bottom max(-8, -9) = -8.
    WallsUp(Vector2(-12.0f, 6.0f), Vector2(4.0f, -9.0f));
    map->FrameUpdate();
    EXPECT_EQ(map->TopLeftBoundary, Vector2(-10.0f, 6.0f));
    EXPECT_EQ(map->BottomRightBoundary, Vector2(4.0f, -8.0f));

    // Clearing the flag leaves the wall corners in place. The full area must return, so the map
    // has to work from its markers each frame and not from the boundaries it narrowed before.
    BarrierManager::MapBoundsActive = false;
    map->FrameUpdate();
    EXPECT_EQ(map->TopLeftBoundary, Vector2(-10.0f, 8.0f));
    EXPECT_EQ(map->BottomRightBoundary, Vector2(10.0f, -8.0f));
}

TEST_F(MapKinds, FixedMapHasNoSquadLimitsOutsideTheGameAndArenaModes) {
    GameManager::Mode = Mode::Runner;
    MapFixedSize* map = MakeFixed();
    // Walls are raised as well, to show that they do not switch the squad limits on in runner
    // mode.
    WallsUp(Vector2(-1.0f, 1.0f), Vector2(1.0f, -1.0f));
    map->FrameUpdate();
    EXPECT_FALSE(map->BoundariesActive);
}

struct ClampCase { float x, y, expectedX, expectedY; };

// The limits apply to the edges of the view, so its centre stays half a view inside them: x within
// 20 - 3 = 17 and y within 15 - 4 = 11 of the origin. The z value passes through unchanged.
TEST_F(MapKinds, FixedMapKeepsTheViewInsideItsCameraLimits) {
    const ClampCase cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},
        {-18.0f, 0.0f, -17.0f, 0.0f},  // left edge -21 is past -20
        {17.5f, 0.0f, 17.0f, 0.0f},
        {0.0f, 12.0f, 0.0f, 11.0f},    // top edge 16 is past 15
        {0.0f, -11.5f, 0.0f, -11.0f},
        {-30.0f, 30.0f, -17.0f, 11.0f},
    };
    // No mode is chosen and no FrameUpdate runs first, so camera clamping must not depend on the
    // squad limits being active.
    MapFixedSize* map = MakeFixed();
    for (const ClampCase& c : cases) {
        Vector3 out;
        map->CheckMapBoundaries(c.x, c.y, 2.0f, out);
        EXPECT_EQ(out, Vector3(c.expectedX, c.expectedY, 2.0f)) << c.x << "," << c.y;
    }
}

// Both points are offsets from the camera, not world positions; moved is the return value expected
// from the check.
struct SpawnCase { Vector2 offset; Vector2 expected; bool moved; };

// The world position, camera plus offset, decides whether an axis is outside, but it is the offset
// that changes sign. A mirrored point is accepted even if it lands outside on the other side:
// offset -13 becomes 13, world x 14, past the limit of 10, and still counts as valid.
TEST_F(MapKinds, FixedMapMirrorsEachAxisOfASpawnOutsideTheSquadArea) {
    const SpawnCase cases[] = {
        {{3.0f, 2.0f}, {3.0f, 2.0f}, false},
        {{-13.0f, 2.0f}, {13.0f, 2.0f}, true},   // camera at x 1: -12 is left of -10
        {{3.0f, 9.0f}, {3.0f, -9.0f}, true},
        {{10.0f, -9.0f}, {-10.0f, 9.0f}, true},  // both axes; not tested again
    };
    GameManager::Mode = Mode::Game;
    // Moving the camera proves that its position is added: offset 10 would lie exactly on the
    // right limit with the camera at 0, but lies at 11, past it, with the camera at 1.
    view->MoveTo(1.0f, 0.0f);
    MapFixedSize* map = MakeFixed();
    // Fills the squad limits that the spawn check compares against.
    map->FrameUpdate();
    for (const SpawnCase& c : cases) {
        Vector2 out;
        bool valid = false;
        EXPECT_EQ(map->CheckSpawnLocation(c.offset, out, valid), c.moved) << c.offset.x << "," << c.offset.y;
        EXPECT_TRUE(valid);
        EXPECT_EQ(out, c.expected);
    }
    // With this flag the point is passed through as it is, valid and reported as not moved,
    // although world position (-12, 9) is outside on both axes.
    map->AllowEnemiesToSpawnBeyondBoundaries = true;
    Vector2 out;
    bool valid = false;
    EXPECT_FALSE(map->CheckSpawnLocation(Vector2(-13.0f, 9.0f), out, valid));
    EXPECT_TRUE(valid);
    EXPECT_EQ(out, Vector2(-13.0f, 9.0f));
}

// An infinite map has no limits of its own, so the walled area is taken over whole instead of
// being intersected with anything.
TEST_F(MapKinds, InfiniteMapTakesTheWalledAreaWhileTheWallsStand) {
    MapInfinite* map = Object::Create("Infinite")->AddComponent<MapInfinite>();
    map->Init();
    map->FrameUpdate();
    EXPECT_FALSE(map->BoundariesActive);

    WallsUp(Vector2(-4.0f, 6.0f), Vector2(4.0f, -3.0f));
    map->FrameUpdate();
    EXPECT_TRUE(map->BoundariesActive);
    EXPECT_EQ(map->TopLeftBoundary, Vector2(-4.0f, 6.0f));
    // After the first change the area is copied every frame, so a new layout is followed at once.
    BarrierManager::MapTL = Vector2(-2.0f, 5.0f);
    map->FrameUpdate();
    EXPECT_EQ(map->TopLeftBoundary, Vector2(-2.0f, 5.0f));

    // Once the walls are gone the map is unlimited again; the corner values are not checked, as
    // the inactive flag is what counts.
    BarrierManager::MapBoundsActive = false;
    map->FrameUpdate();
    EXPECT_FALSE(map->BoundariesActive);
}

// The sides are in force from the first frame. Without a top or bottom limit the heights are
// 100000 and -100000, so the area has numbers on every edge.
TEST_F(MapKinds, VerticalMapSquadLimitsFollowTheWallsAndTheTopAndBottomLimits) {
    MapVertical* map = MakeVertical();
    map->FrameUpdate();
    EXPECT_TRUE(map->BoundariesActive);
    EXPECT_EQ(map->TopLeftBoundary, Vector2(-5.0f, 100000.0f));
    EXPECT_EQ(map->BottomRightBoundary, Vector2(5.0f, -100000.0f));

    // The marker height, 30, limits the squad, while the separate value 25 limits the camera
    // centre, as the next test shows.
    map->SetTopMapBoundary(true, Marker(0.0f, 30.0f), 25.0f);
    map->UseBottomBoundary = true;
    map->CurBottomBoundary = Marker(0.0f, -2.0f);
    map->FrameUpdate();
    EXPECT_EQ(map->TopLeftBoundary, Vector2(-5.0f, 30.0f));
    EXPECT_EQ(map->BottomRightBoundary, Vector2(5.0f, -2.0f));

    // Tighter edge by edge: left max(-5, -7) = -5, top min(30, 12) = 12, right min(5, 3) = 3,
    // bottom max(-2, -4) = -2.
    WallsUp(Vector2(-7.0f, 12.0f), Vector2(3.0f, -4.0f));
    map->FrameUpdate();
    EXPECT_EQ(map->TopLeftBoundary, Vector2(-5.0f, 12.0f));
    EXPECT_EQ(map->BottomRightBoundary, Vector2(3.0f, -2.0f));  // the bottom limit is higher than the wall
}

// Sideways the edges of the view count: sides at -6 and 6 less the half width 3 leave -3 to 3 for
// the centre. Heights are free until a limit is set, so y 50 passes at first.
TEST_F(MapKinds, VerticalMapKeepsTheViewBetweenItsSidesAndHeights) {
    MapVertical* map = MakeVertical();
    Vector3 out;
    map->CheckMapBoundaries(-4.0f, -3.0f, 0.0f, out);
    EXPECT_EQ(out, Vector3(-3.0f, -3.0f, 0.0f));
    map->CheckMapBoundaries(3.5f, 50.0f, 0.0f, out);
    EXPECT_EQ(out, Vector3(3.0f, 50.0f, 0.0f));

    // The height limits apply to the centre of the view and ignore its half height: the results
    // are exactly 1.5 and 25, not 5.5 and 21.
    map->SetLowerVerticalMapLimit = true;
    map->CurMapMinY = 1.5f;
    map->SetTopMapBoundary(true, Marker(0.0f, 30.0f), 25.0f);
    map->CheckMapBoundaries(0.0f, -3.0f, 0.0f, out);
    EXPECT_EQ(out.y, 1.5f);
    map->CheckMapBoundaries(0.0f, 50.0f, 0.0f, out);
    EXPECT_EQ(out.y, 25.0f);
}

// The left and right squad limits of the case; the camera stands at x 0, so offsets and world
// positions are the same.
struct SideCase { float left, right, offsetX, expectedX; bool moved, valid; };

// Unlike the fixed map, the mirrored point is tested against the other side. With limits -5 and 9,
// offset -7 becomes 7 and fits. With -5 and 5 both rows expect -7, moved and invalid: the start -7
// is back where it began, the start 7 stays mirrored.
TEST_F(MapKinds, VerticalMapMirrorsASpawnBeyondASideUnlessTheOtherSideIsPassedToo) {
    const SideCase cases[] = {
        {-5.0f, 9.0f, 2.0f, 2.0f, false, true},
        {-5.0f, 9.0f, -7.0f, 7.0f, true, true},
        {-9.0f, 5.0f, 7.0f, -7.0f, true, true},
        // Too narrow for either side: the point ends up where it was, invalid.
        {-5.0f, 5.0f, -7.0f, -7.0f, true, false},
        {-5.0f, 5.0f, 7.0f, -7.0f, true, false},
    };
    MapVertical* map = MakeVertical();
    for (const SideCase& c : cases) {
        // The limits are written straight into the map. A FrameUpdate in between would work them
        // out again from the markers and undo this.
        map->TopLeftBoundary.x = c.left;
        map->BottomRightBoundary.x = c.right;
        Vector2 out;
        // Starts as the opposite of the expected value, so the check fails if the call leaves it
        // unwritten.
        bool valid = !c.valid;
        EXPECT_EQ(map->CheckSpawnLocation(Vector2(c.offsetX, 3.0f), out, valid), c.moved) << c.offsetX;
        EXPECT_EQ(valid, c.valid) << c.offsetX;
        EXPECT_EQ(out, Vector2(c.expectedX, 3.0f)) << c.offsetX;
    }
}

// Angles in radians, 0 up the screen, clockwise.
bool WithinSixtyOfUp(float a) { return (a >= 0.0f && a <= 1.047f + 1e-5f) || (a >= 5.2361856f - 1e-4f && a <= 2.0f * engine::Mathf::PI); }
bool BetweenOneTwentyAndTwoForty(float a) { return a >= 2.0945926f && a <= 4.188593f; }

// A blocked top keeps just the lower band, 120 to 240 degrees, and turns every other angle into
// it, sideways ones too. A blocked bottom turns everything between 60 and 300 degrees to within 60
// of up. So 90 degrees is changed by either block.
TEST_F(MapKinds, VerticalMapTurnsSpawnAnglesAwayFromTheSidesItCannotSpawnFrom) {
    const float step = 0.05f;
    for (float a = 0.0f; a < 2.0f * engine::Mathf::PI; a += step) {
        SCOPED_TRACE(a);
        const bool fromBottom = BetweenOneTwentyAndTwoForty(a);
        EXPECT_EQ(MakeVertical(true, true)->ValidateSpawnAngle(a), a);

        const float noTop = MakeVertical(false, true)->ValidateSpawnAngle(a);
        if (fromBottom) EXPECT_EQ(noTop, a); else EXPECT_TRUE(BetweenOneTwentyAndTwoForty(noTop)) << noTop;

        const float noBottom = MakeVertical(true, false)->ValidateSpawnAngle(a);
        if (a > 1.047f && a < 5.2361856f) EXPECT_TRUE(WithinSixtyOfUp(noBottom)) << noBottom; else EXPECT_EQ(noBottom, a);

        // With both blocked an angle changes sides: one in the lower band ends near up, and any
        // other ends in the lower band.
        const float neither = MakeVertical(false, false)->ValidateSpawnAngle(a);
        if (fromBottom) EXPECT_TRUE(WithinSixtyOfUp(neither)) << neither;
        else EXPECT_TRUE(BetweenOneTwentyAndTwoForty(neither)) << neither;
    }
}

// How far the camera edge has gone from a layer's start marker to its end marker sets the layer's
// x. Its y is the tiles' height, 8, plus the remainder of three quarters of the camera height
// divided by 4.
TEST_F(MapKinds, VerticalMapSideLayersDriftWithTheCamera) {
    auto* map = Object::Create("Vertical")->AddComponent<MapVertical>();
    map->MainMapTransform = Marker(0.0f, 8.0f);
    map->LeftParallaxTransform = Marker(0.0f, 0.0f);
    map->RightParallaxTransform = Marker(0.0f, 0.0f);
    map->CamLeftParallaxStartX = Marker(-1.0f, 0.0f);
    map->CamLeftParallaxEndX = Marker(-5.0f, 0.0f);
    map->CamRightParallaxStartX = Marker(1.0f, 0.0f);
    map->CamRightParallaxEndX = Marker(5.0f, 0.0f);
    map->Init();

    // The left edge covers the full range, so x is 0.51 - 1.12 * 0.75 = -0.33, and y is 8 + (4.5
    // mod 4) = 8.5.
    view->MoveTo(-2.0f, 6.0f);  // left edge -5: the whole left range; right edge 1: not yet in the right one
    map->FrameUpdate();
    EXPECT_NEAR(map->LeftParallaxTransform->position().x, 0.51f + (-0.61f - 0.51f) * 0.75f, 1e-5f);
    EXPECT_NEAR(map->LeftParallaxTransform->position().y, 8.0f + std::fmod(6.0f * 0.75f, 4.0f), 1e-5f);
    EXPECT_EQ(map->RightParallaxTransform->position().x, 0.0f);

    // The right edge is at (4 - 1) / (5 - 1) = 0.75 of its range. The height part is the remainder
    // of -4.5 by 4, which is -0.5, so y is 7.5; a remainder forced positive would give 11.5.
    view->MoveTo(1.0f, -6.0f);  // right edge 4: three quarters of the right range
    map->FrameUpdate();
    EXPECT_NEAR(map->RightParallaxTransform->position().x, 0.75f * 0.75f * 0.73f, 1e-5f);
    EXPECT_NEAR(map->RightParallaxTransform->position().y, 7.5f, 1e-5f);  // the remainder keeps the sign
}

TEST_F(MapKinds, RunnerFinishLineIsHiddenUntilPlaced) {
    auto* map = Object::Create("Runner")->AddComponent<MapRunner>();
    map->FinishLineTrans = Marker(3.0f, 3.0f);
    map->FinishLineRendererUnder = Object::Create("Under")->AddComponent<engine::SpriteRenderer>();
    map->FinishLineRendererOver = Object::Create("Over")->AddComponent<engine::SpriteRenderer>();
    map->Init();
    EXPECT_FALSE(map->FinishLineRendererUnder->enabled());
    EXPECT_FALSE(map->FinishLineRendererOver->enabled());
    // Placing the line sets its height and centres it at x 0, whatever x the marker had, and shows
    // both sprites.
    map->SetFinishLine(140.0f);
    EXPECT_EQ(map->FinishLineTrans->position(), Vector3(0.0f, 140.0f, 0.0f));
    EXPECT_TRUE(map->FinishLineRendererUnder->enabled());
    EXPECT_TRUE(map->FinishLineRendererOver->enabled());
}

// The animation asset is shared, so the map must play a copy; otherwise playback state would end
// up in the asset. Init also hands the map's own minimum height on to CurMapMinY.
TEST_F(MapKinds, TutorialMapPlaysItsOwnCopyOfTheCraterAnimation) {
    auto* map = Object::Create("Tutorial")->AddComponent<TutorialMap>();
    map->CraterVFXAnim = std::make_shared<AnimBase>();
    map->CraterVFXAnim->Frames = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};
    map->CraterRenderer = Object::Create("Crater")->AddComponent<engine::SpriteRenderer>();
    map->MapMinY = -3.0f;
    map->Init();
    // Stops the test here if there is no copy, because the lines below dereference it.
    ASSERT_TRUE(map->CraterAnim());
    EXPECT_NE(map->CraterAnim(), map->CraterVFXAnim);
    EXPECT_TRUE(map->CraterAnim()->IsPlaying);
    EXPECT_FALSE(map->CraterVFXAnim->IsPlaying);
    EXPECT_EQ(map->CurMapMinY, -3.0f);
}

}  // namespace
