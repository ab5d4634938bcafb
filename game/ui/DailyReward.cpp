/*
 * Draws one day of the login calendar as claimed, current or future, and passes a tap on the
 * current day to the modal. The modal calls Initialize with the zero-based current day, which
 * fills the reward views and picks the look. A tap goes from the button through ClaimReward to the
 * modal, which normally calls Initialize again, now with the claimed flag set. Initialize must run
 * before a tap can do anything, since it sets both the owner and the claimable mark.
 */
#include "game/ui/DailyReward.h"

#include <cstddef>

#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/DailyLoginConfig.h"
#include "game/ui/DKButton.h"
#include "game/ui/DailyLoginModal.h"
#include "game/ui/RewardDataView.h"

void DailyReward::Awake() {
    // The listener holds a reference that it tests at the tap, since the button may outlive this
    // view.
    if (Button)
        Button->OnTouchUpSubscribe([self = engine::ObjRef<DailyReward>(this)] {
            if (self) self->ClaimReward();
        });
}

void DailyReward::RemapReferences(const engine::CloneMap& map) {
    // The owner is not remapped; a copy gets its own from Initialize.
    for (auto& view : RewardDataViews) map.Remap(view);
    map.Remap(BackgroundImage);
    map.Remap(TitleText);
    for (auto& text : QuantityText) map.Remap(text);
    for (auto& image : CurrentDayRewardBackground) map.Remap(image);
    map.Remap(Checkmark);
    for (auto& group : CanvasGroups) map.Remap(group);
    map.Remap(Button);
}

void DailyReward::Initialize(DailyLoginModal* modal, int32_t currentDay) {
    owner = modal;
    FillRewardViews();
    // With current day 2, days 0 and 1 count as claimed whether or not they were tapped, day 2
    // goes by the session flag, and day 3 onwards is future. A current day of -1 makes day 0
    // future as well.
    const bool claimed = DayIndex < currentDay || (DayIndex == currentDay && SessionData::Flag("ClaimedDailyReward"));
    bClaimable = false;
    if (DayIndex > currentDay) {
        ApplyLook(FutureDayInfo);
        if (Checkmark) Checkmark->SetActive(false);
    } else if (claimed) {
        ApplyLook(ClaimedDayInfo);
        for (const auto& group : CanvasGroups)
            if (group) group->alpha = ClaimedDayAlpha;
        if (Checkmark) Checkmark->SetActive(true);
    } else {
        ApplyLook(CurrentDayInfo);
        bClaimable = true;
        for (const auto& background : CurrentDayRewardBackground)
            if (background) background->sprite = CurrentDayRewardBackgroundSprite;
        if (Checkmark) Checkmark->SetActive(false);
    }
    // The button takes this up in its next Update, where it changes to or from its disabled state.
    if (Button) Button->Interactable = bClaimable;
}

void DailyReward::FillRewardViews() {
    const DailyLoginConfig* config = App::DailyLoginConfig.get();
    if (!config || DayIndex < 0 || static_cast<size_t>(DayIndex) >= config->SevenDayRewards.size()) {
        engine::Log::Error("No daily login rewards are set for day {0}", DayIndex);
        return;
    }
    const RewardDataList& day = config->SevenDayRewards[static_cast<size_t>(DayIndex)];
    size_t next = 0;
    // Hands out the views in order for both loops below. A null view still uses up its place, and
    // each reward beyond the last view logs an error and is skipped.
    auto nextView = [&]() -> RewardDataView* {
        if (next >= RewardDataViews.size()) {
            engine::Log::Error("Trying to push too many rewards for day {0}", DayIndex);
            return nullptr;
        }
        return RewardDataViews[next++].Get();
    };
    // Plain rewards come first and gacha rewards follow in the same row: two and one fill views 0
    // to 2, and a fourth view is hidden.
    for (const auto& reward : day.RewardData) {
        if (RewardDataView* view = nextView()) view->Initialize(reward, false, -1.0f);
    }
    for (const auto& gacha : day.GachaRewards) {
        if (RewardDataView* view = nextView()) view->Initialize(gacha, false, -1.0f, false);
    }
    // Views the day does not fill would show the designer's placeholder.
    for (size_t i = 0; i < RewardDataViews.size(); ++i) {
        if (RewardDataViews[i]) RewardDataViews[i]->gameObject()->SetActive(i < next);
    }
}

void DailyReward::ApplyLook(const RewardInfo& info) {
    if (BackgroundImage) BackgroundImage->sprite = info.Background;
    if (TitleText) TitleText->color = info.TitleColor;
    for (const auto& text : QuantityText) {
        if (!text) continue;
        text->color = info.QuantityColor;
        // Each text gets a copy of its own, so a later change to one text's material does not
        // reach the others. Without a material the text keeps the one it has.
        if (info.FontMaterial) text->fontMaterial = engine::Material::Copy(*info.FontMaterial);
    }
}

void DailyReward::ClaimReward() {
    // A second tap before the calendar is redrawn must not claim the day twice.
    if (!bClaimable || !owner) return;
    // Cleared before the modal is called, because that call redraws this view through Initialize.
    // If the modal finds no rewards for the day it does not redraw, and the button stays off.
    bClaimable = false;
    if (Button) Button->Interactable = false;
    owner->ClaimDailyReward(DayIndex);
}
