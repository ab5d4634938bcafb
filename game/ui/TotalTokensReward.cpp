/*
 * Runs one chest of the daily or weekly chase, with IsDailiesChase selecting the rewards, claimed
 * flags and currency it works on. Initialize hides a chest without rewards or writes its token
 * threshold, and UpdateUI compares the wallet with that threshold and stores the result in
 * bCanClaim. OnTap relies on that stored result, so UpdateUI has to run after the tokens or flags
 * change. A claim records the flag in the session data before the modal is called.
 */
#include "game/ui/TotalTokensReward.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/MoveRectTransform.h"
#include "game/presentation/RotateRectTransform.h"
#include "game/ui/DKButton.h"
#include "game/ui/TaskModal.h"
#include "protobuf/wallet.pb.h"

namespace {

const Tasks::ChaseRewards* Chase(bool daily) {
    if (!App::TaskConfig) return nullptr;
    return daily ? &App::TaskConfig->DailyChaseRewards : &App::TaskConfig->WeeklyChaseRewards;
}

// Returns the session's own list by reference, so a flag set through it is seen by the other
// readers of that list.
std::vector<bool>& ClaimedFlags(bool daily) {
    return daily ? SessionData::DailyChaseTasksClaimed : SessionData::WeeklyChaseTasksClaimed;
}

bool HasRewards(const RewardDataList* entry) {
    return entry && (!entry->RewardData.empty() || !entry->GachaRewards.empty());
}

}  // namespace

void TotalTokensReward::RemapReferences(const engine::CloneMap& map) {
    map.Remap(TokenCountText);
    map.Remap(Icon);
    map.Remap(Button);
    map.Remap(MoveRect);
    map.Remap(RotateRect);
    map.Remap(Glow);
    map.Remap(TaskModal);
}

// Null stands for a missing task config as well as an Index outside the reward list, and
// HasRewards treats it like an empty entry.
const RewardDataList* TotalTokensReward::Entry() const {
    const auto* chase = Chase(IsDailiesChase);
    if (!chase || Index < 0 || static_cast<size_t>(Index) >= chase->Rewards.size()) return nullptr;
    return &chase->Rewards[static_cast<size_t>(Index)];
}

int64_t TotalTokensReward::Threshold() const {
    const auto* chase = Chase(IsDailiesChase);
    // The division comes first and drops the remainder. With a total of 250 the step is 25, so
    // Index 3 opens at 100; with 105 the step is 10 and Index 9 opens at 100.
    return chase ? static_cast<int64_t>(chase->TotalCount / 10) * (static_cast<int64_t>(Index) + 1) : 0;
}

bool TotalTokensReward::IsClaimed() const {
    const auto& flags = ClaimedFlags(IsDailiesChase);
    // An Index without a flag counts as unclaimed here, so callers that go on to claim must check
    // the range themselves.
    return Index >= 0 && static_cast<size_t>(Index) < flags.size() && flags[static_cast<size_t>(Index)];
}

void TotalTokensReward::Initialize() {
    if (!HasRewards(Entry())) {
        gameObject()->SetActive(false);
        return;
    }
    if (TokenCountText) TokenCountText->SetText(std::to_string(Threshold()));
}

void TotalTokensReward::UpdateUI() {
    const bool claimed = IsClaimed();
    // Cleared first, so a chest that has been claimed since the last draw does not keep its old
    // claimable state.
    bCanClaim = false;
    if (Icon) Icon->sprite = claimed ? UnlockedChestIcon : LockedChestIcon;
    // An unclaimed chest stays tappable below its threshold, because the tap then previews its
    // rewards.
    if (Button) Button->Interactable = !claimed;
    if (!claimed) {
        const auto currency = IsDailiesChase ? protos::DAILY_CURRENCY : protos::WEEKLY_CURRENCY;
        // Without a flag to record it in, a chest cannot be claimed.
        const auto& flags = ClaimedFlags(IsDailiesChase);
        bCanClaim = Index >= 0 && static_cast<size_t>(Index) < flags.size() && Wallet::Currency(currency) >= Threshold();
    }
    if (bCanClaim) {
        if (MoveRect) MoveRect->StartAnimating(nullptr);
        if (RotateRect) RotateRect->StartAnimating(nullptr);
    } else {
        if (claimed && MoveRect) MoveRect->StopAnimating();
        if (RotateRect) RotateRect->StopAnimating();
    }
    if (Glow) Glow->SetActive(bCanClaim);
}

void TotalTokensReward::OnTap() {
    if (bCanClaim)
        ClaimReward();
    else
        ViewRewards();
}

void TotalTokensReward::ClaimReward() {
    // A second tap before the list is redrawn, or a chest without a flag, claims nothing.
    auto& flags = ClaimedFlags(IsDailiesChase);
    if (!bCanClaim || IsClaimed() || Index < 0 || static_cast<size_t>(Index) >= flags.size()) return;
    bCanClaim = false;
    if (Icon) Icon->sprite = UnlockedChestIcon;
    if (Button) Button->Interactable = false;
    // Set before the modal is called, so a redraw during that call already finds the chest
    // claimed.
    flags[static_cast<size_t>(Index)] = true;
    if (!TaskModal) return;
    // TaskModal here is the chest's own reference to its modal, not the class of that name.
    if (IsDailiesChase)
        TaskModal->ClaimDailyChaseReward(Index);
    else
        TaskModal->ClaimWeeklyChaseReward(Index);
}

void TotalTokensReward::ViewRewards() {
    const RewardDataList* entry = Entry();
    // Checked again because the entry is looked up afresh at each tap; the dereferences below need
    // it to be non-null.
    if (!HasRewards(entry) || !ModalManager::Instance) return;
    ModalManager::Instance->SpawnRewardPreviewModal(entry->RewardData, &entry->GachaRewards, "Preview");
}
