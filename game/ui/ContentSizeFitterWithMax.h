#pragma once

#include "engine/core/Object.h"

// A content size fitter whose fitted height never exceeds `MaxHeight`.
class ContentSizeFitterWithMax : public engine::Cloneable<ContentSizeFitterWithMax> {
public:
    float MaxHeight = 0.0f;
};
