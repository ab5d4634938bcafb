#pragma once

// The Game-mode mission road: the scene as its loader builds it, played through engine frames.
// Declarations only; the scene's managers, the modals and the game-server fixture are built in
// GameMissionRoad.cpp, so a test parses only the game headers it reads itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/MissionFixtures.h"
#include "engine/core/Object.h"
#include "tests/support/TempFolder.h"

class AllCampData;
class App;
class ContentLibrary;
class EnemyManager;
class FakeMetagameConnection;
class GameManager;
class GameMissionBase;
class GameplayCam;
class HUDBase;
class MapManager;
class ModalBase;
class ModalManager;
class OrdnanceList;
class PickupManager;
class SceneManagerBase;
class SquadsManager;

// A Game-mode mission scene built as the scene's loader builds it: the modal manager with the
// victory and defeat modals, the scene root over the regular scene manager, the mission, enemy,
// pickup, squad, ordnance and map managers, and the squad from the session's roster (`roster`,
// the road's unarmed "Bystander" and "Sidekick" unless the test names others). The mission asset
// is one of the road's designer files; `Play` steps engine frames until the end modal opens. The
// persistent data folder is a temporary one.
class GameMissionScene {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    GameMissionScene();
    ~GameMissionScene();
    GameMissionScene(const GameMissionScene&) = delete;
    GameMissionScene& operator=(const GameMissionScene&) = delete;

    // Every holder the mission scene touches back to a fresh process.
    static void ResetStatics();

    template <class T>
    static T* Make(const char* name) {
        return engine::Object::Create(name)->AddComponent<T>();
    }
    template <class T>
    static T* Template(const char* name) {
        return engine::Object::CreateTemplate(name)->AddComponent<T>();
    }

    void MakeModals();

    // Builds the scene over `mission` with the engine and the game's generator seeded by `seed`;
    // the first engine frame runs the scene root's start, which initialises the mission.
    void Load(GameMissionBase& mission, uint32_t seed);
    // The scene of `Load` without the frame, as a scene builder makes it.
    void Build(GameMissionBase& mission, uint32_t seed);

    // The mission `name` of the road's own designer files (tests/e2e/content, with the kinds of
    // RoadKinds.h), read afresh by the game's loader over the shipped configuration assets and
    // the road's own reward catalogues.
    GameMissionBase& RoadMission(const std::string& name);
    // An owned character's roster record over the road's designer record `id` (loaded with the
    // last `RoadMission`).
    std::shared_ptr<CharData> RoadMember(const std::string& id) const;
    // The campaigns of the road's designer files (loaded with the last `RoadMission`), whose
    // rewards are those of the road's own catalogues.
    std::shared_ptr<AllCampData> RoadCampaigns() const;
    // Gives the scene `name`'s values of the road's designer files (or of `sceneContent`) to its
    // new managers and camera (none: a scene without one), as the game's scene builders do.
    void SetUpRoadScene(const std::string& name, SceneManagerBase& manager, PickupManager& pickups,
                        GameplayCam* camera) const;
    // The rounds of the road's designer files (loaded with the last `RoadMission`) for the
    // ordnance manager.
    void TakeRoadRounds();

    // Seeds the engine's and the game's generators with `seed`.
    static void SeedGenerators(uint32_t seed);

    // The squads manager and the scene root over `scene` (with the mode's `hud` and `camera` where
    // it has them) and an ordnance manager drawing on `rounds`; the root wakes with its references
    // set.
    void MakeRoot(SceneManagerBase* scene, HUDBase* hud = nullptr, GameplayCam* camera = nullptr);

    // Steps frames until an end modal is open (at most `maxFrames`), noting the mission's end
    // report and each modal spawn with the frame it came in; `watch`, when set, sees every frame
    // after it ran.
    ModalBase* Play(int maxFrames);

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
    // The test leaves it inactive: it wakes in `Build`, once it has the scene's values.
    GameplayCam* camera = nullptr;
    // The designer data whose "Game" scene values `Build` gives the scene; the road's own files
    // unless the test names others.
    const ContentLibrary* sceneContent = nullptr;
    std::vector<std::shared_ptr<CharData>> roster;
    RoadLog log;
    std::function<void(int)> watch;
    // The rounds the ordnance manager draws on.
    std::unique_ptr<OrdnanceList> rounds;
    ModalManager* modals = nullptr;
    GameManager* root = nullptr;
    EnemyManager* enemies = nullptr;
    SquadsManager* squads = nullptr;
    MapManager* maps = nullptr;

private:
    std::unique_ptr<ContentLibrary> content;
};

// The Game-mode mission scene over a logged-in fake game-server connection.
class GameMissionRoad : public ::testing::Test, protected GameMissionScene {
protected:
    GameMissionRoad();
    ~GameMissionRoad() override;

    void SetUp() override;
    void TearDown() override;

    // The gateway, the session, the unlocks and the application's state at their process start.
    static void ResetGameState();
    // The game's gateway holder back to a fresh process.
    static void ResetGateway();
    // A restart: every object and every holder back to a fresh process, the data folder kept;
    // the game logs in again over the same connection.
    void Restart();
    // The stand-in application over the fake connection, as the boot makes it.
    App* MakeStandInApp();

    std::shared_ptr<FakeMetagameConnection> server;

private:
    struct ServerSide;
    std::unique_ptr<ServerSide> serverSide;
};
