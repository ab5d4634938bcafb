/*
 * Drives the reward window from opening to close through three states stepped by `Update`.
 * `Initialize` fills the `RewardScrollView`, and `OnClose` responds only after `Update` has seen
 * that list ready. It then starts the items' fade-out, and once the list is finished `Update` runs
 * the callback and `CloseModal`.
 */
#include "game/ui/RewardModal.h"

#include <cmath>
#include <numbers>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/loop/Time.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/SFXManager.h"
#include "game/ui/RewardScrollView.h"

namespace {
constexpr float kAppearDelay = 0.15f;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

void PlaySound(CommonAudio::CommonAudioEnums sound) {
    if (SFXManager::Instance) SFXManager::Instance->Play(sound);
}
}  // namespace

void RewardModal::RemapReferences(const engine::CloneMap& map) {
    MainMenuModalBase::RemapReferences(map);
    map.Remap(Rewards);
    map.Remap(TitleText);
    map.Remap(BackgroundEffectObj);
}

void RewardModal::Initialize(const std::vector<std::shared_ptr<RewardData>>& rewards,
                             const std::vector<std::shared_ptr<GachaRewardData>>* gacha, const std::string& title,
                             bool claimPresentation, bool preview, std::function<void()> onClosed) {
    if (Rewards) {
        // A preview keeps the item buttons usable and shows vault packs as packs; the other form
        // disables the buttons.
        if (preview)
            Rewards->InitializePreview(rewards, gacha);
        else
            Rewards->Initialize(rewards, gacha, kAppearDelay, false, true);
    }
    if (TitleText) TitleText->SetKey(title);
    OnClosedCallback = std::move(onClosed);
    bUsingClaimPresentation = claimPresentation;
    if (BackgroundEffectObj) BackgroundEffectObj->SetActive(claimPresentation);
    PlaySound(CommonAudio::CommonAudioEnums::PopupOpen);
}

void RewardModal::Update() {
    if (!bFrameStep) return;
    const float dt = engine::Time::deltaTime;
    if (curState == State::WaitingForFinished) {
        // A missing list counts as finished here and as ready below, so the modal cannot get stuck
        // waiting for it.
        if (!Rewards || Rewards->IsFinished()) {
            if (OnClosedCallback) OnClosedCallback();
            CloseModal();
            return;
        }
    } else if (curState == State::WaitingForReady) {
        if (!Rewards || Rewards->IsReady()) curState = State::Nothing;
    }
    if (bUsingClaimPresentation) AnimateFrame(dt);
}

void RewardModal::AnimateFrame(float dt) {
    engine::Transform* frame = ModalContainer ? ModalContainer.Get() : transform();
    fPulseCosPos += FramePulseSpeed * dt;
    // Wrapping from pi/2 back to -pi/2 keeps the cosine from going negative, so the scale beats
    // between 1 and 1 + `FramePulseSize`. A phase of 1.60 becomes about -1.54, which turns a
    // cosine of -0.03 into 0.03.
    if (fPulseCosPos >= kPi / 2.0f) fPulseCosPos -= kPi;
    const float scale = 1.0f + FramePulseSize * std::cos(fPulseCosPos);
    frame->localScale = engine::Vector3(scale, scale, scale);
    fWobbleSinPos += FrameWobbleSpeed * dt;
    if (fWobbleSinPos >= kTwoPi) fWobbleSinPos -= kTwoPi;
    frame->localRotation = engine::Quaternion::Euler(0.0f, 0.0f, std::sin(fWobbleSinPos) * FrameWobbleSize);
}

void RewardModal::OnClose() {
    // This also ignores a second tap during the fade, which would restart it.
    if (curState != State::Nothing) return;
    PlaySound(CommonAudio::CommonAudioEnums::PopupClose);
    if (Rewards) Rewards->FadeOutRewards();
    curState = State::WaitingForFinished;
}

void RewardModal::CloseModal() {
    if (bClosing) return;
    // The base version is named outright: this class's own `OnClose` would return at once, since
    // the state is no longer `Nothing`.
    MainMenuModalBase::OnClose();
    if (App::CurState() == App::GameState::MainMenu && SessionData::Flag("ShowPlayerLevelUp") &&
        ModalManager::Instance)
        ModalManager::Instance->SpawnPlayerLevelUpModal();
    bFrameStep = false;
}
