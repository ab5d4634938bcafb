#include "game/mission/BossFightEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/combat/BarrierManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/GeneralSpawnEvent.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/game/mission/MissionEventScene.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vector2;

// A scene with walls to put up, a zombie, a crate and two boss types.
class BossFightEventTest : public MissionEventScene {
protected:
    void SetUp() override {
        MissionEventScene::SetUp();
        barriers = MakeWalls();
        Enemy("Zombie");
        Enemy("Crate")->IsCrate = true;
        Enemy("Brute", 1)->IsBoss = true;
        Enemy("Queen", 1)->IsBoss = true;
        Build();
        fight.Bosses = {"Brute", "Queen"};
        fight.DelayBeforeBossSpawn = {0.0f, 5.0f};
    }
    void Start() {
        fight.Init(30.0f);
        ASSERT_TRUE(fight.ResetObj(0.0f));
    }
    EnemyBaseClass* Boss(size_t spawnIndex) const {
        const std::vector<EnemyBaseClass*>* bosses = nullptr;
        if (!manager->AreBossesActive(bosses) || spawnIndex >= bosses->size()) return nullptr;
        return (*bosses)[spawnIndex];
    }

    BarrierManager* barriers = nullptr;
    BossFightEvent fight;
};

TEST_F(BossFightEventTest, TheStartClearsTheMapButCratesWallsTheViewAndPausesTheOtherEvents) {
    At<EventEnemy>("Zombie", {1.0f, 1.0f});
    At<EventEnemy>("Crate", {2.0f, 1.0f});
    Start();
    EXPECT_EQ(Alive("Zombie"), 0);
    EXPECT_EQ(Alive("Crate"), 1);
    EXPECT_TRUE(BarrierManager::MapBoundsActive);
    EXPECT_EQ(kind.log, (std::vector<std::string>{"pause events"}));
    EXPECT_EQ(kind.pausedFor, &fight);
    EXPECT_EQ(fight.GetEventDuration(), 0.0f);  // the timeline entry's duration does not count
}

// The first boss spawns at the centre of the new walls in the first frame, the second 5 s after
// the start at a random point inside them; the fight waits for both to be dead.
TEST_F(BossFightEventTest, TwoBossesSpawnAtTheirDelaysAndTheFightEndsWhenBothAreDead) {
    Start();
    const Vector2 centre((BarrierManager::MapTL.x + BarrierManager::MapBR.x) / 2.0f,
                         (BarrierManager::MapTL.y + BarrierManager::MapBR.y) / 2.0f);
    EXPECT_FALSE(Step(fight, 1, 0.5f));
    ASSERT_EQ(EventEnemy::spawnedAt.size(), 1u);
    EXPECT_NEAR(EventEnemy::spawnedAt[0].x, centre.x, 1e-5f);
    EXPECT_NEAR(EventEnemy::spawnedAt[0].y, centre.y, 1e-5f);

    manager->ReturnToPool(Boss(0), true);  // the first dies before the second is due
    EXPECT_FALSE(Step(fight, 8, 0.5f));    // 4.5 s
    EXPECT_EQ(Alive("Queen"), 0);
    EXPECT_FALSE(Step(fight, 1, 0.5f));  // 5 s
    ASSERT_EQ(Alive("Queen"), 1);
    const Vector2 second = EventEnemy::spawnedAt.back();
    EXPECT_GT(second.x, BarrierManager::MapTL.x);
    EXPECT_LT(second.x, BarrierManager::MapBR.x);
    EXPECT_GT(second.y, BarrierManager::MapBR.y);
    EXPECT_LT(second.y, BarrierManager::MapTL.y);

    EXPECT_FALSE(Step(fight, 4, 0.5f));  // the fight holds while a boss lives
    manager->ReturnToPool(Boss(0), true);
    EXPECT_TRUE(Step(fight, 1, 0.5f));
    EXPECT_FALSE(BarrierManager::MapBoundsActive);
    EXPECT_EQ(kind.log, (std::vector<std::string>{"pause events", "unpause events", "resume objectives", "checkpoint"}));
    EXPECT_TRUE(SessionData::BoolDict["FirstBossCleared"]);
}

TEST_F(BossFightEventTest, ABossOfAnotherMissionLogsEveryFrameAndTheFightNeverEnds) {
    LogCapture log;
    fight.Bosses = {"Ghost"};
    fight.DelayBeforeBossSpawn = {0.0f};
    Start();
    EXPECT_FALSE(Step(fight, 3));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>(3, "Boss type Ghost is not in mission list.")));
}

TEST_F(BossFightEventTest, AClearingFightEndsTheTimelineAndClearsTheActiveEventsWithoutPausing) {
    fight.ClearAllCurrentlyActiveEvents = true;
    fight.PauseAllOtherEvents = false;
    EXPECT_TRUE(fight.ClearsOtherEvents());
    Start();
    EXPECT_EQ(kind.log, (std::vector<std::string>{"clear events"}));
}

