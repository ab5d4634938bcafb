// The focus-loss resume road of a Game-mode mission: a focus loss during the mission writes the
// resume save into the data folder; after a restart (the whole world gone, the folder kept) the
// main menu's resume prompt restores the mission's identity and squad, and the mission scene
// continues the objective, the clock, the map's destination order and the squad where they were.
// A damaged or foreign save is discarded with its log line and the mission starts afresh.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/File.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/GameManager.h"
#include "game/mission/KillEnemiesObjective.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/ObjectiveMission.h"
#include "game/presentation/ResumeGameModal.h"
#include "game/presentation/WinModal.h"
#include "protobuf/campaign.pb.h"
#include "tests/e2e/GameMissionRoad.h"
#include "tests/e2e/GameRoadFixtures.h"
#include "tests/support/FakeMetagameConnection.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr int kMaxFrames = 30 * 30;

// The road's objective mission: kill three walkers, then three more, on a map of four
// destinations visited in a random order. The assets are the loaded ones.
struct TwoKillObjectives {
    ObjectiveMission* mission = nullptr;
    KillEnemiesObjective* first = nullptr;
    KillEnemiesObjective* second = nullptr;
};

// What the save must bring back, read off the running mission at the focus loss.
struct Played {
    float clock = 0.0f;
    int32_t nextPick = 0;
    int32_t completed = 0;
    int32_t enemiesLeft = 0;
    MissionObjectiveBase::StandardSaveData timeline;  // the current objective's timeline checkpoint
    std::vector<int32_t> destinationOrder;
    std::vector<std::string> members;
    std::vector<float> healths;
    std::vector<int32_t> kills;
    int32_t xpLevel = 0;
    int32_t xp = 0;
};

class GameMissionResume : public GameMissionRoad {
protected:
    void TearDown() override {
        ResetGateway();
        GameMissionRoad::TearDown();
    }

    // What a start of the game has before any mission: the designer data read, the roster and
    // the campaigns; `m` is the mission "two_kills" of the read data, whose walkers bite half as
    // hard and whose leader cannot die.
    void Boot(TwoKillObjectives& m) {
        m.mission = &dynamic_cast<ObjectiveMission&>(RoadMission("two_kills"));
        ASSERT_EQ(m.mission->Objectives.size(), 2u);
        m.first = &dynamic_cast<KillEnemiesObjective&>(*m.mission->Objectives[0]);
        m.second = &dynamic_cast<KillEnemiesObjective&>(*m.mission->Objectives[1]);
        roster = {RoadMember("Hero"), RoadMember("Sidekick")};
        engine::Object* holder = engine::Object::Create("Players");
        holder->AddComponent<PlayerManager>()->chars = roster;
        engine::DontDestroyOnLoad(holder);
        campaigns = RoadCampaigns();
        HoldCampaigns(campaigns);
    }
    // The mission chosen from the campaign screen and played in the Game state until the squad
    // has made `kills` kills.
    void PlayUntilKills(TwoKillObjectives& m, int32_t kills) {
        MakeStandInApp();
        ChooseMission(*campaigns, *m.mission);
        Load(*m.mission, 9);  // the scene root puts the game in its Game state
        for (int frame = 0; frame < kMaxFrames && squads->GetTotalPlayersKills() < kills; ++frame)
            engine::Engine::Tick(kFrame);
        ASSERT_EQ(squads->GetTotalPlayersKills(), kills);
    }

    Played Snapshot(const TwoKillObjectives& m) const {
        Played p;
        p.clock = m.mission->CurMissionTime;
        p.nextPick = m.mission->iObjIdx;
        p.completed = m.mission->iNumObjectivesCompleted;
        p.enemiesLeft = m.second->iNumEnemiesLeft;
        m.second->GetSaveData(p.timeline);
        p.destinationOrder = maps->CurMap->iRandomizedDestIndices;
        for (const PlayableChar* member : squads->LocalSquad->GetSquad()) {
            p.members.push_back(member->InternalIdentifier);
            p.healths.push_back(member->CurrentHealth);
            p.kills.push_back(member->NumEnemyKills);
        }
        p.xpLevel = squads->LocalSquad->XPLevel;
        p.xp = squads->LocalSquad->CurXP;
        return p;
    }

