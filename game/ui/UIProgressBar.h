#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "Runtime/Services/Localization/LocalizedText.h"

// A progress bar between a base and a goal amount: its fill animates from the shown fraction to
// the new one over `FillSpeed` seconds, and its label reads "current / goal".
class UIProgressBar : public engine::Cloneable<UIProgressBar> {
public:
    float FillSpeed = 1.0f;  // seconds for one animated fill
    engine::ObjRef<engine::Image> FillChunk;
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
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(FillChunk);
        map.Remap(ProgressText);
    }

private:
    float PercentOf(float amount) const;
    void Draw();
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
};
