/*
 * Spawns a whole formation in one call, either from ResetObj or, for a repeating event, from
 * RepeatEvent. SpawnPattern reads the camera view once and hands it to a radial, arc or clump
 * routine, which works out offsets from the view's centre. Each offset goes through Place, which
 * asks the map, spawns the enemy and tells the routine whether to go on. Angles start at straight
 * up and grow clockwise, hence sine for x and cosine for y.
 */
#include "game/mission/SpawnFormationEvent.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/combat/EnemyManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/UniqueID.h"

namespace {

constexpr float kTwoPi = 2.0f * engine::Mathf::PI;

const char* PatternName(SpawnFormationEvent::PatternType pattern) {
    using P = SpawnFormationEvent::PatternType;
    switch (pattern) {
        case P::Radial: return "Radial";
        case P::SweepFromLeft: return "SweepFromLeft";
        case P::SweepFromRight: return "SweepFromRight";
        case P::SweepFromTop: return "SweepFromTop";
        case P::SweepFromBottom: return "SweepFromBottom";
        case P::SweepFromTL: return "SweepFromTL";
        case P::SweepFromTR: return "SweepFromTR";
        case P::SweepFromBR: return "SweepFromBR";
        case P::SweepFromBL: return "SweepFromBL";
        case P::Directional: return "Directional";
    }
    return "Unknown";
}

// Takes off one turn at most, which is enough for small steps: 6.5 becomes about 0.217.
float Wrapped(float theta) { return theta > kTwoPi ? theta - kTwoPi : theta; }

float RandomIn(engine::Vector2 range) { return engine::Random::Range(range.x, range.y); }

}  // namespace

void SpawnFormationEvent::Init(float duration) {
    (void)duration;
    EnemyTypeHash = Hash32::Compute(EnemyTypeName);
}

bool SpawnFormationEvent::ResetObj(float timeAfterStart) {
    cam = MissionCamera();
    player = LocalLeader();
    if (!RepeatingEvent) {
        // A start 0.2 s late still spawns, one 0.25 s late does not.
        if (timeAfterStart < MaxLateness) SpawnPattern();
        return false;
    }
    fCurEventTime = timeAfterStart;
    ResetRepeats(timeAfterStart);
    return true;
}

void SpawnFormationEvent::SpawnPattern() {
    const CameraView view = ViewOf(cam);
    switch (Pattern) {
        case PatternType::Radial: SpawnRadial(view); return;
        case PatternType::Directional:
            if (FormationType == DirectionalFormationType::Clump) {
                SpawnClump(view);
            } else {
                SpawnArc(view);
            }
            return;
        default:
            engine::Log::Error(
                "Spawn pattern {0} of mission event {1} is no longer supported; convert it to a supported pattern in "
                "the designer tools.",
                PatternName(Pattern), name);
            return;
    }
}

// Spreads the group round an ellipse from a random first angle, so the layout differs each time.
// With half extents of 10 and 6 and a distance factor of 1, an enemy straight up is 9 away and one
// to the right is 12.
void SpawnFormationEvent::SpawnRadial(const CameraView& view) {
    float theta = engine::Random::Range(0.0f, kTwoPi);
    const float step = kTwoPi / static_cast<float>(NumEnemies);
    for (int32_t i = 0; i < NumEnemies; ++i) {
        const engine::Vector2 offset = engine::Vector2(std::sin(theta) * view.R * FrustumMultiplierHoriz,
                                                       std::cos(theta) * view.T * FrustumMultiplierVert) *
                                       RandomIn(FormationDistanceVariance);
        if (!Place(view, offset)) return;
        theta = NextAngle(theta, step);
    }
}

void SpawnFormationEvent::SpawnArc(const CameraView& view) {
    if (NumEnemies < 1) return;
    // Starts half the arc's width before the formation angle, so the arc is centred on it: 5
    // enemies at 90 degrees stand at 82, 86, 90, 94 and 98.
    float theta = FormationAngle * engine::Mathf::Deg2Rad - ArcStep * static_cast<float>(NumEnemies - 1) / 2.0f;
    for (int32_t i = 0; i < NumEnemies; ++i) {
        // an arc reaches as far sideways as up and down
        const engine::Vector2 offset = engine::Vector2(std::sin(theta) * view.R * FrustumMultiplierVert,
                                                       std::cos(theta) * view.T * FrustumMultiplierVert) *
                                       RandomIn(FormationDistanceVariance);
        if (!Place(view, offset)) return;
        theta = Wrapped(theta + ArcStep);
    }
}

void SpawnFormationEvent::SpawnClump(const CameraView& view) {
    const float phi = FormationAngle * engine::Mathf::Deg2Rad;
    // The centre, with its random distance, is drawn once and shared, which keeps the group
    // together.
    const engine::Vector2 centre = engine::Vector2(std::sin(phi) * view.R * FrustumMultiplierHoriz,
                                                   std::cos(phi) * view.T * FrustumMultiplierVert) *
                                   RandomIn(FormationDistanceVariance);
    float theta = engine::Random::Range(0.0f, kTwoPi);
    const float step = kTwoPi / static_cast<float>(NumEnemies);
    for (int32_t i = 0; i < NumEnemies; ++i) {
        // This distance is in world units, not scaled by the view, so the clump is round. The
        // default range of 0 to 0 stacks the group on one point.
        const float d = RandomIn(FormationSizeRange);
        if (!Place(view, centre + engine::Vector2(std::sin(theta) * d, std::cos(theta) * d))) return;
        theta = NextAngle(theta, step);
    }
}

// Draws twice: first the widest gap allowed, then the gap itself between the even step and that.
// For 8 enemies and the default variance, the step is 45 degrees and the gap at most 49.5.
float SpawnFormationEvent::NextAngle(float theta, float step) const {
    const float widest = step * RandomIn(AngleVariance);
    return Wrapped(theta + engine::Random::Range(step, widest));
}

bool SpawnFormationEvent::Place(const CameraView& view, engine::Vector2 offset) {
    if (const MapBase* map = MapManager::Instance ? MapManager::Instance->CurMap.Get() : nullptr) {
        engine::Vector2 checked;
        // Returning true drops this one enemy and lets the formation carry on. Without a current
        // map, no point is refused.
        bool valid = false;
        // a point the map would have to move is not spawned at all
        if (map->CheckSpawnLocation(offset, checked, valid) || !valid) return true;
    }
    EnemyManager* enemies = EnemyManager::Instance.Get();
    if (!enemies) return false;
    spawnPos = engine::Vector2(view.cx + offset.x, view.cy + offset.y);
    if (enemies->SpawnEnemyAt(EnemyTypeHash, spawnPos, player, UniqueID::Get())) return true;
    // Stopping at the first failure logs the error once instead of once for each remaining enemy.
    engine::Log::Error("Enemy type {0} is not in mission list (mission event {1}.", EnemyTypeName, name);
    return false;
}
