/*
 * Runs the defeat screen, either over the mission just lost or, when there is no GameManager, from
 * the main menu with figures read out of the resume save. Init collects the result, deletes the
 * save, reports to the server and starts the lose animation, whose two callbacks reveal the
 * content and then release the time's-up banner. Closing takes two stages: Close records the
 * choice and fades the rewards, and Update calls Leave once that fade has finished. Leave then
 * loads the main menu or, if already there, closes the modal.
 */
#include "game/presentation/GameOverModal.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/CloneMap.h"
#include "engine/core/Mathf.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Time.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/OfferManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/SessionData.h"
#include "game/mission/App.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/HUDBase.h"
#include "game/presentation/MissionResultSteps.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/UIAnimManager.h"
#include "game/ui/MainMenuTasks.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RewardScrollView.h"

namespace {

constexpr const char* kTimeRecordKey = "TimeRecord";
constexpr float kRewardIconDelay = 0.5f;

void Show(const engine::ObjRef<engine::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// The first squad of the resume save's squads record; null when the record holds none.
nlohmann::json FirstSavedSquad() {
    // Passing false turns off parse exceptions: damaged text gives a discarded value, which fails
    // the is_object test and ends as null.
    const auto record = nlohmann::json::parse(LoadSaveProgress::GetSquadsResumeData(), nullptr, false);
    if (!record.is_object() || !record.contains("squads") || !record["squads"].is_array() || record["squads"].empty())
        return nullptr;
    const auto& first = record["squads"][0];
    return first.is_object() ? first : nullptr;
}

int32_t SumOfKills(const nlohmann::json& squad) {
    // Summed in 64 bits and then clamped, so large saved counts cannot wrap to a negative total.
    // Entries that are not integers are skipped: [3, "x", 4] gives 7.
    int64_t kills = 0;
    if (squad.contains("iKillCounts") && squad["iKillCounts"].is_array())
        for (const auto& count : squad["iKillCounts"])
            if (count.is_number_integer()) kills += count.get<int64_t>();
    return static_cast<int32_t>(std::clamp<int64_t>(kills, 0, INT32_MAX));
}

float SavedMissionTime() {
    bool valid = false;
    const std::string text = LoadSaveProgress::GetMissionResumeData(valid);
    if (!valid) return 0.0f;
    const auto record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object() || !record.contains("fMissionTime") || !record["fMissionTime"].is_number()) return 0.0f;
    const float time = record["fMissionTime"].get<float>();
    // Infinite, NaN and negative times count as 0, because callers convert the result to whole
    // seconds.
    return std::isfinite(time) && time > 0.0f ? time : 0.0f;
}

}  // namespace

void GameOverModal::RemapReferences(const engine::CloneMap& map) {
    ModalBase::RemapReferences(map);
    map.Remap(MissionNode.Title);
    map.Remap(MissionNode.KeyArt);
    map.Remap(TimeText);
    map.Remap(NewRecordText);
    map.Remap(UpgradeRedBadge);
    map.Remap(StatsButtonObj);
    map.Remap(UpgradeButton);
    map.Remap(HomeButton);
    map.Remap(NUEPointer);
    map.Remap(RewardScrollView);
}

std::string GameOverModal::FormatTime(float seconds) {
    // Drops the fraction, so 125.9 becomes 02:05. Minutes are not carried into hours: 3600 gives
    // 60:00.
    const int32_t whole = static_cast<int32_t>(seconds);
    return engine::Format("{0:00}:{1:00}", whole / 60, whole % 60);
}

