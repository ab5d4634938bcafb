#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/presentation/MainMenuModalBase.h"

class DailyReward;
class TotalDaysReward;
class UIProgressBar;
struct RewardDataList;
namespace Orvane::Localization {
class LocalizedText;
}

// Shows the player's login days: a seven-day calendar, a ten-step tracker bar and the chests of
// the current ten-day period. The server has already granted the day's rewards, so a claim only
// shows them and marks them claimed on the session blackboard; it grants and sends nothing.
class DailyLoginModal : public engine::Cloneable<DailyLoginModal, MainMenuModalBase> {
public:
    // Designer data.
    std::vector<engine::ObjRef<DailyReward>> DailyRewards;
    engine::ObjRef<Orvane::Localization::LocalizedText> DailyCountText;
    engine::ObjRef<UIProgressBar> DayTrackerProgressBar;
    std::vector<engine::ObjRef<TotalDaysReward>> TotalDaysRewards;

    int32_t iTotalDays = 0;  // the total login days less one

    // Shows the calendar, the bar and the chests for that many login days, and notes that the
    // modal has been shown since the last start-up sync.
    void Initialize(int32_t totalDays);
    // Called by the views: shows the calendar day's or the chest's rewards, marks today's day or
    // chest claimed and redraws.
    void ClaimDailyReward(int32_t day);
    void ClaimTotalDaysReward(int32_t day);

    // The configured chest rewards: entry `entry` of period `period`, or null when not configured.
    static const RewardDataList* PeriodEntry(int32_t period, int32_t entry);
    // The rewards a chest's index addresses: period index / 10, entry index % 10.
    static const RewardDataList* ChestEntry(int32_t index);
    // The tracker's period limited to the configured ones.
    static int32_t ClampPeriod(int32_t period);
    static bool HasRewards(const RewardDataList* list);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The day count of the held daily login record; the one shown without a record.
    int32_t HeldDays() const;
    static void ShowClaim(const RewardDataList& rewards);
};
