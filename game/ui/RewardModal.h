#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/presentation/MainMenuModalBase.h"

class GachaRewardData;
class RewardData;
class RewardScrollView;
namespace Orvane::Localization {
class LocalizedText;
}

// Shows a list of rewards under a title: as a claim it celebrates rewards just granted, with a
// beating, wobbling frame over a background effect; as a preview it lists what a chest, offer or
// day would give. It grants nothing itself. It can be dismissed only once its rewards have
// appeared; it closes when they have faded out, runs its callback, then hands over to a pending
// player level-up.
class RewardModal : public engine::Cloneable<RewardModal, MainMenuModalBase> {
public:
    enum class State : int32_t { WaitingForReady = 0, Nothing = 1, WaitingForFinished = 2 };

    // Designer data.
    engine::ObjRef<RewardScrollView> Rewards;
    engine::ObjRef<Orvane::Localization::LocalizedText> TitleText;
    engine::ObjRef<engine::Object> BackgroundEffectObj;  // behind a claim
    float FramePulseSpeed = 10.0f;  // radians per second
    float FramePulseSize = 0.2f;
    float FrameWobbleSpeed = 2.0f;  // radians per second
    float FrameWobbleSize = 1.0f;   // degrees

    // `gacha` (already rolled vault packs) may be null, `onClosed` empty.
    void Initialize(const std::vector<std::shared_ptr<RewardData>>& rewards,
                    const std::vector<std::shared_ptr<GachaRewardData>>* gacha, const std::string& title,
                    bool claimPresentation, bool preview, std::function<void()> onClosed);

    // The close control: starts the fade-out once the rewards have appeared; ignored before.
    void OnClose() override;

    State CurState() const { return curState; }
    bool UsingClaimPresentation() const { return bUsingClaimPresentation; }

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void AnimateFrame(float dt);
    // The real close, once: off the modal stack, then the pending level-up in the main menu.
    void CloseModal();

    State curState = State::WaitingForReady;
    bool bUsingClaimPresentation = false;
    bool bFrameStep = true;
    float fPulseCosPos = 0.0f;   // radians
    float fWobbleSinPos = 0.0f;  // radians
    std::function<void()> OnClosedCallback;
};
