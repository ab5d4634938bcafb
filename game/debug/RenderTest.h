#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"

class AnimBase;

// A developer test component: at start it scatters copies of a sprite object over the screen,
// each showing one of the first two frames of an animation and with a property block of its own.
class RenderTest : public engine::Cloneable<RenderTest> {
public:
    // Designer values.
    engine::ObjRef<engine::Object> Obj;  // template with a sprite renderer
    int32_t NumObjs = 0;
    std::shared_ptr<AnimBase> Anim;      // its frames supply the sprites

    std::vector<engine::ObjRef<engine::Object>> objs;
    std::vector<engine::MaterialPropertyBlock> objPropBlocks;

protected:
    void Start() override;
};
