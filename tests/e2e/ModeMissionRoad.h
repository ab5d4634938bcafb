#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "bench/support/MissionFixtures.h"
#include "game/mission/Hash32.h"
#include "tests/e2e/GameMissionRoad.h"

class App;

// Notes `line` in the road's log while a road plays (built in RoadKinds.cpp).
void NoteOnRoad(const std::string& line);

// A mission of kind M (a runner or a defense mission) that notes its kills and its end signal (the
// finish line crossed, no more waves) in the road's log.
template <class M>
class RoadLoggedMission : public M {
public:
    void EnemyKilled(Hash32 type) override {
        M::EnemyKilled(type);
        ++kills;
        NoteOnRoad("kill " + std::to_string(kills));
    }
    void EndMissionSignal() override {
        if (!this->EndMissionSignalled) NoteOnRoad("end signalled");
        M::EndMissionSignal();
    }
    int32_t kills = 0;
};

// What the runner and defense roads share over the Game-mode road's modals and fake game-server
// connection: the missions of the road's designer files (their enemies of the kinds "RoadRunner"
// and "RoadRaider", which note where they come in), the seeded generators, the squad of a leader
// and a locked follower from those files' roster, the gameplay camera, the map manager and the
// scene root over the mode's scene manager and HUD, with the ordnance and the files' rounds.
// `Play` steps engine frames until the end modal opens. Built in ModeMissionRoad.cpp.
class ModeMissionRoad : public GameMissionRoad {
protected:
    void SetUp() override;
    void TearDown() override;
    static void ResetModeStatics();
    // Clears the scene and the log for another play in the same test.
    void ResetForReplay();

    // The road's mission `name`, of kind M, read into the logged `mission`.
    template <class M>
    void RoadMissionAs(const std::string& name, RoadLoggedMission<M>& mission) {
        const auto* loaded = dynamic_cast<const M*>(&RoadMission(name));
        if (!loaded) throw std::runtime_error("the road's mission " + name + " is of another kind");
        static_cast<M&>(mission) = *loaded;
    }

    // Seeds the engine's and the game's generators with `seed` and puts the squad of the road's
    // characters `leader` and `follower` on the roster.
    void Seed(GameMissionBase& mission, uint32_t seed, const std::string& leader, const std::string& follower);
    // The scene root over the mode's scene manager and HUD; the first engine frame runs the
    // camera's and the root's start, which initialises the mission.
    void StartScene(SceneManagerBase* scene, HUDBase* hud);

    // Plays `frames` frames of the running mission, under an application object made before the
    // scene, and takes the focus away mid-mission.
    void LoseFocusMidMission(int frames);
    // The mission kind keeps no snapshot and no part of a resume save is on disk.
    static void ExpectNoResumeSave(const GameMissionBase& mission);
    // With the focus back, the tutorial done and resumes allowed on `app`, the next visit to the
    // main menu offers no resume.
    void ExpectTheMainMenuToOfferNoResume(App& app);

    GameplayCam* cam = nullptr;
};
