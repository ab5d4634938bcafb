#include "game/ui/BattlefieldManager.h"

#include "engine/core/CloneMap.h"
#include "game/combat/PlayableChar.h"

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

void BattlefieldManager::SetCharacter(std::int32_t squadIndex, PlayableChar* character) {
    if (squadIndex < 0 || static_cast<std::size_t>(squadIndex) >= places.size()) return;
    places[static_cast<std::size_t>(squadIndex)] = character;
}

void BattlefieldManager::InitForPlayProfile(const std::array<std::shared_ptr<CharData>, 5>& squad) {
    profileSquad = squad;
    if (PatrolContainer) PatrolContainer->SetActive(true);
}
