/*
 * Ties the campaign asset to the player's server records and drives what follows from them:
 * starting a mission, counting attempts, pricing refreshes, resolving deep links and announcing
 * unlocked campaigns. SetAllCampData hangs each record on its mission entry, and the attempt and
 * refresh queries read it from there. The selected campaign and mission travel through
 * SessionData, which has to be filled before StartMission. A deep link goes from hash to campaign
 * and index, then through the menus to a highlighted tile.
 */
#include "game/meta/CampaignManager.h"

#include <algorithm>

#include "engine/core/Narrow.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/meta/AdjustWrapper.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/mission/CharData.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/Hash32.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CampaignMenu.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/PatrolUI.h"

#if GAME_DEBUG_TOOLS
#include "game/debug/OnScreenDebug.h"
#endif

engine::ObjRef<CampaignManager> CampaignManager::Instance;
// Records that a server reply has already set up the patrol UI, so later replies do not start it
// again.
bool CampaignManager::onlyOnce = false;
// Stays true through Reset, so that an instance created afterwards can set up the patrol UI in
// Awake without waiting for another reply.
bool CampaignManager::serverEnriched = false;

namespace {

// Points each record's mission entry at the record; records outside the asset are skipped.
template <class Entries>
void Attach(const Entries& entries, const std::shared_ptr<protos::ProtoPlayerCampaigns>& owner,
            const google::protobuf::RepeatedPtrField<protos::ProtoPlayerMission>& records) {
    // A record's campaign and mission numbers are used directly as indexes into the asset's lists.
    // Missions for which no record comes keep whatever data they had.
    for (const auto& record : records) {
        const int32_t campaign = record.mission_identifier().campaign();
        const int32_t mission = record.mission_identifier().mission();
        if (campaign < 0 || static_cast<size_t>(campaign) >= entries.size()) continue;
        const auto& entry = entries[static_cast<size_t>(campaign)];
        if (!entry || !entry->Campaign) continue;
        auto& missions = entry->Campaign->Missions;
        if (mission < 0 || static_cast<size_t>(mission) >= missions.size() || !missions[static_cast<size_t>(mission)]) {
            continue;
        }
        // shares the reply's ownership, so local changes land in the record itself
        missions[static_cast<size_t>(mission)]->ServerCampaignMissionData =
            std::shared_ptr<protos::ProtoPlayerMission>(owner, const_cast<protos::ProtoPlayerMission*>(&record));
    }
}

// Null stands both for an index outside the list and for an empty slot, so callers need a single
// test.
const CampMissionData* MissionAt(const CampData& campaign, int32_t missionKey) {
    if (missionKey < 0 || static_cast<size_t>(missionKey) >= campaign.Missions.size()) return nullptr;
    return campaign.Missions[static_cast<size_t>(missionKey)].get();
}

}  // namespace

void CampaignManager::Awake() {
    // A second object leaves the first one registered and does none of its own set-up.
    if (Instance) {
        engine::Log::Warning("CampaignManager already initialized");
        return;
    }
    Instance = this;
    // Instance is set by now, so the manager can be reached even without campaigns; its methods
    // test CampaignsSO themselves where they need it.
    if (!CampaignsSO) {
        engine::Log::Error("No Campaigns Set up, Campaigns won't work");
        return;
    }
    CampaignsSO->AwakeInit();
#if GAME_DEBUG_TOOLS
    engine::ObjRef<CampaignManager> self(this);
    // The button holds a reference instead of a bare pointer and tests it when pressed.
    OnScreenDebug::NewButton("Test", "DeepLink", [self] {
        if (self) self->TestDeepLink();
    }, true);
    OnScreenDebug::NewButton("Challenges", "All Challenges Available", &CampaignManager::AllChallengesAvailable, true);
#endif
    // Covers records that arrived before this object woke up; otherwise SetAllCampData does the
    // set-up when they come.
    if (serverEnriched) SetupPatrolUI();
}

void CampaignManager::SetupPatrolUI() {
    if (MenuManager) MenuManager->gameObject()->SetActive(true);
    if (Patrol) Patrol->Init(0, 0);
}

// The records stay attached and serverEnriched stays set; only the instance and the patrol UI's
// once-flag are cleared.
void CampaignManager::Reset() {
    onlyOnce = false;
    Instance = nullptr;
}

