/*
 * Shared end-of-mission work: filling the mission display, reporting analytics, playing the end
 * sound and choosing what opens once the main menu is back. The functions keep no state of their
 * own; they read SessionData and the manager singletons and mostly do nothing when one of those is
 * absent. Reading is not always free of effect, since TakeCounter empties the counters that
 * SendMissionComplete reports. The deep-link functions are made to be passed to
 * RunAfterMainMenuLoad, which ties them to a subscription slot owned by the caller.
 */
#include "game/presentation/MissionResultSteps.h"

#include <memory>
#include <utility>

#include "engine/log/Log.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/SFXManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionMenu.h"

namespace MissionResultSteps {

namespace {
constexpr const char* kMainMenuScene = "MainMenu";
}

// Without a current mission the title key is empty and the picture blank. A node without KeyArt
// returns before any material work.
void ShowMissionNode(MissionNode& node, const engine::MaterialPtr& blackAndWhiteMat) {
    const auto& mission = SessionData::CurrentMission;
    const std::string name = mission ? mission->MissionName : std::string();
    if (node.Title) node.Title->SetKey(name);
    if (!node.KeyArt) return;
    if (mission && mission->MissionImageOverride) {
        node.KeyArt->sprite = mission->MissionImageOverride;
    } else {
        engine::Log::Warning("No key art found for |" + name + "|, using blank sprite");
        node.KeyArt->sprite = nullptr;
    }
    if (!blackAndWhiteMat) return;
    // The float is set on a copy because the material passed in is shared; setting it there would
    // recolour whatever else draws with it.
    auto copy = std::make_shared<engine::Material>(*blackAndWhiteMat);
    copy->SetFloat(engine::Shader::PropertyToID("_BW"), 0.0f);
    node.KeyArt->material = std::move(copy);
}

// With a counter at 3, the first call returns 3 and a second returns 0.
int32_t TakeCounter(const std::string& key) {
    const auto entry = SessionData::IntDict.find(key);
    if (entry == SessionData::IntDict.end()) return 0;
    return std::exchange(entry->second, 0);
}

void SendTutorialStep(const std::string& step) {
    AnalyticsWrapper(AnalyticsStrings::TutorialStep).AddParameters(step, "true").AddParameters("stepName", step)
        .SetOneTime()
        .Send();
}

void SendMissionComplete(int32_t kills, bool successful, std::optional<int32_t> gameClock) {
    // Both counters are emptied here, so a second call for the same mission reports 0 for each.
    const int32_t autoPlayOn = TakeCounter("AutoPlayOn");
    const int32_t autoPlayOff = TakeCounter("AutoPlayOff");
    AnalyticsWrapper event(AnalyticsStrings::MissionComplete);
    if (const auto& campaign = SessionData::CampaignData) {
        event.AddParameters("campaignType", static_cast<int32_t>(campaign->ProtoCampaignType()));
        event.AddParameters("campaign", campaign->CampIndex());
    }
    event.AddParameters("mission", SessionData::Int("MissionKey"));
    event.AddRoster(SessionData::MissionCharData);
    event.AddLocalSquadAbilities();
    event.AddParameters("kills", kills);
    event.AddParameters("successful", successful);
    if (gameClock) event.AddParameters("gameClock", *gameClock);
    event.AddParameters("attemptNumber", MissionManager::GetAttempts(false));
    event.AddParameters("autoPlayEnabled", autoPlayOn);
    event.AddParameters("autoPlayDisabled", autoPlayOff);
    event.AddCollection();
    event.AddWeaponDamage();
    event.Send();
}

void PlayEndSound(const std::string& name) {
    if (!SFXManager::Instance) return;
    SFXManager::Instance->StopMusic();
    SFXManager::Instance->Play(Hash32::Compute(name));
}

void SpawnReconnectIfDisconnected() {
    const auto connection = App::GameServerConnection();
    if (connection && connection->IsConnected()) return;
    if (ModalManager::Instance) ModalManager::Instance->SpawnReconnectingModal();
}

bool OutOfChallengeCurrency() {
    const auto& campaign = SessionData::CampaignData;
    // Without a campaign, or with one of another type, the answer is false whatever the wallet
    // holds.
    return campaign && campaign->ProtoCampaignType() == protos::Challenge &&
           Wallet::Currency(campaign->CurrencyToPlay()) == 0;
}

int32_t StoredStars() {
    const auto& mission = SessionData::CurrentMission;
    return mission && mission->ServerCampaignMissionData ? mission->ServerCampaignMissionData->star_count() : 0;
}

void DeepLinkToChallengeMenu() {
    if (PlayerLocks::AreUnlocked(PlayerLocks::Locks::TutorialCompleted) && MenuManager::Instance)
        MenuManager::Instance->OpenChallengesMenu();
}

void DeepLinkToCollectionsScreen() {
    if (MenuManager::Instance) MenuManager::Instance->OpenCollectionsMenu();
}

// The callback keeps a plain pointer to the slot, so the slot must stay at its address until the
// handler has run or the subscription is dropped.
void RunAfterMainMenuLoad(engine::Subscription& slot, std::function<void()> handler) {
    slot.Unsubscribe();
    engine::Subscription* held = &slot;
    slot = engine::SceneManager::sceneLoaded.Subscribe(
        [held, handler = std::move(handler)](engine::Scene scene, engine::LoadSceneMode) {
            // Loads of other scenes leave the subscription in place, still waiting.
            if (scene.name() != kMainMenuScene) return;
            // Dropped before the handler runs, so a handler that registers anew in the same slot
            // keeps its new registration.
            held->Unsubscribe();
            handler();
        });
}

}  // namespace MissionResultSteps
