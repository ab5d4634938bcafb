#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/mission/AllCampData.h"
#include "game/ui/MenuBase.h"

class DKButton;
namespace engine {
class Image;
class RectTransform;
}  // namespace engine
namespace Orvane::Localization {
class LocalizedText;
}

// One campaign button of the campaign screen: the campaign's title and key art, and a banner with
// what the player still lacks while the campaign is locked.
class CampaignNode : public engine::Cloneable<CampaignNode> {
public:
    // Caches the campaign on the first call; an even position in the campaign asset flips the key
    // art, so neighbouring buttons alternate. Always re-checks the lock.
    void Init(std::shared_ptr<AllCampData::CampaignStorageData> campData, int32_t inIndex);
    // Re-evaluates the lock, banner and button; true when the lock state changed in this check.
    bool CheckLock();
    // The button's tap: opens the campaign's mission list.
    void Select();
    // The tap on a locked button: an info box with everything the campaign asks for.
    void PopCampInfoBox();

    int32_t CampIndex() const { return cachedCampaign ? cachedCampaign->CampIndex() : -1; }
    bool IsLocked() const { return locked; }

    // Designer parts; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> Title;
    engine::ObjRef<engine::Transform> KeyArtMask;
    engine::ObjRef<engine::Image> KeyArt;
    engine::ObjRef<DKButton> Button;
    engine::ObjRef<Orvane::Localization::LocalizedText> Requirements;  // its parent is the banner

    bool locked = false;
    std::shared_ptr<AllCampData::CampaignStorageData> cachedCampaign;
    engine::Vector3 maskVector{1.0f, -1.0f, 1.0f};

protected:
    // Binds the button: a tap opens the mission list, a tap while locked shows what is missing.
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The requirement text with the level appended when the player is below the campaign's level;
    // sets `isLocked` for either shortfall.
    std::string RequirementText(std::string_view prefix, bool expanded, bool& isLocked) const;
};

// The campaign screen: one button per story campaign other than the tutorial.
class CampaignMenu : public engine::Cloneable<CampaignMenu, MenuBase> {
public:
    // Builds the buttons once, then refreshes their locks; nothing before the campaign keeper exists.
    void Init();
    void Open() override;
    // Every later open re-checks the locks.
    void Close() override;

    // The button of the campaign with that index, or null.
    CampaignNode* FindCampaignNode(int32_t campIndex);
    // The world position of the second button; zero when there is none.
    engine::Vector3 GetCampaignTwoPosition() const;

    // Designer parts: the button template, the buttons' parent (the screen itself when unset) and
    // the layout root.
    engine::ObjRef<CampaignNode> Node;
    engine::ObjRef<engine::Transform> Content;
    engine::ObjRef<engine::RectTransform> ScrollView;

    std::vector<engine::ObjRef<CampaignNode>> nodes;
    bool Initialized = false;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    CampaignNode* CreateNode();
};
