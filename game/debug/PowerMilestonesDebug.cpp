/*
 * Builds a group of debug buttons that send power-milestone requests to the server through
 * LoggedServerCall, which takes the reply type, the service and method names, and one label each
 * for replies and errors. The constructor adds a progress button, then a report and a claim button
 * for each configured milestone. The object keeps no state: what a button needs is captured in its
 * callback.
 */
#include "game/debug/PowerMilestonesDebug.h"

#include <cstdint>

#include "engine/text/Format.h"
#include "game/debug/LoggedServerCall.h"
#include "game/debug/OnScreenDebug.h"
#include "game/mission/App.h"
#include "game/mission/MilestoneConfig.h"
#include "protobuf/power_milestones.pb.h"

namespace {

constexpr const char* Group = "Power Milestones";

void GetProgress() {
    LoggedServerCall<protos::ProtoPowerMilestonesGetProgressResponse>(
        "powermilestones", "getProgress", protos::ProtoPowerMilestonesGetProgressRequest(), "Get Progress Response: ",
        "Get Progress Top Error: ");
}

void ReportPower(int32_t power) {
    protos::ProtoPowerMilestonesReportRequest request;
    request.set_power(power);
    LoggedServerCall<protos::ProtoPowerMilestonesReportResponse>("powermilestones", "reportPower", request,
                                                                 "ReportPower Response: ", "ReportPower Error: ");
}

void ClaimMilestone(int32_t index) {
    protos::ProtoPowerMilestonesClaimRequest request;
    request.set_milestone_index(index);
    LoggedServerCall<protos::ProtoPowerMilestonesClaimResponse>(
        "powermilestones", "claimMilestone", request, "Claim milestone Response: ", "Claim milestone Error: ");
}

}  // namespace

PowerMilestonesDebug::PowerMilestonesDebug() {
    OnScreenDebug::NewButton(Group, "Get Progress", GetProgress, false);
    const auto& config = App::PowerMilestonesConfig;
    // Without a configured track the panel still offers the progress button, which needs no
    // configuration.
    if (!config || !config->MilestonesList) return;
    int32_t index = 0;
    for (const MilestoneData& milestone : config->MilestonesList->Milestones) {
        // Copied so that the callback holds the number itself, not a reference into the
        // configuration.
        const int32_t goal = milestone.Goal;
        OnScreenDebug::NewButton(Group, engine::Format("Report Score ({0}) for milestone", goal),
                                 [goal] { ReportPower(goal); }, false);
        // The label counts from 1 but the request carries the zero-based position: "Claim
        // Milestone 1" sends index 0.
        OnScreenDebug::NewButton(Group, engine::Format("Claim Milestone {0}", index + 1),
                                 [index] { ClaimMilestone(index); }, false);
        ++index;
    }
}
