/*
 * Fills the pause modal from the live squad and passes its button presses on to the modal manager.
 * Init puts the unlocked abilities into the icon rows and shows the notes of rows the squad is
 * still too small for; in Runner and Defense it stops after the weapon part. Quitting takes two
 * steps: a confirmation, then closing this modal and opening the game-over one.
 */
#include "game/presentation/PauseModal.h"

#include <array>

#include "engine/core/CloneMap.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/PlayerLocks.h"
#include "game/mission/GameManager.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/ModalManager.h"

namespace {
bool RunnerLike() {
    return GameManager::Mode == GameManager::GameMode::Runner || GameManager::Mode == GameManager::GameMode::Defense;
}

// Note n (2 to 5) says the row unlocks with the n-th member: shown while the squad is smaller.
void ShowNotes(const std::array<engine::Object*, 4>& notes, size_t squadSize) {
    // Index i stands for member i + 2. With a squad of 3 the notes for the 2nd and 3rd member
    // hide, as 3 < 2 and 3 < 3 fail, and those for the 4th and 5th show.
    for (size_t i = 0; i < notes.size(); ++i)
        if (notes[i]) notes[i]->SetActive(squadSize < i + 2);
}

// Stops at the shorter list: surplus abilities are dropped, and surplus icons are left as they
// were.
void Fill(const std::vector<engine::ObjRef<AbilityIconLevel>>& icons, const std::vector<AbilityData>& abilities) {
    for (size_t i = 0; i < abilities.size() && i < icons.size(); ++i)
        if (icons[i]) icons[i]->Initialize(abilities[i]);
}
}  // namespace

void PauseModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    // The list holds the addresses of the members, so that remapping changes the members
    // themselves and not copies of them.
    for (engine::Object** note : {&Weapon2ndCharText, &Weapon3rdCharText, &Weapon4thCharText, &Weapon5thCharText,
                                  &Passive2ndCharText, &Passive3rdCharText, &Passive4thCharText, &Passive5thCharText,
                                  &HomeButton})
        map.Remap(*note);
    for (auto& icon : WeaponAbilities) map.Remap(icon);
    for (auto& icon : PassiveAbilities) map.Remap(icon);
}

void PauseModal::Init() {
    if (HomeButton) HomeButton->SetActive(PlayerLocks::AreUnlocked(PlayerLocks::Locks::Collection));
    SquadsManager* squads = SquadsManager::Instance.Get();
    if (squads) Fill(WeaponAbilities, squads->GetAllUnlockedWeaponAbilityData(false, false));
    // Without a manager or a local squad the size is 0, which shows each note that is assigned.
    const size_t squadSize = squads && squads->LocalSquad ? squads->LocalSquad->GetSquad().size() : 0;
    const std::array<engine::Object*, 4> weaponNotes{Weapon2ndCharText, Weapon3rdCharText, Weapon4thCharText,
                                                     Weapon5thCharText};
    ShowNotes(weaponNotes, squadSize);
    if (RunnerLike()) return;
    PlayableChar* player = squads ? squads->LocalPlayer.Get() : nullptr;
    if (player && player->PassiveAbilitiesManager)
        Fill(PassiveAbilities, player->PassiveAbilitiesManager->GetUnlockedPassiveAbilityData());
    ShowNotes({Passive2ndCharText, Passive3rdCharText, Passive4thCharText, Passive5thCharText}, squadSize);
}

void PauseModal::Update() { AnalyticsWrapper::ProcessQueuedEvents(); }

void PauseModal::OpenTotalDamageModal() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnTotalDamageModalForMode();
}

void PauseModal::OpenSettingsModal() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnSettingsModal();
}

void PauseModal::QuitToMenu() {
    if (!ModalManager::Instance) return;
    // The confirmation may be answered after this modal has been destroyed, so the callback holds
    // a reference it can test instead of a bare this.
    engine::ObjRef<PauseModal> self = this;
    ModalManager::Instance->SpawnGenericConfirmModal(
        "Quit To Menu?", "Are you sure you want to quit your game? You will lose all progress made.", "Quit", "Cancel",
        [self] {
            if (self) self->ConfirmQuitToMenu();
        },
        nullptr, false);
}

void PauseModal::ConfirmQuitToMenu() {
    // Closing first gives the HUD its game order back before the game-over modal is spawned.
    OnClose();
    if (ModalManager::Instance) ModalManager::Instance->SpawnGameOverModal(false, false);
}

void PauseModal::OnClose() {
    if (bClosing) return;
    ModalBase::OnClose();
    if (GameManager::HUDBaseInstance)
        GameManager::HUDBaseInstance->SetHUDCanvasSortOrder(HUDBase::HudCanvasLocation::Game);
}
