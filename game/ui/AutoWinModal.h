#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/meta/ServerWrapper.h"
#include "game/presentation/ModalBase.h"
#include "protobuf/campaign.pb.h"

class CampData;
class CampMissionData;
class DKButton;
class RewardData;
class RewardScrollView;
namespace engine {
class Text;
}
namespace Orvane::Localization {
class LocalizedText;
}

// Wins runs of a mission already won with three stars without playing them: it takes the cost,
// rolls and grants the rewards locally, reports the runs to the game server and shows what was
// granted. Its opener hears the new count of remaining attempts at once.
class AutoWinModal : public engine::Cloneable<AutoWinModal, ModalBase> {
public:
    // Runs offered at most at once.
    static constexpr int32_t MaxFarm = 5;
    static constexpr const char* TextAfterRefill = "Auto-win to get rewards.\\n\\nSelect number of attempts.";

    // Designer parts; each may be absent.
    engine::ObjRef<DKButton> OneXButton;
    engine::ObjRef<DKButton> ThreeXButton;
    engine::ObjRef<DKButton> MaxXButton;
    engine::ObjRef<DKButton> CloseButton;
    engine::ObjRef<DKButton> RefillButton;
    engine::ObjRef<Orvane::Localization::LocalizedText> MaxXButtonText;
    engine::ObjRef<Orvane::Localization::LocalizedText> Title;
    engine::ObjRef<RewardScrollView> Rewards;
    engine::ObjRef<engine::Text> DescriptionText;

    // Set up by the spawner before the modal is queued; the callback may be empty.
    void Init(std::shared_ptr<CampData> inCampaign, int32_t inMissionIndex,
              std::function<void(int32_t)> inupdateAttemptsCallback);

    // Button handlers.
    void Auto1x() { AutoInternal(1); }
    void Auto3x() { AutoInternal(3); }
    void AutoMaxX() { AutoInternal(maxFarm); }
    void Refill();
    // Fades the rewards out, then closes; a second press changes nothing.
    void OnClose() override;

    // The refill's completion.
    void RefreshAttemptsUI();
    // The server's answer to the reported runs.
    void UpdateFromSim(const protos::ProtoCampaignCompleteMissionResponse& response);
    void SimFailed(const ServerWrapper::Error& error);

    int32_t RemainingAttempts() const { return remainingAttempts; }
    int32_t MaxFarmRuns() const { return maxFarm; }
    bool WaitingToClose() const { return bWaitingToClose; }
    const std::vector<std::shared_ptr<RewardData>>& GrantedRewards() const { return grantedRewards; }

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Populate();
    void AutoInternal(int32_t times);
    void SetButtonsInteractable(bool interactable);
    void ShowDescription(const std::string& text);

    float dt = 0.0f;
    int32_t maxFarm = 0;
    int32_t missionIndex = 0;
    std::shared_ptr<CampData> campaign;
    std::shared_ptr<CampMissionData> missionData;
    protos::ProtoCampaignMissionSignature signature;
    std::vector<std::shared_ptr<RewardData>> grantedRewards;
    int32_t remainingAttempts = 0;
    std::function<void(int32_t)> updateAttemptsCallback;
    bool bWaitingToClose = false;
    bool bEnableButtonsWhenRewardsReady = false;
    float fDelayAfterRewardsReady = 0.0f;
};
