#include "game/mission/MapBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/random/Random.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/SessionData.h"
#include "game/mission/DestinationNode.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapInfinite.h"
#include "game/mission/MissionManager.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/SaveStateFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Object;

// Counts its set-ups in a log shared by all nodes of a test.
class RecordingNode : public engine::Cloneable<RecordingNode, DestinationNode> {
public:
    void Init() override { log->push_back(id); }
    // Points at the fixture's list and is not owned; it must be set before the map's Init, which
    // calls this node's Init and writes through it.
    std::vector<int>* log = nullptr;
    int id = 0;
};

class MapDestinations : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SessionData::ResetForTests();
        // A fixed seed makes the shuffles the same on each run, so a failure can be repeated.
        engine::Random::InitState(7);
    }
    void TearDown() override {
        SessionData::ResetForTests();
        EngineFixture::TearDown();
    }

    // The flag and the nodes have to be in place before Init, because Init builds the order from
    // them. With `random` false the order is simply 0, 1, 2 and so on.
    MapBase* MakeMap(int nodes, bool random) {
        auto* map = Object::Create("Map")->AddComponent<MapBase>();
        map->ObjectivesPickRandomDestination = random;
        for (int i = 0; i < nodes; ++i) {
            auto* node = Object::Create("Node")->AddComponent<RecordingNode>();
            node->log = &initLog;
            node->id = i;
            map->Destinations.push_back(node);
        }
        map->Init();
        return map;
    }
    // Finds a node by its address and gives its place in the map's own list, or -1 if it is not
    // there.
    static int IndexOf(const MapBase& map, const DestinationNode* node) {
        auto it = std::find(map.Destinations.begin(), map.Destinations.end(), node);
        return it == map.Destinations.end() ? -1 : static_cast<int>(it - map.Destinations.begin());
    }

    std::vector<int> initLog;
};

