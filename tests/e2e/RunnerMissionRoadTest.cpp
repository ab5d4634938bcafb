// A runner mission played headless from the scene root's start through engine frames to its end
// modal: its timeline running out, its clock passing the timeline's length and the squad crossing
// the finish line give the victory modal; the squad, grown by a gate, bitten to death gives the
// defeat modal; a replay with the same seed gives the same log; a focus loss stores no resume save.
#include "tests/e2e/RunnerMissionRoad.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/text/Format.h"
#include "game/combat/DestructibleObj.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "game/presentation/GameOverModal.h"
#include "game/presentation/WinModal.h"

namespace {

constexpr int kMaxFrames = 30 * 40;

struct VictoryCase {
    const char* name;
    const char* mission;  // of the road's designer files
    RoadLog log;
    int32_t stars;
};

class RunnerVictory : public RunnerMissionRoad, public ::testing::WithParamInterface<VictoryCase> {};

// Three runners (20 health, walking at the squad at 2 units per second) come at 0.5 s; the gun
// kills them on the way in, and the squad keeps fighting through the 2 s before the modal. The
// stars light at a fifth, half and all of the kills due.
TEST_P(RunnerVictory, EndsInTheVictoryModal) {
    const VictoryCase& c = GetParam();
    LoggedRunnerMission mission;
    RoadMissionAs(c.mission, mission);
    LoadRunner(mission, 21);
    ASSERT_TRUE(GameManager::InitComplete);
    EXPECT_EQ(GameManager::Mode, GameManager::GameMode::Runner);

    ModalBase* modal = Play(kMaxFrames);

    ASSERT_NE(dynamic_cast<WinModal*>(modal), nullptr);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(squads->GetTotalPlayersKills(), mission.kills);
    EXPECT_EQ(StarsLit(), c.stars);
    EXPECT_TRUE(SessionData::BoolDict["WonLastMission"]);
    EXPECT_TRUE(GameManager::Paused());
}

const RoadLog kFirstClump = {"spawn Runner at -0.042,6.076", "spawn Runner at -0.494,5.933",
                             "spawn Runner at -0.452,6.354"};

RoadLog With(RoadLog head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A second clump of two every 1.5 s from 1 s: the list runs out once its last repeat has come (a
// start one frame late drops a repeat), and twenty repeats outlast the 3.5 s clock. Without it, a
// finish line at 3 s stops the clock until the leader is past it.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerVictory,
    ::testing::Values(
        VictoryCase{"ListRunsOut", "dash_out",
                    With(kFirstClump, {"spawn Runner at -0.305,6.565", "spawn Runner at -0.038,6.147", "kill 1",
                                       "kill 2", "spawn Runner at -0.305,7.178", "spawn Runner at -0.038,6.76",
                                       "frame 77: won", "kill 3", "kill 4", "frame 138: SpawnWinModal"}),
                    2},
        VictoryCase{"ClockPassesItsLength", "dash_on",
                    With(kFirstClump, {"spawn Runner at -0.305,6.565", "spawn Runner at -0.038,6.147", "kill 1",
                                       "kill 2", "spawn Runner at -0.305,7.178", "spawn Runner at -0.038,6.76",
                                       "kill 3", "kill 4", "frame 107: won", "kill 5", "frame 168: SpawnWinModal"}),
                    0},  // 43 runners due: five kills light no star
        VictoryCase{"FinishLineCrossed", "dash_home",
                    With(kFirstClump, {"kill 1", "kill 2", "end signalled", "frame 238: won",
                                       "frame 299: SpawnWinModal"}),
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

// A gate at 0.5 s offers the locked follower on both halves, trapped on a crate of 10 health; the
// gun shoots the crate apart and the follower joins. Six biters at 4 s, too strong for the gun,
// then bite the leader to death, the follower takes the lead, and it falls too: the squad is lost.
TEST_F(RunnerMissionRoad, TheSquadBittenToDeathOpensTheDefeatModal) {
    LoggedRunnerMission mission;
    RoadMissionAs("dash_bitten", mission);
    LoadRunner(mission, 21);
    ASSERT_EQ(squads->LocalSquad->GetNumUnlocked(), 1);
    for (int frame = 0; frame < 110; ++frame) engine::Engine::Tick(kFrame);
    ASSERT_EQ(squads->LocalSquad->GetNumUnlocked(), 2);
    const PlayableChar* follower = squads->LocalSquad->GetSquad()[1];
    EXPECT_EQ(follower->ControlType, PlayableChar::ControlTypes::RunnerSquad);

    ModalBase* modal = Play(kMaxFrames);

    ASSERT_NE(dynamic_cast<GameOverModal*>(modal), nullptr);
    // The last death waits out the root's 1.5 s; the frames count from the join.
    EXPECT_EQ(log, (RoadLog{"spawn Biter at -0.042,7.489", "spawn Biter at -0.587,7.697",
                            "spawn Biter at -0.776,7.094", "spawn Biter at -0.387,6.862",
                            "spawn Biter at -0.435,7.616", "spawn Biter at -0.945,7.549", "frame 112: lost",
                            "frame 158: SpawnGameOverModal false false"}));
    EXPECT_EQ(squads->LocalPlayer.Get(), follower);
    for (const PlayableChar* member : squads->LocalSquad->GetSquad()) {
        EXPECT_LE(member->CurrentHealth, 0.0f) << member->InternalIdentifier;
        EXPECT_EQ(member->ControlType, PlayableChar::ControlTypes::DeadRunner) << member->InternalIdentifier;
    }
    EXPECT_FALSE(SessionData::BoolDict["WonLastMission"]);
}

// Four dashers of a first clump bite the frail leader (10 health) to death in the 2 s between the
// win and its modal: the mission stays won.
TEST_F(RunnerMissionRoad, TheLeadersDeathDuringTheVictoryCountdownKeepsTheVictory) {
    LoggedRunnerMission mission;
    RoadMissionAs("dash_ambush", mission);
    LoadRunner(mission, 21, "Frail Scout");

    ModalBase* modal = Play(kMaxFrames);

    ASSERT_NE(dynamic_cast<WinModal*>(modal), nullptr);
    EXPECT_LE(squads->LocalPlayer->CurrentHealth, 0.0f);
    EXPECT_TRUE(SessionData::BoolDict["WonLastMission"]);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.end()[-2], "frame 15: won");
    EXPECT_EQ(log.back(), "frame 76: SpawnWinModal");
}

// Notes each obstacle of the track as it comes into play and as it leaves it.
class RunnerObstacles : public RunnerMissionRoad {
protected:
    void NoteObstacles(int frame) {
        const DestructibleObjManager* objects = DestructibleObjManager::Instance.Get();
        if (!objects) return;
        std::set<const DestructibleObj*> now;
        for (int32_t i = 0; i < DestructibleObjManager::MaxInUsePoolSize; ++i) {
            const auto& slot = objects->Slot(i);
            if (!slot.bActive) continue;
            now.insert(slot.obj);
            if (!inPlay.contains(slot.obj))
                log.push_back(engine::Format("frame {0}: {1} at {2:0.###},{3:0.###}", frame, slot.obj->InternalIdentifier,
                                             slot.obj->Pos.x, slot.obj->Pos.y));
        }
        for (const DestructibleObj* gone : inPlay)
            if (!now.contains(gone))
                log.push_back(engine::Format("frame {0}: {1} at x {2:0.###} gone", frame, gone->InternalIdentifier, gone->Pos.x));
        inPlay = std::move(now);
    }

    std::set<const DestructibleObj*> inPlay;
};

// The timeline's crates come in on the spawn line, one unit above the view: one straight ahead at
// 0.5 s, which the gun shoots apart on the way in, then at 1 s a pair pulled inside the walls of
// the 3-unit track (half a unit wide, so at most 1.25 from the middle), the right one half a unit
// higher. The leader runs past them, the left one falls below the view, and the mission is won at
// the finish line all the same.
TEST_F(RunnerObstacles, TheTimelinesCratesComeInOnTheTrackAndTheOneAheadIsShotApart) {
    LoggedRunnerMission mission;
    RoadMissionAs("dash_crates", mission);
    watch = [this](int frame) { NoteObstacles(frame); };
    LoadRunner(mission, 21);

    ModalBase* modal = Play(kMaxFrames);

    ASSERT_NE(dynamic_cast<WinModal*>(modal), nullptr);
    EXPECT_EQ(log, (RoadLog{"frame 15: Small crate at 0,5.927", "frame 30: Small crate at -1.25,6.127",
                            "frame 30: Small crate at 1.25,6.627", "frame 30: Small crate at x 0 gone", "end signalled",
                            "frame 238: won", "frame 287: Small crate at x -1.25 gone", "frame 299: SpawnWinModal"}));
}

class RunnerReplay : public RunnerMissionRoad {
public:
    RoadLog PlayWithSeed(uint32_t seed) {
        ResetForReplay();
        LoggedRunnerMission mission;
        RoadMissionAs("dash_replay", mission);
        LoadRunner(mission, seed);
        Play(kMaxFrames);
        // The scene goes while its mission is still there.
        RoadLog played = log;
        ResetForReplay();
        return played;
    }
};

TEST_F(RunnerReplay, TheSameSeedGivesTheSameEventLog) {
    ExpectTheSameSeedToGiveTheSameLog([this](uint32_t seed) { return PlayWithSeed(seed); }, "SpawnWinModal");
}

// A runner mission keeps no snapshot, and the game writes no resume save for it at all: a focus
// loss mid-run leaves the save folder empty, and the next visit to the main menu offers no resume.
TEST_F(RunnerMissionRoad, AFocusLossStoresNoResumeSaveAndTheMenuOffersNone) {
    App* app = MakeStandInApp();
    LoggedRunnerMission mission;
    RoadMissionAs("dash_long", mission);
    LoadRunner(mission, 21);

    ASSERT_NO_FATAL_FAILURE(LoseFocusMidMission(45));

    ExpectNoResumeSave(mission);

    ExpectTheMainMenuToOfferNoResume(*app);
}

}  // namespace
