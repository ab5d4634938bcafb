#include "game/mission/AirStrikeEvent.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/mission/Consts.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/UniqueID.h"

namespace {

// The jet starts and ends this many half heights above and below the view's centre, and starts
// dropping once it is this far above it.
constexpr float kJetEdge = 1.25f;
constexpr float kDropStart = 0.25f;
// How far sideways of the centre it starts, in half widths.
constexpr float kStartSpread = 0.25f;
// Headings from straight down to 5 degrees away from the centre.
constexpr float kHeadingRightMin = 3.0543263f;
constexpr float kHeadingLeftMax = 3.2288592f;
// Where the enemies land, in half extents from the centre, and their launch speeds.
constexpr float kDropReach = 0.9f;
constexpr float kLaunchSpeedMin = 0.5f;
constexpr float kLaunchSpeedMax = 0.75f;

}  // namespace

void AirStrikeEvent::Init(float duration) {
    eventDuration = duration;
    GameManager* root = GameManager::Instance.Get();
    gameSceneMgr = root ? dynamic_cast<GameSceneManager*>(root->SceneManager.Get()) : nullptr;
    if (!gameSceneMgr) {
        engine::Log::Error(
            "Air Strike is trying to be used in a game mode that isn't regular Game!! This is currently invalid.");
        return;
    }
    TheTransform = gameSceneMgr->Jet ? gameSceneMgr->Jet->transform() : nullptr;
    EnemyHash = Hash32::Compute(EnemyType);
}

bool AirStrikeEvent::ResetObj(float timeAfterStart) {
    if (!TheTransform) return false;
    fCurEventTime = timeAfterStart;
    if (RepeatingEvent) ResetRepeats(timeAfterStart);
    bRepeatsDone = false;
    PrepareStrike();
    return true;
}

void AirStrikeEvent::SetJetShown(bool shown) const {
    if (gameSceneMgr && gameSceneMgr->Jet) gameSceneMgr->Jet->SetEnabled(shown);
}

bool AirStrikeEvent::JetShown() const { return gameSceneMgr && gameSceneMgr->Jet && gameSceneMgr->Jet->enabled(); }

void AirStrikeEvent::PrepareStrike() {
    if (!TheTransform) return;
    SetJetShown(true);
    cam = MissionCamera();
    const CameraView view = ViewOf(cam);
    pos = engine::Vector2(view.cx + engine::Random::Range(-kStartSpread, kStartSpread) * view.R, view.cy + kJetEdge * view.T);
    const float theta = pos.x > view.cx ? engine::Random::Range(kHeadingRightMin, engine::Mathf::PI)
                                        : engine::Random::Range(engine::Mathf::PI, kHeadingLeftMax);
    dirVec = engine::Vector2(std::sin(theta), std::cos(theta));
    TheTransform->SetPositionAndRotation(engine::Vector3(pos.x, pos.y, 0.0f),
                                         engine::Quaternion::LookRotation(Consts::Vec3Forward,
                                                                          engine::Vector3(dirVec.x, dirVec.y, 0.0f)));
    bSpawnStarted = false;
    iSpawnsLeft = engine::Random::Range(NumberToSpawnRange.x, NumberToSpawnRange.y);
}

bool AirStrikeEvent::FrameUpdate(float inDt) {
    // The base step drives the repeats. Once they are used up it would call for a new strike
    // every frame, cutting the last one short, so it is no longer taken.
    if (!bRepeatsDone) {
        if (MissionEventBase::FrameUpdate(inDt) && RepeatingEvent) bRepeatsDone = true;
    } else {
        StoreDt(inDt);
    }
    if (!TheTransform) return true;
    const CameraView view = ViewOf(cam);
    pos += dirVec * (JetSpeed * dt);
    TheTransform->SetPosition(engine::Vector3(pos.x, pos.y, 0.0f));
    if (pos.y < view.cy - kJetEdge * view.T) SetJetShown(false);
    if (!bSpawnStarted) {
        bSpawnStarted = pos.y < view.cy + kDropStart * view.T;
    } else if (iSpawnsLeft > 0) {
        DropOne(view);
    }
    return (!RepeatingEvent || bRepeatsDone) && iSpawnsLeft <= 0 && !JetShown();
}

void AirStrikeEvent::DropOne(const CameraView& view) {
    const float theta = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    const float r = engine::Random::Range(-kDropReach, kDropReach);
    const engine::Vector2 at(view.cx + std::sin(theta) * r * view.R, view.cy + std::cos(theta) * r * view.T);
    EnemyManager* enemies = EnemyManager::Instance.Get();
    if (EnemyBaseClass* enemy = enemies ? enemies->SpawnEnemyAt(EnemyHash, at, LocalLeader(), UniqueID::Get()) : nullptr)
        enemy->LaunchFromAirStrike(dirVec, engine::Random::Range(kLaunchSpeedMin, kLaunchSpeedMax));
    --iSpawnsLeft;
}
