/*
 * Holds the steps of a task claim as separate static functions without shared state: granting
 * rewards locally, reporting an analytics event, and asking the server to accept the claim. The
 * functions do not run one another in sequence, so the calling screen chooses the order. A server
 * call that fails goes to ClaimFailed, which resets the game, whereas a reply that refuses leaves
 * the local grants as they are.
 */
#include "game/ui/TaskClaim.h"

#include "engine/log/Log.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/Task.h"
#include "game/mission/App.h"
#include "game/mission/GachaRewardData.h"
#include "game/mission/RewardData.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/common.pb.h"
#include "protobuf/reward.pb.h"
#include "protobuf/tasks.pb.h"
#include "protocol/MessageFamily.h"

void TaskClaim::GrantLocally(const Rewards& rewards, const GachaRewards& gacha, std::string_view reason,
                             std::string_view gachaReason) {
    for (const auto& reward : rewards) {
        if (!reward) continue;
        protos::ProtoCampaignMissionSignature signature;
        reward->Grant(signature, 1, true, reason, reward->StarLevel);
    }
    for (const auto& vault : gacha) {
        if (!vault) continue;
        protos::ProtoCampaignMissionSignature signature;
        vault->TryGrant(signature, true, protos::Weighted, gachaReason);
    }
}

// Null records are skipped, so the result can be shorter than the input; an Id of "Gold" gives
// "Gold (RewardData)".
std::vector<std::string> TaskClaim::RewardTexts(const Rewards& rewards) {
    std::vector<std::string> texts;
    texts.reserve(rewards.size());
    for (const auto& reward : rewards)
        if (reward) texts.push_back(reward->Id + " (RewardData)");
    return texts;
}

void TaskClaim::SendClaimedEvent(const Task& task) {
    AnalyticsWrapper(AnalyticsStrings::TaskClaimed)
        .AddParameters(AnalyticsStrings::TaskTypeAttribute,
                       protos::EnumConstantName(static_cast<protos::ProtoTaskType>(task.TaskTypeInt)))
        .AddParameters(AnalyticsStrings::TaskNameAttribute, protos::EnumConstantName(task.SpecificTask))
        .AddParameters(AnalyticsStrings::ValueAttribute, task.Goal)
        .AddRewardsString(RewardTexts(task.Rewards))
        .Send();
}

void TaskClaim::ClaimFailed(const std::string& message) {
    App::ResetGame(true);
    engine::Log::Error("Claim Task call failed to return - {0}", message);
}

// The request is filled from the task up front and the callbacks do not capture it, so the task
// need not outlive this function.
void TaskClaim::SendClaimTask(const Task& task, std::function<void()> onAccepted) {
    protos::ProtoTask request;
    request.set_taskguid(task.taskGUID);
    request.set_type(static_cast<protos::ProtoTaskType>(task.TaskTypeInt));
    request.set_task(task.SpecificTask);
    request.set_goal(task.Goal);
    ServerWrapper::ServerCall<protos::ProtoGeneric>(
        "tasks", "claimTask", request,
        [onAccepted = std::move(onAccepted)](const protos::ProtoGeneric& reply) {
            if (!reply.bool_val()) {
                engine::Log::Error("Claim Task call returned INVALID");
                return;
            }
            if (onAccepted) onAccepted();
        },
        [](const ServerWrapper::Error& error) { ClaimFailed(error ? error->Message() : std::string()); });
}
