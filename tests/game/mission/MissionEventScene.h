#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/BarrierManager.h"
#include "game/combat/BarrierObj.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameMissionBase.h"
#include "game/mission/MissionEventBase.h"
#include "game/mission/MissionEventList.h"
#include "game/mission/MissionManager.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/support/MissionViewStub.h"

// An enemy that keeps where it was spawned and how an air strike launched it.
class EventEnemy : public engine::Cloneable<EventEnemy, EnemyBaseClass> {
public:
    struct Launch {
        engine::Vector2 direction;
        float speed = 0.0f;
    };
    bool FrameUpdate(float inDt, bool&, bool&, bool&) override { return BaseUpdate(inDt); }
    void Init(engine::Vector2 position, PlayableChar* target, uint32_t uniqueId) override {
        EnemyBaseClass::Init(position, target, uniqueId);
        spawnedAt.push_back(position);
    }
    void LaunchFromAirStrike(engine::Vector2 direction, float speed) override { launches.push_back({direction, speed}); }

    // Every spawn of the test, in order.
    static inline std::vector<engine::Vector2> spawnedAt;
    static inline std::vector<Launch> launches;
};

// A mission kind that writes what the events ask of it to a log, and hands the event requests on
// to its timeline when it has one.
class RecordingMission : public GameMissionBase {
public:
    void ClearAllActiveEvents() override {
        log.push_back("clear events");
        if (timeline) timeline->ClearAllActiveEvents();
    }
    void PauseAllEventsExceptThisOne(const MissionEventBase* event) override {
        log.push_back("pause events");
        pausedFor = event;
        if (timeline) timeline->PauseAllEventsExceptThisOne(event);
    }
    void UnpauseAllEvents() override {
        log.push_back("unpause events");
        if (timeline) timeline->UnpauseAllEvents();
    }
    void PauseObjectivesForBoss(bool paused) override { log.push_back(paused ? "pause objectives" : "resume objectives"); }
    void SetCheckpoint() override { log.push_back("checkpoint"); }

    std::vector<std::string> log;
    const MissionEventBase* pausedFor = nullptr;
    MissionEventList* timeline = nullptr;
};

// The enemy scene with a mission camera at the origin seeing 3 units sideways and 4 up and down,
// a mission manager, a fresh session, and, once `Build` has made the enemy manager over the types a test added,
// a recording mission as the current one.
class MissionEventScene : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        ResetSession();
        BarrierManager::ResetForTests();
        EventEnemy::spawnedAt.clear();
        EventEnemy::launches.clear();
        view = std::make_unique<MissionViewStub>(0.0f, 0.0f, 3.0f, 4.0f);
        engine::Object::Create("Missions")->AddComponent<MissionManager>();
    }
    void TearDown() override {
        view.reset();
        ResetSession();
        BarrierManager::ResetForTests();
        EnemyTestScene::TearDown();
    }
    static void ResetSession() {
        SessionData::ResetForTests();
        AnalyticsWrapper::ResetForTests();
    }

    EventEnemy* Enemy(const std::string& name, int32_t poolSize = 8) { return Type<EventEnemy>(name, poolSize); }
    // The wall manager with its pool of unit walls.
    BarrierManager* MakeWalls() {
        engine::Object* wall = engine::Object::CreateTemplate("Wall");
        auto* wallTemplate = wall->AddComponent<BarrierObj>();
        wallTemplate->TheRenderer = wall->AddComponent<engine::SpriteRenderer>();
        wallTemplate->Collider = wall->AddComponent<engine::BoxCollider2D>(engine::Vector2(1.0f, 1.0f));
        auto* barriers = engine::Object::Create("Barriers")->AddComponent<BarrierManager>();
        barriers->BarrierObject = wallTemplate;
        barriers->Init();
        return barriers;
    }
    void Build() {
        Make();
        MissionManager::CurMission = &kind;
    }
    int32_t Alive(const std::string& type) const { return manager->EnemyCountForType(Hash32::Compute(type)); }
    // The event stepped `frames` times by `dt`; true when it finished in the last one.
    static bool Step(MissionEventBase& event, int frames = 1, float dt = 0.25f) {
        bool finished = false;
        for (int i = 0; i < frames; ++i) finished = event.FrameUpdate(dt);
        return finished;
    }

    std::unique_ptr<MissionViewStub> view;
    RecordingMission kind;
};
