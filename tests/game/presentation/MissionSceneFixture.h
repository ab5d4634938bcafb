#pragma once

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/GameplayCam.h"
#include "tests/support/EngineFixture.h"

// A mission scene with its root, the main camera and the gameplay camera, in a chosen mode. The
// camera is set up as the scene would: designer values first, then creation, then its first frame.
class MissionSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::ResetForTests();
        engine::Random::InitState(7);
    }
    void TearDown() override {
        GameManager::ResetForTests();
        MissionManager::ResetForTests();
        GameplayCam::FullScreenAnimPlayer = nullptr;
        EngineFixture::TearDown();
    }

    // The root and cameras for `mode` on a screen of `width` x `height` pixels; `configure` sets
    // designer values before the camera is created.
    template <class Configure>
    GameplayCam* MakeScene(GameManager::GameMode mode, int width, int height, Configure configure) {
        engine::Screen::SetResolution(width, height);
        GameManager::Mode = mode;
        root = engine::Object::Create("GameManager")->AddComponent<GameManager>();
        engine::Object* camObject = engine::Object::Create("Main Camera");
        camObject->tag = "MainCamera";
        mainCamera = camObject->AddComponent<engine::Camera>();

        engine::Object* holder = engine::Object::Create("GameplayCam");
        holder->SetActive(false);
        cam = holder->AddComponent<GameplayCam>();
        cam->TheCamera = mainCamera;
        configure(*cam);
        holder->SetActive(true);
        root->GameCam = cam;
        engine::Engine::Tick(0.0f);  // the camera's first frame set-up
        return cam;
    }
    GameplayCam* MakeScene(GameManager::GameMode mode, int width = 1080, int height = 1920) {
        return MakeScene(mode, width, height, [](GameplayCam&) {});
    }

    PlayableChar* MakeMember(float x, float y) {
        auto* member = engine::Object::Create("Member")->AddComponent<PlayableChar>();
        member->Pos = engine::Vector2(x, y);
        member->transform()->SetPosition(engine::Vector3(x, y, 0.0f));
        return member;
    }

    // One mission frame of the camera: its frame step, then its end-of-frame step.
    void Step(float dt) {
        cam->FrameUpdate(dt);
        cam->LateFrameUpdate();
    }

    engine::Vector3 CamPos() const { return cam->CamTransform->position(); }

    GameManager* root = nullptr;
    engine::Camera* mainCamera = nullptr;
    GameplayCam* cam = nullptr;
};
