#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

class LightingManager;

// The running mode's scene manager, through which the mission root steps the mode.
class SceneManagerBase : public engine::Cloneable<SceneManagerBase> {
public:
    float dt = 0.0f;  // the time step of the current frame pass
};

// The glow layer of the runner and defence scenes: the emission camera draws into `EmissionBuf`,
// the lights are added into `EmissionBufWithLighting`, which `EmissionMatInst` samples for the
// bloom.
class EmissionSceneData {
public:
    virtual ~EmissionSceneData() = default;

    engine::MaterialPtr EmissionMat;      // designer
    engine::MaterialPtr EmissionMatInst;  // copy of EmissionMat reading EmissionBufWithLighting
    engine::MaterialPtr BlurMat;          // designer: two blur directions and the compose pass
    engine::RenderTexturePtr EmissionBuf;
    engine::RenderTexturePtr EmissionBufWithLighting;
    engine::ObjRef<::LightingManager> LightingManager;
};
