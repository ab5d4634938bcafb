/*
 * Places one chest in the block of ten login days that holds the player's current day, and works
 * out whether it is opened, claimable or still to come. Initialize stores the claimable state, and
 * OnTap later uses it to choose between claiming and previewing. A claim updates the chest's own
 * look first and then passes its Index to the login modal.
 */
#include "game/ui/TotalDaysReward.h"

#include <cstdint>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/SessionData.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/MoveRectTransform.h"
#include "game/presentation/RotateRectTransform.h"
#include "game/ui/DKButton.h"
#include "game/ui/DailyLoginModal.h"

void TotalDaysReward::Awake() {
    if (Button)
        Button->OnTouchUpSubscribe([self = engine::ObjRef<TotalDaysReward>(this)] {
            if (self) self->OnTap();
        });
}

void TotalDaysReward::RemapReferences(const engine::CloneMap& map) {
    map.Remap(DayText);
    map.Remap(Icon);
    map.Remap(Button);
    map.Remap(MoveRect);
    map.Remap(RotateRect);
    map.Remap(Glow);
}

void TotalDaysReward::StopAnimations() {
    if (MoveRect) MoveRect->StopAndReset();
    if (RotateRect) RotateRect->StopAndReset();
}

void TotalDaysReward::Initialize(DailyLoginModal* modal, int32_t position, int32_t totalDays) {
    owner = modal;
    // Both values are reset before the early return, so a hidden chest reports day 0 and cannot be
    // claimed.
    bClaimable = false;
    iDay = 0;
    // Subtracting 1 keeps day 20 in the block 11 to 20: 19 / 10 is 1, while day 21 starts block 2.
    const int32_t period = (totalDays - 1) / 10;
    const RewardDataList* entry = DailyLoginModal::PeriodEntry(DailyLoginModal::ClampPeriod(period), position);
    if (!DailyLoginModal::HasRewards(entry)) {
        gameObject()->SetActive(false);
        return;
    }
    StopAnimations();
    if (Glow) Glow->SetActive(false);
    // On day 23 the period is 2, so position 0 is day 21 (opened), position 2 is day 23 (today)
    // and position 4 is day 25 (locked, open to preview). The sum uses the unclamped period,
    // unlike the reward lookup.
    iDay = int64_t{position} + int64_t{10} * period + 1;
    if (DayText) DayText->SetText(std::to_string(iDay));

    bool opened = iDay < totalDays;
    bool interactable = !opened;
    if (iDay == totalDays) {
        opened = SessionData::Flag("ClaimedTotalDayReward");
        interactable = bClaimable = !opened;
    }
    if (Icon) Icon->sprite = opened ? UnlockedChestIcon : LockedChestIcon;
    if (Button) Button->Interactable = interactable;
    if (bClaimable) {
        if (MoveRect) MoveRect->StartAnimating(nullptr);
        if (RotateRect) RotateRect->StartAnimating(nullptr);
        if (Glow) Glow->SetActive(true);
    }
}

void TotalDaysReward::OnTap() {
    if (bClaimable)
        ClaimDay();
    else
        ViewRewards();
}

void TotalDaysReward::ClaimDay() {
    // A second tap before the row is redrawn must not claim the chest twice.
    if (!bClaimable) return;
    bClaimable = false;
    if (Icon) Icon->sprite = UnlockedChestIcon;
    if (Button) Button->Interactable = false;
    StopAnimations();
    if (owner) owner->ClaimTotalDaysReward(Index);
}

void TotalDaysReward::ViewRewards() {
    const RewardDataList* entry = DailyLoginModal::ChestEntry(Index);
    if (!DailyLoginModal::HasRewards(entry) || !ModalManager::Instance) return;
    ModalManager::Instance->SpawnRewardPreviewModal(entry->RewardData, &entry->GachaRewards, "Preview");
}
