#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "Runtime/Services/Localization/LocalizedText.h"

// A progress bar between a base and a goal amount: its fill animates from the shown fraction to
// the new one over `FillSpeed` seconds, and its label reads "current / goal". Optional end caps
// left and right of the main fill take their share of the bar by their widths.
class UIProgressBar : public engine::Cloneable<UIProgressBar> {
public:
    float FillSpeed = 1.0f;  // seconds for one animated fill
    bool UseCurveToFill = false;
    engine::AnimationCurve FillCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The fill is drawn by the chunk's own material, through its "_FillAmount".
    bool FillHasBg = false;
    engine::ObjRef<engine::Image> FillChunk;
    engine::ObjRef<engine::Image> FillEndCapL;  // optional
    engine::ObjRef<engine::Image> FillEndCapR;  // optional
    engine::ObjRef<Orvane::Localization::LocalizedText> ProgressText;  // optional

    void Init(float fInStartingAmount, float fInGoalAmount, bool showText);
    void Init(float fInGoalAmount, std::function<void()> inOnBarFullCallback, float fInBaseAmount,
              float fInStartingAmount, bool bBeginAtZeroPercent);
    // Animates towards the amount's fraction; an unchanged amount is ignored.
    void UpdateProgress(float amount);
    // Shows the amount's fraction at once.
    void SetProgressTo(float amount);
    void SetFillPause(bool paused) { bPaused = paused; }

    float CurrentAmount() const { return fCurAmount; }
    float GoalAmount() const { return fGoalAmount; }
    // The fraction drawn now, 0..1.
    float CurrentPercent() const { return fCurPercent; }
    bool IsFilling() const { return bFilling; }

protected:
    void Update() override;
    // The designer references are set by then, whether the bar was copied or built by code.
    void Start() override { SetupGeometry(); }
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(FillChunk);
        map.Remap(FillEndCapL);
        map.Remap(FillEndCapR);
        map.Remap(ProgressText);
    }

private:
    // Works out the split points from the widths of the caps and the chunk, once.
    void SetupGeometry();
    float PercentOf(float amount) const;
    void Draw();
    void DrawChunk(float fill);
    static void Show(engine::Image* image, bool show);
    void RefreshText();

    float fBaseAmount = 0.0f;
    float fCurAmount = 0.0f;
    float fGoalAmount = 0.0f;
    float fCurPercent = 0.0f;
    float fLerpStart = 0.0f;
    float fLerpEnd = 0.0f;
    float fLerpPos = 0.0f;
    bool bFilling = false;
    bool bPaused = false;
    std::function<void()> OnBarFullCallback;
    float fMainBarPercentageStart = 0.0f;
    float fRightEndCapPercentageStart = 1.0f;
    bool bHasEndCapL = false;
    bool bHasEndCapR = false;
    bool bInitialized = false;
    engine::MaterialPtr fillMaterial;  // the chunk's own instance, with FillHasBg
};
