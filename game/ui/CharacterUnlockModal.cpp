/*
 * Takes the character at the head of the session's unlock queue, shows its name, power and
 * picture, and offers several ways out. The button path opens the collection screen and leaves the
 * campaign check to that screen's own close, while OnClose runs the check here first. Each closing
 * path does nothing once bClosing is set, and gives up the static instance before the base class
 * closes the modal.
 */
#include "game/ui/CharacterUnlockModal.h"

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/CharData.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/SFXManager.h"
#include "game/ui/MenuManager.h"

void CharacterUnlockModal::RemapReferences(const engine::CloneMap& map) {
    MainMenuModalBase::RemapReferences(map);
    map.Remap(CharacterNameText);
    map.Remap(StartingPowerText);
    map.Remap(CharacterImage);
    map.Remap(PointerLocation);
}

void CharacterUnlockModal::Initialize() {
    // Set before the early exit below, so the closing path finds this modal in instance and clears
    // it again.
    instance = this;
    auto& queue = SessionData::UnlockedCharData;
    if (queue.empty() || !queue.front()) {
        if (!queue.empty()) queue.erase(queue.begin());  // a missing entry would block the queue for good
        engine::Log::Error("Spawned CharUnlockModal when no characters existed");
        OnClose();
        return;
    }
    if (SFXManager::Instance) SFXManager::Instance->Play(CommonAudio::CommonAudioEnums::PopupCharUnlock);
    charData = queue.front();
    // The mark is set before StoreData, so the character is stored with it.
    charData->HasBeenShownUnlockModal = true;
    charData->StoreData(true);
    // charData shares ownership, so the character stays alive for OpenCharacterScreen after its
    // queue entry is gone.
    queue.erase(queue.begin());

    // By now the character is marked and off the queue; without base data the modal stays open
    // with its labels and picture unchanged.
    if (!charData->BaseData) return;
    if (CharacterNameText) CharacterNameText->SetKey(charData->BaseData->DisplayName);
    // The power shown is a sum: attack power 120 and health 300 give 420.
    if (StartingPowerText)
        StartingPowerText->text = engine::Format("{0}", charData->GetAttackPower() + charData->GetHealth());
    if (CharacterImage) CharacterImage->sprite = charData->BaseData->MainImage;
}

void CharacterUnlockModal::OpenCharacterScreen() {
    if (bClosing) return;
    if (MenuManager* menus = MenuManager::Instance.Get()) {
        menus->OpenCollectionsMenu();
        if (charData) menus->OpenCharacterMenu(charData, false);
    }
    // The collection screen runs the campaign check when it closes.
    if (instance.Get() == this) instance = nullptr;
    // Calls the base version directly, because this class's own OnClose would run the campaign
    // check at once.
    MainMenuModalBase::OnClose();
}

void CharacterUnlockModal::OnClose() {
    if (bClosing) return;
    if (CampaignManager::Instance) CampaignManager::Instance->CheckCampaignsUnlocked();
    OnCloseBypassUnlockCampCheck();
}

void CharacterUnlockModal::OnCloseBypassUnlockCampCheck() {
    if (bClosing) return;
    // A later modal may have put itself in instance during its Initialize; the comparison keeps
    // this one from clearing that reference.
    if (instance.Get() == this) instance = nullptr;
    MainMenuModalBase::OnClose();
}

engine::Vector3 CharacterUnlockModal::GetButtonPos() {
    const CharacterUnlockModal* open = instance.Get();
    if (!open || !open->PointerLocation) return engine::Vector3::zero;
    return open->PointerLocation->transform()->position();
}

void CharacterUnlockModal::OnTutorialClose() {
    if (CharacterUnlockModal* open = instance.Get()) open->OpenCharacterScreen();
}