// On a timeline the fight holds the other events where they are: a spawner spawns nothing
// during the fight and goes on with its countdown after it.
TEST_F(BossFightEventTest, ATimelineSpawnerWaitsOutTheFight) {
    auto spawner = std::make_shared<GeneralSpawnEvent>();
    spawner->EnemyType = "Zombie";
    spawner->MaxAllowedAliveAtOnce = -1;
    auto boss = std::make_shared<BossFightEvent>();
    boss->Bosses = {"Brute"};
    boss->DelayBeforeBossSpawn = {0.0f};
    MissionEventList timeline;
    timeline.Events = {{0.0f, 100.0f, spawner, nullptr}, {1.5f, 0.0f, boss, nullptr}};
    kind.timeline = &timeline;
    timeline.Init(&kind, false);
    timeline.ResetObj(0.0f, 0);
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) timeline.FrameUpdate(0.25f, false);
    };

    step(5);  // 1.25 s: the spawns at 0.25 and 1.25 s
    EXPECT_EQ(Alive("Zombie"), 2);
    step(1);  // 1.5 s: the fight clears the map and its boss comes at once
    EXPECT_EQ(Alive("Zombie"), 0);
    EXPECT_EQ(Alive("Brute"), 1);
    EXPECT_EQ(kind.pausedFor, timeline.ActiveEvents().back());
    step(12);
    EXPECT_EQ(Alive("Zombie"), 0);
    manager->ReturnToPool(Boss(0), true);
    step(1);  // the fight ends
    EXPECT_EQ(timeline.ActiveEvents().size(), 1u);
    step(3);  // the whole delay after the spawn at 1.25 s is still to run
    EXPECT_EQ(Alive("Zombie"), 0);
    step(1);
    EXPECT_EQ(Alive("Zombie"), 1);
}

// The analytics of a fight without bosses, which starts and ends in two frames.
class BossAnalyticsTest : public MetaFixture {
protected:
    void Fight(std::vector<std::string> bosses = {}) {
        BossFightEvent fight;
        fight.Bosses = std::move(bosses);
        fight.Init(0.0f);
        fight.ResetObj(0.0f);
        fight.FrameUpdate(0.25f);
        fight.FrameUpdate(0.25f);
    }
};

TEST_F(BossAnalyticsTest, StartAndCompleteNameTheBossesAndTheAttempt) {
    SelectCampaign(protos::Story, 1, 3);
    SessionData::CurrentMission = std::make_shared<CampMissionData>();
    SessionData::CurrentMission->ServerCampaignMissionData = std::make_shared<protos::ProtoPlayerMission>();
    SessionData::CurrentMission->ServerCampaignMissionData->set_total_attempts(3);
    BossFightEvent fight;
    fight.Bosses = {"Brute", "Queen"};
    fight.Init(0.0f);
    fight.ResetObj(0.0f);
    EXPECT_EQ(SentValues("BossStart", "bossIdentifier"), std::vector<std::string>{"Brute, Queen"});
    EXPECT_EQ(SentValues("BossStart", "attemptNumber"), std::vector<std::string>{"3"});
    EXPECT_EQ(SentValues("BossStart", "campaign"), std::vector<std::string>{"1"});
    EXPECT_EQ(SentValues("BossStart", "mission"), std::vector<std::string>{"3"});
    EXPECT_TRUE(SentValues("TutorialFunnelSteps", "stepName").empty());
    Fight({});
    EXPECT_EQ(SentValues("BossComplete", "attemptNumber"), std::vector<std::string>{"3"});
}

struct FunnelCase {
    protos::ProtoCampaignType type;
    int32_t campaign;
    int32_t mission;
    std::vector<std::string> steps;
};

class BossFunnel : public BossAnalyticsTest, public ::testing::WithParamInterface<FunnelCase> {};

TEST_P(BossFunnel, OnlyTheFirstBossesOfTheTutorialCampaignsReport) {
    const FunnelCase c = GetParam();
    SelectCampaign(c.type, c.campaign, c.mission);
    Fight();
    Fight();  // a second play reports each step no more
    EXPECT_EQ(SentValues("TutorialFunnelSteps", "stepName"), c.steps);
    EXPECT_EQ(SentValues("BossStart", "mission").size(), 2u);
    EXPECT_EQ(SentValues("BossComplete", "mission").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, BossFunnel, ::testing::Values(
    FunnelCase{protos::Story, 4, 0, {"p0b0Spawned", "p0b0Cleared"}},
    FunnelCase{protos::Story, 4, 1, {"p1b0Spawned", "p1b0Cleared"}},
    FunnelCase{protos::Story, 0, 0, {"h0b0Spawned", "h0b0Cleared"}},
    FunnelCase{protos::Story, 0, 1, {}},
    FunnelCase{protos::Story, 4, 2, {}},
    FunnelCase{protos::Challenge, 4, 0, {}},
    FunnelCase{protos::Story, 1, 0, {}}));

}  // namespace
