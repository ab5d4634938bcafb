/*
 * Drives the patrol panel through the new-player flow and checks which finger pointers it queues.
 * SetUp builds the scene the flow acts on; a test then sets the unlock bits, the three mission
 * records and the roster, calls panel->Init, and taps through the queue with WalkChain. The
 * outcome depends on that state at the moment of Init, so it must be complete before the call.
 * Locks, preferences, session data and App fields are static and shared by the tests, hence the
 * clearing in SetUp and TearDown.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Runtime/GameInitializer.h"
#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/mission/CharData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/TutorialPointerModal.h"
#include "game/ui/CharThumb.h"
#include "game/ui/SquadSelectUI.h"
#include "protobuf/campaign.pb.h"
#include "tests/game/ui/PatrolFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/RecordingAttribution.h"

namespace {

using engine::Object;
using Locks = PlayerLocks::Locks;
using Labels = std::vector<std::string>;

// What a patrol mission's server record says.
enum class Record { Missing, Started, Completed };

// The home screen's new-player flow: a patrol panel with its campaign, a menu whose pointer
// markers stand at x = 1 (collection), 2 (gear), 3 (home), 4 (start), 5 (start game) and
// 6 (tasks), a modal manager with the finger pointer, a roster and an initialized application.
class NewPlayerPointersTest : public PatrolFixture {
protected:
    void SetUp() override {
        PatrolFixture::SetUp();
        engine::Prefs::DeleteAll();
        PlayerLocks::SetLocksFromServer(0);
        adjust = std::make_shared<RecordingAdjustService>();
        GameInitializer::Adjust = adjust;
        home = std::make_unique<HomeScreen>();
        MenuManager* menu = home->menu;
        menu->Loading = Object::Create("Loading");
        // The map runs in order of name, and each marker's x is the count so far plus one:
        // collection is 1, gear 2, up to tasks at 6. No marker stands at 0, so a pointer that
        // reads the origin cannot be taken for one.
        const std::map<std::string, engine::ObjRef<engine::RectTransform> MenuManager::*> markers = {
            {"collection", &MenuManager::CollectionButtonPos}, {"gear", &MenuManager::GearIconPos},
            {"home", &MenuManager::HomeButtonPos},             {"start", &MenuManager::StartButtonPos},
            {"start game", &MenuManager::StartGameButtonPos},  {"tasks", &MenuManager::TasksButtonPos}};
        for (const auto& [name, marker] : markers) {
            Object* spot = Object::Create(name);
            const float x = static_cast<float>(spotNames.size() + 1);
            spot->transform()->SetPosition({x, 0.0f, 0.0f});
            menu->*marker = spot->AddComponent<engine::RectTransform>();
            spotNames[x] = name;
        }
        Object* shell = Object::Create("App");
        shell->SetActive(false);
        App::Instance = shell->AddComponent<App>();
        input = Object::Create("EventSystem")->AddComponent<engine::EventSystem>();
        App::Instance->UIEventSystem = input;

        Object* finger = Object::CreateTemplate("Pointer");
        auto* pointer = finger->AddComponent<TutorialPointerModal>();
        pointer->ButtonLocation = Object::Create("Button", finger->transform())->AddComponent<engine::RectTransform>();
        pointer->Finger = Object::Create("Finger", finger->transform())->AddComponent<engine::RectTransform>();
        modals->TutorialPointerModalTemplate = pointer;

        roster = Object::Create("Roster")->AddComponent<PlayerManager>();
        for (const auto& [name, id] : {std::pair{"Ombry", protos::Ombry}, {"Quilla", protos::Quilla}, {"Bram", protos::Char_Id_None}}) {
            auto base = std::make_shared<CharBaseData>();
            base->InternalIdentifier = name;
            base->ID = id;
            protos::ProtoCharacter record;
            record.set_locked(id == protos::Quilla);
            roster->chars.push_back(std::make_shared<CharData>(base, record));
        }
    }
    void TearDown() override {
        home.reset();
        App::Instance = nullptr;
        App::Menu = {};
        GameInitializer::Adjust.reset();
        SessionData::UnlockedCharData.clear();
        SessionData::BoolDict.clear();
        engine::Prefs::DeleteAll();
        PatrolFixture::TearDown();
    }

    // Each call replaces all three records. Missing leaves the pointer null, Started gives a
    // record whose completion time is 0, and Completed gives one with a time above 0.
    void Records(Record m0, Record m1, Record m2) {
        const Record records[] = {m0, m1, m2};
        for (size_t i = 0; i < 3; ++i) {
            auto& record = patrol->Missions[i]->ServerCampaignMissionData;
            record.reset();
            if (records[i] == Record::Missing) continue;
            record = std::make_shared<protos::ProtoPlayerMission>();
            record->set_completed_at(records[i] == Record::Completed ? 500 : 0);
        }
    }
    std::shared_ptr<CharData> Character(const std::string& name) const {
        for (const auto& c : roster->chars)
            if (c->BaseData->InternalIdentifier == name) return c;
        return nullptr;
    }

    // Taps through the queued pointers; each is named by its marker, or "screen" when it points at
    // a spot read from a screen (none is open here, so it reads the origin).
    Labels WalkChain() {
        Labels shown;
        // The loop takes at most 20 pointers, so a flow that kept queueing would end it instead of
        // hanging the test. Up to 40 frames are allowed for each pointer, because the next one
        // appears only after the modal delay; when none comes in that time the chain counts as
        // finished.
        for (int step = 0; step < 20; ++step) {
            TutorialPointerModal* pointer = nullptr;
            for (int frame = 0; frame < 40 && !pointer; ++frame) {
                engine::Engine::Tick(kFrame);
                pointer = Top<TutorialPointerModal>();
            }
            if (!pointer) break;
            // Comparing floats exactly works because the markers stand at small whole numbers,
            // which a float holds without rounding.
            const auto it = spotNames.find(pointer->PointedAt().x);
            shown.push_back(it == spotNames.end() ? "screen" : it->second);
            pointer->ButtonPushed();
        }
        return shown;
    }
    static bool Unlocked(Locks bit) { return PlayerLocks::AreUnlocked(bit); }
    bool Spawned(const std::string& operation) const {
        const auto& all = modals->Spawned();
        return std::find(all.begin(), all.end(), operation) != all.end();
    }

    std::unique_ptr<HomeScreen> home;
    std::shared_ptr<RecordingAdjustService> adjust;
    std::map<float, std::string> spotNames;
    engine::EventSystem* input = nullptr;
    PlayerManager* roster = nullptr;
};

TEST_F(NewPlayerPointersTest, AFreshAccountPlaysTheFirstPatrolMissionWithTheTutorialSquad) {
    Records(Record::Missing, Record::Missing, Record::Missing);
    panel->TutorialSquad = {"Quilla", "Nobody", "Ombry"};
    const auto& requirements = patrol->Missions[0]->MissionRequirements;
    // Place 3 lies beyond the tutorial squad's three, so it has to be erased rather than
    // overwritten; left alone, it would still name Bram.
    engine::Prefs::SetString(StaticUtils::GetSavedSquadString(requirements, 3), "Bram");  // a stale place

    panel->Init(0, 0);

    EXPECT_FALSE(Spawned("SpawnPointerModal"));
    EXPECT_FALSE(input->enabled());  // stays off while the mission loads
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    ASSERT_TRUE(patrol->Missions[0]->ServerCampaignMissionData);
    EXPECT_EQ(patrol->Missions[0]->ServerCampaignMissionData->attempts(), 1);
    EXPECT_EQ(SessionData::CurrentMission, patrol->Missions[0]);
    // The unmatched name leaves its slot empty; the squad is packed to the front.
    EXPECT_EQ(SessionData::MissionCharData[0], Character("Quilla"));
    EXPECT_EQ(SessionData::MissionCharData[1], Character("Ombry"));
    EXPECT_EQ(SessionData::MissionCharData[2], nullptr);
    EXPECT_EQ(engine::Prefs::GetString(StaticUtils::GetSavedSquadString(requirements, 0)), "Quilla");
    EXPECT_EQ(engine::Prefs::GetString(StaticUtils::GetSavedSquadString(requirements, 1)), "Ombry");
    EXPECT_FALSE(engine::Prefs::HasKey(StaticUtils::GetSavedSquadString(requirements, 3)));
    EXPECT_EQ(server->Routes(), std::vector<std::string>{"metagame.campaign.startMission"});
    EXPECT_EQ(App::CurState(), App::GameState::Loading);
    // No flow step has run: the first unlocks wait for the first mission's end.
    EXPECT_FALSE(Unlocked(Locks::FirstMissionFinished));
}

// One row of the table: the state before Init, then what must follow from it. The rows are filled
// by position, so a new field has to be added in the same place in each of them.
struct ChainCase {
    const char* name;
    int32_t locks;
    Record m0, m1, m2;
    bool firstBossCleared;
    int32_t quillaShards;  // -1: Quilla unlocked
    Labels chain;
    const char* featureUnlock;  // the feature-unlock modal's name, or empty
};

class NewPlayerChains : public NewPlayerPointersTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(NewPlayerChains, EachStageQueuesItsChainAndTheEndActions) {
    const ChainCase& c = GetParam();
    PlayerLocks::SetLocksFromServer(c.locks);
    Records(c.m0, c.m1, c.m2);
    if (c.firstBossCleared) SessionData::BoolDict["FirstBossCleared"] = true;
    auto quilla = Character("Quilla");
    // -1 stands for an unlocked Quilla: it fails the test for 0 or more, and the clamp then stores
    // 0 shards instead of a negative count. With 0 or 3 she stays locked.
    quilla->ServerData.set_locked(c.quillaShards >= 0);
    quilla->ServerData.set_shards(std::max(c.quillaShards, 0));

    panel->Init(0, 0);

    EXPECT_EQ(WalkChain(), c.chain);
    EXPECT_EQ(modals->LastUnlockFeatureName(), c.featureUnlock);
    // The attribution event and the name prompt belong to the Collection step alone; the Tasks
    // step and the plain chains must leave both untouched.
    const bool collection = std::string(c.featureUnlock) == "Collection";
    EXPECT_EQ(adjust->Tokens(), collection ? Labels{"qzt8mk"} : Labels{});
    EXPECT_EQ(Spawned("SpawnPlayerNameModal"), collection);
    // No row starts with these two bits, so Init has to have set them. Mission stays locked, as it
    // is a bit that ends the flow.
    EXPECT_TRUE(Unlocked(Locks::FirstMissionFinished));
    EXPECT_TRUE(Unlocked(Locks::VirtualController));
    EXPECT_FALSE(Unlocked(Locks::Mission));  // the flow still runs
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(home->menu->Loading->activeSelf());
}

constexpr int32_t kAll(Locks a) { return static_cast<int32_t>(a); }
const int32_t kCollection = kAll(Locks::Collection);
const int32_t kCollectionAndTasks = kAll(Locks::Collection | Locks::Tasks);
const Labels kCollectionChain{"collection", "screen", "gear", "screen", "home", "start", "start game"};

// The rows follow the flow stage by stage. With only mission 0 won and Collection locked, the long
// collection chain is due; once Collection is set, two pointers are enough. With missions 0 and 1
// won and no record for mission 2, Quilla decides: at 0 shards the tasks pointers lead, at 3 they
// drop out and the chain begins on a screen, and once she is unlocked only start, screen and start
// game remain. Case names become test names and so must be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, NewPlayerChains,
    ::testing::Values(
        ChainCase{"collection_before_mission_one", 0, Record::Completed, Record::Missing, Record::Missing, false, 0,
                  kCollectionChain, "Collection"},
        ChainCase{"collection_after_the_first_boss", 0, Record::Completed, Record::Started, Record::Missing, true, 0,
                  kCollectionChain, "Collection"},
        ChainCase{"second_mission", kCollection, Record::Completed, Record::Started, Record::Missing, true, 0,
                  {"start", "start game"}, ""},
        ChainCase{"third_mission", kCollectionAndTasks, Record::Completed, Record::Completed, Record::Started, false,
                  -1, {"start", "screen", "start game"}, ""},
        ChainCase{"tasks_feature_first", kCollection, Record::Completed, Record::Completed, Record::Missing, false, 0,
                  {"tasks", "screen", "screen", "screen", "home", "start", "screen", "start game"}, "Tasks"},
        ChainCase{"tasks_then_unlock", kCollectionAndTasks, Record::Completed, Record::Completed, Record::Missing,
                  false, 0, {"tasks", "screen", "screen", "screen", "home", "start", "screen", "start game"}, ""},
        ChainCase{"unlock_with_shards", kCollectionAndTasks, Record::Completed, Record::Completed, Record::Missing,
                  false, 3, {"screen", "home", "start", "screen", "start game"}, ""},
        ChainCase{"squad_only_once_unlocked", kCollectionAndTasks, Record::Completed, Record::Completed,
                  Record::Missing, false, -1, {"start", "screen", "start game"}, ""}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(NewPlayerPointersTest, TheCollectionChainIsBuiltAgainOnEverySetUpWhileMissionOneIsMissing) {
    // Collection is already unlocked, yet with mission 1 missing its chain is built all the same,
    // and the Mission bit does not end the flow here. Two calls of Init send the event twice,
    // which shows that it is not limited to one sending.
    PlayerLocks::SetLocksFromServer(kAll(Locks::Mission | Locks::Collection | Locks::PlayerName));
    Records(Record::Completed, Record::Missing, Record::Missing);
    panel->Init(0, 0);
    panel->Init(0, 0);
    EXPECT_EQ(adjust->Tokens(), (Labels{"qzt8mk", "qzt8mk"}));
    EXPECT_FALSE(Spawned("SpawnPlayerNameModal"));  // already renamed
    // The spawn delay still has the chain's value after both calls; the end of the flow is what
    // puts 0.75 back.
    EXPECT_FLOAT_EQ(modals->DelayAfterClosingModalBeforeNextSpawns, TutorialPointerModal::kChainDelay);
}

TEST_F(NewPlayerPointersTest, ThreeCharactersAlreadyPickedSkipTheCharacterSelectPointer) {
    PlayerLocks::SetLocksFromServer(kCollectionAndTasks);
    Records(Record::Completed, Record::Completed, Record::Started);
    Object* screen = Object::Create("Squad select");
    screen->SetActive(false);
    auto* squadSelect = screen->AddComponent<SquadSelectUI>();
    home->menu->SquadSelectMenu = squadSelect;
    for (const auto& character : roster->chars) {
        auto* thumb = Object::Create("Thumb", screen->transform())->AddComponent<CharThumb>();
        thumb->CharData = character;
        squadSelect->SelectCharacter(thumb, true);
    }
    ASSERT_EQ(squadSelect->SelectedCharacterCount(), 3);

    panel->Init(0, 0);
    // The third_mission row has the same locks and records and expects a screen pointer between
    // these two; the full squad of three is what removes it.
    EXPECT_EQ(WalkChain(), (Labels{"start", "start game"}));
}

TEST_F(NewPlayerPointersTest, TheFlowEndsOnceTheThirdMissionIsDoneOrMissionsAreUnlocked) {
    struct Case { int32_t locks; Record m2; };
    // The first case ends by the record of mission 2; in the second that mission is only started
    // and the Mission bit ends the flow by itself.
    for (const Case& c : {Case{kCollectionAndTasks, Record::Completed},
                          Case{kAll(Locks::Collection | Locks::Mission), Record::Started}}) {
        SCOPED_TRACE(c.locks);
        PlayerLocks::SetLocksFromServer(c.locks);
        Records(Record::Completed, Record::Completed, c.m2);
        // Input and delay are put into the state a running flow can leave behind, so the checks
        // prove that the end switches input on again and restores the delay.
        input->SetEnabled(false);
        modals->DelayAfterClosingModalBeforeNextSpawns = TutorialPointerModal::kChainDelay;

        panel->Init(0, 0);

        EXPECT_EQ(WalkChain(), Labels{});
        EXPECT_TRUE(input->enabled());
        EXPECT_FLOAT_EQ(modals->DelayAfterClosingModalBeforeNextSpawns, 0.75f);
        EXPECT_TRUE(Unlocked(Locks::TutorialCompleted | Locks::Mission | Locks::FirstMissionFinished |
                             Locks::VirtualController));
        EXPECT_TRUE(panel->ClaimNowContainer->activeSelf());
        EXPECT_FALSE(home->menu->Loading->activeSelf());
    }
    // One-time: sent for the first end only.
    EXPECT_EQ(analytics->Named("TutorialFunnelComplete").size(), 1u);
}

TEST_F(NewPlayerPointersTest, TheCharacterUnlockStepQueuesQuillaOnceHerShardsAreComplete) {
    PlayerLocks::SetLocksFromServer(kCollectionAndTasks);
    Records(Record::Completed, Record::Completed, Record::Missing);
    auto quilla = Character("Quilla");
    int64_t current = 0;
    int64_t goal = 0;
    // The first read is for the goal alone. The shards are then set to that goal, or to 1 if it is
    // lower, and the second read shows whether this counts as complete. A current value of -1 does
    // not, and then the test expects an empty queue instead of one entry.
    quilla->GetShardProgress(current, goal);
    quilla->ServerData.set_shards(std::max<int64_t>(goal, 1));
    quilla->GetShardProgress(current, goal);
    const bool complete = current != -1 && current >= goal;

    panel->Init(0, 0);
    // The second call finds Quilla already queued and must not add her again: the size stays at 1.
    panel->Init(0, 0);
    EXPECT_EQ(SessionData::UnlockedCharData.size(), complete ? 1u : 0u);
}

}  // namespace
