/*
 * Draws one fraction across up to three images, the left cap, the chunk and the right cap, and
 * moves it over time. SetupGeometry measures the images once to find the fractions at which one
 * part hands over to the next. Init sets the range that PercentOf maps amounts onto, so it has to
 * come before the other calls mean anything. UpdateProgress starts a fill that Update advances,
 * while SetProgressTo jumps; both routes end in Draw.
 */
#include "game/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Time.h"
#include "engine/render/Shader.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"

namespace {

float WidthOf(const engine::Image& image) {
    const engine::RectTransform* rt = image.rectTransform();
    return rt ? rt->rect().width : 0.0f;
}

}  // namespace

void UIProgressBar::SetupGeometry() {
    // Start and Init both come here, in either order. The flag keeps the later call from measuring
    // again and creating a second material instance.
    if (bInitialized) return;
    bInitialized = true;
    bHasEndCapL = static_cast<bool>(FillEndCapL);
    bHasEndCapR = static_cast<bool>(FillEndCapR);
    const float chunk = FillChunk ? WidthOf(*FillChunk) : 0.0f;
    const float capL = bHasEndCapL ? WidthOf(*FillEndCapL) : 0.0f;
    const float capR = bHasEndCapR ? WidthOf(*FillEndCapR) : 0.0f;
    // Zero widths would divide by zero: such a part takes no share of the bar.
    const auto share = [](float part, float whole) { return whole > 0.0f ? part / whole : 0.0f; };
    // Caps 10 wide around a chunk of 80 make a whole of 100, so the chunk starts at 0.1 and the
    // right cap at 0.9. With a single cap, the branches below measure it against the chunk's width
    // alone.
    if (bHasEndCapL && bHasEndCapR) {
        const float whole = capR + chunk + capL;
        fMainBarPercentageStart = share(capL, whole);
        fRightEndCapPercentageStart = 1.0f - share(capR, whole);
    } else if (bHasEndCapR) {
        fRightEndCapPercentageStart = 1.0f - share(capR, chunk);
    } else if (bHasEndCapL) {
        fMainBarPercentageStart = share(capL, chunk);
    }
    if (FillHasBg && FillChunk) fillMaterial = FillChunk->CreateMaterialInstance();
}

void UIProgressBar::Init(float fInStartingAmount, float fInGoalAmount, bool showText) {
    Init(fInGoalAmount, nullptr, 0.0f, fInStartingAmount, false);
    if (!ProgressText) return;
    // The label has to be switched on or off first, because RefreshText skips a label that is not
    // active.
    ProgressText->gameObject()->SetActive(showText);
    RefreshText();
}

void UIProgressBar::Init(float fInGoalAmount, std::function<void()> inOnBarFullCallback, float fInBaseAmount,
                         float fInStartingAmount, bool bBeginAtZeroPercent) {
    SetupGeometry();
    OnBarFullCallback = std::move(inOnBarFullCallback);
    fBaseAmount = fInBaseAmount;
    fCurAmount = fInStartingAmount;
    fGoalAmount = fInGoalAmount;
    bFilling = false;
    const float p = PercentOf(fCurAmount);
    // With a base of 100, a goal of 300 and a start of 200 the target is 0.5: it is either drawn
    // at once or approached from zero. An amount of zero or less starts no fill. Init never runs
    // the callback, even for a full bar, since only Update does.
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
    // Passing the same amount every frame must not restart a fill that is under way.
    if (amount == fCurAmount) return;
    fCurAmount = amount;
    // Starts from the fraction on screen, not from the previous target, so a new amount in the
    // middle of a fill causes no jump.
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
    // The whole run takes FillSpeed seconds whatever the distance: a frame of 0.25 seconds at a
    // FillSpeed of 2 adds 0.125. Zero or less finishes in one step.
    fLerpPos += FillSpeed > 0.0f ? engine::Time::deltaTime / FillSpeed : 1.0f;
    if (fLerpPos >= 1.0f) {
        fLerpPos = 1.0f;
        bFilling = false;
    }
    const float pos = UseCurveToFill ? FillCurve.Evaluate(fLerpPos) : fLerpPos;
    fCurPercent = fLerpStart + (fLerpEnd - fLerpStart) * std::clamp(pos, 0.0f, 1.0f);
    if (fCurPercent >= 1.0f) {
        fCurPercent = 1.0f;
        if (OnBarFullCallback) {
            // Cleared before the call, so that a fill the callback starts through UpdateProgress
            // stays running.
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
    // Also works for a goal below the base: from 10 down to 0, an amount of 4 gives -6 / -10 =
    // 0.6.
    return std::clamp((amount - fBaseAmount) / span, 0.0f, 1.0f);
}

// A part between two split points fills by how far the percentage has come from its start.
void UIProgressBar::Draw() {
    const float q = fCurPercent;
    const float L = fMainBarPercentageStart;
    const float R = fRightEndCapPercentageStart;
    // With split points 0.1 and 0.9, a fraction of 0.5 fills the chunk to 0.4 / 0.8 = 0.5. An
    // empty range counts as full.
    const auto part = [](float value, float from, float to) { return to > from ? (value - from) / (to - from) : 1.0f; };
    engine::Image* capL = FillEndCapL.Get();
    engine::Image* capR = FillEndCapR.Get();
    engine::Image* chunk = FillChunk.Get();
    if (bHasEndCapL && bHasEndCapR) {
        if (q < L) {
            if (capL) capL->SetFillAmount(part(q, 0.0f, L));
            Show(chunk, false);
            Show(capR, false);
            return;
        }
        // The fraction can pass a split point between two draws, so the parts already behind it
        // are set to full each time and not left at their last partial fill.
        if (capL) capL->SetFillAmount(1.0f);
        Show(chunk, true);
        if (q < R) {
            DrawChunk(part(q, L, R));
            Show(capR, false);
            return;
        }
        DrawChunk(1.0f);
        Show(capR, true);
        if (capR) capR->SetFillAmount(part(q, R, 1.0f));
    } else if (bHasEndCapL) {
        if (q < L) {
            if (capL) capL->SetFillAmount(part(q, 0.0f, L));
            Show(chunk, false);
            return;
        }
        if (capL) capL->SetFillAmount(1.0f);
        Show(chunk, true);
        DrawChunk(part(q, L, 1.0f));
    } else if (bHasEndCapR) {
        if (q < R) {
            DrawChunk(part(q, 0.0f, R));
            Show(capR, false);
            return;
        }
        DrawChunk(1.0f);
        Show(capR, true);
        if (capR) capR->SetFillAmount(part(q, R, 1.0f));
    } else {
        DrawChunk(q);
    }
}

void UIProgressBar::DrawChunk(float fill) {
    if (!FillChunk) return;
    if (FillHasBg && fillMaterial) {
        static const int fillAmount = engine::Shader::PropertyToID("_FillAmount");
        fillMaterial->SetFloat(fillAmount, fill);
    } else {
        FillChunk->SetFillAmount(fill);
    }
}

void UIProgressBar::Show(engine::Image* image, bool show) {
    // Draw runs on every frame of a fill, so the object is only switched when its state really
    // changes.
    if (image && image->gameObject()->activeSelf() != show) image->gameObject()->SetActive(show);
}

void UIProgressBar::RefreshText() {
    if (!ProgressText || !ProgressText->gameObject()->activeInHierarchy()) return;
    // Truncating keeps the label from showing the goal early: 9.9 of 10 reads "9 / 10".
    ProgressText->SetKey(engine::Format("{0} / {1}", static_cast<int>(std::trunc(fCurAmount)),
                                        static_cast<int>(std::trunc(fGoalAmount))));
}
