#include "game/mission/GameManager.h"

engine::ObjRef<GameManager> GameManager::Instance;
GameManager::GameMode GameManager::Mode = GameManager::GameMode::None;

void GameManager::Awake() {
    if (!Instance) Instance = this;
}

void GameManager::ResetForTests() {
    Instance = nullptr;
    Mode = GameMode::None;
}
