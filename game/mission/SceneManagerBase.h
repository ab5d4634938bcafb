#pragma once

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/mission/Hash32.h"

class Character;
class EnemyManager;
class MissionManager;
class LightingManager;
class PlayableChar;

// The running mode's scene manager: the scene root initialises it once and steps it every frame
// and at the end of it. It resets the scene, steps the mission and the combat managers in the
// mode's order, and answers the combat code's mode-dependent questions.
class SceneManagerBase : public engine::Component {
public:
    float dt = 0.0f;  // the time step of the current frame pass

    // Sets the mode, initialises its managers and resets the scene.
    virtual void Init() {}
    virtual void ResetScene() {}
    virtual void FrameUpdate(float step) { dt = step; }
    virtual void LateFrameUpdate() {}
    // The enemy `owner` should go for, or none.
    virtual Character* GetNearestEnemy(PlayableChar* owner) { return (void)owner, nullptr; }
    // The mission has reported its end.
    virtual void MissionEnded() {}
    virtual void MissionLost(bool lossWasTimer) { (void)lossWasTimer; }
    // A squad member has killed an enemy of that kind.
    virtual void EnemyKilled(const Hash32& type) { (void)type; }
    virtual void OnOptionsPressed() {}
    // The factor on all damage enemies deal.
    virtual float GetGlobalEnemyDamageMultiplier() = 0;

protected:
    // The pause modal, the options button's answer in every mode.
    static void OpenPauseModal();
    // The answers of the modes that run a mission with enemies.
    static Character* NearestEnemyOf(::EnemyManager* enemies);
    static void ReportKill(::MissionManager* mission, const Hash32& type);
    static float EnemyDamageMultiplierOf(const ::MissionManager* mission);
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

protected:
    // Both buffers are an eighth of the game camera's pixel size, without depth; the game
    // camera's emission camera draws into the first.
    void CreateEmissionBuffers();
    // Lets the buffers go with the scene manager.
    void DestroyEmissionBuffers();

private:
    engine::ObjRef<engine::Camera> emissionCamera;  // the camera drawing into EmissionBuf
};
