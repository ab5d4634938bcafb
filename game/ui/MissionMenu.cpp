#include "game/ui/MissionMenu.h"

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
