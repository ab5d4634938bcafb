#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/mission/GameManager.h"
#include "game/presentation/GameplayCam.h"

// The mission camera as maps, walls and spawners read it: a scene root registered as
// `GameManager::Instance` whose camera stands at a chosen point with chosen half extents. Both
// stay asleep (never woken, started or stepped), so only what a test sets changes. The test
// resets `GameManager` when it ends.
class MissionViewStub {
public:
    MissionViewStub(float x, float y, float halfWidth, float halfHeight) {
        engine::Object* root = engine::Object::Create("GameManager");
        root->SetActive(false);
        gm = root->AddComponent<GameManager>();
        cam = root->AddComponent<GameplayCam>();
        camera = root->AddComponent<engine::Camera>();
        cam->TheCamera = camera;
        cam->CamTransform = engine::Object::Create("View")->transform();
        cam->LocalFrustumRight = halfWidth;
        cam->LocalFrustumTop = halfHeight;
        gm->GameCam = cam;
        GameManager::Instance = gm;
        MoveTo(x, y);
    }

    void MoveTo(float x, float y) { cam->CamTransform->SetPosition(engine::Vector3(x, y, -1.0f)); }

    GameManager* gm = nullptr;
    GameplayCam* cam = nullptr;
    engine::Camera* camera = nullptr;
};
