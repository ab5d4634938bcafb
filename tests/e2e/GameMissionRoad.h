#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/MissionFixtures.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/OrdnanceManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/GeneralSpawnEvent.h"
#include "game/mission/KillEnemiesObjective.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/Random.h"
#include "game/mission/SurvivalMission.h"
#include "game/mission/SurviveObjectiveMission.h"
#include "game/mission/TransUpdate.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/GameOverModal.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/VirtualController.h"
#include "game/presentation/WinModal.h"
#include "tests/game/combat/EnemyTestScene.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/TempFolder.h"

// A Game-mode mission scene built as the scene's loader builds it: the modal manager with the
// victory and defeat modals, the scene root over the regular scene manager, the mission, enemy,
// pickup, squad, ordnance and map managers, and the squad from the session's roster (`roster`,
// two unarmed members unless the test names others). The mission asset is the test's; `Play`
// steps engine frames until the end modal opens. The persistent data folder is a temporary one.
class GameMissionScene {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    static void ResetStatics() {
        TransUpdate::Shutdown();
        engine::Engine::ResetForTests();
        ResetCombatStatics();
        ModalManager::ResetForTests();
        CampaignManager::ResetForTests();
        LoadSaveProgress::ResetForTests();
        SessionData::ResetForTests();
        Wallet::ResetForTests();
        engine::SceneManager::ResetForTests();
        VirtualController::ResetForTests();
        AnalyticsWrapper::ResetForTests();
        RoadWalker::log = nullptr;
    }

    // A timeline of one spawn event: `count` walkers over `duration` seconds.
    static void AddWalkers(MissionEventList& list, int32_t count, float duration) {
        auto spawn = std::make_shared<GeneralSpawnEvent>();
        spawn->EnemyType = "Walker";
        spawn->DelayBetweenSpawns = duration / static_cast<float>(count + 1);
        spawn->TotalEnemiesToSpawn = count;
        list.Events.push_back({0.0f, duration, spawn, nullptr});
    }

    // Kill `count` walkers; the objective's own timeline brings them in over `duration` seconds,
    // and the next objective follows a second after.
    static void KillWalkers(KillEnemiesObjective& objective, int32_t count, float duration) {
        objective.EnemyType = "Walker";
        objective.NumEnemies = count;
        objective.DelayAfterCompletion = 1.0f;
        AddWalkers(objective.Events, count, duration);
    }

    // The walker type of `mission`, coming in 1 to 2 units from the leader; `contactDamage` of
    // its attack per second of contact.
    static RoadWalker* Walker(GameMissionBase& mission, float contactDamage) {
        RoadWalker* walker = WalkerTemplate(50.0f, 10.0f, contactDamage);
        walker->ShouldSpawnInsideFrustum = true;
        walker->MinRadiusAroundPlayer = 1.0f;
        walker->MaxRadiusAroundPlayer = 2.0f;
        mission.EnemyTemplates.push_back({walker, 16});
        return walker;
    }

    template <class T>
    static T* Make(const char* name) {
        return engine::Object::Create(name)->AddComponent<T>();
    }
    template <class T>
    static T* Template(const char* name) {
        return engine::Object::CreateTemplate(name)->AddComponent<T>();
    }

    void MakeModals() {
        engine::Object* overlay = engine::Object::CreateTemplate("Overlay");
        overlay->AddComponent<engine::RectTransform>();
        overlay->AddComponent<engine::Image>();
        auto* fader = overlay->AddComponent<CanvasGroupFader>();
        fader->CanvasGroupToFade = overlay->AddComponent<engine::CanvasGroup>();
        engine::Object* holder = engine::Object::Create("Modals");
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = engine::Object::Create("Modal parent")->transform();
        modals->ModalOverlayBackground = fader;
        modals->WinModalTemplate = Template<WinModal>("Win");
        modals->GameOverModalTemplate = Template<GameOverModal>("Game over");
        holder->SetActive(true);
    }

