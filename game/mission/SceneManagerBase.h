#pragma once

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

class LightingManager;

// The running mode's scene manager: the scene root steps it every frame and at the end of it.
class SceneManagerBase : public engine::Cloneable<SceneManagerBase> {
public:
    float dt = 0.0f;  // the time step of the current frame pass

    // Sets the mode, resets the scene and starts the mission.
    virtual void Init() {}
    virtual void FrameUpdate(float step) { (void)step; }
    virtual void LateFrameUpdate() {}
    // The mission has reported its end.
    virtual void MissionEnded() {}
    virtual void OnOptionsPressed() {}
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
