#include "game/mission/GameManager.h"

#include "game/presentation/GameplayCam.h"

engine::ObjRef<GameManager> GameManager::Instance;
GameManager::GameMode GameManager::Mode = GameManager::GameMode::None;

void GameManager::Awake() {
    if (!Instance) Instance = this;
    if (PostProcessLightingMaterial) PostProcessLightingMatInst = engine::Material::Copy(*PostProcessLightingMaterial);
}

void GameManager::InitCam(PlayableChar* target) {
    if (!GameCam) return;
    GameCam->ResetObj();
    GameCam->SetTarget(target, false);
}

void GameManager::SetScreenTint(const engine::Color& colour, float intensity) {
    PostProcessFadeActive = true;
    if (!PostProcessFadeMaterial) return;
    PostProcessFadeMaterial->SetColor("_FadeColor", colour);
    PostProcessFadeMaterial->SetFloat("_FadeIntensity", intensity);
    PostProcessFadeMaterial->SetFloat("_DesatIntensity", 0.0f);
}

void GameManager::ResetForTests() {
    Instance = nullptr;
    Mode = GameMode::None;
    bPaused = false;
}
