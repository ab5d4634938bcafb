/*
 * Runs the won-mission screen from its setup to the return to the main menu. Init settles the
 * mission first (tasks, stars, the result report) because the report returns the rewards that the
 * screen then shows. The win animation reveals the modal through two callbacks, while Update
 * drives the fireworks and the wobble of the reward list every frame. A button only records the
 * choice and starts the fade-out. Update notices the closed flag, waits for the reward list to
 * finish, and then loads the menu and destroys the modal.
 */
#include "game/presentation/WinModal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/Quaternion.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/InboxManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/SessionData.h"
#include "game/meta/Tasks.h"
#include "game/mission/App.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/MissionResultSteps.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/RunnerHUD.h"
#include "game/presentation/SFXManager.h"
#include "game/presentation/UIAnimManager.h"
#include "game/ui/MainMenuTasks.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RewardScrollView.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
// Added only to the first delay of each firework; later launches wait for the plain random delay.
constexpr float kFirstFireworkExtraDelay = 0.5f;
constexpr float kRewardIconDelay = 0.5f;
constexpr int32_t kPatrolCampaign = static_cast<int32_t>(AllCampData::StoryCampaign::Patrol);

void UpdateTask(protos::ProtoSpecificTask task) {
    if (App::TaskConfig) App::TaskConfig->UpdateTask(task, 1);
}

// A mission without a server record counts as never completed, as does a record whose completion
// time is 0.
bool MissionNeverCompleted() {
    const auto& mission = SessionData::CurrentMission;
    return !mission || !mission->ServerCampaignMissionData || mission->ServerCampaignMissionData->completed_at() == 0;
}

// The current campaign is the patrol campaign of the story list.
bool InPatrolCampaign() {
    const auto& campaign = SessionData::CampaignData;
    if (!campaign || campaign->CampIndex() != kPatrolCampaign || campaign->ProtoCampaignType() != protos::Story)
        return false;
    const CampaignManager* campaigns = CampaignManager::Instance.Get();
    // Without the campaign list, the index and type checks above decide alone.
    if (!campaigns || !campaigns->CampaignsSO) return true;
    return campaigns->CampaignsSO->StoryCampaigns[kPatrolCampaign] == campaign;
}

float RandomBetween(engine::Vector2 range) { return engine::Random::Range(range.x, range.y); }

}  // namespace

void WinModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(KillsText);
    map.Remap(MissionNode.Title);
    map.Remap(MissionNode.KeyArt);
    map.Remap(CollectionRedBadge);
    map.Remap(CollectionButton);
    for (auto* list : {&FireworksTop, &FireworksBottom})
        for (auto& firework : *list) map.Remap(firework);
    for (auto* list : {&FireworksTopTransforms, &FireworksBottomTransforms})
        for (auto& rect : *list) map.Remap(rect);
    map.Remap(FireworksAreaTop);
    map.Remap(FireworksAreaBottom);
    map.Remap(RewardScrollView);
}

void WinModal::AdvanceTasks() {
    // The first-win test reads the mission record before the result report marks it completed.
    if (SessionData::CampaignData && SessionData::CampaignData->ProtoCampaignType() == protos::Story) {
        UpdateTask(protos::WinMission);
        if (PlayerLocks::AreUnlocked(PlayerLocks::Locks::VirtualController) && MissionNeverCompleted()) {
            UpdateTask(protos::WinMissionFirstTime);
            MainMenuTasks::WonLastMission = true;
        }
    }
    if (InPatrolCampaign()) {
        UpdateTask(protos::BeatPatrol);
        // Key 0 sends the "0" step; any other key sends the "1" step.
        MissionResultSteps::SendTutorialStep(SessionData::Int("MissionKey") != 0 ? "victoryPatrol1" : "victoryPatrol0");
    }
}

// Runner missions count the stars lit on the HUD. A runner mission without a HUD falls through to
// the mode check below, and anything that matches neither case scores 0.
int32_t WinModal::CountStars() const {
    const GameMissionBase* mission = MissionManager::CurMission;
    if (mission && mission->MissionType == GameMissionBase::GameplayType::Runner && RunnerHUD::Instance) {
        int32_t lit = 0;
        for (const RunnerStarUI* star : RunnerHUD::Instance->Stars)
            if (star && star->HasBeenActivated) ++lit;
        return lit;
    }
    if (GameManager::Mode == GameManager::GameMode::Defense) {
        const int32_t earned = DefenseSceneManager::Instance ? DefenseSceneManager::Instance->NumStarsEarned : 0;
        // Takes the better of the live and the stored count: 1 earned with 2 stored gives 2.
        // Without a scene manager the stored count decides.
        return std::max(earned, MissionResultSteps::StoredStars());
    }
    return 0;
}

