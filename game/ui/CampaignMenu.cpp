#include "game/ui/CampaignMenu.h"

#include <algorithm>

#include "game/meta/CampaignManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/CharData.h"

void CampaignNode::Init(std::shared_ptr<AllCampData::CampaignStorageData> campData, int32_t inIndex) {
    (void)inIndex;
    if (!cachedCampaign) {
        cachedCampaign = std::move(campData);
        if (cachedCampaign && cachedCampaign->Campaign) {
            Title = cachedCampaign->Campaign->CampaignName;
            KeyArt = cachedCampaign->Campaign->KeyArt;
        }
    }
    CheckLock();
}

void CampaignNode::Select() {
    if (CampaignManager::Instance) CampaignManager::Instance->ChooseCampaign(cachedCampaign, false);
}

namespace {

int32_t UnlockedCharacters() {
    if (!PlayerManager::Instance) return 0;
    int32_t count = 0;
    for (const auto& character : PlayerManager::Instance->AllChars()) {
        if (character && !character->ServerData.locked()) ++count;
    }
    return count;
}

}  // namespace

bool CampaignNode::CheckLock() {
    const bool wasLocked = locked;
    locked = false;
    if (cachedCampaign && cachedCampaign->Campaign) {
        const CampData& campaign = *cachedCampaign->Campaign;
        // a campaign that asks for characters needs at least one
        if (!campaign.TraitRequirements.empty() || campaign.MinCharacters > 0) {
            locked = UnlockedCharacters() < std::max(1, campaign.MinCharacters);
        }
        const int32_t level = SessionData::ServerPlayerData ? SessionData::ServerPlayerData->level() : 0;
        if (level < campaign.MinLevel) locked = true;
    }
    return locked != wasLocked;
}

void CampaignMenu::Init() {
    if (Initialized || !CampaignManager::Instance || !CampaignManager::Instance->CampaignsSO) return;
    const auto& entries = CampaignManager::Instance->CampaignsSO->StoryCampaignData;
    const bool first = nodes.empty();
    size_t next = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i] || entries[i]->CampaignType == AllCampData::StoryCampaign::Tutorial) continue;
        if (first) {
            engine::Object* button = engine::Object::Create("CampaignNode", gameObject()->transform());
            nodes.emplace_back(button->AddComponent<CampaignNode>());
        }
        if (next < nodes.size() && nodes[next]) nodes[next]->Init(entries[i], static_cast<int32_t>(i));
        ++next;
    }
    Initialized = true;
}

void CampaignMenu::Close() {
    Initialized = false;
    MenuBase::Close();
}
