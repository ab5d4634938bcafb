#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vector2.h"
#include "game/mission/MissionEventBase.h"

class GameplayCam;
class PlayableChar;

// A whole group of one enemy type spawns at once around the view (radial), or at one side of it
// in an arc or a clump. A formation due 0.25 s or more ago is skipped, as on a resume; a
// repeating one spawns at every repeat instead of at its start.
class SpawnFormationEvent : public MissionEventKind<SpawnFormationEvent> {
public:
    // The sweep patterns are no longer supported: they log and spawn nothing.
    enum class PatternType : int32_t {
        Radial = 0,
        SweepFromLeft = 1,
        SweepFromRight = 2,
        SweepFromTop = 3,
        SweepFromBottom = 4,
        SweepFromTL = 5,
        SweepFromTR = 6,
        SweepFromBR = 7,
        SweepFromBL = 8,
        Directional = 9,
    };
    enum class DirectionalFormationType : int32_t { Arc = 0, Clump = 1 };

    // The formations' reach in camera half extents, up and down and sideways.
    static constexpr float FrustumMultiplierVert = 1.5f;
    static constexpr float FrustumMultiplierHoriz = 1.2f;
    // Angle between neighbours of an arc (4 degrees).
    static constexpr float ArcStep = 0.06981317f;
    // A start this late or later skips a formation that does not repeat.
    static constexpr float MaxLateness = 0.25f;

    void Init(float duration) override;
    bool ResetObj(float timeAfterStart) override;
    void RepeatEvent() override { SpawnPattern(); }

    // Designer values: ranges are (min, max); the angle is in degrees from the camera centre,
    // 0 north and 90 east.
    std::string EnemyTypeName;
    int32_t NumEnemies = 1;
    PatternType Pattern = PatternType::Radial;
    engine::Vector2 FormationDistanceVariance{1.0f, 1.0f};
    engine::Vector2 AngleVariance{1.0f, 1.1f};
    float FormationAngle = 0.0f;
    DirectionalFormationType FormationType = DirectionalFormationType::Arc;
    engine::Vector2 FormationSizeRange{0.0f, 0.0f};

    Hash32 EnemyTypeHash;
    engine::Vector2 spawnPos;
    GameplayCam* cam = nullptr;
    PlayableChar* player = nullptr;

private:
    void SpawnPattern();
    void SpawnRadial(const CameraView& view);
    void SpawnArc(const CameraView& view);
    void SpawnClump(const CameraView& view);
    // One enemy at `offset` from the view's centre, where the map takes the point as it is;
    // false when the type could not be spawned, which ends the formation.
    bool Place(const CameraView& view, engine::Vector2 offset);
    // θ moved on by a random step of at least `step`, kept within one turn.
    float NextAngle(float theta, float step) const;
};