    // The main menu's resume prompt, accepted; true when the mission scene was loaded.
    bool AcceptResume(TwoKillObjectives& m, uint32_t seed) {
        engine::SceneManager::RegisterBuilder("Game", [this, &m, seed](engine::Scene) { Build(*m.mission, seed); });
        int32_t attempts = 0;
        if (!LoadSaveProgress::IsGameInProgress(attempts)) return false;
        auto* prompt = Make<ResumeGameModal>("Resume prompt");
        if (!prompt->Init(attempts)) return false;
        prompt->OnResumeGame();
        engine::Engine::Tick(0.0f);  // the queued scene load, then the scene root's start
        return GameManager::Instance && GameManager::InitComplete;
    }

    static bool SaveOnDisk() { return engine::FileExists(LoadSaveProgress::FileName(LoadSaveProgress::iSquadNames)); }

    std::shared_ptr<AllCampData> campaigns;
    // The mission assets of the run before the restart and of the run after it.
    TwoKillObjectives beforeRestart;
    TwoKillObjectives afterRestart;
};

TEST_F(GameMissionResume, AFocusLossSaveRestoresTheMissionTheMapAndTheSquadAfterARestart) {
    Played saved;
    {
        TwoKillObjectives& m = beforeRestart;
        ASSERT_NO_FATAL_FAILURE(Boot(m));
        PlayUntilKills(m, 4);
        // As collected gems would have raised it.
        squads->LocalSquad->XPLevel = 2;
        squads->LocalSquad->CurXP = 7;
        saved = Snapshot(m);
        engine::Engine::SetFocus(false);
        ASSERT_TRUE(SaveOnDisk());
        Restart();
    }
    ASSERT_EQ(saved.completed, 1);
    ASSERT_EQ(saved.enemiesLeft, 2);
    ASSERT_LT(saved.healths[0], 20.0f);  // the walkers have bitten

    TwoKillObjectives& m = afterRestart;
    ASSERT_NO_FATAL_FAILURE(Boot(m));
    ASSERT_TRUE(AcceptResume(m, 31));

    // The mission: the campaign's mission is the current one, one attempt is spent.
    EXPECT_EQ(SessionData::CurrentMission, StoryEntryOf(*campaigns, *m.mission));
    EXPECT_EQ(MissionManager::CurMission, m.mission);
    EXPECT_TRUE(SessionData::IsResumingGame);
    int32_t attempts = 0;
    ASSERT_TRUE(LoadSaveProgress::IsGameInProgress(attempts));
    EXPECT_EQ(attempts, LoadSaveProgress::NumberOfResumeAttemps - 1);
    // Its clock and objective.
    EXPECT_FLOAT_EQ(m.mission->CurMissionTime, saved.clock);
    EXPECT_EQ(m.mission->iObjIdx, saved.nextPick);
    EXPECT_EQ(m.mission->iNumObjectivesCompleted, saved.completed);
    EXPECT_EQ(m.mission->curObjective, m.second);
    EXPECT_EQ(m.second->iNumEnemiesLeft, saved.enemiesLeft);
    const Played resumed = Snapshot(m);
    EXPECT_EQ(resumed.timeline.bEventsActive, saved.timeline.bEventsActive);
    EXPECT_EQ(resumed.timeline.iEventIdx, saved.timeline.iEventIdx);
    EXPECT_FLOAT_EQ(resumed.timeline.fEventTime, saved.timeline.fEventTime);
    // The map keeps its order, though the new seed would have drawn another.
    ASSERT_TRUE(maps->CurMap);
    EXPECT_EQ(maps->CurMap->iRandomizedDestIndices, saved.destinationOrder);
    // The squad.
    EXPECT_EQ(resumed.members, saved.members);
    EXPECT_EQ(resumed.healths, saved.healths);
    EXPECT_EQ(resumed.kills, saved.kills);
    EXPECT_EQ(resumed.xpLevel, 2);
    EXPECT_EQ(resumed.xp, 7);

    // The rest of the mission plays out to the victory, which ends the save.
    ModalBase* modal = Play(kMaxFrames);
    ASSERT_NE(dynamic_cast<WinModal*>(modal), nullptr);
    EXPECT_EQ(squads->GetTotalPlayersKills(), 6);
    EXPECT_FALSE(SaveOnDisk());
    // Its report counts the kills and the time from before the restart too.
    const auto reported = std::find_if(server->sent.begin(), server->sent.end(),
                                       [](const auto& sent) { return sent.route == "metagame.campaign.completeMission"; });
    ASSERT_NE(reported, server->sent.end());
    const auto report = reported->template As<protos::ProtoCampaignCompleteMissionRequest>();
    EXPECT_EQ(report.number_of_kills(), 6);
    EXPECT_EQ(report.time_in_seconds(), static_cast<int32_t>(m.mission->CurMissionTime));
    EXPECT_GT(m.mission->CurMissionTime, saved.clock);
}