TEST_F(MapDestinations, InitSetsUpEveryNodeInListOrder) {
    MakeMap(4, true);
    EXPECT_EQ(initLog, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(MapDestinations, ShuffledOrderNeverGivesTheSameNodeTwiceInARow) {
    for (int count : {2, 3, 5}) {
        SCOPED_TRACE(count);
        MapBase* map = MakeMap(count, true);
        std::vector<int> visits(static_cast<size_t>(count), 0);
        // No real index is -1, so the first call has nothing to clash with.
        int previous = -1;
        // Sixty calls per node go far beyond one pass over the list, so the seam between two
        // passes is tested too, where the last node of one could come first in the next. With two
        // nodes the rule leaves only strict alternation.
        for (int call = 0; call < 60 * count; ++call) {
            int32_t position = -1;
            const DestinationNode* node = map->GetNextUnusedDest(position);
            const int index = IndexOf(*map, node);
            ASSERT_NE(index, -1);
            EXPECT_NE(index, previous) << "call " << call;
            previous = index;
            ++visits[static_cast<size_t>(index)];
        }
        // Avoiding repeats must not starve a node, so all of them have to turn up at least once.
        for (int v : visits) EXPECT_GT(v, 0);
    }
}

TEST_F(MapDestinations, OneNodeComesEveryTime) {
    MapBase* map = MakeMap(1, true);
    for (int call = 0; call < 4; ++call) {
        int32_t position = -1;
        // With a single node a repeat cannot be avoided, so the rule against repeats gives way
        // instead of returning nothing.
        EXPECT_EQ(map->GetNextUnusedDest(position), map->Destinations[0]);
        EXPECT_EQ(position, 0);
    }
}

TEST_F(MapDestinations, ListOrderRepeatsFromTheStart) {
    MapBase* map = MakeMap(3, false);
    std::vector<int> order, positions;
    for (int call = 0; call < 7; ++call) {
        int32_t position = -1;
        order.push_back(IndexOf(*map, map->GetNextUnusedDest(position)));
        positions.push_back(position);
    }
    // The fourth call wraps round to node 0. In list order the reported position and the node's
    // index are the same number, hence the comparison of the two lists below.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(positions, order);
}

TEST_F(MapDestinations, PositionMapsBackToTheSameNodeAndOutsideToNone) {
    MapBase* map = MakeMap(4, true);
    for (int call = 0; call < 3; ++call) {
        int32_t position = -1;
        const DestinationNode* node = map->GetNextUnusedDest(position);
        // The position handed out is what GetNodeAtIdx expects, even when the order is shuffled.
        // Four nodes give positions 0 to 3, so the -1 and 4 below lie just outside on either side.
        EXPECT_EQ(map->GetNodeAtIdx(position), node);
    }
    EXPECT_EQ(map->GetNodeAtIdx(-1), nullptr);
    EXPECT_EQ(map->GetNodeAtIdx(4), nullptr);
}

TEST_F(MapDestinations, MapWithoutNodesGivesNoneAndNoSnapshot) {
    MapBase* map = MakeMap(0, true);
    // Starts at 0 so that the -1 checked below must have been written by the call.
    int32_t position = 0;
    EXPECT_EQ(map->GetNextUnusedDest(position), nullptr);
    EXPECT_EQ(position, -1);
    std::string json;
    EXPECT_FALSE(map->GetSaveData(json));
}

// A map whose resume record is whatever the test writes.
class RecordMap : public engine::Cloneable<RecordMap, MapBase> {
public:
    // Hands out the text unchecked, so a test can put a broken record into the save. Returning
    // true says that there is a snapshot to store.
    bool GetSaveData(std::string& json) const override {
        json = record;
        return true;
    }
    std::string record;
};

// A regular mission in progress whose save holds a chosen map record, then a resumed start.
class MapResume : public SaveStateFixture {
protected:
    void SetUp() override {
        SaveStateFixture::SetUp();
        SessionData::ResetForTests();
        GameManager::Mode = GameManager::GameMode::Game;
        Object::Create("Game")->AddComponent<GameManager>();
        Object::Create("Missions")->AddComponent<MissionManager>()->CurMission = &mission;
        FillSquads(*Object::Create("Squads")->AddComponent<SquadsManager>(), {{"a", "b"}});
        Object::Create("Maps")->AddComponent<MapManager>();
        engine::Random::InitState(3);
    }
    void ResetMore() override {
        MapManager::ResetForTests();
        SessionData::ResetForTests();
    }

    // Saves `record`, restarts, and sets up a map of three nodes (in list order unless `random`).
    MapBase* ResumeWith(const std::string& record, bool random = false) {
        auto* writer = Object::Create("Written")->AddComponent<RecordMap>();
        writer->record = record;
        // The order of steps matters: the writer must be the current map when progress is stored,
        // and the resume flag must be set before the new map's Init, which is where the record is
        // read.
        MapManager::Instance->CurMap = writer;
        LoadSaveProgress::StoreProgress();
        LoadSaveProgress::ResetForTests();
        SessionData::IsResumingGame = true;
        auto* map = Object::Create("Map")->AddComponent<MapBase>();
        map->ObjectivesPickRandomDestination = random;
        for (int i = 0; i < 3; ++i) map->Destinations.push_back(Object::Create("Node")->AddComponent<DestinationNode>());
        map->Init();
        return map;
    }

    TempFolder folder;
    GameMissionBase mission;
};

TEST_F(MapResume, FittingRecordRestoresTheOrderAndPositionWithoutAShuffle) {
    MapBase* map = ResumeWith(R"({"iCurDestIdx":2,"iRandomizedDestIndices":[2,0,1]})", true);
    EXPECT_EQ(map->iCurDestIdx, 2);
    EXPECT_EQ(map->iRandomizedDestIndices, (std::vector<int32_t>{2, 0, 1}));
    int32_t position = -1;
    // Position 2 in the order [2,0,1] holds 1, so the next destination is number 1. The map is set
    // to shuffle, which shows that a fitting record takes precedence.
    EXPECT_EQ(map->GetNextUnusedDest(position), map->Destinations[1]);
}

TEST_F(MapResume, RecordThatDoesNotFitStartsANewOrder) {
    // With three destinations the position must be 0 to 2 and the order must hold 0, 1 and 2 once
    // each. The records break one of these rules, use the wrong kind of value, or are not a
    // complete object.
    const char* records[] = {
        R"({"iCurDestIdx":3,"iRandomizedDestIndices":[2,0,1]})",   // position past the order
        R"({"iCurDestIdx":-1,"iRandomizedDestIndices":[2,0,1]})",
        R"({"iCurDestIdx":0,"iRandomizedDestIndices":[2,0,7]})",   // no such destination
        R"({"iCurDestIdx":0,"iRandomizedDestIndices":[2,-1,1]})",
        R"({"iCurDestIdx":0,"iRandomizedDestIndices":[2,2,1]})",   // one visited twice
        R"({"iCurDestIdx":0,"iRandomizedDestIndices":[1,0]})",     // too short
        R"({"iCurDestIdx":"1","iRandomizedDestIndices":[2,0,1]})", // wrong kinds
        R"({"iCurDestIdx":1,"iRandomizedDestIndices":[2,0.5,1]})",
        R"({"iCurDestIdx":1,"iRandomizedDestIndices":{"a":1}})",
        R"([1,2,3])",
        R"({"iCurDestIdx":1,)",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        // Created anew for each record, so exactly one warning is expected per record.
        LogCapture log;
        MapBase* map = ResumeWith(record);
        EXPECT_EQ(map->iCurDestIdx, 0);
        // The map is in list order here, so a new start has one known result and no leftover of
        // the record can hide behind a shuffle.
        EXPECT_EQ(map->iRandomizedDestIndices, (std::vector<int32_t>{0, 1, 2}));
        EXPECT_EQ(log.Warnings(), std::vector<std::string>{
                                      "The map's resume record does not fit its 3 destinations; starting a new order"});
    }
}

TEST_F(MapResume, RecordIsReadOnlyWhenResuming) {
    MapBase* map = ResumeWith(R"({"iCurDestIdx":2,"iRandomizedDestIndices":[2,0,1]})");
    SessionData::IsResumingGame = false;
    // The first Init restored the record; the second runs with the flag off and starts afresh,
    // although the saved record has not been removed.
    map->Init();
    EXPECT_EQ(map->iCurDestIdx, 0);
    EXPECT_EQ(map->iRandomizedDestIndices, (std::vector<int32_t>{0, 1, 2}));
}

class MapManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both managers are reachable through statics that outlive a test, so they are cleared
        // before and after it.
        MapManager::ResetForTests();
        SquadsManager::ResetForTests();
    }
    void TearDown() override {
        MapManager::ResetForTests();
        SquadsManager::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(MapManagerTest, LoadsACopyOfTheTemplateUnderTheContainerAndMovesItWithTheLeader) {
    auto* manager = Object::Create("Maps")->AddComponent<MapManager>();
    manager->MapContainerTransform = Object::Create("Container")->transform();
    Object* templ = Object::CreateTemplate("Infinite");
    auto* source = templ->AddComponent<MapInfinite>();
    // The tiles and the node are children of the template, so they are copied with it and the
    // copy's references can point to its own children.
    source->MainMapTransform = Object::Create("Tiles", templ->transform())->transform();
    auto* node = Object::Create("Node", templ->transform())->AddComponent<DestinationNode>();
    source->Destinations = {node};

    manager->LoadTilemap(*source);
    MapBase* map = manager->CurMap.Get();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map, source);
    EXPECT_EQ(map->transform()->parent(), manager->MapContainerTransform);
    // One node gives the order {0}, which is empty until Init has run.
    EXPECT_EQ(map->iRandomizedDestIndices, std::vector<int32_t>{0});  // set up
    ASSERT_EQ(map->Destinations.size(), 1u);
    EXPECT_NE(map->Destinations[0], node);  // the copy's own node
    EXPECT_NE(map->MainMapTransform, source->MainMapTransform);

    auto* squads = Object::Create("Squads")->AddComponent<SquadsManager>();
    auto* leader = Object::Create("Leader")->AddComponent<PlayableChar>();
    leader->Pos = engine::Vector2(9.0f, -5.0f);
    squads->LocalPlayer = leader;
    manager->FrameUpdate();
    // The tiles follow the leader in steps, not exactly: a leader at (9, -5) puts them at (8, -4).
    // The template's tiles stay at zero, so only the copy is moved.
    EXPECT_EQ(map->MainMapTransform->position(), engine::Vector3(8.0f, -4.0f, 0.0f));
    EXPECT_EQ(source->MainMapTransform->position(), engine::Vector3::zero);
}

TEST_F(MapManagerTest, SecondManagerWarnsAndKeepsTheFirst) {
    auto* first = Object::Create("Maps")->AddComponent<MapManager>();
    // Capturing starts after the first manager exists, so the warning can come only from the
    // second.
    LogCapture log;
    Object::Create("Maps2")->AddComponent<MapManager>();
    EXPECT_EQ(MapManager::Instance.Get(), first);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"MapManager has already been initialized!"});
}

}  // namespace
