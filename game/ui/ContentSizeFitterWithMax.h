#pragma once

#include "engine/core/Object.h"

// A content size fitter whose fitted size never exceeds `MaxWidth` and `MaxHeight` (0: no limit).
class ContentSizeFitterWithMax : public engine::Cloneable<ContentSizeFitterWithMax> {
public:
    float MaxWidth = 0.0f;
    float MaxHeight = 0.0f;
};
