/*
 * Holds what the scene managers of several modes share. The static helpers answer for a manager
 * passed in by the caller and fall back to a neutral result when it is null. The emission part
 * creates two small render textures, connects them to the emission camera and a material copy, and
 * later undoes those connections before letting the textures go.
 */
#include "game/mission/SceneManagerBase.h"

#include "engine/render/Camera.h"
#include "game/combat/EnemyBaseClass.h"
#include "game/combat/EnemyManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ShaderProps.h"

namespace {

constexpr int kEmissionBufferDivisor = 8;

engine::Camera* EmissionCamera() {
    GameManager* gm = GameManager::Instance.Get();
    return gm && gm->GameCam ? gm->GameCam->EmissionCam.Get() : nullptr;
}

}  // namespace

void SceneManagerBase::OpenPauseModal() {
    if (ModalManager* modals = ModalManager::Instance.Get()) modals->SpawnPauseModal();
}

Character* SceneManagerBase::NearestEnemyOf(::EnemyManager* enemies) {
    return enemies ? enemies->GetNearestEnemy() : nullptr;
}

void SceneManagerBase::ReportKill(::MissionManager* mission, const Hash32& type) {
    if (mission) mission->EnemyKilled(type);
}

float SceneManagerBase::EnemyDamageMultiplierOf(const ::MissionManager* mission) {
    // Without a mission the factor is 1, which leaves enemy damage unchanged.
    return mission ? mission->GetGlobalEnemyDamageMultiplier() : 1.0f;
}

void EmissionSceneData::CreateEmissionBuffers() {
    GameManager* gm = GameManager::Instance.Get();
    const engine::Camera* camera = gm && gm->GameCam ? gm->GameCam->TheCamera.Get() : nullptr;
    // Integer division: a view of 1920 by 1080 gives buffers of 240 by 135. Without a game camera
    // both sizes are 0.
    const int width = camera ? camera->pixelWidth() / kEmissionBufferDivisor : 0;
    const int height = camera ? camera->pixelHeight() / kEmissionBufferDivisor : 0;
    EmissionBuf = std::make_shared<engine::RenderTexture>("EmissionBuf", width, height, 0);
    EmissionBufWithLighting = std::make_shared<engine::RenderTexture>("EmissionBufWithLighting", width, height, 0);
    emissionCamera = EmissionCamera();
    if (emissionCamera) emissionCamera->targetTexture = EmissionBuf;
    if (EmissionMat) {
        // The texture is set on a copy, so the designer's material, which others may share, is not
        // altered.
        EmissionMatInst = engine::Material::Copy(*EmissionMat);
        EmissionMatInst->SetTexture(ShaderProps::EmissionTex, EmissionBufWithLighting);
    }
}

void EmissionSceneData::DestroyEmissionBuffers() {
    // Detaches the camera only while it still draws into this buffer; a target someone else has
    // set since then is left in place.
    if (emissionCamera && EmissionBuf && emissionCamera->targetTexture == EmissionBuf) emissionCamera->targetTexture.reset();
    emissionCamera = nullptr;
    // The material and the camera each hold a share of a buffer, so resetting the members alone
    // would not free the textures.
    if (EmissionMatInst) EmissionMatInst->SetTexture(ShaderProps::EmissionTex, nullptr);
    EmissionBuf.reset();
    EmissionBufWithLighting.reset();
}
