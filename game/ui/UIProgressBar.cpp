#include "game/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/text/Format.h"

void UIProgressBar::Init(float fInStartingAmount, float fInGoalAmount, bool showText) {
    Init(fInGoalAmount, nullptr, 0.0f, fInStartingAmount, false);
    if (!ProgressText) return;
    ProgressText->gameObject()->SetActive(showText);
    RefreshText();
}

void UIProgressBar::Init(float fInGoalAmount, std::function<void()> inOnBarFullCallback, float fInBaseAmount,
                         float fInStartingAmount, bool bBeginAtZeroPercent) {
    OnBarFullCallback = std::move(inOnBarFullCallback);
    fBaseAmount = fInBaseAmount;
    fCurAmount = fInStartingAmount;
    fGoalAmount = fInGoalAmount;
    bFilling = false;
    const float p = PercentOf(fCurAmount);
    if (!bBeginAtZeroPercent) {
        fCurPercent = p;
    } else {
        fCurPercent = 0.0f;
        if (fCurAmount > 0.0f) {
            fLerpStart = 0.0f;
            fLerpEnd = p;
            fLerpPos = 0.0f;
            bFilling = true;
        }
    }
    Draw();
}

void UIProgressBar::UpdateProgress(float amount) {
    if (amount == fCurAmount) return;
    fCurAmount = amount;
    fLerpStart = fCurPercent;
    fLerpEnd = PercentOf(amount);
    fLerpPos = 0.0f;
    bFilling = true;
    RefreshText();
}

void UIProgressBar::SetProgressTo(float amount) {
    fCurAmount = amount;
    bFilling = false;
    fCurPercent = PercentOf(amount);
    Draw();
}

void UIProgressBar::Update() {
    if (!bFilling || bPaused) return;
    fLerpPos += FillSpeed > 0.0f ? engine::Time::deltaTime / FillSpeed : 1.0f;
    if (fLerpPos >= 1.0f) {
        fLerpPos = 1.0f;
        bFilling = false;
    }
    fCurPercent = fLerpStart + (fLerpEnd - fLerpStart) * std::clamp(fLerpPos, 0.0f, 1.0f);
    if (fCurPercent >= 1.0f) {
        fCurPercent = 1.0f;
        if (OnBarFullCallback) {
            bFilling = false;
            OnBarFullCallback();
        }
    }
    Draw();
}

float UIProgressBar::PercentOf(float amount) const {
    const float span = fGoalAmount - fBaseAmount;
    // An empty span would divide by zero; such a bar counts as full once the amount reaches it.
    if (span == 0.0f) return amount >= fGoalAmount ? 1.0f : 0.0f;
    return std::clamp((amount - fBaseAmount) / span, 0.0f, 1.0f);
}

void UIProgressBar::Draw() {
    if (FillChunk) FillChunk->SetFillAmount(fCurPercent);
}

void UIProgressBar::RefreshText() {
    if (!ProgressText || !ProgressText->gameObject()->activeInHierarchy()) return;
    ProgressText->SetKey(engine::Format("{0} / {1}", static_cast<int>(std::trunc(fCurAmount)),
                                        static_cast<int>(std::trunc(fGoalAmount))));
}
