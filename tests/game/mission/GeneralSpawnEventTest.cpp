#include "game/mission/GeneralSpawnEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/mission/MissionEventScene.h"
#include "tests/support/LogCapture.h"

namespace {

class GeneralSpawnEventTest : public MissionEventScene {
protected:
    void SetUp() override {
        MissionEventScene::SetUp();
        Enemy("Zombie");
        Build();
        event.EnemyType = "Zombie";
        event.DelayBetweenSpawns = 1.0f;
    }
    void Start(float duration = 10.0f) {
        event.Init(duration);
        ASSERT_TRUE(event.ResetObj(0.0f));
    }
    // The live zombies after each of `frames` steps of 0.25 s.
    std::vector<int32_t> AliveEachFrame(int frames) {
        std::vector<int32_t> counts;
        for (int i = 0; i < frames; ++i) {
            Step(event);
            counts.push_back(Alive("Zombie"));
        }
        return counts;
    }

    GeneralSpawnEvent event;
};

// The first spawn comes 0.25 s after the start; the burst's second enemy follows in the next
// frame, and the next spawn time brings only the one the total still allows.
TEST_F(GeneralSpawnEventTest, BurstOfTwoStopsAtATotalOfThreeAndThenIdlesUntilItsDuration) {
    event.NumEnemiesToSpawnEachTime = 2;
    event.TotalEnemiesToSpawn = 3;
    Start(2.0f);
    EXPECT_EQ(AliveEachFrame(8), (std::vector<int32_t>{1, 2, 2, 2, 3, 3, 3, 3}));
    EXPECT_TRUE(Step(event));  // 2.25 s is past the duration
}

// A burst whose last enemy completes the total leaves no room for a timed spawn in that frame.
TEST_F(GeneralSpawnEventTest, NoSpawnGoesPastTheTotalWhenTheDelayIsZero) {
    event.DelayBetweenSpawns = 0.0f;
    event.NumEnemiesToSpawnEachTime = 2;
    event.TotalEnemiesToSpawn = 2;
    Start();
    EXPECT_EQ(AliveEachFrame(4), (std::vector<int32_t>{1, 2, 2, 2}));
}

// A restart of the same copy (its objective current again) counts its total afresh and drops the
// burst it was in.
TEST_F(GeneralSpawnEventTest, ARestartCountsTheTotalAfreshAndDropsAnUnfinishedBurst) {
    event.NumEnemiesToSpawnEachTime = 3;
    event.TotalEnemiesToSpawn = 3;
    Start();
    EXPECT_EQ(AliveEachFrame(2), (std::vector<int32_t>{1, 2}));  // one of the burst still to come
    manager->RemoveAllEnemies(true);
    ASSERT_TRUE(event.ResetObj(0.0f));
    EXPECT_EQ(AliveEachFrame(4), (std::vector<int32_t>{1, 2, 3, 3}));
}

// At the cap the countdown stands still; after a death the spawn comes one full delay later.
TEST_F(GeneralSpawnEventTest, TheAliveCapHoldsTheDelayUntilOneDies) {
    event.MaxAllowedAliveAtOnce = 1;
    Start();
    EXPECT_EQ(AliveEachFrame(8), (std::vector<int32_t>(8, 1)));
    manager->RemoveAllEnemies(true);
    EXPECT_EQ(AliveEachFrame(4), (std::vector<int32_t>{0, 0, 0, 1}));
}

TEST_F(GeneralSpawnEventTest, AnUnknownTypeLogsEveryFrameUntilTheDurationEnds) {
    LogCapture log;
    event.EnemyType = "Ghost";
    Start(0.6f);
    EXPECT_FALSE(Step(event, 2));
    EXPECT_TRUE(Step(event));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>(2, "Enemy type Ghost is not in mission list.")));
}

// A repeating spawner ends when its repeats are used up, whatever its timeline duration.
TEST_F(GeneralSpawnEventTest, ARepeatingSpawnerEndsWithItsRepeats) {
    event.RepeatingEvent = true;
    event.NumberOfTimesToRepeat = 2;
    event.Cooldown = 1.0f;
    Start(100.0f);
    EXPECT_FALSE(Step(event, 7));
    EXPECT_TRUE(Step(event));
    EXPECT_EQ(Alive("Zombie"), 2);
}

}  // namespace