// Takes the figures from the live managers if a mission is running, otherwise from the save. The
// second path also changes shared state, by restoring the mission data and the session's coins,
// although the method is const.
void GameOverModal::GatherResult(int32_t& kills, float& missionTime) const {
    if (GameManager::Instance) {
        kills = SquadsManager::Instance ? SquadsManager::Instance->GetTotalPlayersKills() : 0;
        missionTime = MissionManager::CurMission ? MissionManager::CurMission->CurMissionTime : 0.0f;
        return;
    }
    const nlohmann::json squad = FirstSavedSquad();
    LoadSaveProgress::RestoreCurMissionData();
    kills = squad.is_null() ? 0 : SumOfKills(squad);
    int32_t gold = 0;
    if (!squad.is_null() && squad.contains("iGold") && squad["iGold"].is_number_integer())
        gold = static_cast<int32_t>(std::clamp<int64_t>(squad["iGold"].get<int64_t>(), 0, INT32_MAX));
    // Stands in for the count GameHUD keeps under this key during play; a missing or negative
    // amount becomes 0.
    SessionData::IntDict["CoinPickupInMission"] = gold;
    missionTime = SavedMissionTime();
}

// Chooses the buttons by how far the player has got, and decides whether Leave may open the
// collection screen. It has to run before the modal can be closed.
void GameOverModal::GuideNewPlayer() {
    bCollectionDeeplinkAllowed = true;
    // The label's parent is what gets hidden, so the button goes as a whole and not just its text.
    engine::Transform* buttonTrans = UpgradeButton ? UpgradeButton->transform()->parent() : nullptr;
    const engine::ObjRef<engine::Object> upgradeButton = buttonTrans ? buttonTrans->gameObject() : nullptr;
    if (PlayerLocks::AreUnlocked(PlayerLocks::Locks::Collection)) {
        if (PlayerLocks::AreLocked(PlayerLocks::Locks::Mission)) Show(upgradeButton, false);
    } else if (SessionData::BoolDict.contains("FirstBossCleared")) {
        // The test above looks for the key alone, so even a stored false counts as a cleared boss.
        Show(upgradeButton, false);
        Show(NUEPointer, true);
        MissionResultSteps::SendTutorialStep("gameOverAfterBoss1");
        // Makes BackToMenu report the exit as a tutorial step.
        trackClick = true;
    } else {
        // Collection is still locked here, so Leave goes to the main menu without a deep link.
        bCollectionDeeplinkAllowed = false;
        if (UpgradeButton) UpgradeButton->SetKey("Retry");
        Show(HomeButton, false);
    }
}

void GameOverModal::ShowBestTime(int32_t seconds) {
    // Longer survival is better and a tie is no record: with 90 stored, 90 does nothing and 91 is
    // saved. A missing record reads as 0, so a time of 0 never counts.
    if (engine::Prefs::GetInt(kTimeRecordKey, 0) >= seconds) return;
    engine::Prefs::SetInt(kTimeRecordKey, seconds);
    engine::Prefs::Save();
    Show(NewRecordText, true);
}

void GameOverModal::Init(bool failWasTimer) {
    MainMenuTasks::WonLastMission = false;
    int32_t kills = 0;
    float missionTime = 0.0f;
    // Must come before DeleteSaveData, as outside a mission the save is the source of both
    // figures.
    GatherResult(kills, missionTime);
    LoadSaveProgress::DeleteSaveData();
    GuideNewPlayer();
    MissionResultSteps::ShowMissionNode(MissionNode, BlackAndWhiteMat);

    if (TimeText) TimeText->SetText(FormatTime(missionTime));
    const int32_t seconds = static_cast<int32_t>(missionTime);
    ShowBestTime(seconds);

    const auto rewards =
        MissionManager::UpdateServerWithMissionResults(seconds, kills, false, MissionResultSteps::StoredStars());
    if (RewardScrollView) RewardScrollView->Initialize(rewards, nullptr, kRewardIconDelay, true, false);
    if (UpgradeRedBadge) UpgradeRedBadge->SetRedBadge(MenuManager::UpdateCollectionRedBadge(true));

    if (GameManager::Instance) {
        if (GameManager::HUDBaseInstance)
            GameManager::HUDBaseInstance->SetHUDCanvasSortOrder(HUDBase::HudCanvasLocation::Lose);
        MissionResultSteps::SendMissionComplete(kills, false, seconds);
    } else {
        // There is no live mission to show statistics for when the result came from the save.
        Show(StatsButtonObj, false);
    }

    // Hidden while the lose animation plays; OnPartOneComplete shows it again.
    if (ModalContainer) ModalContainer->gameObject()->SetActive(false);
    ModalManager* modals = ModalManager::Instance.Get();
    if (modals && modals->FullScreenEffectImage) modals->FullScreenEffectImage->SetEnabled(true);
    if (UIAnimManager::Instance) {
        // The callbacks hold a reference that can be tested instead of a bare this, since the
        // animation may finish after the modal has been destroyed.
        engine::ObjRef<GameOverModal> self = this;
        UIAnimManager::Instance->Play(
            UIAnimManager::UIAnimType::LoseAnim,
            [self] {
                if (self) self->OnAnimComplete();
            },
            [self] {
                if (self) self->OnPartOneComplete();
            });
    }
    StartTimesUpBanner(failWasTimer);
    MissionResultSteps::PlayEndSound(SFX);

    // Notes the first loss for the offers once the tutorial is complete; a stored value of 1 or
    // more is left as it is.
    if (PlayerLocks::AreUnlocked(PlayerLocks::Locks::TutorialCompleted) &&
        engine::Prefs::GetInt(OfferManager::FirstLossKey, 0) < 1)
        engine::Prefs::SetInt(OfferManager::FirstLossKey, 1);
    MissionResultSteps::SpawnReconnectIfDisconnected();
}

