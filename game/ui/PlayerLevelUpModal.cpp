/*
 * Turns the levels gained since the queued level into rewards, grants them and shows them between
 * two full-screen animations. Initialize does the granting and leaves the continue button off;
 * Start plays the intro, whose callbacks show the body and free the button. OnClose plays the
 * outro, and OnOutroFinished removes the modal and decides what comes next. Each animation has a
 * direct fallback that runs the same two steps in order, so the modal can be finished without
 * UIAnimManager.
 */
#include "game/ui/PlayerLevelUpModal.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/InboxManager.h"
#include "game/meta/OfferManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"
#include "game/mission/GachaRewardData.h"
#include "game/mission/RewardData.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/UIAnimManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/RewardScrollView.h"
#include "game/ui/SafeAreaResizer.h"
#include "game/ui/TaskModal.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/tasks.pb.h"

namespace {

constexpr float kIconAppearDelay = 0.15f;
constexpr const char* kRewardReason = "Player Level Up";
constexpr const char* kGachaReason = "Player Level up Gacha";

void Play(CommonAudio::CommonAudioEnums sound) {
    if (SFXManager::Instance) SFXManager::Instance->Play(sound);
}

void SetShown(const engine::ObjRef<engine::Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The name of a feature flag as the unlock modal shows it; the number for a mix of flags.
std::string FeatureName(int32_t bits) {
    using Locks = PlayerLocks::Locks;
    // A flag without an entry here is shown to the player as its bare number, so a new feature
    // flag needs a line in this table.
    static constexpr std::pair<Locks, const char*> kNames[] = {
        {Locks::VirtualController, "VirtualController"},
        {Locks::Mission, "Mission"},
        {Locks::Collection, "Collection"},
        {Locks::CollectCrystalsMessage, "CollectCrystalsMessage"},
        {Locks::Tasks, "Tasks"},
        {Locks::PlayerName, "PlayerName"},
        {Locks::TutorialCompleted, "TutorialCompleted"},
        {Locks::Arena, "Arena"},
        {Locks::Guild, "Guild"},
        {Locks::Events, "Events"},
        {Locks::Challenges, "Challenges"},
        {Locks::Raid, "Raid"},
        {Locks::AutoPlay, "AutoPlay"},
        {Locks::FirstMissionFinished, "FirstMissionFinished"},
    };
    for (const auto& [lock, name] : kNames)
        if (static_cast<int32_t>(lock) == bits) return name;
    return std::to_string(bits);
}

}  // namespace

void PlayerLevelUpModal::RemapReferences(const engine::CloneMap& map) {
    MainMenuModalBase::RemapReferences(map);
    map.Remap(Rect);
    map.Remap(LevelText);
    map.Remap(RewardContainer);
    map.Remap(Container);
    map.Remap(ContinueButtonPos);
    map.Remap(RewardScrollView);
    map.Remap(ContinueButton);
}

void PlayerLevelUpModal::Initialize() {
    // Stays off until OnAnimFinished, so a tap cannot close the modal during the intro.
    if (ContinueButton) ContinueButton->Interactable = false;
    bSFXPlayed = false;
    // Without a player record the level is 0, which makes the range below empty and the gain zero
    // or less: nothing is granted or counted.
    const int32_t level = SessionData::ServerPlayerData ? SessionData::ServerPlayerData->level() : 0;
    if (LevelText) LevelText->text = std::to_string(level);

    // Entry i holds the rewards of level i + 2: the levels gained are queued + 1 to level.
    const int32_t queued = SessionData::Int("PlayerLevelUpQueuedLevel");
    std::vector<std::shared_ptr<RewardData>> rewards;
    std::vector<std::shared_ptr<GachaRewardData>> gachas;
    if (App::Instance) {
        const auto& table = App::Instance->PlayerExperienceAsset.LevelUpRewards;
        // With 3 queued and level 5 reached, first is 2 and last is 3, the entries of levels 4 and
        // 5. The clamps keep the index inside the table when the queued level is 0 or the level
        // lies beyond the last entry.
        const int32_t first = std::max(queued - 1, 0);
        const int32_t last = std::min(level - 2, static_cast<int32_t>(table.size()) - 1);
        for (int32_t i = first; i <= last; ++i) {
            const RewardDataList& entry = table[static_cast<size_t>(i)];
            for (const auto& reward : entry.RewardData)
                if (reward) rewards.push_back(reward);
            for (const auto& gacha : entry.GachaRewards)
                if (gacha) gachas.push_back(gacha);
        }
    }

    // A first level-up counts as two levels on the task.
    const int32_t gained = queued == 1 && level == 2 ? 2 : level - queued;
    if (gained > 0 && App::TaskConfig) App::TaskConfig->UpdateTask(protos::PlayerLevel, gained);

    protos::ProtoCampaignMissionSignature signature;  // the level-up's grants are not a mission's
    for (const auto& reward : rewards) {
        if (reward->RewardType == RewardData::RewardTypes::Unlock) {
            // An Unlock reward is not passed to Grant; it is only remembered here until
            // OnOutroFinished announces it.
            FeatureUnlock = reward;
            continue;
        }
        reward->Grant(signature, 1, false, kRewardReason, reward->StarLevel);
    }
    for (const auto& gacha : gachas) gacha->TryGrant(signature, true, protos::Weighted, kGachaReason);

    // The list gets all collected rewards, the Unlock ones included, although the loop above did
    // not grant those.
    if (RewardScrollView) RewardScrollView->Initialize(rewards, &gachas, kIconAppearDelay, true, false);
}

void PlayerLevelUpModal::Start() {
    if (ModalManager* modals = ModalManager::Instance.Get(); modals && modals->SafeAreaResizer && Rect)
        modals->SafeAreaResizer->ManualRefreshRect(Rect.Get(), SafeAreaResizer::AllEdges);
    // The body stays hidden until the animation calls OnShowModal.
    SetShown(Container, false);
    UIAnimManager* anims = UIAnimManager::Instance.Get();
    if (anims && anims->WinAnim) {
        // The callbacks hold a reference they test first, so an animation that ends after the
        // modal has gone does nothing.
        engine::ObjRef<PlayerLevelUpModal> self(this);
        anims->Play(
            UIAnimManager::UIAnimType::WinAnim,
            [self] {
                if (self) self->OnAnimFinished();
            },
            [self] {
                if (self) self->OnShowModal();
            });
    } else {
        // Without the animation nothing would ever show the body or free the button.
        OnShowModal();
        OnAnimFinished();
    }
    // Until this line has run, GetContinuePos gives zero and OnTutorialClose does nothing, even
    // though the modal already exists.
    Instance = this;
}

void PlayerLevelUpModal::Update() {
    if (bSFXPlayed) return;
    bSFXPlayed = true;
    Play(CommonAudio::CommonAudioEnums::LevelUpStart);
}

void PlayerLevelUpModal::OnShowModal() { SetShown(Container, true); }

void PlayerLevelUpModal::OnAnimFinished() {
    // OnTutorialClose can close the modal while the intro still plays; the intro's end must not
    // enable the button again then.
    if (ContinueButton && !bClosing) ContinueButton->Interactable = true;
}

void PlayerLevelUpModal::OnHideModal() { SetShown(Container, false); }

void PlayerLevelUpModal::OnClose() {
    // A button tap and OnTutorialClose may both arrive; only the first one starts the outro.
    if (bClosing) return;
    bClosing = true;
    if (ContinueButton) ContinueButton->Interactable = false;

    Play(CommonAudio::CommonAudioEnums::LevelUpEnd);
    ModalManager* modals = ModalManager::Instance.Get();
    // Stays on for the length of the outro; OnOutroFinished switches it off.
    if (modals && modals->FullScreenEffectImage) modals->FullScreenEffectImage->gameObject()->SetActive(true);
    if (TaskModal* tasks = TaskModal::Instance.Get()) tasks->UpdateUI();
    AnalyticsWrapper(AnalyticsStrings::PlayerLevelUp).Send();
    if (App::Menu.InboxManager) App::Menu.InboxManager->RefreshMessages();

    UIAnimManager* anims = UIAnimManager::Instance.Get();
    if (anims && anims->WinAnimOutro) {
        engine::ObjRef<PlayerLevelUpModal> self(this);
        anims->Play(
            UIAnimManager::UIAnimType::WinAnimOutro,
            [self] {
                if (self) self->OnOutroFinished();
            },
            [self] {
                if (self) self->OnHideModal();
            });
    } else {
        OnHideModal();
        OnOutroFinished();
    }
}

void PlayerLevelUpModal::OnOutroFinished() {
    ModalManager* modals = ModalManager::Instance.Get();
    if (modals) {
        if (modals->FullScreenEffectImage) modals->FullScreenEffectImage->gameObject()->SetActive(false);
        modals->CloseInstantly(this);
    }
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
    // Cleared only if it still points here, so a newer level-up modal keeps its place.
    if (Instance.Get() == this) Instance = nullptr;

    // Taken out of the member, so the unlock can be announced at most once.
    const std::shared_ptr<RewardData> unlock = std::move(FeatureUnlock);
    FeatureUnlock = nullptr;
    // The offer check runs only when no Unlock reward came up. An unlock whose feature is already
    // open shows neither an offer nor an announcement.
    if (!unlock) {
        if (App::Menu.OfferManager) App::Menu.OfferManager->CheckForOfferToShow(protos::OnTrigger);
    } else if (unlock->FeatureToUnlock != 0 &&
               PlayerLocks::AreLocked(static_cast<PlayerLocks::Locks>(unlock->FeatureToUnlock)) && modals) {
        std::vector<engine::SpritePtr> images;
        // A reward without an image still gets its announcement, with an empty image list.
        if (engine::SpritePtr image = unlock->GetImage()) images.push_back(std::move(image));
        modals->SpawnUnlockFeatureModal(unlock->FeatureToUnlock, FeatureName(unlock->FeatureToUnlock),
                                        std::move(images));
    }
    // The close bypasses the main-menu modal close, so the prompt chain is told here that this
    // prompt is over; otherwise no later prompt would ever come.
    App::CloseMainMenuModalPrompt(false);
}

engine::Vector3 PlayerLevelUpModal::GetContinuePos() {
    const PlayerLevelUpModal* open = Instance.Get();
    // Zero also comes back when the open modal has no position marker, so callers cannot tell that
    // case from no open modal.
    if (!open || !open->ContinueButtonPos) return engine::Vector3::zero;
    return open->ContinueButtonPos->transform()->position();
}

void PlayerLevelUpModal::OnTutorialClose() {
    if (PlayerLevelUpModal* open = Instance.Get()) open->OnClose();
}
