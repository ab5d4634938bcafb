// A regular (Game-mode) mission played headless from the scene root's start through engine frames
// to its end modal: a survival timeline that runs out and an objective list that the squad walks
// and fights through give the victory modal; the leader's death and the timer give the defeat modal with the
// right timer flag; a replay with the same seed gives the same log.
#include "engine/text/Format.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/DestObjective.h"
#include "game/mission/DestinationNode.h"
#include "game/mission/GameManager.h"
#include "game/mission/KillEnemiesObjective.h"
#include "game/mission/ObjectiveMission.h"
#include "game/presentation/GameOverModal.h"
#include "game/presentation/VirtualController.h"
#include "game/presentation/WinModal.h"
#include "tests/e2e/GameMissionRoad.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kMaxFrames = 30 * 30;

// The frame number of a log line "frame N: ...".
int FrameOf(const std::string& line) { return std::stoi(line.substr(6, line.find(':') - 6)); }

TEST_F(GameMissionRoad, ASurvivalTimelineThatRunsOutOpensTheVictoryModal) {
    // Four walkers over 3 s; they may bite, the leader stays up.
    Load(RoadMission("outlast"), 21);
    ASSERT_TRUE(GameManager::InitComplete);
    ASSERT_NE(squads->LocalPlayer.Get(), nullptr);

    ModalBase* modal = Play(kMaxFrames);

    ASSERT_NE(dynamic_cast<WinModal*>(modal), nullptr);
    EXPECT_EQ(enemies->EnemyCountForType(Hash32::Compute("Walker")), 4);
    // The timeline's 3 s event ends in frame 91; the modal waits out the root's 2 s after a win.
    EXPECT_EQ(log, (RoadLog{"spawn Walker at -0.423,-0.993", "spawn Walker at -1.446,0.048",
                            "spawn Walker at 1.154,-1.294", "spawn Walker at -1.132,-0.037", "frame 91: won",
                            "frame 152: SpawnWinModal"}));
    EXPECT_TRUE(SessionData::BoolDict["WonLastMission"]);
    EXPECT_TRUE(GameManager::Paused());
}

TEST_F(GameMissionRoad, AnObjectiveListThatTheSquadWalksAndFightsThroughOpensTheVictoryModal) {
    // Reach the first of the map's two destinations, then kill three walkers brought in over 2 s
    // and two over 1 s; the walkers bite a tenth as hard, and the leader cannot die.
    auto& mission = dynamic_cast<ObjectiveMission&>(RoadMission("walkabout"));
    ASSERT_EQ(mission.Objectives.size(), 3u);
    auto& reach = dynamic_cast<DestObjective&>(*mission.Objectives[0]);
    auto& first = dynamic_cast<KillEnemiesObjective&>(*mission.Objectives[1]);
    auto& second = dynamic_cast<KillEnemiesObjective&>(*mission.Objectives[2]);
    roster = {RoadMember("Hero"), RoadMember("Sidekick")};
    auto* stick = Make<VirtualController>("Joystick");
    Load(mission, 9);
    const PlayableChar* leader = squads->LocalPlayer.Get();
    ASSERT_NE(leader, nullptr);
    int32_t kills = 0;
    int32_t done = 0;
    bool reached = false;
    watch = [&](int frame) {
        // The player holds the stick towards the destination while it is the objective.
        const bool walking = mission.curObjective == &reach && reach.node && !reach.bActivated;
        stick->StickVector = walking ? (reach.node->Pos - leader->Pos).normalized() : engine::Vector2::zero;
        stick->Throttle = walking ? 1.0f : 0.0f;
        if (!reached && reach.bActivated) {
            reached = true;
            log.push_back(engine::Format("frame {0}: reached the destination at {1},{2}", frame, reach.node->Pos.x,
                                         reach.node->Pos.y));
        }
        for (; kills < leader->NumEnemyKills; ++kills) log.push_back(engine::Format("frame {0}: kill", frame));
        for (; done < mission.iNumObjectivesCompleted; ++done)
            log.push_back(engine::Format("frame {0}: objective {1} complete", frame, done + 1));
    };

    ModalBase* modal = Play(kMaxFrames);

    ASSERT_NE(dynamic_cast<WinModal*>(modal), nullptr);
    EXPECT_EQ(mission.iNumObjectivesCompleted, 3);
    EXPECT_EQ(first.iNumEnemiesLeft, 0);
    EXPECT_EQ(second.iNumEnemiesLeft, 0);
    EXPECT_EQ(leader->NumEnemyKills, 5);
    // The walk to the map's first destination in its drawn order; then each objective's walkers
    // come in only once it is current. An objective completes on the mission frame after its
    // end, and the next starts a second later.
    EXPECT_EQ(log, (RoadLog{"frame 122: reached the destination at 3,3", "frame 123: objective 1 complete",
                            "spawn Walker at 3.147,3.727", "spawn Walker at 2.012,3.534", "frame 192: kill",
                            "spawn Walker at 4.228,3.699", "frame 208: kill", "frame 224: kill",
                            "frame 225: objective 2 complete", "spawn Walker at 1.283,2.558",
                            "spawn Walker at 1.374,4.096", "frame 288: kill", "frame 304: kill",
                            "frame 305: objective 3 complete", "frame 305: won", "frame 366: SpawnWinModal"}));
    EXPECT_TRUE(SessionData::BoolDict["WonLastMission"]);
}

