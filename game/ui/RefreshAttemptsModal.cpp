#include "game/ui/RefreshAttemptsModal.h"

#include <algorithm>
#include <memory>

#include "Runtime/Core/Utilities/Exception.h"
#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/StaticUtils.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/common.pb.h"

namespace {

// The mission selected on the session blackboard; none when nothing valid is selected.
std::shared_ptr<CampMissionData> SelectedMission() {
    const auto& entry = SessionData::CampaignData;
    if (!entry || !entry->Campaign) return nullptr;
    const auto& missions = entry->Campaign->Missions;
    const int32_t key = SessionData::Int("MissionKey");
    if (key < 0 || static_cast<size_t>(key) >= missions.size()) return nullptr;
    return missions[key];
}

// What a failed refresh needs to undo it, kept apart from the modal, which has closed by then.
struct RefreshUndo {
    std::shared_ptr<protos::ProtoPlayerMission> record;
    int32_t numberOfAttempts = 0;
    int32_t gemCost = 0;
    bool gemsSpent = false;
    std::function<void()> callback;

    void Run(const ServerWrapper::Error& error) const {
        engine::Log::Error("Refresh attempts failed: {0}", error ? error->Message() : std::string());
        record->set_reset_strike(record->reset_strike() - 1);
        record->set_attempts(numberOfAttempts);
        // The server kept its gems, so the local balance takes them back too; no report.
        if (gemsSpent) Wallet::UpdateDiffFromServer(protos::GEM_CURRENCY, gemCost);
        if (callback) callback();
    }
};

}  // namespace

void RefreshAttemptsModal::RemapReferences(const engine::CloneMap& map) {
    GemRefillModal::RemapReferences(map);
    map.Remap(PurchaseText);
    map.Remap(RemainingRefreshes);
    map.Remap(MissionIcon);
}

void RefreshAttemptsModal::Init() {
    ShowCost(GemCost);
    const auto mission = SelectedMission();
    iRemaining = 0;
    if (mission && mission->ServerCampaignMissionData && SessionData::CampaignData->Campaign) {
        iRemaining = SessionData::CampaignData->Campaign->MaxAttemptRefreshPerMission -
                     mission->ServerCampaignMissionData->reset_strike();
    }
    bBlocked = Wallet::Currency(protos::GEM_CURRENCY) < GemCost || iRemaining < 1;
    ShowPurchasable(!bBlocked);
    // A strike past the limit still shows none left, never a negative count.
    if (RemainingRefreshes)
        RemainingRefreshes->SetKey(engine::Format("Remaining Refreshes: {0}", std::max(iRemaining, 0)));
    if (PurchaseText) {
        PurchaseText->SetKey(
            bBlocked ? std::string("You are out of attempts and must wait for them to refill.")
                     : engine::Format("You are out of attempts. You can wait for your them to refill or purchase "
                                      "<color=green>{0}</color> more.",
                                      AttemptsAmount));
    }
}

void RefreshAttemptsModal::Update() {
    if (!NewSecond()) return;
    const int64_t left = StaticUtils::SecondsTillLocalMidnight();
    ShowTimer(engine::Format("{0}:{1:D2}:{2:D2}", left / 3600, left / 60 % 60, left % 60));
}

void RefreshAttemptsModal::Purchase() {
    // The button is off while blocked; a tap that still arrives (or a second one while the modal
    // closes) must not free attempts the player has not paid for.
    if (bClosing || bBlocked) return;
    const auto mission = SelectedMission();
    if (!mission || !mission->ServerCampaignMissionData) return;
    const auto& campaign = *SessionData::CampaignData;

    protos::ProtoMissionIdentifier identifier;
    identifier.set_type(campaign.ProtoCampaignType());
    identifier.set_campaign(campaign.CampIndex());
    identifier.set_mission(SessionData::Int("MissionKey"));

    auto undo = std::make_shared<RefreshUndo>();
    undo->record = mission->ServerCampaignMissionData;
    undo->numberOfAttempts = mission->NumberOfAttempts;
    undo->gemCost = GemCost;
    undo->callback = callback;
    ServerWrapper::ServerCall<protos::ProtoGeneric>(
        "campaign", "refreshAttempts", identifier,
        [undo](const protos::ProtoGeneric& reply) {
            if (!reply.bool_val())
                undo->Run(Orvane::Platform::MakeException<Orvane::Platform::Exception>("Server Rejected Purchase"));
        },
        [undo](const ServerWrapper::Error& error) { undo->Run(error); });

    undo->record->set_attempts(0);
    undo->record->set_reset_strike(undo->record->reset_strike() + 1);
    undo->gemsSpent = Wallet::Spend(protos::GEM_CURRENCY, GemCost, false, "Refresh Attempts");
    if (callback) callback();
    OnClose();
}
