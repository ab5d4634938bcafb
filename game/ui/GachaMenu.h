#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/ui/GachaSlotUI.h"
#include "game/ui/MenuBase.h"
#include "protobuf/reward.pb.h"

// The vault screen of the main menu.
class GachaMenu : public engine::Cloneable<GachaMenu, MenuBase> {
public:
    // True while a pulled reward's opening animation runs; the character unlock modal waits then.
    static inline bool PresentationAnimActive = false;

    // Prepares the screen once, when the menu manager starts.
    void AwakeInit() { bAwakeInitDone = true; }
    // Opens for the store's view of one vault.
    void Initialize(GachaSlotUI* slot) { Slot = slot; }

    // Shows the rewards of a vault pull the server has answered.
    void ShowPresentation(const std::vector<protos::ProtoReward>& rewards) { PresentedRewards = rewards; }

    engine::ObjRef<GachaSlotUI> Slot;
    std::vector<protos::ProtoReward> PresentedRewards;
    bool bAwakeInitDone = false;

    static void ResetForTests() { PresentationAnimActive = false; }
};
