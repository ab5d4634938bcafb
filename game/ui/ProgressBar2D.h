#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A plain fill bar up to a maximum, with an optional "value / max" label. Hidden until its
// first `Init`.
class ProgressBar2D : public engine::Cloneable<ProgressBar2D> {
public:
    engine::ObjRef<engine::Image> FillImage;
    engine::ObjRef<engine::Text> ProgressText;  // optional

    void Init(float start, float max, bool showText);
    void SetVal(float value);

protected:
    void Awake() override { gameObject()->SetActive(false); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    float fBarMax = 0.0f;
};
