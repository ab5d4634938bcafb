#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "game/mission/MissionEventBase.h"

namespace engine {
class Transform;
}
class GameSceneManager;
class GameplayCam;

// A jet crosses the screen from the top and drops enemies all around the view, one per frame,
// each launched along the jet's heading. Only the regular Game mode has the jet; anywhere else
// the event does nothing.
class AirStrikeEvent : public MissionEventKind<AirStrikeEvent> {
public:
    // The jet's speed in units per second.
    static constexpr float JetSpeed = 6.0f;

    struct SpawnRange {
        int32_t x = 10;
        int32_t y = 15;  // excluded
    };

    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;
    bool FrameUpdate(float inDt) override;
    void RepeatEvent() override { PrepareStrike(); }

    // Designer values.
    std::string EnemyType;
    SpawnRange NumberToSpawnRange;

    engine::Transform* TheTransform = nullptr;  // the jet sprite's; null outside the Game mode
    GameplayCam* cam = nullptr;
    engine::Vector2 pos;
    engine::Vector2 dirVec;
    bool bSpawnStarted = false;
    int32_t iSpawnsLeft = 0;
    Hash32 EnemyHash;
    GameSceneManager* gameSceneMgr = nullptr;

private:
    void PrepareStrike();
    void SetJetShown(bool shown) const;
    bool JetShown() const;
    void DropOne(const CameraView& view);

    // The repeats are used up: no further strike is prepared.
    bool bRepeatsDone = false;
};