void WinModal::Init() {
    LoadSaveProgress::DeleteSaveData();
    // Must come before AdvanceTasks, which may set this flag to true; clearing it afterwards would
    // lose the first win.
    MainMenuTasks::WonLastMission = false;
    PlayerLocks::Unlock(PlayerLocks::Locks::FirstMissionFinished);
    AdvanceTasks();
    SessionData::BoolDict["FirstBossCleared"] = true;

    const int32_t kills = SquadsManager::Instance ? SquadsManager::Instance->GetTotalPlayersKills() : 0;
    const int32_t stars = CountStars();
    const float missionTime = MissionManager::CurMission ? MissionManager::CurMission->CurMissionTime : 0.0f;
    // The cast drops the fraction of the time, so 93.8 seconds are reported as 93.
    const auto rewards =
        MissionManager::UpdateServerWithMissionResults(static_cast<int32_t>(missionTime), kills, true, stars);
    if (RewardScrollView) RewardScrollView->Initialize(rewards, nullptr, kRewardIconDelay, true, false);

    MissionResultSteps::ShowMissionNode(MissionNode, BlackAndWhiteMat);
    if (KillsText) KillsText->SetText(std::to_string(kills));
    if (CollectionRedBadge) CollectionRedBadge->SetRedBadge(MenuManager::UpdateCollectionRedBadge(true));
    if (GameManager::HUDBaseInstance)
        GameManager::HUDBaseInstance->SetHUDCanvasSortOrder(HUDBase::HudCanvasLocation::Win);
    if (CollectionButton && PlayerLocks::AreLocked(PlayerLocks::Locks::Mission)) CollectionButton->SetActive(false);

    MissionResultSteps::SendMissionComplete(kills, true, std::nullopt);

    // Stays hidden until one of the animation callbacks below shows it.
    if (ModalContainer) ModalContainer->gameObject()->SetActive(false);
    if (UIAnimManager::Instance) {
        // The callbacks hold this reference rather than a bare pointer and test it, because the
        // animation may outlast the modal.
        engine::ObjRef<WinModal> self = this;
        UIAnimManager::Instance->Play(
            UIAnimManager::UIAnimType::WinAnim,
            [self] {
                if (self) self->OnUIAnimComplete();
            },
            [self] {
                if (self) self->OnShowModal();
            });
    }
    InitFireworks();
    MissionResultSteps::PlayEndSound(SFX);
    MissionResultSteps::SpawnReconnectIfDisconnected();
}

void WinModal::OnShowModal() {
    if (ModalManager::Instance && ModalManager::Instance->FullScreenBlackBackground)
        ModalManager::Instance->FullScreenBlackBackground->SetActive(true);
    if (ModalContainer) ModalContainer->gameObject()->SetActive(true);
}

void WinModal::OnUIAnimComplete() {
    // Repeats the activation of OnShowModal, so the modal is visible at the end even if the
    // trigger never came.
    if (ModalContainer) ModalContainer->gameObject()->SetActive(true);
    if (ModalManager::Instance && ModalManager::Instance->FullScreenEffectImage)
        ModalManager::Instance->FullScreenEffectImage->SetEnabled(true);
}

// Gives each firework its own starting delay. With the default range of 0 to 0.5 seconds, the
// first launches fall between 0.5 and 1 second.
void WinModal::InitFireworks() {
    fireworksTopDelay.assign(FireworksTop.size(), 0.0f);
    fireworksBottomDelay.assign(FireworksBottom.size(), 0.0f);
    for (float& delay : fireworksTopDelay) delay = RandomBetween(DelayBetweenFireworks) + kFirstFireworkExtraDelay;
    for (float& delay : fireworksBottomDelay) delay = RandomBetween(DelayBetweenFireworks) + kFirstFireworkExtraDelay;
    fireworksSFXHashes.clear();
    // Hashed once here, so a launch only has to pick an entry.
    for (const std::string& name : FireworksSFX) fireworksSFXHashes.push_back(Hash32::Compute(name));
    bShowFireworks = true;
}

// Counts each firework's delay down and launches it at zero or below. A delay of 0.25 with frames
// of 0.1 goes 0.15, 0.05, -0.05 and fires on the third frame. The lists are matched by index.
void WinModal::ProcessFireworkList(const std::vector<engine::ObjRef<engine::ParticleSystem>>& fireworks,
                                   const std::vector<engine::ObjRef<engine::RectTransform>>& transforms,
                                   const engine::ObjRef<engine::RectTransform>& area, std::vector<float>& delays) {
    for (size_t i = 0; i < fireworks.size() && i < delays.size(); ++i) {
        engine::ParticleSystem* firework = fireworks[i].Get();
        // The countdown stands still while the firework emits, so the delay is the gap after one
        // burst and not the time between two starts.
        if (!firework || firework->isEmitting()) continue;
        delays[i] -= dt;
        if (delays[i] > 0.0f) continue;
        // Picks a random point in the area: a centre of 100 and a width of 40 give x from 80 to
        // 120. Without an area or a transform, the firework plays where it stands.
        if (area && i < transforms.size() && transforms[i]) {
            const engine::Vector2 centre = area->anchoredPosition();
            const engine::Vector2 half = area->sizeDelta() * 0.5f;
            transforms[i]->SetAnchoredPosition({engine::Random::Range(centre.x - half.x, centre.x + half.x),
                                                engine::Random::Range(centre.y - half.y, centre.y + half.y)});
        }
        firework->Play();
        if (!fireworksSFXHashes.empty() && SFXManager::Instance) {
            // Relies on the integer range leaving out its upper bound, since the list's size is
            // not a valid index.
            const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(fireworksSFXHashes.size()));
            SFXManager::Instance->Play(fireworksSFXHashes[static_cast<size_t>(pick)]);
        }
        delays[i] = RandomBetween(DelayBetweenFireworks);
    }
}

