/*
 * Fills the arena's damage summary for one of two views, and sets up the avatar on the modal that
 * shows the opponent. Opening the summary selects the player's view; a view change rewrites
 * labels, colours and member notes in full, so the current view is not stored. Labels, buttons and
 * images left unset are skipped.
 */
#include "game/presentation/ArenaDamageModal.h"

#include "engine/core/CloneMap.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/ProfileAvatar.h"

namespace {

void SetText(const engine::ObjRef<engine::Text>& label, std::string_view text) {
    if (label) label->SetText(text);
}

// The arena view always shows the 2nd and 3rd members' slots and greys the 4th and 5th.
constexpr int32_t kArenaMembers = 3;
constexpr int32_t kArenaSlotOffset = 2;

}  // namespace

// An object reference added to the modal must be listed here too. The slots are walked by
// reference because the map rewrites them in place.
void ArenaDamageModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(ProfileAvatar);
    map.Remap(PlayerNameText);
    map.Remap(PlayerRankText);
    map.Remap(OpponentOrYourText);
    map.Remap(DamageBacker);
    for (auto& slot : PassiveSlots) map.Remap(slot);
    for (auto& slot : WeaponSlots) slot.Remap(map);
    map.Remap(UnlockWith2nd);
    map.Remap(UnlockWith3rd);
    map.Remap(UnlockWith4th);
    map.Remap(UnlockWith5th);
    map.Remap(YourStatsButton);
    map.Remap(OpponentStatsButton);
}

void ArenaDamageModal::Initialize() { ChangeView(0); }

void ArenaDamageModal::ChangeView(int32_t index) {
    const bool opponent = index != 0;
    // The button of the view being shown is disabled and the other enabled: index 0 leaves only
    // the opponent's button pressable.
    if (YourStatsButton) YourStatsButton->Interactable = opponent;
    if (OpponentStatsButton) OpponentStatsButton->Interactable = !opponent;
    SetText(PlayerNameText, opponent ? "OpponentName" : "YourName");
    SetText(PlayerRankText, opponent ? "OpponentRank" : "YourRank");
    SetText(OpponentOrYourText, opponent ? "Opponent" : "Your");
    // The background is changed through the modal manager, so without one only this modal's own
    // parts change.
    if (ModalManager::Instance)
        ModalManager::Instance->ChangeModalBackgroundColor(opponent ? OpponentBackgroundColor : PlayerBackgroundColor);
    if (DamageBacker) DamageBacker->color = opponent ? OpponentDamageBackerColor : PlayerDamageBackerColor;
    TotalDamageModal::ShowMemberNotes({UnlockWith2nd, UnlockWith3rd, UnlockWith4th, UnlockWith5th}, WeaponSlots,
                                      kArenaMembers, kArenaSlotOffset);
}

void ArenaOpponentBattlingModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(ProfileAvatar);
}

void ArenaOpponentBattlingModal::Initialize(int32_t characterId, int32_t playerLevel) {
    // Without an avatar there is nothing to fill, and both values are ignored.
    if (!ProfileAvatar) return;
    ProfileAvatar->Init(characterId);
    ProfileAvatar->ShowLevel(true, playerLevel);
}
