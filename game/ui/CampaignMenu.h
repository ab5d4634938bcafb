#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/mission/AllCampData.h"
#include "game/ui/MenuBase.h"

// One campaign button of the campaign screen.
class CampaignNode : public engine::Cloneable<CampaignNode> {
public:
    void Init(std::shared_ptr<AllCampData::CampaignStorageData> campData, int32_t inIndex);
    // Re-evaluates the lock; true when the lock state changed in this check.
    bool CheckLock();
    // The button's tap: opens the campaign's mission list.
    void Select();

    int32_t CampIndex() const { return cachedCampaign ? cachedCampaign->CampIndex() : -1; }
    bool IsLocked() const { return locked; }

    std::string Title;  // the displayed title
    engine::SpritePtr KeyArt;
    bool locked = false;
    std::shared_ptr<AllCampData::CampaignStorageData> cachedCampaign;
};

// The campaign screen: one button per story campaign other than the tutorial.
class CampaignMenu : public engine::Cloneable<CampaignMenu, MenuBase> {
public:
    // Builds the buttons once, then refreshes their locks.
    void Init();
    void Close() override;

    std::vector<engine::ObjRef<CampaignNode>> nodes;
    bool Initialized = false;
};
