#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/combat/DropData.h"
#include "game/meta/SessionData.h"
#include "game/mission/DestinationNode.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionEventBase.h"
#include "game/mission/MissionObjectiveBase.h"
#include "game/mission/ObjectiveArrow.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/MissionProgress.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ObjectiveText.h"
#include "tests/game/combat/EnemyTestScene.h"

// The frame time objective tests step with.
inline constexpr float kObjectiveFrame = 0.25f;

// An event that stays active for its duration.
class TimedObjectiveEvent : public MissionEventKind<TimedObjectiveEvent> {
public:
    bool ResetObj(float late) override {
        fCurEventTime = late;
        return true;
    }
};

inline DropData::PickupDropData ObjectiveReward(const std::string& type) {
    DropData::PickupDropData reward;
    reward.PickupType = type;
    return reward;
}

// The enemy scene with a mission HUD (banner, progress widget, arrow), a modal manager without
// templates (it records what was asked of it), and a map whose destinations come in list order.
// The leader ("Hero") stands at the origin with a collider radius of 0.5.
class ObjectiveScene : public EnemyTestScene {
protected:
    void SetUp() override {
        EnemyTestScene::SetUp();
        ResetHUD();
        hero->ColliderRadius = 0.5f;
        hero->DirVec = engine::Vector2(0.0f, 1.0f);

        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        hud = engine::Object::Create("HUD")->AddComponent<GameHUD>();
        hud->MissionObjectiveText = engine::Object::Create("Banner")->AddComponent<ObjectiveText>();
        hud->Progress = engine::Object::Create("Progress")->AddComponent<MissionProgress>();
        hud->Progress->SetType(MissionProgress::Type::Objective);
        hud->Progress->CountText = hud->Progress->gameObject()->AddComponent<engine::Text>();
        hud->ObjArrow = engine::Object::Create("Arrow")->AddComponent<ObjectiveArrow>();
        hud->Init();

        map = engine::Object::Create("Map")->AddComponent<MapBase>();
        map->ObjectivesPickRandomDestination = false;
        engine::Object::Create("Maps")->AddComponent<MapManager>()->CurMap = map;
    }
    void TearDown() override {
        ResetHUD();
        EnemyTestScene::TearDown();
    }
    static void ResetHUD() {
        GameHUD::ResetForTests();
        ModalManager::ResetForTests();
        SessionData::IsResumingGame = false;
    }

    // A node with a target circle of `radius` at `at`; call MakeMap once every node is added.
    DestinationNode* AddNode(engine::Vector2 at, float radius, const std::string& description) {
        engine::Object* o = engine::Object::Create("Node");
        o->transform()->SetPosition(engine::Vector3(at.x, at.y, 0.0f));
        auto* node = o->AddComponent<DestinationNode>();
        node->Description = description;
        node->TheRenderer = engine::Object::Create("Marker", o->transform())->AddComponent<engine::SpriteRenderer>();
        node->ObjectiveArea =
            engine::Object::Create("Area", o->transform())->AddComponent<engine::CircleCollider2D>(radius);
        map->Destinations.push_back(node);
        return node;
    }
    void MakeMap() { map->Init(); }

    static void AddEvent(MissionObjectiveBase& objective, float start, float duration) {
        objective.Events.Events.push_back({start, duration, std::make_shared<TimedObjectiveEvent>(), nullptr});
    }

    // Steps until the objective completes; the number of steps, or -1 past `limit`.
    static int StepsToComplete(MissionObjectiveBase& objective, int limit = 100) {
        for (int i = 1; i <= limit; ++i)
            if (objective.FrameUpdate(kObjectiveFrame)) return i;
        return -1;
    }

    // What the HUD counter shows once the widget has drawn.
    std::string Counter() const {
        engine::Engine::Tick(0.0f);
        return hud->Progress->CountText->text;
    }
    int MessageModals() const {
        return static_cast<int>(std::count(modals->Spawned().begin(), modals->Spawned().end(),
                                           std::string("SpawnObjectiveMessageModal")));
    }
    std::string BannerText() const {
        std::string text;
        hud->MissionObjectiveText->IsBannerActive(text);
        return text;
    }
    bool BannerShown() const {
        std::string text;
        return hud->MissionObjectiveText->IsBannerActive(text);
    }

    ModalManager* modals = nullptr;
    GameHUD* hud = nullptr;
    MapBase* map = nullptr;
};
