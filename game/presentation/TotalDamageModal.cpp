/*
 * Fills the damage summary from the local squad and answers taps on its rows. Initialize takes a
 * snapshot of the weapon data and the damage total, fills one slot per weapon and then marks the
 * places of lacking members. OpenAbilityInfoModal later reads the same snapshot, so a row's
 * position must match its index in weaponAbilityData.
 */
#include "game/presentation/TotalDamageModal.h"

#include "engine/core/CloneMap.h"
#include "engine/text/Format.h"
#include "game/combat/Ability.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/UIProgressBar.h"

namespace {

// Tests the type of the current mission, whereas RunnerLikeMode tests the game mode. The first
// shapes the weapon query, the second the member count and slot offset.
bool RunnerLikeMission() {
    const GameMissionBase* mission = MissionManager::CurMission;
    return mission && (mission->MissionType == GameMissionBase::GameplayType::Runner ||
                       mission->MissionType == GameMissionBase::GameplayType::Defense);
}

bool RunnerLikeMode() {
    return GameManager::Mode == GameManager::GameMode::Runner || GameManager::Mode == GameManager::GameMode::Defense;
}

}  // namespace

void TotalDamageModal::WeaponSlot::Remap(const engine::CloneMap& map) {
    map.Remap(BackgroundImage);
    map.Remap(WeaponSlotContainer);
    map.Remap(WeaponImage);
    map.Remap(ProgressBar);
    map.Remap(PercentageText);
    map.Remap(WeaponNameText);
    for (auto& pip : EnabledLevelImages) map.Remap(pip);
}

// `share` is a fraction, not a percentage: 0.256 fills the bar to 0.256 of 1 and reads "25.6%".
void TotalDamageModal::WeaponSlot::Fill(const AbilityData& weapon, float share) {
    if (WeaponSlotContainer) WeaponSlotContainer->SetActive(true);
    if (WeaponImage) WeaponImage->sprite = weapon.Sprite;
    if (WeaponNameText) WeaponNameText->SetKey(weapon.Name);
    if (ProgressBar) ProgressBar->Init(share, 1.0f, false);
    if (PercentageText) PercentageText->SetText(engine::Format("{0:0.##}%", share * 100.0f));
    // Levels count from zero here: level 0 lights the first pip and level 2 lights three.
    for (size_t j = 0; j < EnabledLevelImages.size(); ++j)
        if (EnabledLevelImages[j]) EnabledLevelImages[j]->SetActive(weapon.Level >= static_cast<int32_t>(j));
}

void TotalDamageModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    for (auto& slot : WeaponSlots) slot.Remap(map);
    map.Remap(UnlockWith2nd);
    map.Remap(UnlockWith3rd);
    map.Remap(UnlockWith4th);
    map.Remap(UnlockWith5th);
}

void TotalDamageModal::ShowMemberNotes(const std::vector<engine::ObjRef<engine::Object>>& notes,
                                       std::vector<WeaponSlot>& slots, int32_t members, int32_t slotOffset) {
    for (int32_t n = 2; n <= 5; ++n) {
        const bool lacking = members < n;
        // Note n sits at n - 2, and its slot `slotOffset` further on. With offset 2, members 2 to
        // 5 map to slots 2 to 5; with offset 1, to slots 1 to 4.
        const size_t note = static_cast<size_t>(n - 2);
        if (note < notes.size() && notes[note]) notes[note]->SetActive(lacking);
        const size_t slot = static_cast<size_t>(slotOffset + n - 2);
        if (slot >= slots.size() || !slots[slot].BackgroundImage) continue;
        // White is written back explicitly, so a slot greyed by an earlier call recovers.
        const float shade = lacking ? LockedSlotGrey : 1.0f;
        slots[slot].BackgroundImage->color = {shade, shade, shade, 1.0f};
    }
}

void TotalDamageModal::Initialize() {
    const SquadsManager* squads = SquadsManager::Instance.Get();
    const SquadController* squad = squads ? squads->LocalSquad : nullptr;
    weaponAbilityData = squads ? squads->GetAllUnlockedWeaponAbilityData(true, RunnerLikeMission())
                               : std::vector<AbilityData>{};
    fTotalDamageDone = squad ? squad->TotalDamageDone : 0.0f;
    // Guards the division below. With no damage done the rows are left untouched, and
    // OpenAbilityInfoModal ignores taps under the same condition.
    if (fTotalDamageDone > 0.0f) {
        // Stops at the shorter list: weapons beyond the last slot are not shown, and slots beyond
        // the last weapon are not filled.
        for (size_t i = 0; i < weaponAbilityData.size() && i < WeaponSlots.size(); ++i)
            WeaponSlots[i].Fill(weaponAbilityData[i], weaponAbilityData[i].DamageDone / fTotalDamageDone);
    }
    // Without a squad the count is 0, so all four notes show.
    int32_t members = squad ? squad->GetNumUnlocked() : 0;
    int32_t slotOffset = 2;
    if (RunnerLikeMode()) {
        // Dead members count as present here. With two unlocked and one dead the total is 3, and
        // only the notes for the 4th and 5th show.
        members += squad ? squad->GetNumDeadChars() : 0;
        slotOffset = 1;
    }
    ShowMemberNotes({UnlockWith2nd, UnlockWith3rd, UnlockWith4th, UnlockWith5th}, WeaponSlots, members, slotOffset);
}

void TotalDamageModal::OpenAbilityInfoModal(int32_t position) {
    if (fTotalDamageDone <= 0.0f || position < 0 || static_cast<size_t>(position) >= weaponAbilityData.size()) return;
    const Ability* ability = weaponAbilityData[static_cast<size_t>(position)].Ability;
    if (ability && ModalManager::Instance) ModalManager::Instance->SpawnAbilityInfoModal(*ability, false);
}