// Ways a save on disk is not this game's mission any more, with the log line each leaves.
struct BadSave {
    const char* name;
    void (*spoil)();
    const char* logged;
};

void FlipLastByte(int32_t part) {
    const std::string file = LoadSaveProgress::FileName(part);
    std::string bytes = engine::ReadFile(file).value_or(std::string());
    ASSERT_FALSE(bytes.empty());
    bytes.back() = static_cast<char>(bytes.back() ^ 0x01);
    ASSERT_TRUE(engine::AtomicWrite(file, bytes));
}

// The key of the save's other parts: the squad text after its attempts digit.
LoadSaveProgress::Bytes SaveKey() {
    bool valid = false;
    const std::string squad = LoadSaveProgress::LoadData(LoadSaveProgress::iSquadNames, valid, LoadSaveProgress::InitialKey());
    return valid ? LoadSaveProgress::Bytes(squad.begin() + 1, squad.end()) : LoadSaveProgress::Bytes();
}

const BadSave kBadSaves[] = {
    {"DamagedMissionRecord", [] { FlipLastByte(LoadSaveProgress::iMissionInfo); },
     "The resume save's part 0 is damaged"},
    {"DamagedSquadNames", [] { FlipLastByte(LoadSaveProgress::iSquadNames); },
     "The resume save's part 4 is damaged"},
    // Another build's campaign: the record reads, but names no campaign of this game.
    {"ForeignMission",
     [] {
         ASSERT_TRUE(LoadSaveProgress::StoreData(LoadSaveProgress::iMissionInfo, R"({"campHash":12,"iMissionIdx":0})", SaveKey()));
         ASSERT_TRUE(LoadSaveProgress::CommitSave());
     },
     "Stored mission 0 of campaign 12 is not known"},
    // A part of another save put beside this one: sound in itself, but not the part this save sealed.
    {"MixedParts",
     [] {
         ASSERT_TRUE(LoadSaveProgress::StoreData(LoadSaveProgress::iMissionProgress, R"({"fMissionTime":1.0})", SaveKey()));
     },
     "The resume save is incomplete or mixed from two saves; starting without it"},
};

class GameMissionBadSave : public GameMissionResume, public ::testing::WithParamInterface<BadSave> {};

TEST_P(GameMissionBadSave, IsDiscardedWithItsLogLineAndTheMissionStartsAfresh) {
    {
        TwoKillObjectives& m = beforeRestart;
        ASSERT_NO_FATAL_FAILURE(Boot(m));
        PlayUntilKills(m, 4);
        engine::Engine::SetFocus(false);
        ASSERT_TRUE(SaveOnDisk());
        Restart();
    }
    GetParam().spoil();
    if (HasFatalFailure()) return;

    TwoKillObjectives& m = afterRestart;
    ASSERT_NO_FATAL_FAILURE(Boot(m));
    LogCapture capture;
    EXPECT_FALSE(AcceptResume(m, 31));
    bool logged = false;
    for (const auto& entry : capture.Entries()) logged = logged || entry.text == GetParam().logged;
    EXPECT_TRUE(logged) << GetParam().logged;
    EXPECT_FALSE(SaveOnDisk());
    EXPECT_FALSE(SessionData::IsResumingGame);

    // The campaign screen starts the mission again, from its beginning.
    ChooseMission(*campaigns, *m.mission);
    Load(*m.mission, 31);
    EXPECT_EQ(m.mission->iNumObjectivesCompleted, 0);
    EXPECT_EQ(m.mission->curObjective, m.first);
    EXPECT_FLOAT_EQ(m.mission->CurMissionTime, 0.0f);
    EXPECT_EQ(squads->LocalSquad->XPLevel, 0);
    EXPECT_FLOAT_EQ(squads->LocalPlayer->CurrentHealth, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, GameMissionBadSave, ::testing::ValuesIn(kBadSaves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
