#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <google/protobuf/repeated_ptr_field.h>

#include "engine/core/Object.h"
#include "game/meta/ServerWrapper.h"
#include "game/mission/AllCampData.h"
#include "protobuf/campaign.pb.h"

class MenuManager;
class PatrolUI;

// The main menu's keeper of the campaigns: attaches the server's per-mission records to the
// campaign asset, starts a chosen mission, answers the menus' questions about attempts and
// refresh costs, finds missions by their name hash, deep-links the menus to a mission and
// announces campaigns that have just become open.
class CampaignManager : public engine::Cloneable<CampaignManager> {
public:
    using CampaignEntry = std::shared_ptr<AllCampData::CampaignStorageData>;

    // The registered manager; absent once the main-menu scene has gone.
    static engine::ObjRef<CampaignManager> Instance;
    // The patrol panel has been set up from server data by this manager.
    static bool onlyOnce;
    // A start-up reply's campaign records have been attached at least once in this process.
    static bool serverEnriched;
    static bool ServerEnriched() { return serverEnriched; }

    // Designer references.
    engine::ObjRef<PatrolUI> Patrol;
    engine::ObjRef<::MenuManager> MenuManager;
    std::shared_ptr<AllCampData> CampaignsSO;

    void SetupPatrolUI();
    // Forgets the registration before the game restarts under another account.
    void Reset();

    // Attaches the start-up reply's mission records to the asset's mission entries. The records
    // stay owned by the reply (shared); later local changes land in them.
    void SetAllCampData(std::shared_ptr<protos::ProtoPlayerCampaigns> campData);
    void SetAllCampData(const protos::ProtoPlayerCampaigns& campData);

    // Starts the mission selected on the session blackboard.
    void StartMission();
    static void MissionErrorCallback(const ServerWrapper::Error& error);
    // The "MissionStart" analytics event of a mission start: the squad, the mission and its attempt.
    static void SendMissionStart(const protos::ProtoMissionIdentifier& identifier);

    int32_t GetMissionRemainingAttempts(const CampData& campaign, int32_t missionKey,
                                        const std::function<void(int32_t)>& updateCallback = {}) const;
    int32_t GetRefreshStrike(const CampData& campaign, int32_t missionKey) const;
    // The gem cost of the next refresh; a strike past the table's end costs its last entry.
    int32_t GetRefreshCost(const CampData& campaign, int32_t missionKey) const;

    // Hash32 of the campaign's name immediately followed by the mission's name.
    static uint32_t GetMissionHashCode(const CampData& inCampaign, int32_t missionId);
    std::shared_ptr<CampMissionData> GetCampMissionDataFromHash(uint32_t hash32, CampaignEntry& campaign,
                                                                int32_t& missionIndex) const;
    std::shared_ptr<CampMissionData> GetCampMissionDataFromHash(uint32_t hash32) const;

    void DeeplinkMissionFromHash(uint32_t hash32, bool openCamp);
    void DeepLinkMissionFromIndex(const CampaignEntry& campaign, int32_t missionIndex, bool openCamp);
    void ChooseCampaign(const CampaignEntry& chosenCampaign, bool bFromDeeplink);

    // Re-checks the campaign locks and queues an unlock modal for each campaign that opened.
    void CheckCampaignsUnlocked();

    static std::optional<protos::ProtoPlayerMission> FindSessionDataCampaignMission(
        const google::protobuf::RepeatedPtrField<protos::ProtoPlayerMission>& haystack,
        protos::ProtoCampaignType CampaignType, int32_t missionId);

    // Debug-menu actions.
    void TestDeepLink();
    static void AllChallengesAvailable();

    static void ResetForTests();

protected:
    void Awake() override;

};
