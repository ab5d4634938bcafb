/*
 * Runs the countdown as a state machine stepped once per frame. `Init` hides the icons and makes
 * the materials that the fades write to, so it must come before `StartIntro`, which arms the first
 * delay. The first number grows in; each later one replaces its predecessor by a shrink and a
 * cross-fade, with a delay after each number. After the third the fight icon appears, shakes and
 * fades, and the HUD is told that the fight has begun. Delays count down in `fDelay`, while the
 * other movements share one curve position that is reset when a new one starts.
 */
#include "game/presentation/ArenaIntro.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "game/presentation/ArenaHUD.h"
#include "game/presentation/ShaderProps.h"

namespace {
constexpr int32_t kLastNumberIdx = 2;
// The next number comes up once the current one has shrunk this far along the swap curve.
constexpr float kSwapAt = 0.4f;
constexpr float kNumberFadeSpeed = 12.0f;      // alpha per second
constexpr float kFightIconFadeInSpeed = 5.0f;  // alpha per second
constexpr float kFightIconFadeOutSpeed = 6.0f;
constexpr float kFightIconGrowSpeed = 7.0f;    // scale per second
constexpr float kFightIconShake = 3.0f;        // local units either way

void Show(engine::Image* image, bool show) {
    if (image) image->SetEnabled(show);
}

// Only x and y change; the depth scale is read back from the transform so that it survives.
void SetPlanarScale(engine::Transform* transform, engine::Vector3& scaleVec, float scale) {
    if (!transform) return;
    scaleVec.x = scale;
    scaleVec.y = scale;
    scaleVec.z = transform->localScale.z;
    transform->localScale = scaleVec;
}
}  // namespace

void ArenaIntro::RemapReferences(const engine::CloneMap& map) {
    for (auto& transform : CountIconTransforms) map.Remap(transform);
    for (auto& icon : CountIcons) map.Remap(icon);
    map.Remap(FightIconTransform);
    map.Remap(IconFight);
    map.Remap(BackgroundImage);
}

void ArenaIntro::Init() {
    for (engine::Image* icon : CountIcons) Show(icon, false);
    Show(IconFight, false);
    Show(BackgroundImage, false);
    curState = State::None;
    ProcessingFinished = false;
    countIconMatInst.clear();
    // A missing icon still gets a null entry, so the material indices match those of `CountIcons`.
    for (engine::Image* icon : CountIcons) countIconMatInst.push_back(icon ? icon->CreateMaterialInstance() : nullptr);
    iconFightMatInst = IconFight ? IconFight->CreateMaterialInstance() : nullptr;
}

void ArenaIntro::StartIntro() {
    SetCountIconAlpha(0, 1.0f);
    SetCountIconAlpha(1, 0.0f);
    SetCountIconAlpha(2, 0.0f);
    SetFightIconAlpha(0.0f);
    if (FightIconTransform) FightIconTransform->localPosition = posVec = engine::Vector3(0.0f, 0.0f, 0.0f);
    // The first number is shown fully opaque but at zero scale, so it stays unseen through the
    // initial delay and then grows in.
    ShowCountIcon(0, true);
    SetCountIconScale(0, 0.0f);
    fDelay = InitialDelay;
    curState = State::InitialDelay;
    iIntroNumIdx = 0;
}

// The frame time is stored for the step methods; a direct call to `ProcessIntro` reuses the last
// one stored.
void ArenaIntro::LateFrameUpdate(float frameDt) {
    dt = frameDt;
    if (curState != State::None && curState != State::Finished) ProcessIntro();
}

void ArenaIntro::ProcessIntro() {
    fLastCurvePos = fCurvePos;
    // One state is stepped per call. A state chosen by a step first runs on the next call, and
    // time left over from the previous one is dropped.
    switch (curState) {
        case State::InitialDelay: StepInitialDelay(); break;
        case State::InitialCountNumber: StepInitialCountNumber(); break;
        case State::DelayAfterNum: StepDelayAfterNum(); break;
        case State::ShrinkCurNum: StepShrinkCurNum(); break;
        case State::ShowNewNum: StepShowNewNum(); break;
        case State::FightIconAppear: StepFightIconAppear(); break;
        case State::PauseAfterFightIcon: StepPauseAfterFightIcon(); break;
        case State::None:
        case State::FightIconLeave:
        case State::Finished: break;
    }
}

void ArenaIntro::StepInitialDelay() {
    fDelay -= dt;
    if (fDelay > 0.0f) return;
    curState = State::InitialCountNumber;
    fCurvePos = 0.0f;
    fCurveTimestep = 1.0f / FirstNumberCurveTime;
}

void ArenaIntro::StartDelayAfterNum() {
    // Pinned to 1 because the callers evaluate their curve after this call and must land on its
    // end value, not past it.
    fCurvePos = 1.0f;
    curState = State::DelayAfterNum;
    fDelay = DelayBetweenNumbers;
}

void ArenaIntro::StepInitialCountNumber() {
    Advance();
    if (fCurvePos >= 1.0f) StartDelayAfterNum();
    SetCountIconScale(0, FirstNumberCurve.Evaluate(fCurvePos));
}

