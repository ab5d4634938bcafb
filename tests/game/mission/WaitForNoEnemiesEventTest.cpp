#include "game/mission/WaitForNoEnemiesEvent.h"

#include <gtest/gtest.h>

#include "game/mission/SpawnFactory.h"
#include "tests/game/mission/MissionEventScene.h"

namespace {

class WaitForNoEnemiesEventTest : public MissionEventScene {
protected:
    void SetUp() override {
        MissionEventScene::SetUp();
        Enemy("Zombie");
        Enemy("Runner");
        Enemy("Guard");
        Build();
        wait.DelayAfterNoEnemies = 0.5f;
    }
    void Start() {
        wait.Init(0.0f);
        ASSERT_TRUE(wait.ResetObj(0.0f));
    }
    // The frames of 0.25 s until the wait finished, at most 20.
    int FramesUntilFinished() {
        for (int frame = 1; frame <= 20; ++frame)
            if (Step(wait)) return frame;
        return -1;
    }

    WaitForNoEnemiesEvent wait;
};

// Only the listed types count; once they are gone the delay starts in the next frame.
TEST_F(WaitForNoEnemiesEventTest, WaitsForTheListedTypesThenForTheDelay) {
    wait.EnemiesList = {"Zombie"};
    EventEnemy* zombie = At<EventEnemy>("Zombie", {1.0f, 0.0f});
    At<EventEnemy>("Runner", {2.0f, 0.0f});
    Start();
    EXPECT_FALSE(Step(wait, 8));
    manager->ReturnToPool(zombie, true);
    EXPECT_EQ(FramesUntilFinished(), 3);
}

// With an empty list every enemy counts, the guards of a nest too.
TEST_F(WaitForNoEnemiesEventTest, AnEmptyListAlsoWaitsForSpawnerGuards) {
    auto* nest = engine::Object::Create("Nest")->AddComponent<SpawnFactory>();
    EventEnemy* guard = At<EventEnemy>("Guard", {1.0f, 0.0f});
    guard->SetParentSpawner(nest);
    Start();
    EXPECT_FALSE(Step(wait, 8));
    manager->ReturnToPool(guard, true);
    EXPECT_EQ(FramesUntilFinished(), 3);
}

}  // namespace
