/*
 * Turns a count of login days into the calendar, the tracker bar and the chests, and answers the
 * claims made from them. Initialize hands the calendar views a zero-based weekday and the chests
 * the full count. A claim comes back with an index, looks up its configured rewards, shows them,
 * sets a session flag and runs Initialize again. The flag has to be set before that redraw,
 * because the calendar views read it to choose their look.
 */
#include "game/ui/DailyLoginModal.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/DailyLoginConfig.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DailyReward.h"
#include "game/ui/TotalDaysReward.h"
#include "game/ui/UIProgressBar.h"
#include "protobuf/player.pb.h"

namespace {
constexpr int32_t kDaysPerWeek = 7;
constexpr int32_t kDaysPerPeriod = 10;
}  // namespace

void DailyLoginModal::RemapReferences(const engine::CloneMap& map) {
    MainMenuModalBase::RemapReferences(map);
    for (auto& day : DailyRewards) map.Remap(day);
    map.Remap(DailyCountText);
    map.Remap(DayTrackerProgressBar);
    for (auto& chest : TotalDaysRewards) map.Remap(chest);
}

const RewardDataList* DailyLoginModal::PeriodEntry(int32_t period, int32_t entry) {
    const DailyLoginConfig* config = App::DailyLoginConfig.get();
    if (!config || period < 0 || static_cast<size_t>(period) >= config->TotalDayRewards.size()) return nullptr;
    const auto& days = config->TotalDayRewards[static_cast<size_t>(period)].DayPeriod;
    if (entry < 0 || static_cast<size_t>(entry) >= days.size()) return nullptr;
    return &days[static_cast<size_t>(entry)];
}

const RewardDataList* DailyLoginModal::ChestEntry(int32_t index) {
    // Index 23 is period 2, entry 3. A negative index such as -1 gives entry -1, which PeriodEntry
    // answers with null.
    return PeriodEntry(index / kDaysPerPeriod, index % kDaysPerPeriod);
}

int32_t DailyLoginModal::ClampPeriod(int32_t period) {
    const DailyLoginConfig* config = App::DailyLoginConfig.get();
    const int32_t last = config ? static_cast<int32_t>(config->TotalDayRewards.size()) - 1 : -1;
    // The outer max comes last: with no config or no periods, `last` is -1 and the result is still
    // 0, so the period returned need not exist.
    return std::max(0, std::min(period, last));
}

bool DailyLoginModal::HasRewards(const RewardDataList* list) {
    return list && (!list->RewardData.empty() || !list->GachaRewards.empty());
}

void DailyLoginModal::Initialize(int32_t totalDays) {
    // A count below zero means no login yet, as zero does.
    totalDays = std::max(totalDays, 0);
    // Zero-based from here on; with no login yet it is -1.
    iTotalDays = totalDays - 1;
    if (DailyCountText) DailyCountText->SetKey(std::to_string(totalDays));
    // Day 10 fills the bar; day 11 starts the next ten at one step.
    int32_t steps = totalDays % kDaysPerPeriod;
    if (steps == 0 && totalDays > 0) steps = kDaysPerPeriod;
    if (DayTrackerProgressBar)
        DayTrackerProgressBar->Init(static_cast<float>(kDaysPerPeriod), nullptr, 0.0f, static_cast<float>(steps), false);
    for (size_t position = 0; position < TotalDaysRewards.size(); ++position) {
        if (TotalDaysRewards[position])
            TotalDaysRewards[position]->Initialize(this, static_cast<int32_t>(position), totalDays);
    }
    // Eight login days give 7 % 7 = 0, the first day of a new week. With no login, -1 % 7 stays
    // -1, so calendar days from 0 up all count as future.
    const int32_t currentDay = iTotalDays % kDaysPerWeek;
    for (const auto& day : DailyRewards) {
        if (day) day->Initialize(this, currentDay);
    }
    SessionData::BoolDict["ShownDailyReward"] = true;
}

int32_t DailyLoginModal::HeldDays() const {
    return SessionData::DailyLoginData ? SessionData::DailyLoginData->days() : iTotalDays + 1;
}

void DailyLoginModal::ShowClaim(const RewardDataList& rewards) {
    // Without a modal manager nothing is shown, yet the callers still mark the claim.
    if (ModalManager::Instance)
        ModalManager::Instance->SpawnRewardModal(rewards.RewardData, &rewards.GachaRewards, "Reward", true, nullptr);
}

void DailyLoginModal::ClaimDailyReward(int32_t day) {
    const DailyLoginConfig* config = App::DailyLoginConfig.get();
    // `day` is a zero-based calendar index. One without configured rewards leaves the claimed flag
    // unset and the calendar as it was.
    if (!config || day < 0 || static_cast<size_t>(day) >= config->SevenDayRewards.size()) {
        engine::Log::Error("No daily login rewards are set for day {0}", day);
        return;
    }
    ShowClaim(config->SevenDayRewards[static_cast<size_t>(day)]);
    SessionData::BoolDict["ClaimedDailyReward"] = true;
    Initialize(HeldDays());
}

void DailyLoginModal::ClaimTotalDaysReward(int32_t day) {
    const RewardDataList* rewards = ChestEntry(day);
    if (!rewards) {
        engine::Log::Error("No total days rewards are set for chest {0}", day);
        return;
    }
    ShowClaim(*rewards);
    SessionData::BoolDict["ClaimedTotalDayReward"] = true;
    // Redrawn from the held record, so a day count that changed while the modal was open shows up
    // now.
    Initialize(HeldDays());
}
