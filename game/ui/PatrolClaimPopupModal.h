#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/presentation/ModalBase.h"

class DKButton;
class PatrolRewardDataView;
class RewardScrollView;
namespace engine {
class Text;
}

// The patrol's claim modal: what a claim grants now, the per-period rates of the current patrol
// level with their increases over the previous level, the time to the next period and the claim
// button. It refreshes itself whenever another period is earned and stops once the patrol is full.
class PatrolClaimPopupModal : public engine::Cloneable<PatrolClaimPopupModal, ModalBase> {
public:
    // Designer parts; each may be absent.
    engine::ObjRef<RewardScrollView> Rewards;
    engine::ObjRef<engine::Text> IdleText;
    engine::ObjRef<engine::Text> AdditionalRewardsTimerText;
    std::vector<engine::ObjRef<PatrolRewardDataView>> PatrolRewardDataViews;  // the rate slots
    engine::ObjRef<DKButton> ClaimButton;

    bool bIsMaxed = false;  // the patrol is full: the frame step stops
    float fSecondConversion = 0.016666668f;
    int32_t patrolLevel = 99;
    int32_t iClaimsEarned = -1;  // -1: not yet counted

    // Fills the preview, the rates and the idle line.
    void Initialize();
    // The claim button: claims every earned period and closes.
    void Claim();

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowRates();
};