    // Builds the scene over `mission` with the engine and the game's generator seeded by `seed`;
    // the first engine frame runs the scene root's start, which initialises the mission.
    void Load(GameMissionBase& mission, uint32_t seed) {
        Build(mission, seed);
        engine::Engine::Tick(0.0f);
    }
    // The scene of `Load` without the frame, as a scene builder makes it.
    void Build(GameMissionBase& mission, uint32_t seed) {
        SeedGenerators(seed);
        // A resumed mission's squad is the one the resume save restored into the session.
        if (!SessionData::IsResumingGame) {
            const auto members = roster.empty() ? std::vector{MemberRecord("Hero", 20.0f), MemberRecord("Sidekick", 20.0f)}
                                                : roster;
            SessionData::MissionCharData = {};
            std::copy_n(members.begin(), std::min(members.size(), SessionData::MissionCharData.size()),
                        SessionData::MissionCharData.begin());
        }
        MissionManager::CurMission = &mission;
        RoadWalker::log = &log;
        MakeModals();

        auto* scene = Make<GameSceneManager>("Scene manager");
        scene->NumberOfXPGemsOnStart = 0;
        scene->MissionManager = Make<MissionManager>("Mission");
        scene->EnemyManager = enemies = Make<EnemyManager>("Enemies");
        scene->PickupManager = Make<PickupManager>("Pickups");
        maps = Make<MapManager>("Maps");
        MakeRoot(scene, nullptr, camera);
    }

    // Seeds the engine's and the game's generators with `seed`.
    static void SeedGenerators(uint32_t seed) {
        engine::Random::InitState(static_cast<int32_t>(seed));
        Orvane::Random::SetSeed(seed, seed ^ 0x9e3779b9u);
    }

    // The squads manager and the scene root over `scene` (with the mode's `hud` and `camera` where
    // it has them) and an ordnance manager drawing on `rounds`; the root wakes with its references
    // set.
    void MakeRoot(SceneManagerBase* scene, HUDBase* hud = nullptr, GameplayCam* camera = nullptr) {
        squads = Make<SquadsManager>("Squads");
        engine::Object* rootObject = engine::Object::Create("GameManager");
        rootObject->SetActive(false);
        root = rootObject->AddComponent<GameManager>();
        root->GameCam = camera;
        root->SceneManager = scene;
        root->SquadsManager = squads;
        root->HUDManager = hud;
        root->OrdnanceManager = Make<OrdnanceManager>("Ordnance");
        root->MasterOrdnanceList = &rounds;
        rootObject->SetActive(true);
    }

    // Steps frames until an end modal is open (at most `maxFrames`), noting the mission's end
    // report and each modal spawn with the frame it came in; `watch`, when set, sees every frame
    // after it ran.
    ModalBase* Play(int maxFrames) {
        bool ended = false;
        size_t spawnsSeen = modals->Spawned().size();
        for (int frame = 1; frame <= maxFrames; ++frame) {
            engine::Engine::Tick(kFrame);
            if (watch) watch(frame);
            if (!ended && root->MissionEnded) {
                ended = true;
                log.push_back(engine::Format("frame {0}: {1}", frame,
                                             root->CurEndState == GameManager::EndState::DelayAfterWin ? "won" : "lost"));
            }
            for (; spawnsSeen < modals->Spawned().size(); ++spawnsSeen)
                log.push_back(engine::Format("frame {0}: {1}", frame, modals->Spawned()[spawnsSeen]));
            if (!modals->OpenModals().empty()) return modals->OpenModals().back().Modal.Get();
        }
        return nullptr;
    }

    // `play(seed)` gives the whole log of a mission that ends in the modal spawn `endModal`: twice
    // the same with one seed, another with another seed, since the spawn places follow the draws.
    template <class PlayWithSeed>
    static void ExpectTheSameSeedToGiveTheSameLog(PlayWithSeed play, const std::string& endModal) {
        const RoadLog first = play(77u);
        const RoadLog second = play(77u);
        const RoadLog other = play(78u);
        ASSERT_GE(first.size(), 8u);
        EXPECT_NE(first.back().find(endModal), std::string::npos) << first.back();
        EXPECT_EQ(first, second);
        EXPECT_NE(first, other);
    }

    TempFolder dataFolder;
    // The scene's camera when the test gives one (weapons aim only at what it sees); none by default.
    GameplayCam* camera = nullptr;
    std::vector<std::shared_ptr<CharData>> roster;
    RoadLog log;
    std::function<void(int)> watch;
    OrdnanceList rounds;
    ModalManager* modals = nullptr;
    GameManager* root = nullptr;
    EnemyManager* enemies = nullptr;
    SquadsManager* squads = nullptr;
    MapManager* maps = nullptr;
};

// The Game-mode mission scene over a logged-in fake game-server connection.
class GameMissionRoad : public GameServerFixture, protected GameMissionScene {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        ResetStatics();
    }
    void TearDown() override {
        ResetStatics();
        GameServerFixture::TearDown();
    }
};
