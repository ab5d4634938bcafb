/*
 * Runs the tutorial's timeline events against the pooled enemies of EnemyTestScene and a stub
 * mission view. The first three tests drive one spawn event by hand, Init and then ResetObj, and
 * read the outcome back from the enemy manager's slots. The last test puts a camera lock, a
 * blocking wait and a spawn into a MissionEventList and steps it frame by frame, so it checks the
 * order between events rather than a single event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/combat/GenericEnemy.h"
#include "game/mission/LockCamera.h"
#include "game/mission/MissionEventList.h"
#include "game/mission/SpawnStaticZombies.h"
#include "game/mission/SpawnTutorialCrate.h"
#include "game/mission/WaitForTutorialTrigger.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MissionViewStub.h"

namespace {

using engine::Vector2;

// The enemy scene with the two tutorial enemy types and the mission camera centred at (0, 10),
// seeing 5 units up and down.
class TutorialEventsTest : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        view = std::make_unique<MissionViewStub>(0.0f, 10.0f, 8.0f, 5.0f);
        Type<GenericEnemy>("StaticTutorialZombie", 4);
        Type<GenericEnemy>("TutorialCrate", 1);
        Make();
    }

    // Scans the full slot range and keeps the active slots, so the result is in slot order. Tests
    // that compare zombies[j] with SpawnPositions[j] therefore also rely on spawns filling the
    // slots in ascending order.
    std::vector<EnemyBaseClass*> Spawned() const {
        std::vector<EnemyBaseClass*> enemies;
        for (int32_t i = 0; i < EnemyManager::MaxInUsePoolSize; ++i)
            if (manager->Slot(i).bActive) enemies.push_back(manager->Slot(i).enemy);
        return enemies;
    }

    std::unique_ptr<MissionViewStub> view;
};

TEST_F(TutorialEventsTest, StaticZombiesStandAtTheirPointsAndOnlyTheRightFacingOnesAreMirrored) {
    SpawnStaticZombies event;
    event.SpawnPositions = {{1.0f, 2.0f}, {3.0f, 4.0f}, {5.0f, 6.0f}};
    event.FaceRight = {false, true, false};
    event.Init(0.0f);
    EXPECT_FALSE(event.ResetObj(0.0f));  // one-shot
    const std::vector<EnemyBaseClass*> zombies = Spawned();
    ASSERT_EQ(zombies.size(), 3u);
    for (size_t j = 0; j < zombies.size(); ++j) {
        EXPECT_EQ(zombies[j]->NameHash, Hash32::Compute("StaticTutorialZombie"));
        EXPECT_EQ(zombies[j]->Pos, event.SpawnPositions[j]);
        EXPECT_EQ(zombies[j]->Target, hero);
        // Unmirrored art faces left. Index 1 is the one with FaceRight set, so it alone gets a
        // negative x scale.
        EXPECT_EQ(zombies[j]->Scale.x, j == 1 ? -1.0f : 1.0f) << j;
    }
}

TEST_F(TutorialEventsTest, ZombiesWithoutAFacingFaceLeft) {
    SpawnStaticZombies event;
    event.SpawnPositions = {{1.0f, 2.0f}, {3.0f, 4.0f}};
    // One facing for two positions: index 0 is mirrored, while index 1 has no entry, falls back to
    // left and is counted in the warning as "1 of 2".
    event.FaceRight = {true};
    event.Init(0.0f);
    LogCapture log;
    event.ResetObj(0.0f);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"1 of 2 static zombies have no facing; they face left"});
    const std::vector<EnemyBaseClass*> zombies = Spawned();
    ASSERT_EQ(zombies.size(), 2u);
    EXPECT_EQ(zombies[0]->Scale.x, -1.0f);
    EXPECT_EQ(zombies[1]->Scale.x, 1.0f);
}

TEST_F(TutorialEventsTest, CrateLandsEightyPercentOfTheWayDownTheView) {
    SpawnTutorialCrate event;
    event.Init(0.0f);
    EXPECT_FALSE(event.ResetObj(0.0f));
    const std::vector<EnemyBaseClass*> crates = Spawned();
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_EQ(crates[0]->NameHash, Hash32::Compute("TutorialCrate"));
    // The 80 percent is measured from the camera centre to the lower edge, not from the top: 10 -
    // 0.8 * 5 = 6.
    EXPECT_EQ(crates[0]->Pos, Vector2(0.0f, 6.0f));
    // Unlike the static zombies, which target the hero, the crate is spawned without a target.
    EXPECT_EQ(crates[0]->Target, nullptr);
}

// A tutorial timeline: the camera locks at once, a blocking wait holds everything after it until
// the tutorial's trigger arrives, and a trigger sent before the wait started is lost.
TEST_F(TutorialEventsTest, TheWaitHoldsTheTimelineUntilATriggerArrivesWhileItIsActive) {
    MissionEventList list;
    auto wait = std::make_shared<WaitForTutorialTrigger>();
    wait->BlockingEvent = true;
    auto zombies = std::make_shared<SpawnStaticZombies>();
    zombies->SpawnPositions = {{1.0f, 2.0f}};
    zombies->FaceRight = {false};
    list.Events.push_back({0.0f, 0.0f, std::make_shared<LockCamera>(), nullptr});
    list.Events.push_back({1.0f, 0.0f, wait, nullptr});
    // Shares its start time with the wait but stands after it in the list, so the blocking wait
    // has to hold it back.
    list.Events.push_back({1.0f, 0.0f, zombies, nullptr});
    list.Init(&mission, false);
    list.ResetObj(0.0f, 0);

    list.SendTutorialTrigger();  // no wait active yet: lost
    list.FrameUpdate(0.5f, false);
    EXPECT_TRUE(view->cam->CamLockedVert);
    EXPECT_TRUE(list.ActiveEvents().empty());  // the lock was one-shot
    // Ten frames add 5 seconds, far beyond the start time of 1. The wait is still active and the
    // zombies are still held, so passing time alone does not release them.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(list.FrameUpdate(0.5f, false));
    ASSERT_EQ(list.ActiveEvents().size(), 1u);
    EXPECT_TRUE(Spawned().empty());

    list.SendTutorialTrigger();
    // The trigger does not advance the timeline itself. The next frame ends the wait, and the held
    // event starts only in the frame after that.
    EXPECT_TRUE(Spawned().empty());
    list.FrameUpdate(0.5f, false);  // the wait ends
    EXPECT_TRUE(list.ActiveEvents().empty());
    EXPECT_TRUE(list.FrameUpdate(0.5f, false));  // the zombies come and the timeline is done
    EXPECT_EQ(Spawned().size(), 1u);
}

}  // namespace