void GameOverModal::StartTimesUpBanner(bool failWasTimer) {
    ModalManager* modals = ModalManager::Instance.Get();
    engine::Image* banner = modals ? modals->TimesUpImage.Get() : nullptr;
    // Stays false without a banner, so Update has nothing to step.
    bShowingTimesUp = failWasTimer && banner;
    if (!banner) return;
    banner->gameObject()->SetActive(failWasTimer);
    if (!failWasTimer) return;
    // The banner belongs to ModalManager and outlives this modal, so the alpha and scale left by
    // an earlier fade are put back first.
    banner->color = engine::Color::white;
    banner->transform()->localScale = engine::Vector3::one;
    bTimesUpScalingOut = false;
    // ScaleOutSpeed is the step per second itself: the defaults scale out over 4 s.
    fScaleUpTimestep = ScaleOutSpeed;
}

void GameOverModal::OnPartOneComplete() {
    ModalManager* modals = ModalManager::Instance.Get();
    if (modals && modals->FullScreenBlackBackground) modals->FullScreenBlackBackground->SetActive(true);
    if (ModalContainer) ModalContainer->gameObject()->SetActive(true);
}

// Ends the shaking and lets the banner grow and fade. The shake leaves it at a random offset, so
// it is centred before it scales.
void GameOverModal::OnAnimComplete() {
    ModalManager* modals = ModalManager::Instance.Get();
    if (modals && modals->FullScreenEffectImage) modals->FullScreenEffectImage->SetEnabled(false);
    if (modals && modals->TimesUpImage) modals->TimesUpImage->transform()->localPosition = engine::Vector3::zero;
    bTimesUpScalingOut = true;
    fScaleCurvePos = 0.0f;
}

void GameOverModal::StepTimesUpBanner() {
    ModalManager* modals = ModalManager::Instance.Get();
    engine::Image* banner = modals ? modals->TimesUpImage.Get() : nullptr;
    if (!banner) {
        bShowingTimesUp = false;
        return;
    }
    engine::Transform* t = banner->transform();
    if (!bTimesUpScalingOut) {
        // Each offset is set afresh from zero rather than added to the last one, so the banner
        // shakes in place and does not drift.
        t->localPosition = {engine::Random::Range(TimesUpMovementRange.x, TimesUpMovementRange.y),
                            engine::Random::Range(TimesUpMovementRange.x, TimesUpMovementRange.y), 0.0f};
        return;
    }
    fScaleCurvePos += fScaleUpTimestep * dt;
    if (fScaleCurvePos < 1.0f) {
        // Blends from 1 to MaxScaleOutSize along the curve: a maximum of 3 and a curve value of
        // 0.5 give a scale of 2. Alpha ignores the curve and falls evenly, to 0.75 at a progress
        // of 0.25.
        const float scale = 1.0f + (MaxScaleOutSize - 1.0f) * engine::Mathf::Clamp01(ScaleOutCurve.Evaluate(fScaleCurvePos));
        t->localScale = {scale, scale, scale};
        banner->color.a = 1.0f - fScaleCurvePos;
        return;
    }
    banner->gameObject()->SetActive(false);
    bShowingTimesUp = false;
}

