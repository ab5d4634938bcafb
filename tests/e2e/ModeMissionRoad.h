#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bench/support/MissionFixtures.h"
#include "engine/core/Object.h"
#include "engine/io/File.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/combat/DefenseEnemy.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PickupManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerGateManager.h"
#include "game/mission/RunnerSceneManager.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/RunnerHUD.h"
#include "tests/e2e/GameMissionRoad.h"

// What the runner and defense roads share over the Game-mode road's modals and fake game-server
// connection: the seeded generators, the squad of a leader and a locked follower that carry the
// modes' gun, the gameplay camera, the map manager and the scene root over the mode's scene
// manager and HUD, with the ordnance and its "Bolt" rounds. `Play` steps engine frames until the
// end modal opens.
class ModeMissionRoad : public GameMissionRoad {
protected:
    void SetUp() override {
        GameMissionRoad::SetUp();
        ResetModeStatics();
    }
    void TearDown() override {
        GameMissionRoad::TearDown();
        ResetModeStatics();
    }
    static void ResetModeStatics() {
        RunnerSceneManager::ResetForTests();
        RunnerGateManager::ResetForTests();
        DestructibleObjManager::ResetForTests();
        RunnerHUD::ResetForTests();
        DefenseSceneManager::ResetForTests();
        DefenseHUD::ResetForTests();
        DefenseEnemy::TheMap = nullptr;
        DefenseEnemy::MapRefValid = false;
    }
    // Clears the scene and the log for another play in the same test.
    void ResetForReplay() {
        ResetStatics();
        ResetModeStatics();
        log.clear();
    }

    // Seeds the engine's and the game's generators with `seed` and puts the squad on the roster.
    void Seed(GameMissionBase& mission, uint32_t seed, float leaderHealth) {
        SeedGenerators(seed);
        SessionData::MissionCharData = {ModeMemberRecord("Hero", leaderHealth, 10.0f, 0.25f),
                                        ModeMemberRecord("Sidekick", 40.0f, 10.0f, 0.25f)};
        MissionManager::CurMission = &mission;
        RoadWalker::log = &log;
        rounds.AllOrdnance = {RoadBoltTemplate(1.0f)};
        MakeModals();
    }

    // The gameplay camera on a 1080 x 1920 screen; `configure` sets its designer values before it
    // is created.
    template <class Configure>
    void MakeCamera(Configure configure) {
        engine::Screen::SetResolution(1080, 1920);
        engine::Object* mainCamera = engine::Object::Create("Main Camera");
        mainCamera->tag = "MainCamera";
        engine::Object* holder = engine::Object::Create("GameplayCam");
        holder->SetActive(false);
        cam = holder->AddComponent<GameplayCam>();
        cam->TheCamera = mainCamera->AddComponent<engine::Camera>();
        configure(*cam);
        holder->SetActive(true);
        Make<MapManager>("Maps");
    }

    // The scene root over the mode's scene manager and HUD; the first engine frame runs the
    // camera's and the root's start, which initialises the mission.
    void StartScene(SceneManagerBase* scene, HUDBase* hud) {
        MakeRoot(scene, hud, cam);
        engine::Engine::Tick(0.0f);
    }

    // Plays `frames` frames of the running mission, under an application object made before the
    // scene, and takes the focus away mid-mission.
    void LoseFocusMidMission(int frames) {
        for (int frame = 0; frame < frames; ++frame) engine::Engine::Tick(kFrame);
        ASSERT_EQ(App::CurState(), App::GameState::Game);
        ASSERT_FALSE(root->MissionEnded);
        engine::Engine::SetFocus(false);
    }

    // The mission kind keeps no snapshot and no part of a resume save is on disk.
    static void ExpectNoResumeSave(const GameMissionBase& mission) {
        EXPECT_EQ(mission.GetSaveData(), "");
        EXPECT_FALSE(engine::FileExists(LoadSaveProgress::FileName(LoadSaveProgress::iSquadNames)));
        EXPECT_FALSE(engine::FileExists(LoadSaveProgress::FileName(LoadSaveProgress::iMissionProgress)));
        int32_t attempts = -1;
        EXPECT_FALSE(LoadSaveProgress::IsGameInProgress(attempts));
    }

    GameplayCam* cam = nullptr;
};