void CampaignManager::SetAllCampData(std::shared_ptr<protos::ProtoPlayerCampaigns> campData) {
    // Returns before any flag changes, so a call without data or asset does not count as the first
    // reply.
    if (!campData || !CampaignsSO) return;
    Attach(CampaignsSO->StoryCampaigns, campData, campData->story_campaigns());
    Attach(CampaignsSO->ChallengeCampaigns, campData, campData->challenge_campaigns());
    serverEnriched = true;
    // The records are attached before the patrol UI starts, so its first set-up can find them.
    // Later replies renew the records but skip this step.
    if (!onlyOnce) {
        onlyOnce = true;
        SetupPatrolUI();
    }
}

// Missions keep pointers into the message, so it is copied to give them one that outlives the
// caller's. Local changes then land in the copy.
void CampaignManager::SetAllCampData(const protos::ProtoPlayerCampaigns& campData) {
    SetAllCampData(std::make_shared<protos::ProtoPlayerCampaigns>(campData));
}

void CampaignManager::StartMission() {
    const auto& campaign = SessionData::CampaignData;
    const auto& mission = SessionData::CurrentMission;
    if (!campaign || !mission) {
        engine::Log::Error("Failed To Start Mission Reason: {0}", "no mission selected");
        return;
    }
    protos::ProtoMissionIdentifier identifier;
    identifier.set_type(campaign->ProtoCampaignType());
    identifier.set_campaign(campaign->CampIndex());
    // The index comes from the session's "MissionKey", which must belong to the mission selected
    // there.
    identifier.set_mission(SessionData::Int("MissionKey"));
    // Index 0 for both means the first mission of the first campaign. The campaign type is not
    // part of this test.
    if (identifier.campaign() == 0 && identifier.mission() == 0) {
        AdjustWrapper::FireAdjustEvent(AdjustWrapper::AdjustEventThree);
    }
    // The method does not look at a result here but goes straight on to loading. A refusal arrives
    // through MissionErrorCallback, which resets the game.
    ServerWrapper::ServerCall<protos::ProtoMissionIdentifier>("campaign", "startMission", identifier, {},
                                                              &CampaignManager::MissionErrorCallback);

    mission->CacheTierRewards();
    if (MenuManager && MenuManager->Loading) MenuManager->Loading->SetActive(true);

    SendMissionStart(identifier);

    App::SetGameState(App::GameState::Loading);
    App::LoadGameScene();
}

// The identifier supplies type, campaign and mission, while squad and attempt number are read from
// the session's squad and from MissionManager. The selection must therefore still be in place when
// this is called.
void CampaignManager::SendMissionStart(const protos::ProtoMissionIdentifier& identifier) {
    AnalyticsWrapper(AnalyticsStrings::MissionStart)
        .AddRoster(SessionData::MissionCharData)
        .AddParameters(AnalyticsStrings::CampaignTypeAttribute, static_cast<int32_t>(identifier.type()))
        .AddParameters(AnalyticsStrings::CampaignAttribute, identifier.campaign())
        .AddParameters(AnalyticsStrings::MissionAttribute, identifier.mission())
        .AddParameters(AnalyticsStrings::AttemptNumber, MissionManager::GetAttempts(true))
        .AddCollection()
        .Send();
}

void CampaignManager::MissionErrorCallback(const ServerWrapper::Error& error) {
    // The error object may be empty; the reason is then logged as blank and the game is reset all
    // the same.
    engine::Log::Error("Failed To Start Mission Reason: {0}", error ? error->Message() : std::string());
    App::ResetGame(true);
}

// A challenge campaign's attempts are the balance of the currency it costs to play, shared by its
// missions, so missionKey plays no part there. A story mission has its own allowance less the
// attempts used: 5 allowed and 2 used leave 3. An unknown mission or a missing selection gives 0,
// and the callback, if set, receives the same number as the caller.
int32_t CampaignManager::GetMissionRemainingAttempts(const CampData& campaign, int32_t missionKey,
                                                     const std::function<void(int32_t)>& updateCallback) const {
    int32_t remaining = 0;
    if (campaign.IsChallengeCampaign) {
        // every caller selects the campaign on the session blackboard before asking
        if (SessionData::CampaignData) {
            const int64_t balance = Wallet::Currency(SessionData::CampaignData->CurrencyToPlay());
            // Wallet balances are wider than the return type, so a very large one is clamped
            // rather than cut off.
            remaining = engine::NarrowClamped<int32_t>(balance, "Challenge attempts");
        }
    } else if (const CampMissionData* mission = MissionAt(campaign, missionKey)) {
        remaining = mission->NumberOfAttempts;
        // Without a server record nothing is subtracted and the full allowance remains.
        if (mission->ServerCampaignMissionData) remaining -= mission->ServerCampaignMissionData->attempts();
    }
    if (updateCallback) updateCallback(remaining);
    return remaining;
}

