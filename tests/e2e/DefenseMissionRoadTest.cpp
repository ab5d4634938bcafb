// A defense mission played headless from the scene root's start through engine frames to its end
// modal: the waves shot down after the timeline's end signal give the result stars and the victory
// modal; walkers too strong for the gun wear the base down and give the defeat modal; a replay
// with the same seed gives the same log; a focus loss stores no resume save, and a resumed defense
// mission plays again from its start.
#include "tests/e2e/DefenseMissionRoad.h"

#include <gtest/gtest.h>

#include <string>

#include "game/meta/LoadSaveProgress.h"
#include "engine/io/File.h"
#include "engine/loop/Engine.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapDefense.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/GameOverModal.h"
#include "game/presentation/WinModal.h"

namespace {

constexpr int kMaxFrames = 30 * 40;

class DefenseRoad : public DefenseMissionRoad {
protected:
    // The walkers of the victory, two waves of three at 0.5 s and 2 s: two bullets bring one down,
    // and one at the melee line wears the base down by half its attack a second; the timeline
    // ends at 3 s.
    void WinnableMission(LoggedDefenseMission& mission) { RoadMissionAs("hold", mission); }
};

TEST_F(DefenseRoad, TheLastWaveShotDownAfterTheEndSignalOpensTheVictoryModalWithItsStars) {
    LoggedDefenseMission mission;
    WinnableMission(mission);
    LoadDefense(mission, 21);
    ASSERT_TRUE(GameManager::InitComplete);
    EXPECT_EQ(GameManager::Mode, GameManager::GameMode::Defense);
    // The squad stands at the map's first place, and the base holds the squad's health.
    ASSERT_NE(squads->LocalPlayer.Get(), nullptr);
    EXPECT_EQ(squads->LocalPlayer->Pos, engine::Vector2(0.0f, kBaseY));
    EXPECT_FLOAT_EQ(DefenseSceneManager::TheMap->fMaxHealth, 80.0f);

    ModalBase* modal = Play(kMaxFrames);

    ASSERT_NE(dynamic_cast<WinModal*>(modal), nullptr);
    // The walkers that reached the melee line wore the base down to 79 %: two of the three stars.
    // The results start when the last walker is down, the stars play, and 2 s after the last
    // one the mission is won; the modal follows 2 s later.
    EXPECT_EQ(log, (RoadLog{"spawn Raider at 0.422,4.464", "spawn Raider at 0.893,4.372",
                            "spawn Raider at 0.304,4.878", "spawn Raider at -0.517,4.418",
                            "spawn Raider at 0.145,4.421", "spawn Raider at -0.416,3.899", "end signalled",
                            "kill 1", "kill 2", "kill 3", "kill 4", "kill 5", "kill 6", "frame 339: won",
                            "frame 400: SpawnWinModal"}));
    EXPECT_NEAR(BaseHealth(), 0.7875f, 1e-4f);
    EXPECT_EQ(scene->NumStarsEarned, 2);
    for (const DefenseStarUI* star : hud->ProgressStars) EXPECT_TRUE(star->IsFinished());
    EXPECT_EQ(squads->GetTotalPlayersKills(), 6);
    EXPECT_TRUE(SessionData::BoolDict["WonLastMission"]);
}

// Four armoured walkers the gun cannot bring down stand at the melee line until the base falls.
TEST_F(DefenseRoad, TheBaseWornDownOpensTheDefeatModal) {
    LoggedDefenseMission mission;
    RoadMissionAs("hold_fallen", mission);
    LoadDefense(mission, 21);

    ModalBase* modal = Play(kMaxFrames);

    ASSERT_NE(dynamic_cast<GameOverModal*>(modal), nullptr);
    EXPECT_EQ(log, (RoadLog{"spawn Armoured Raider at -0.516,4.464", "spawn Armoured Raider at -0.045,4.372",
                            "spawn Armoured Raider at -0.634,4.878", "spawn Armoured Raider at 0.441,4.421",
                            "end signalled",
                            "frame 207: lost", "frame 253: SpawnGameOverModal false false"}));
    EXPECT_LE(BaseHealth(), 0.0f);
    EXPECT_EQ(scene->NumStarsEarned, 0);
    EXPECT_FALSE(SessionData::BoolDict["WonLastMission"]);
}

class DefenseReplay : public DefenseRoad {
public:
    // Plays the victory with a seed, resuming when `resuming` (the resume modal's flag) is set.
    RoadLog PlayWithSeed(uint32_t seed, bool resuming = false) {
        ResetForReplay();
        SessionData::IsResumingGame = resuming;
        LoggedDefenseMission mission;
        WinnableMission(mission);
        LoadDefense(mission, seed);
        startHealth = BaseHealth();
        Play(kMaxFrames);
        // The scene goes while its mission is still there.
        RoadLog played = log;
        ResetForReplay();
        return played;
    }
    float startHealth = -1.0f;
};

TEST_F(DefenseReplay, TheSameSeedGivesTheSameEventLog) {
    ExpectTheSameSeedToGiveTheSameLog([this](uint32_t seed) { return PlayWithSeed(seed); }, "SpawnWinModal");
}

// A defense mission keeps no snapshot. With a stored resume save on disk and the resume flag set,
// the mission reads the save's progress, ignores it and plays exactly as a fresh start; its
// victory then deletes the save.
TEST_F(DefenseReplay, AResumedDefenseMissionPlaysAgainFromItsStart) {
    const RoadLog fresh = PlayWithSeed(21);

    ASSERT_TRUE(engine::CreateFolder(LoadSaveProgress::BasePath()));
    const LoadSaveProgress::Bytes key{'1', 'a'};
    for (const int32_t part : {LoadSaveProgress::iMissionInfo, LoadSaveProgress::iSquadState})
        ASSERT_TRUE(LoadSaveProgress::StoreData(part, "{}", key));
    ASSERT_TRUE(LoadSaveProgress::StoreData(LoadSaveProgress::iMissionProgress, R"({"CurMissionTime":9.5})", key));
    ASSERT_TRUE(LoadSaveProgress::StoreData(LoadSaveProgress::iSquadNames, "21a", LoadSaveProgress::InitialKey()));
    int32_t attempts = 0;
    ASSERT_TRUE(LoadSaveProgress::IsGameInProgress(attempts));

    const RoadLog resumed = PlayWithSeed(21, true);

    EXPECT_FLOAT_EQ(startHealth, 1.0f);
    EXPECT_EQ(resumed, fresh);
    EXPECT_FALSE(LoadSaveProgress::IsGameInProgress(attempts));
}

// The game writes no resume save for a defense mission: a focus loss mid-mission leaves the save
// folder empty.
TEST_F(DefenseRoad, AFocusLossStoresNoResumeSave) {
    MakeStandInApp();
    LoggedDefenseMission mission;
    WinnableMission(mission);
    LoadDefense(mission, 21);

    ASSERT_NO_FATAL_FAILURE(LoseFocusMidMission(60));

    ExpectNoResumeSave(mission);
    engine::Engine::SetFocus(true);
}

}  // namespace
