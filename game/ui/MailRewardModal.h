#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/ui/MailMessageBase.h"

class DKButton;
class RewardScrollView;
namespace Orvane::Localization {
class LocalizedText;
}

// An inbox message with rewards: previews them, counts down to the expiry, and claims them once.
// Opening does not mark the message read; the claim does ("read" means claimed here).
class MailRewardModal : public engine::Cloneable<MailRewardModal, MailMessageBase> {
public:
    static constexpr const char* ExpiredText = "EXPIRED";

    // Designer parts; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> ExpiresInText;
    engine::ObjRef<RewardScrollView> RewardContainer;
    engine::ObjRef<Orvane::Localization::LocalizedText> ButtonText;
    engine::ObjRef<DKButton> ClaimButton;

    double secondsRemaining = 0.0;
    int32_t lastUpdate = -1;  // the second of the minute of the last countdown step
    bool hasExpired = false;

    void Initialize(MailItemView* row) override;
    // The claim button: marks the message read, grants the rewards with the reward modal,
    // refreshes the row and closes. A claimed or expired message grants nothing.
    void ClaimRewards();

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};
