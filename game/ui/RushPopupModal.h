#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/presentation/ModalBase.h"
#include "game/ui/DKButton.h"

class RewardScrollView;
namespace engine {
class Image;
class Text;
}  // namespace engine

// Sells the patrol's rush: the rewards of one rush and a single button that rushes for energy
// while daily attempts remain, refills the attempts for gems while refills remain, and otherwise
// counts down to the player's next local midnight, when the server refills them.
class RushPopupModal : public engine::Cloneable<RushPopupModal, ModalBase> {
public:
    // Designer parts; each may be absent.
    engine::ObjRef<RewardScrollView> Rewards;
    engine::ObjRef<engine::Text> ButtonText;
    engine::ObjRef<engine::Text> CostText;
    engine::ObjRef<engine::Text> AttemptsText;
    engine::ObjRef<engine::Object> OutOfGemsIndicator;
    engine::ObjRef<DKButton> RushButton;
    engine::ObjRef<engine::Image> ButtonImage;
    DKButton::ButtonInfo GoldButtonInfo;
    DKButton::ButtonInfo GreyButtonInfo;

    bool bUpdateRefreshTimer = false;  // the midnight countdown runs

    // Shows the button for the attempts and refills left; an internal refresh keeps the preview.
    void Initialize(bool bInternalRefresh);
    // The button: a rush, or a refill of the daily attempts.
    void Rush();
    void SetButtonState(const DKButton::ButtonInfo& buttonInfo, bool interactable);

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Refill(int32_t cost);

    int64_t lastTimerSecond = -1;
};
