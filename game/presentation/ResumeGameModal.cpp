/*
 * Shows the saved squad and the attempts left, then resumes the mission or gives it up. Init reads
 * the squad names first and returns before touching a widget if they are not valid. Resuming
 * restores the saved mission before it sets the session flags, enters the loading state and loads
 * the game scene; cancelling opens the game-over modal instead.
 */
#include "game/presentation/ResumeGameModal.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/Hash32.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/BattlefieldManager.h"
#include "game/ui/MenuManager.h"

void ResumeGameModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    for (auto& image : CharImages) map.Remap(image);
    map.Remap(AttemptsText);
}

bool ResumeGameModal::Init(int32_t attemptsRemaining) {
    bool valid = false;
    const std::vector<std::string> names = LoadSaveProgress::GetSquadNames(valid);
    if (!valid) return false;
    for (size_t position = 0; position < CharImages.size() && position < 5; ++position) {
        engine::Image* image = CharImages[position].Get();
        if (!image) continue;
        // Positions without a name are hidden: with three saved names, images 0 to 2 stay and 3
        // and 4 are switched off.
        if (position >= names.size() || names[position].empty()) {
            image->gameObject()->SetActive(false);
            continue;
        }
        // The saved name is matched by hash against the identifiers of the unlocked characters, so
        // one that is locked now doesn't supply a picture.
        const Hash32 hash = Hash32::Compute(names[position]);
        // Several matches: the last one wins; none: the designer picture stays.
        if (PlayerManager::Instance)
            for (const auto& character : PlayerManager::Instance->AllChars())
                if (character && character->BaseData && !character->ServerData.locked() &&
                    Hash32::Compute(character->BaseData->InternalIdentifier) == hash)
                    image->sprite = character->BaseData->MainImage;
    }
    if (AttemptsText)
        AttemptsText->SetText(std::to_string(attemptsRemaining) + " " +
                              (attemptsRemaining > 1 ? "attempts" : "attempt") + " remaining");
    return true;
}

void ResumeGameModal::OnResumeGame() {
    if (bClosing) return;
    App::CloseMainMenuModalPrompt(true);
    // After a failed restore only the modal closes: this method then sets no session flag, leaves
    // the app state alone and loads no scene.
    if (!LoadSaveProgress::RestoreMissionInfo()) {
        CloseAndDestroyInstantly();
        return;
    }
    SessionData::IsTutorialMission = false;
    SessionData::IsResumingGame = true;
    if (BattlefieldManager::Instance) BattlefieldManager::Instance->HidePatrol();
    if (MenuManager::Instance && MenuManager::Instance->Loading) MenuManager::Instance->Loading->SetActive(true);
    App::SetGameState(App::GameState::Loading);
    CloseAndDestroyInstantly();
    App::LoadGameScene();
}

void ResumeGameModal::OnCancel() {
    // A press while the modal is already closing is ignored, so it can't spawn another game-over
    // modal.
    if (bClosing) return;
    if (ModalManager::Instance) ModalManager::Instance->SpawnGameOverModal(false, true);
    OnClose();
}
