#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Material.h"

namespace engine {
class Image;
}

// The countdown before an arena fight: three number icons in turn, then the fight icon, which
// shakes, grows and fades. The fight starts (the HUD's `IntroFinished`) as the fight icon fades.
class ArenaIntro : public engine::Cloneable<ArenaIntro> {
public:
    enum class State : int32_t {
        None = 0,
        InitialDelay = 1,
        InitialCountNumber = 2,
        DelayAfterNum = 3,
        ShrinkCurNum = 4,
        ShowNewNum = 5,
        FightIconAppear = 6,
        PauseAfterFightIcon = 7,
        FightIconLeave = 8,  // not entered
        Finished = 9,
    };

    // Designer values.
    float InitialDelay = 1.0f;
    engine::AnimationCurve FirstNumberCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float FirstNumberCurveTime = 0.3f;
    engine::AnimationCurve NumberSwapCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float NumberSwapTime = 0.25f;
    engine::AnimationCurve FightIconAppearCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float FightIconAppearTime = 0.4f;
    float FightIconStartSize = 5.0f;
    float DelayAfterFightIcon = 1.0f;
    float DelayBetweenNumbers = 1.0f;
    std::vector<engine::Transform*> CountIconTransforms;  // three
    std::vector<engine::Image*> CountIcons;
    engine::Transform* FightIconTransform = nullptr;
    engine::Image* IconFight = nullptr;
    engine::Image* BackgroundImage = nullptr;

    bool ProcessingFinished = false;

    // Hides the icons and gives each its own material copy.
    void Init();
    void StartIntro();
    // One step of the countdown.
    void ProcessIntro();
    // Steps the countdown unless it has not started or has finished.
    void LateFrameUpdate(float frameDt);

    State CurState() const { return curState; }
    int32_t IntroNumIdx() const { return iIntroNumIdx; }
    const std::vector<engine::MaterialPtr>& CountIconMaterials() const { return countIconMatInst; }
    const engine::MaterialPtr& FightIconMaterial() const { return iconFightMatInst; }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StepInitialDelay();
    void StepInitialCountNumber();
    void StepDelayAfterNum();
    void StepShrinkCurNum();
    void StepShowNewNum();
    void StepFightIconAppear();
    void StepPauseAfterFightIcon();
    // Advances the curve position by one frame.
    void Advance() { fCurvePos += fCurveTimestep * dt; }
    void StartDelayAfterNum();
    void SetCountIconScale(int32_t index, float scale);
    void SetCountIconAlpha(int32_t index, float alpha);
    void ShowCountIcon(int32_t index, bool show);
    void SetFightIconScale(float scale);
    void SetFightIconAlpha(float alpha);

    float dt = 0.0f;
    State curState = State::None;
    int32_t iIntroNumIdx = 0;
    float fLastCurvePos = 0.0f;
    float fCurvePos = 0.0f;
    float fCurveTimestep = 0.0f;
    float fDelay = 0.0f;
    float fAlpha = 0.0f;
    std::vector<engine::MaterialPtr> countIconMatInst;
    engine::MaterialPtr iconFightMatInst;
    engine::Vector3 scaleVec{0.0f, 0.0f, 0.0f};
    engine::Vector3 posVec{0.0f, 0.0f, 0.0f};
};