int32_t CampaignManager::GetRefreshStrike(const CampData& campaign, int32_t missionKey) const {
    const CampMissionData* mission = MissionAt(campaign, missionKey);
    // A mission without a record reads as 0, the same as one that was not refreshed yet.
    return mission && mission->ServerCampaignMissionData ? mission->ServerCampaignMissionData->reset_strike() : 0;
}

int32_t CampaignManager::GetRefreshCost(const CampData& campaign, int32_t missionKey) const {
    // The empty list has to be caught here, because size() - 1 below would wrap around for it.
    if (!CampaignsSO || CampaignsSO->AttemptRefreshCost.empty()) return 0;
    const auto& costs = CampaignsSO->AttemptRefreshCost;
    const int32_t strike = std::max(0, GetRefreshStrike(campaign, missionKey));
    // Past the end of the list the last price stays in force: with costs 10, 20, 30, strike 0
    // costs 10, strike 1 costs 20 and strike 5 costs 30.
    return costs[std::min(static_cast<size_t>(strike), costs.size() - 1)];
}

// The hash is taken over the campaign name followed directly by the mission name, so renaming
// either one makes hashes stored or shared earlier miss. For an invalid index only the campaign
// name is hashed.
uint32_t CampaignManager::GetMissionHashCode(const CampData& inCampaign, int32_t missionId) {
    const CampMissionData* mission = MissionAt(inCampaign, missionId);
    return Hash32::Compute(inCampaign.CampaignName + (mission ? mission->MissionName : std::string())).GetHashAsUint();
}

std::shared_ptr<CampMissionData> CampaignManager::GetCampMissionDataFromHash(uint32_t hash32, CampaignEntry& campaign,
                                                                             int32_t& missionIndex) const {
    // Both outputs are reset first, so after a failed search the caller finds an empty campaign
    // and index -1.
    campaign = nullptr;
    missionIndex = -1;
    if (!CampaignsSO) return nullptr;
    auto search = [&](const auto& entries) -> std::shared_ptr<CampMissionData> {
        for (const auto& entry : entries) {
            if (!entry || !entry->Campaign) continue;
            const auto& missions = entry->Campaign->Missions;
            for (size_t i = 0; i < missions.size(); ++i) {
                // Empty slots are skipped before hashing; they would otherwise compare as the
                // campaign name alone.
                if (!missions[i] || GetMissionHashCode(*entry->Campaign, static_cast<int32_t>(i)) != hash32) continue;
                campaign = entry;
                missionIndex = static_cast<int32_t>(i);
                return missions[i];
            }
        }
        return nullptr;
    };
    // Story campaigns are searched first, so a hash found in both lists resolves to the story
    // mission.
    if (auto found = search(CampaignsSO->StoryCampaignData)) return found;
    return search(CampaignsSO->ChallengeCampaignData);
}

// For callers that want only the mission; the campaign and index found on the way are dropped.
std::shared_ptr<CampMissionData> CampaignManager::GetCampMissionDataFromHash(uint32_t hash32) const {
    CampaignEntry campaign;
    int32_t index = -1;
    return GetCampMissionDataFromHash(hash32, campaign, index);
}

void CampaignManager::DeeplinkMissionFromHash(uint32_t hash32, bool openCamp) {
    CampaignEntry campaign;
    int32_t index = -1;
    // An unknown hash ends the call here and leaves the open menu as it is.
    if (!GetCampMissionDataFromHash(hash32, campaign, index)) return;
    DeepLinkMissionFromIndex(campaign, index, openCamp);
}

