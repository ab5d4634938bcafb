#include "game/ui/BattlefieldManager.h"

#include "engine/core/CloneMap.h"

engine::ObjRef<BattlefieldManager> BattlefieldManager::Instance;

void BattlefieldManager::Awake() {
    if (!Instance) Instance = this;
}

void BattlefieldManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void BattlefieldManager::RemapReferences(const engine::CloneMap& map) { map.Remap(PatrolContainer); }

void BattlefieldManager::Init() {
    if (PatrolContainer) PatrolContainer->SetActive(true);
}

void BattlefieldManager::HidePatrol() {
    if (PatrolContainer) PatrolContainer->SetActive(false);
}
