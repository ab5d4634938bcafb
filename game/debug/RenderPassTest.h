#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

// A developer test component: the space key switches the away-team shading of a set of sprites on
// and off.
class RenderPassTest : public engine::Cloneable<RenderPassTest> {
public:
    std::vector<engine::ObjRef<engine::SpriteRenderer>> TestObjs;  // designer value
    bool bToggle = false;

protected:
    void Update() override;
};