struct DefeatCase {
    bool timed;         // a timed objective mission, else a survival mission the walkers win
    const char* spawn;  // the defeat modal's spawn, with its timer flag
    int modalDelay;     // frames from the loss to the modal
};

class GameMissionDefeat : public GameMissionRoad, public ::testing::WithParamInterface<DefeatCase> {};

TEST_P(GameMissionDefeat, OpensTheDefeatModalWithItsTimerFlag) {
    const DefeatCase c = GetParam();
    // Six walkers over 20 s that bite twice as hard: the survival mission is lost when they bring
    // the leader down. The timed one has an objective the walkers cannot complete, and the
    // leader cannot die, so only the clock ends it.
    Load(RoadMission(c.timed ? "timed_out" : "overrun"), 5);

    ModalBase* modal = Play(kMaxFrames);

    ASSERT_NE(dynamic_cast<GameOverModal*>(modal), nullptr);
    ASSERT_GE(log.size(), 2u);
    const std::string& lost = log.end()[-2];
    EXPECT_NE(lost.find(": lost"), std::string::npos) << lost;
    EXPECT_NE(log.back().find(c.spawn), std::string::npos) << log.back();
    EXPECT_EQ(FrameOf(log.back()) - FrameOf(lost), c.modalDelay);
    EXPECT_FALSE(SessionData::BoolDict["WonLastMission"]);
    const PlayableChar* leader = squads->LocalPlayer.Get();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->CurrentHealth <= 0.0f, !c.timed);
}

// A death waits out the root's 1.5 s before the modal; a timer loss opens it on the next frame.
INSTANTIATE_TEST_SUITE_P(Table, GameMissionDefeat,
                         ::testing::Values(DefeatCase{false, "SpawnGameOverModal false false", 46},
                                           DefeatCase{true, "SpawnGameOverModal true false", 1}),
                         [](const auto& info) { return std::string(info.param.timed ? "TimeOut" : "LeaderDeath"); });

// Plays the defeat-by-death mission with a seed and keeps its whole log.
class GameMissionReplay : public GameMissionRoad {
public:
    RoadLog PlayWithSeed(uint32_t seed) {
        ResetStatics();
        log.clear();
        // Eight walkers over 4 s that bite half as hard, until the leader is down.
        Load(RoadMission("bitten"), seed);
        Play(kMaxFrames);
        RoadLog played = log;
        ResetStatics();
        return played;
    }
};

TEST_F(GameMissionReplay, TheSameSeedGivesTheSameEventLog) {
    ExpectTheSameSeedToGiveTheSameLog([this](uint32_t seed) { return PlayWithSeed(seed); },
                                      "SpawnGameOverModal false false");
}

}  // namespace
