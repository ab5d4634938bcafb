#pragma once

#include <cstdint>

#include "engine/core/ObjRef.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Material.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/HUDTimerText.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ArenaIntro;
class CanvasGroupFader;
class ProfileAvatar;

// The HUD of an arena fight: both teams' avatars, names and ranks, a shared bar filled by the
// home team's share of the members still alive, the fight time, and the countdown before it.
class ArenaHUD : public engine::Cloneable<ArenaHUD, HUDBase> {
public:
    // The HUD of the running fight; absent once its scene has gone.
    static engine::ObjRef<ArenaHUD> Instance;

    static constexpr float kBarAndTimerFadeInTime = 0.25f;

    // Designer values.
    engine::AnimationCurve FillCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float FillSpeed = 0.5f;  // seconds per bar move
    float AvatarBaseScale = 0.4f;
    float KOLandedScale = 0.6f;
    float ScaleBackPerSec = 1.0f;  // scale units per second
    ArenaIntro* Intro = nullptr;
    ProfileAvatar* HomeAvatar = nullptr;
    // Where the knock-out icons fly to.
    engine::ObjRef<engine::Transform> HomeAvatarTrans;
    engine::Text* HomeName = nullptr;
    engine::Text* HomeRank = nullptr;
    ProfileAvatar* AwayAvatar = nullptr;
    engine::ObjRef<engine::Transform> AwayAvatarTrans;
    engine::Text* AwayName = nullptr;
    engine::Text* AwayRank = nullptr;
    engine::Image* ProgressBar = nullptr;  // its material fills it by "_FillAmount"
    engine::Text* TimerText = nullptr;
    CanvasGroupFader* BarAndTimerFader = nullptr;

    bool IntroFinished = false;  // the fight has begun: its time counts

    // Registers the HUD; a second live one warns and changes nothing.
    void Init() override;
    // The teams' avatars, names and ranks; the bar at half.
    void SetTeamData();
    // The countdown before the fight.
    virtual void StartIntro();
    // A knock-out icon has reached the avatar of the team that scored: it bumps, the bar moves.
    virtual void KOLanded(bool homeTeam);
    // Moves the bar to the home team's share of the members alive.
    void SquadMemberDead();

    float CurrentFill() const { return fCurFill; }
    float TargetFill() const { return fTargetFill; }
    float TimeElapsed() const { return fTimeElapsed; }
    const engine::MaterialPtr& BarMaterial() const { return barMat; }

    static void ResetForTests() { Instance = nullptr; }

protected:
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StepIntro();
    void StepBar();
    void ScaleBack(engine::Transform* avatar, engine::Vector3& scale);
    void UpdateTimer();
    void SetAvatarScale(engine::Transform* avatar, engine::Vector3& scale, float value);

    float dt = 0.0f;
    float fCurFill = 0.5f;
    float fStartFill = 0.5f;
    float fTargetFill = 0.5f;
    engine::MaterialPtr barMat;
    bool bFilling = false;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    engine::Vector3 fHomeTeamScale;
    engine::Vector3 fAwayTeamScale;
    float fTimeElapsed = 0.0f;
    HUDTimerText timer;
};