void ArenaIntro::StepDelayAfterNum() {
    fDelay -= dt;
    if (fDelay > 0.0f) return;
    fCurvePos = 0.0f;
    // The index is still that of the number just shown: 0 and 1 lead to a swap, 2 to the fight
    // icon.
    if (iIntroNumIdx == kLastNumberIdx) {
        curState = State::FightIconAppear;
        fCurveTimestep = 1.0f / FightIconAppearTime;
        Show(IconFight, true);
        SetFightIconScale(FightIconStartSize);
        fAlpha = 0.0f;
    } else {
        curState = State::ShrinkCurNum;
        fCurveTimestep = 1.0f / NumberSwapTime;
    }
}

void ArenaIntro::StepShrinkCurNum() {
    Advance();
    // With the default swap time of 0.25 seconds this comes after about 0.1 seconds. The index
    // moves on here, so the scale set below goes to the new number, while the old one keeps its
    // last size as it fades.
    if (fCurvePos > kSwapAt) {
        curState = State::ShowNewNum;
        ++iIntroNumIdx;
        ShowCountIcon(iIntroNumIdx, true);
        fAlpha = 0.0f;
    }
    SetCountIconScale(iIntroNumIdx, NumberSwapCurve.Evaluate(fCurvePos));
}

void ArenaIntro::StepShowNewNum() {
    // At 12 per second the cross-fade takes about 0.083 seconds, within the 0.15 seconds left of a
    // default swap. The old number is hidden only once the fade completes, so a shorter swap time
    // must still leave room for it.
    if (fAlpha < 1.0f) {
        fAlpha += kNumberFadeSpeed * dt;
        if (fAlpha >= 1.0f) {
            fAlpha = 1.0f;
            ShowCountIcon(iIntroNumIdx - 1, false);
        }
        SetCountIconAlpha(iIntroNumIdx - 1, 1.0f - fAlpha);
        SetCountIconAlpha(iIntroNumIdx, fAlpha);
    }
    Advance();
    if (fCurvePos > 1.0f) StartDelayAfterNum();
    SetCountIconScale(iIntroNumIdx, NumberSwapCurve.Evaluate(fCurvePos));
}

void ArenaIntro::StepFightIconAppear() {
    Advance();
    if (fCurvePos >= 1.0f) {
        fCurvePos = 1.0f;
        curState = State::PauseAfterFightIcon;
        fDelay = DelayAfterFightIcon;
    }
    // Shrinks from the start size to 1: with a start of 5 and a curve value of 0.5 the scale is 5
    // - 4 * 0.5 = 3. The clamp keeps an overshooting curve from passing either end.
    SetFightIconScale(FightIconStartSize +
                      (1.0f - FightIconStartSize) * engine::Mathf::Clamp01(FightIconAppearCurve.Evaluate(fCurvePos)));
    if (fAlpha < 1.0f) fAlpha = std::min(fAlpha + kFightIconFadeInSpeed * dt, 1.0f);
    SetFightIconAlpha(fAlpha);
    // The last number fades out exactly as the fight icon fades in, over 0.2 seconds.
    SetCountIconAlpha(kLastNumberIdx, 1.0f - fAlpha);
}

void ArenaIntro::StepPauseAfterFightIcon() {
    // Each offset is drawn afresh around the origin and not added to the last, so the icon cannot
    // drift away.
    posVec = engine::Vector3(engine::Random::Range(-kFightIconShake, kFightIconShake),
                             engine::Random::Range(-kFightIconShake, kFightIconShake), 0.0f);
    if (FightIconTransform) FightIconTransform->localPosition = posVec;
    fDelay -= dt;
    if (fDelay >= 0.0f) return;
    // The fight is released as soon as the pause ends, while the icon still grows and fades for
    // about a sixth of a second. `ProcessingFinished` follows only when the icon is gone. Setting
    // the flag again on later fading frames changes nothing.
    if (ArenaHUD* hud = ArenaHUD::Instance.Get()) hud->IntroFinished = true;
    fAlpha = std::max(fAlpha - kFightIconFadeOutSpeed * dt, 0.0f);
    SetFightIconAlpha(fAlpha);
    if (FightIconTransform)
        SetFightIconScale(FightIconTransform->localScale.x + kFightIconGrowSpeed * dt);
    if (fAlpha > 0.0f) return;
    curState = State::Finished;
    for (int32_t i = 0; i <= kLastNumberIdx; ++i) ShowCountIcon(i, false);
    Show(IconFight, false);
    ProcessingFinished = true;
}

void ArenaIntro::SetCountIconScale(int32_t index, float scale) {
    if (index >= 0 && static_cast<size_t>(index) < CountIconTransforms.size())
        SetPlanarScale(CountIconTransforms[size_t(index)], scaleVec, scale);
}

// An index without a material is ignored, so fewer than three icons still run through the whole
// countdown.
void ArenaIntro::SetCountIconAlpha(int32_t index, float alpha) {
    if (index >= 0 && static_cast<size_t>(index) < countIconMatInst.size() && countIconMatInst[size_t(index)])
        countIconMatInst[size_t(index)]->SetFloat(ShaderProps::Alpha, alpha);
}

void ArenaIntro::ShowCountIcon(int32_t index, bool show) {
    if (index >= 0 && static_cast<size_t>(index) < CountIcons.size()) Show(CountIcons[size_t(index)], show);
}

void ArenaIntro::SetFightIconScale(float scale) { SetPlanarScale(FightIconTransform, scaleVec, scale); }

void ArenaIntro::SetFightIconAlpha(float alpha) {
    if (iconFightMatInst) iconFightMatInst->SetFloat(ShaderProps::Alpha, alpha);
}
