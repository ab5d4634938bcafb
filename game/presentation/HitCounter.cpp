#include "game/presentation/HitCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerMission.h"
#include "game/mission/StaticUtils.h"

namespace {

constexpr float kDefaultHealthPerHit = 10.0f;
// Counts up to this many hits are always exact.
constexpr float kExactHitsBeforeFirstHit = 10.0f;
// The largest float that still converts to an int32.
constexpr float kLargestShown = 2147483520.0f;

// Before the first hit a large count is rounded up to a step that grows with it.
float FriendlyStep(float hits) {
    if (hits <= 100.0f) return 5.0f;
    if (hits <= 500.0f) return 25.0f;
    if (hits <= 1000.0f) return 50.0f;
    return 100.0f;
}

}  // namespace

void HitCounter::PoolCreationInit() {
    PrepareGlyphs();
    baseScale = engine::Vector2(TheTransform->localScale.x, TheTransform->localScale.y);
    const GameMissionBase* mission = MissionManager::CurMission;
    const auto* runner = mission && mission->MissionType == GameMissionBase::GameplayType::Runner
                             ? dynamic_cast<const RunnerMission*>(mission)
                             : nullptr;
    if (runner) {
        fConversionFromHealthToHits = runner->NumHitPointsPerHitCounterPoint;
    } else {
        engine::Log::Warning(
            "The hit counter is being used in a non Runner mission - defaulting health to hit conversion to 10");
        fConversionFromHealthToHits = kDefaultHealthPerHit;
    }
}

void HitCounter::Init(float health) {
    iCurNumChars = -1;
    // Cleared before the value is set, so a reused counter rounds as a new one does.
    bHasTakenFirstHit = false;
    SetValue(health);
    fScale = 1.0f;
}

void HitCounter::UpdateVal(float health) {
    bHasTakenFirstHit = true;
    SetValue(health);
    fScale = ScaleWhenHit;
}

void HitCounter::SetValue(float health) {
    const float hits = health / fConversionFromHealthToHits;
    float shown = 0.0f;
    if (bHasTakenFirstHit || hits <= kExactHitsBeforeFirstHit) {
        shown = std::ceil(hits);
    } else {
        const float step = FriendlyStep(hits);
        shown = std::ceil(hits / step) * step;
    }
    // A count that is not a number or past the int range shows as the nearest end.
    shown = shown >= 0.0f ? std::min(shown, kLargestShown) : 0.0f;
    const int32_t count = StaticUtils::AbbreviateNumberIntoCharIndexArray(static_cast<int32_t>(shown), charIndices);
    if (count != iCurNumChars) HideSet(iCurNumChars);
    ShowGlyphs(count, nullptr);
    iCurNumChars = count;
}

void HitCounter::FrameUpdate(float dt) {
    if (fScale <= 1.0f) return;
    fScale = std::max(1.0f, fScale - ScaleReductionSpeed * dt);
    scaleVec = baseScale * fScale;
    TheTransform->localScale = engine::Vector3(scaleVec.x, scaleVec.y, 0.0f);
}