void WinModal::ProcessFireworks() {
    ProcessFireworkList(FireworksTop, FireworksTopTransforms, FireworksAreaTop, fireworksTopDelay);
    ProcessFireworkList(FireworksBottom, FireworksBottomTransforms, FireworksAreaBottom, fireworksBottomDelay);
}

void WinModal::ProcessFrame() {
    // The phase is wrapped to one full turn so that it stays small and the sine keeps its
    // precision. At speed 2 a swing takes about 3.14 seconds, reaching FrameWobbleSize degrees to
    // either side.
    fWobbleSinPos += FrameWobbleSpeed * dt;
    while (fWobbleSinPos >= kTwoPi) fWobbleSinPos -= kTwoPi;
    if (RewardScrollView)
        RewardScrollView->transform()->localRotation =
            engine::Quaternion::Euler(0.0f, 0.0f, std::sin(fWobbleSinPos) * FrameWobbleSize);
}

void WinModal::Update() {
    AnalyticsWrapper::ProcessQueuedEvents();
    // Leaving waits here, not in the button handler, so the rewards can fade out first. The return
    // matters because the modal has been destroyed by then.
    if (bModalClosed && (!RewardScrollView || RewardScrollView->IsFinished())) {
        LeaveForMainMenu();
        return;
    }
    // Set before the two calls below, which both read it.
    dt = engine::Time::deltaTime;
    if (bShowFireworks) ProcessFireworks();
    ProcessFrame();
}

// Queues one follow-up for the loaded menu. The collection button wins outright; otherwise a lack
// of challenge currency leads to the challenge menu ahead of the next mission. The subscriptions
// are static because they must outlive this modal.
void WinModal::LeaveForMainMenu() {
    if (GameManager::Instance) GameManager::Instance->ShowLoadingScreen();
    App::LoadMainMenuScene();
    if (!bGoToMenu) {
        MissionResultSteps::RunAfterMainMenuLoad(collectionsLink, MissionResultSteps::DeepLinkToCollectionsScreen);
    } else if (MissionResultSteps::OutOfChallengeCurrency()) {
        MissionResultSteps::RunAfterMainMenuLoad(challengeMenuLink, MissionResultSteps::DeepLinkToChallengeMenu);
    } else {
        MissionResultSteps::RunAfterMainMenuLoad(lastMissionLink, DeepLinkToLastMission);
    }
    // After the modal is destroyed, only this local pointer is used and no member.
    ModalManager* modals = ModalManager::Instance.Get();
    CloseAndDestroyInstantly();
    if (modals && modals->FullScreenBlackBackground) modals->FullScreenBlackBackground->SetActive(false);
}

void WinModal::Close(bool goToMenu) {
    // The first press wins: a second button during the fade-out can't change the destination or
    // send the step again.
    if (bModalClosed) return;
    MissionResultSteps::SendTutorialStep(SessionData::Int("MissionKey") != 0 ? "victoryPatrol2ModalClosed"
                                                                           : "victoryModalClosed");
    if (RewardScrollView) RewardScrollView->FadeOutRewards();
    bModalClosed = true;
    bGoToMenu = goToMenu;
    // Stops new launches; fireworks already playing are left to run out.
    bShowFireworks = false;
    if (App::Menu.InboxManager) App::Menu.InboxManager->RefreshMessages();
}

void WinModal::GoToMenu() { Close(true); }

void WinModal::BackToCollectionScreen() { Close(false); }

void WinModal::ShowTotalDamageModal() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnTotalDamageModalForMode();
}

// Static, so it can run once the modal is gone. It does nothing until the tutorial is completed.
void WinModal::DeepLinkToLastMission() {
    if (!PlayerLocks::AreUnlocked(PlayerLocks::Locks::TutorialCompleted) || !CampaignManager::Instance) return;
    // The key is read when the menu has loaded, and the next index is opened: key 3 leads to 4.
    CampaignManager::Instance->DeepLinkMissionFromIndex(SessionData::CampaignData, SessionData::Int("MissionKey") + 1,
                                                        true);
}