void GameOverModal::Update() {
    dt = engine::Time::deltaTime;
    AnalyticsWrapper::ProcessQueuedEvents();
    // Leaving waits here for the reward fade begun in Close. Without a reward view it happens on
    // the first update after closing.
    if (bFrameStep && bClosed && (!RewardScrollView || RewardScrollView->IsFinished())) {
        Leave();
        return;
    }
    if (bShowingTimesUp) StepTimesUpBanner();
}

void GameOverModal::Leave() {
    // Cleared first so that later updates, if the modal lives on for a while, do not leave a
    // second time.
    bFrameStep = false;
    ModalManager* modals = ModalManager::Instance.Get();
    if (modals && modals->FullScreenBlackBackground) modals->FullScreenBlackBackground->SetActive(false);
    if (GameManager::Instance) {
        // The menu scene is not loaded yet, so a deep link is queued to run after the load. Going
        // back to the menu leads to the last mission, or to the challenge menu if the currency for
        // another try has run out.
        if (bBackToMenu) {
            if (MissionResultSteps::OutOfChallengeCurrency())
                MissionResultSteps::RunAfterMainMenuLoad(challengeMenuLink, MissionResultSteps::DeepLinkToChallengeMenu);
            else
                MissionResultSteps::RunAfterMainMenuLoad(lastMissionLink, DeepLinkToLastMission);
        } else if (bCollectionDeeplinkAllowed) {
            MissionResultSteps::RunAfterMainMenuLoad(collectionsLink, MissionResultSteps::DeepLinkToCollectionsScreen);
        }
        GameManager::Instance->ShowLoadingScreen();
        App::SetGameState(App::GameState::Loading);
        App::LoadMainMenuScene();
        CloseAndDestroyInstantly();
        return;
    }
    OnClose();
    App::CloseMainMenuModalPrompt(false);
    // The main menu is already open on this path, so the link runs directly, and after OnClose so
    // that the modal is out of its way.
    if (!bBackToMenu && bCollectionDeeplinkAllowed) MissionResultSteps::DeepLinkToCollectionsScreen();
}

void GameOverModal::Close(bool backToMenu) {
    // The first choice wins; a second press during the reward fade changes neither the target nor
    // the fade.
    if (bClosed) return;
    bClosed = true;
    bFrameStep = true;
    bBackToMenu = backToMenu;
    if (RewardScrollView) RewardScrollView->FadeOutRewards();
}

void GameOverModal::BackToMenu() {
    if (bClosed) return;
    // Sent before Close, and after the check above, so repeated presses report the step once.
    if (trackClick) MissionResultSteps::SendTutorialStep("exitDefeatScreen");
    Close(true);
}

void GameOverModal::BackToUpgradeScreen() { Close(false); }

// The summary opens over the defeat modal, which stays open behind it.
void GameOverModal::ShowTotalDamageModal() {
    if (!bClosed && ModalManager::Instance) ModalManager::Instance->SpawnTotalDamageModalForMode();
}

// Does not depend on the modal, which has been destroyed by the time the main menu has loaded. It
// does nothing while missions are locked or the campaign manager is absent.
void GameOverModal::DeepLinkToLastMission() {
    if (!PlayerLocks::AreUnlocked(PlayerLocks::Locks::Mission) || !CampaignManager::Instance) return;
    CampaignManager::Instance->DeepLinkMissionFromIndex(SessionData::CampaignData, SessionData::Int("MissionKey"), true);
}
