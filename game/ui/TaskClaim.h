#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GachaRewardData;
class RewardData;
class Task;

// What every claim of the task screens shares: the local grants, the "TaskClaimed" event and the
// claim request with its reply handling.
struct TaskClaim {
    using Rewards = std::vector<std::shared_ptr<RewardData>>;
    using GachaRewards = std::vector<std::shared_ptr<GachaRewardData>>;

    // Grants each record once, with immediate server updates by the granting code; each grant
    // records into a signature of its own, which is not sent.
    static void GrantLocally(const Rewards& rewards, const GachaRewards& gacha, std::string_view reason,
                             std::string_view gachaReason);
    // Each record's default text form, "<asset name> (RewardData)", for the analytics "rewards".
    static std::vector<std::string> RewardTexts(const Rewards& rewards);
    // "TaskClaimed" with the task's type and kind names, its goal and its rewards.
    static void SendClaimedEvent(const Task& task);
    // Sends the task on "tasks.claimTask". `onAccepted` (may be empty) runs for a reply that
    // accepts; a refusal is only logged; a failed call resets the game.
    static void SendClaimTask(const Task& task, std::function<void()> onAccepted);
    // The failure step of every claim: the error, then a reset of the game.
    static void ClaimFailed(const std::string& message);
};
