/*
 * Drives the arena fight's display once per frame: the intro, the shared bar, the avatars' bump
 * and the clock. `Init` registers the HUD and sets the bar's speed, so it must run before the
 * frame update does anything. `SetTeamData` fills in both teams, and `StartIntro` begins the
 * countdown. Knock-outs and deaths only set a scale or a target, and the frame update eases the
 * avatars and the bar from there. Squad 0 is home and squad 1 is away.
 */
#include "game/presentation/ArenaHUD.h"

#include <algorithm>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/GameManager.h"
#include "game/presentation/ArenaIntro.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/ShaderProps.h"
#include "game/ui/ProfileAvatar.h"

engine::ObjRef<ArenaHUD> ArenaHUD::Instance;

namespace {

constexpr int32_t kAwayCharacterId = 2;
constexpr int32_t kAwayLevel = 99;
constexpr const char* kRankText = "999,999";
constexpr float kStartFill = 0.5f;

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void ArenaHUD::RemapReferences(const engine::CloneMap& map) {
    map.Remap(Intro);
    map.Remap(HomeAvatar);
    map.Remap(HomeAvatarTrans);
    map.Remap(HomeName);
    map.Remap(HomeRank);
    map.Remap(AwayAvatar);
    map.Remap(AwayAvatarTrans);
    map.Remap(AwayName);
    map.Remap(AwayRank);
    map.Remap(ProgressBar);
    map.Remap(TimerText);
    map.Remap(BarAndTimerFader);
}

void ArenaHUD::Init() {
    if (Instance) {
        engine::Log::Warning("ArenaHUD has already been initialized!");
        return;
    }
    Instance = this;
    GameManager::HUDBaseInstance = this;
    // `FillSpeed` is a duration: 0.5 seconds gives 2 curve units per second. It must not be zero,
    // and a later change to it is not picked up.
    fCurveTimestep = 1.0f / FillSpeed;
    timer.Invalidate();
    timer.Draw(0.0f, TimerText);
    IntroFinished = false;
    if (Intro) Intro->Init();
}

void ArenaHUD::SetTeamData() {
    const auto& player = SessionData::ServerPlayerData;
    if (HomeAvatar) {
        HomeAvatar->Init(player ? player->avatar() : 0);
        HomeAvatar->ShowLevel(true, player ? player->level() : 0);
    }
    const SquadsManager* squads = SquadsManager::Instance.Get();
    SetText(HomeName, squads ? squads->GetSquadName(0) : std::string());
    SetText(HomeRank, kRankText);
    if (AwayAvatar) {
        AwayAvatar->Init(kAwayCharacterId);
        AwayAvatar->ShowLevel(true, kAwayLevel);
    }
    SetText(AwayName, squads ? squads->GetSquadName(1) : std::string());
    SetText(AwayRank, kRankText);

    if (ProgressBar) {
        // The instance is kept because `StepBar` writes each later fill to it.
        barMat = ProgressBar->CreateMaterialInstance();
        barMat->SetFloat(ShaderProps::FillAmount, kStartFill);
    }
    fCurFill = kStartFill;
    bFilling = false;
    for (auto* avatar : {HomeAvatarTrans.Get(), AwayAvatarTrans.Get()})
        if (avatar) avatar->localScale = engine::Vector3(AvatarBaseScale, AvatarBaseScale, AvatarBaseScale);
    fHomeTeamScale = fAwayTeamScale = engine::Vector3(AvatarBaseScale, AvatarBaseScale, AvatarBaseScale);
}

void ArenaHUD::StartIntro() {
    if (Intro) Intro->StartIntro();
    fTimeElapsed = 0.0f;
    if (BarAndTimerFader) BarAndTimerFader->SetFade(0.0f);
}

// The avatar jumps to `KOLandedScale` and `ScaleBack` shrinks it again: from 0.6 to 0.4 at 1 unit
// per second takes 0.2 seconds.
void ArenaHUD::KOLanded(bool homeTeam) {
    if (homeTeam)
        SetAvatarScale(HomeAvatarTrans.Get(), fHomeTeamScale, KOLandedScale);
    else
        SetAvatarScale(AwayAvatarTrans.Get(), fAwayTeamScale, KOLandedScale);
    SquadMemberDead();
}

void ArenaHUD::SquadMemberDead() {
    // A move starts from the fill now showing, so a death during a move redirects the bar without
    // a jump.
    fStartFill = fCurFill;
    fCurvePos = 0.0f;
    bFilling = true;
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const SquadController* homeSquad = squads ? squads->GetSquadAtIndex(0) : nullptr;
    const SquadController* awaySquad = squads ? squads->GetSquadAtIndex(1) : nullptr;
    const int32_t home = homeSquad ? homeSquad->GetNumAlive() : 0;
    const int32_t away = awaySquad ? awaySquad->GetNumAlive() : 0;
    // With 3 home and 2 away members alive the target is 3 / 5 = 0.6. A side with nobody left
    // gives 1 or 0 outright, which also avoids dividing by zero; with both sides empty the target
    // is 0.
    if (home > 0 && away > 0)
        fTargetFill = static_cast<float>(home) / static_cast<float>(home + away);
    else
        fTargetFill = home > 0 ? 1.0f : 0.0f;
}

// The stored scale changes even without an avatar, and the transform keeps its own depth scale.
void ArenaHUD::SetAvatarScale(engine::Transform* avatar, engine::Vector3& scale, float value) {
    scale.x = value;
    scale.y = value;
    if (avatar) avatar->localScale = engine::Vector3(value, value, avatar->localScale.z);
}

void ArenaHUD::LateUpdate() {
    // A second HUD, turned away by `Init`, stays inert.
    if (Instance.Get() != this) return;
    dt = engine::Time::deltaTime;
    // Tested before the intro's step, which sets the flag, so the frame in which the fight begins
    // is not counted.
    if (IntroFinished) fTimeElapsed += dt;
    StepIntro();
    StepBar();
    ScaleBack(HomeAvatarTrans.Get(), fHomeTeamScale);
    ScaleBack(AwayAvatarTrans.Get(), fAwayTeamScale);
    UpdateTimer();
}

void ArenaHUD::StepIntro() {
    if (!Intro || Intro->ProcessingFinished) return;
    Intro->LateFrameUpdate(dt);
    // Reached once: from the next frame on the finished flag returns early above, so the fade-in
    // is not restarted.
    if (Intro->ProcessingFinished && BarAndTimerFader) BarAndTimerFader->StartFadeIn(kBarAndTimerFadeInTime);
}

void ArenaHUD::StepBar() {
    if (!bFilling) return;
    fCurvePos += fCurveTimestep * dt;
    if (fCurvePos >= 1.0f) {
        fCurvePos = 1.0f;
        bFilling = false;
    }
    // Clamped because a designer's curve may overshoot. Halfway along a linear curve from 0.5 to
    // 0.6 the fill is 0.55.
    fCurFill = engine::Mathf::Clamp01(fStartFill + (fTargetFill - fStartFill) * FillCurve.Evaluate(fCurvePos));
    if (barMat) barMat->SetFloat(ShaderProps::FillAmount, fCurFill);
}

void ArenaHUD::ScaleBack(engine::Transform* avatar, engine::Vector3& scale) {
    if (scale.x <= AvatarBaseScale) return;
    // The lower bound lands the avatar exactly on the base scale, where the check above then ends
    // the shrinking.
    SetAvatarScale(avatar, scale, std::max(scale.x - ScaleBackPerSec * dt, AvatarBaseScale));
}

void ArenaHUD::UpdateTimer() { timer.Draw(fTimeElapsed, TimerText); }
