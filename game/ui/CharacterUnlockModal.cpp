#include "game/ui/CharacterUnlockModal.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/SessionData.h"
#include "game/ui/MenuManager.h"

void CharacterUnlockModal::RemapReferences(const engine::CloneMap& map) {
    MainMenuModalBase::RemapReferences(map);
    map.Remap(PointerLocation);
}

void CharacterUnlockModal::Initialize() {
    instance = this;
    auto& queue = SessionData::UnlockedCharData;
    if (queue.empty()) return;
    charData = queue.front();
    queue.erase(queue.begin());
}

void CharacterUnlockModal::OpenCharacterScreen() {
    if (MenuManager::Instance) {
        MenuManager::Instance->OpenCollectionsMenu();
        MenuManager::Instance->OpenCharacterMenu(charData, false);
    }
    OnClose();
}

void CharacterUnlockModal::OnClose() {
    if (bClosing) return;
    if (instance.Get() == this) instance.Reset();
    MainMenuModalBase::OnClose();
}

engine::Vector3 CharacterUnlockModal::GetButtonPos() {
    if (!instance || !instance->PointerLocation) return {};
    return instance->PointerLocation->transform()->position();
}

void CharacterUnlockModal::OnTutorialClose() {
    if (instance) instance->OpenCharacterScreen();
}
