#include "game/ui/ProgressBar2D.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"

void ProgressBar2D::Init(float start, float max, bool showText) {
    fBarMax = max;
    if (ProgressText) ProgressText->gameObject()->SetActive(showText);
    SetVal(start);
    gameObject()->SetActive(true);
}

void ProgressBar2D::SetVal(float value) {
    // A bar without a maximum would divide by zero: it counts as full once the value reaches it.
    const float fill = fBarMax > 0.0f ? std::clamp(value / fBarMax, 0.0f, 1.0f) : (value >= fBarMax ? 1.0f : 0.0f);
    if (FillImage) FillImage->SetFillAmount(fill);
    if (ProgressText && ProgressText->gameObject()->activeSelf())
        ProgressText->SetText(engine::Format("{0} / {1}", value, fBarMax));
}

void ProgressBar2D::RemapReferences(const engine::CloneMap& map) {
    map.Remap(FillImage);
    map.Remap(ProgressText);
}
