#include "game/ui/MissionMenu.h"

#include "game/meta/CampaignManager.h"
#include "game/meta/Wallet.h"
#include "game/mission/CampData.h"
#include "game/mission/StaticUtils.h"

engine::ObjRef<MissionMenu> MissionMenu::Instance;

namespace {

std::vector<MissionNode> TilesOf(const AllCampData::CampaignStorageData* campaign) {
    std::vector<MissionNode> tiles;
    if (!campaign || !campaign->Campaign) return tiles;
    for (size_t i = 0; i < campaign->Campaign->Missions.size(); ++i) {
        MissionNode tile;
        tile.missionIndex = static_cast<int32_t>(i);
        tiles.push_back(tile);
    }
    return tiles;
}

void HighlightTiles(std::vector<MissionNode>& tiles, int32_t index) {
    for (auto& tile : tiles) {
        if (!tile.InternalHighlight(tile.missionIndex == index)) break;
    }
}

}  // namespace

void MissionMenu::Init(std::shared_ptr<AllCampData::CampaignStorageData> inCampaign, bool inFromDeeplink) {
    Instance = this;
    campaign = std::move(inCampaign);
    bFromDeeplink = inFromDeeplink;
    iSnapToIdx = -1;
    nodes = TilesOf(campaign.get());
}

void MissionMenu::Highlight(int32_t index) {
    iSnapToIdx = index;
    HighlightTiles(nodes, index);
}

void ChallengeMissionMenu::Init(std::shared_ptr<AllCampData::CampaignStorageData> inCampaign) {
    campaign = std::move(inCampaign);
    iSnapToIdx = -1;
    nodes = TilesOf(campaign.get());
}

void ChallengeMissionMenu::Highlight(int32_t index) {
    iSnapToIdx = index;
    HighlightTiles(nodes, index);
}

void ChallengesMenu::SetCurrentDayChallenges() {
    constexpr int64_t kSecondsPerDay = 86400;
    constexpr int64_t kEpochWeekday = 4;  // 1 January 1970 was a Thursday
    const int64_t local = StaticUtils::GetPlayersLocalTime();
    const int64_t days = local / kSecondsPerDay - (local % kSecondsPerDay < 0 ? 1 : 0);
    const int32_t day = 1 << static_cast<int32_t>(((days + kEpochWeekday) % 7 + 7) % 7);
    if (day == currentDay && !currentDayChallenges.empty()) return;
    currentDay = day;
    currentDayChallenges.clear();
    const CampaignManager* campaigns = CampaignManager::Instance.Get();
    if (!campaigns || !campaigns->CampaignsSO) return;
    for (const auto& entry : campaigns->CampaignsSO->ChallengeCampaignData)
        if (entry && entry->Campaign && (entry->Campaign->DaysOfTheWeek & day) != 0) currentDayChallenges.push_back(entry);
}

bool ChallengesMenu::ShouldRedBadge() {
    SetCurrentDayChallenges();
    for (const auto& entry : currentDayChallenges) {
        int32_t viable = 0;
        if (Wallet::Currency(entry->CurrencyToPlay()) > 0 &&
            StaticUtils::HasTraitRequirements(entry->Campaign->TraitRequirements, entry->Campaign->MinCharacters, viable))
            return true;
    }
    return false;
}