void CampaignManager::DeepLinkMissionFromIndex(const CampaignEntry& campaign, int32_t missionIndex, bool openCamp) {
    if (missionIndex < 0 || !campaign || !campaign->Campaign || !MenuManager) return;
    const bool challenge = campaign->Campaign->IsChallengeCampaign;
    // The flag governs only the campaign list's own menu. The campaign itself is chosen below in
    // either case, and the flag is passed on with it.
    if (openCamp) {
        if (challenge) {
            MenuManager->OpenMenu(MenuManager->ChallengesMenu.Get());
        } else {
            MenuManager->OpenMenu(MenuManager->CampaignMenu.Get());
        }
    }
    ChooseCampaign(campaign, openCamp);

    // Takes any list type, so one body serves both mission menus, and accepts a menu that is not
    // set.
    auto highlight = [missionIndex](auto* list) {
        if (!list) return;
        int32_t index = missionIndex;
        // an index past the list's end points at its last tile
        if (static_cast<size_t>(index) >= list->nodes.size()) {
            if (index == 0) return;
            --index;
        }
        list->Highlight(index);
    };
    if (challenge) {
        highlight(MenuManager->ChallengeMissionMenu.Get());
    } else {
        highlight(MenuManager->MissionMenu.Get());
    }
}

// The deep-link flag reaches only the story menu; a challenge campaign is opened without it.
void CampaignManager::ChooseCampaign(const CampaignEntry& chosenCampaign, bool bFromDeeplink) {
    if (!chosenCampaign || !chosenCampaign->Campaign || !MenuManager) return;
    if (chosenCampaign->Campaign->IsChallengeCampaign) {
        MenuManager->OpenChallengeCampaign(chosenCampaign);
    } else {
        MenuManager->OpenMissionMenu(chosenCampaign, bFromDeeplink);
    }
}

void CampaignManager::CheckCampaignsUnlocked() {
    if (!MenuManager || !MenuManager->CampaignMenu) return;
    CampaignMenu* menu = MenuManager->CampaignMenu.Get();
    // The locks are checked on the menu's tiles, so the tiles have to exist even if the player has
    // not opened the menu yet.
    if (menu->nodes.empty()) menu->Init();
    std::vector<CampaignNode*> changed;
    for (const auto& node : menu->nodes) {
        // only a campaign that has just opened is news; one that closed again is not announced
        if (node && node->CheckLock() && !node->IsLocked()) changed.push_back(node.Get());
    }
    // Tested after the loop, so the tiles' locks are brought up to date even when no modal can be
    // shown.
    if (!ModalManager::Instance) return;
    for (CampaignNode* node : changed) {
        std::vector<engine::SpritePtr> images;
        // Key art is optional: without it the modal is still shown, with an empty image list.
        if (node->KeyArt && node->KeyArt->sprite) images.push_back(node->KeyArt->sprite);
        ModalManager::Instance->SpawnUnlockFeatureModal(static_cast<int32_t>(PlayerLocks::Locks::Mission),
                                                        engine::Format("{0}<BR>Campaign Unlocked",
                                                                       node->cachedCampaign->Campaign->CampaignName),
                                                        images);
    }
}

// Returns a copy of the first match, so changing the result does not alter the record in the list.
std::optional<protos::ProtoPlayerMission> CampaignManager::FindSessionDataCampaignMission(
    const google::protobuf::RepeatedPtrField<protos::ProtoPlayerMission>& haystack,
    protos::ProtoCampaignType CampaignType, int32_t missionId) {
    for (const auto& record : haystack) {
        if (record.mission_identifier().campaign() == static_cast<int32_t>(CampaignType) &&
            record.mission_identifier().mission() == missionId) {
            return record;
        }
    }
    return std::nullopt;
}

void CampaignManager::TestDeepLink() {
    if (!CampaignsSO || CampaignsSO->StoryCampaignData.empty()) return;
    // Picks mission 0 of the first story campaign and goes straight to its missions, without
    // opening the campaign list.
    DeepLinkMissionFromIndex(CampaignsSO->StoryCampaignData.front(), 0, false);
}

void CampaignManager::AllChallengesAvailable() {
    // Sets the session flag and nothing else; no menu is refreshed from here.
    SessionData::BoolDict["ChallengesUnlocked"] = true;
}

// Goes further than Reset by also clearing serverEnriched, so that Awake in the next test does not
// set up the patrol UI early.
void CampaignManager::ResetForTests() {
    Instance = nullptr;
    onlyOnce = false;
    serverEnriched = false;
}
