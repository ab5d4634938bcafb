#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "game/mission/AllCampData.h"
#include "game/mission/Hash32.h"
#include "game/ui/MenuBase.h"

class CanvasGroupFader;
class MainMenuTasks;
class MissionDetails;
class MissionMenu;
namespace engine {
class GridLayoutGroup;
class Material;
class RectTransform;
class ScrollRect;
}  // namespace engine

// One mission tile of a mission list. A tile is hard-locked while progression has not reached its
// mission, and shows its lock while the roster does not meet the mission's squad requirement.
class MissionNode : public engine::Cloneable<MissionNode> {
public:
    // Sets the tile up for the campaign's mission; returns whether it is hard-locked.
    bool Init(MissionMenu* menu, std::shared_ptr<CampData> inCampaign, int32_t index);
    // Title, key art, character shard, stars and lock; returns whether it is hard-locked.
    bool SetupVisual();
    // Re-evaluates both locks; returns whether it is hard-locked.
    bool CheckAndSetLevelPlayable();
    // Whether the mission can be played now. `outHardLock` is set when the previous mission has
    // not been won yet and this one has never been played.
    bool CanPlay(const CampMissionData& mission, bool& outHardLock) const;
    // Only a mission with trait requirements can be locked by the roster.
    static bool LockedByTraitRequirements(const CampMissionData& mission);
    void SetLock(bool locked);

    // The tile's tap: highlights it in its list unless it is hard-locked.
    virtual void Select();
    // False for a hard-locked tile, which keeps its look; a selected tile fills the details panel.
    virtual bool InternalHighlight(bool selected);

    // Hash32 of the campaign's name followed directly by the tile's title key.
    Hash32 GetMissionHash() const;

    // Designer parts; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> Title;
    engine::ObjRef<engine::Image> KeyArt;
    engine::ObjRef<engine::Image> BorderImage;
    engine::ObjRef<engine::Transform> KeyArtMask;
    engine::ObjRef<engine::Object> Locked;  // shown while the squad requirement is not met
    engine::ObjRef<engine::Object> ShardIcon;
    engine::ObjRef<engine::Image> CharacterIcon;
    engine::Color SelectedColor = engine::Color::white;
    engine::Color UnselectedColor = engine::Color::white;
    engine::Color LockedColor = engine::Color::white;
    std::shared_ptr<engine::Material> BlackAndWhiteMat;  // with the float property "_BW"
    engine::ObjRef<engine::RectTransform> RectTransform;
    engine::ObjRef<engine::Object> NoStarsContainer;
    engine::ObjRef<engine::Object> OneStarContainer;
    engine::ObjRef<engine::Object> TwoStarsContainer;
    engine::ObjRef<engine::Object> ThreeStarsContainer;

    int32_t missionIndex = 0;
    std::shared_ptr<CampData> campaign;
    engine::ObjRef<MissionMenu> missionMenu;
    bool hardLock = false;
    std::shared_ptr<CampMissionData> missionData;
    engine::Vector3 maskVector{1.0f, -1.0f, 1.0f};

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

// The mission list of one story campaign, with the details panel of the selected mission.
class MissionMenu : public engine::Cloneable<MissionMenu, MenuBase> {
public:
    // The mission list screen last initialized.
    static engine::ObjRef<MissionMenu> Instance;

    // Rebuilds the tiles for the campaign and selects the highest reachable one.
    void Init(std::shared_ptr<AllCampData::CampaignStorageData> inCampaign, bool inFromDeeplink);
    // Selects the tile at the index; the list snaps to it on its reveal.
    void Highlight(int32_t index);
    void PopulateMissionDetails(int32_t index, bool locked);

    // Button handlers.
    void OnBattlePressed();
    void OnAutoWinPressed();
    void SelectFirstMission();

    // The world position of the first tile; zero without tiles.
    engine::Vector3 GetFirstMissionPosition() const;
    // Back on top: the locks may have changed meanwhile.
    void ReOpen() override;

    // The key art of the selected mission's tile ("MissionKey"), when the last initialized list
    // shows the selected campaign; otherwise none.
    static engine::SpritePtr SelectedTileArt();

    // Scrolls the list so that the tile sits near the top of the view.
    void SnapToTargetY(const MissionNode& tile);

    // Designer parts; each may be absent.
    engine::ObjRef<MissionNode> Node;
    engine::ObjRef<engine::ScrollRect> ScrollRect;
    engine::ObjRef<::MissionDetails> MissionDetails;
    engine::ObjRef<engine::RectTransform> ScrollView;
    engine::ObjRef<::MainMenuTasks> MainMenuTasks;
    engine::ObjRef<engine::GridLayoutGroup> TheGridLayout;
    engine::ObjRef<CanvasGroupFader> MissionListFader;

    std::vector<engine::ObjRef<MissionNode>> nodes;
    std::shared_ptr<AllCampData::CampaignStorageData> campaign;
    int32_t iLastUnlockedIdx = -1;
    bool bFromDeeplink = false;
    int32_t iSnapToIdx = -1;
    int32_t iShowMissionsPhase = 0;
    bool bTriggerCheckmark = false;

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    MissionNode* CreateTile();
    void DestroyTiles();
};

// The mission list of one challenge campaign.
class ChallengeMissionMenu : public engine::Cloneable<ChallengeMissionMenu, MenuBase> {
public:
    void Init(std::shared_ptr<AllCampData::CampaignStorageData> inCampaign);
    void Highlight(int32_t index);

    std::vector<MissionNode> nodes;
    std::shared_ptr<AllCampData::CampaignStorageData> campaign;
    int32_t iSnapToIdx = -1;
};

// The challenges screen: the challenge campaigns of the day.
class ChallengesMenu : public engine::Cloneable<ChallengesMenu, MenuBase> {
public:
    // Today's challenges, in content order; kept while the player's day is unchanged.
    void SetCurrentDayChallenges();
    // Any of today's challenges can be played: a run is left and the roster meets its traits.
    bool ShouldRedBadge();

    int32_t currentDay = 0;  // DayOfTheWeek bit; 0 before the first use
    std::vector<std::shared_ptr<AllCampData::ChallengeStorageData>> currentDayChallenges;

    // Prepares the screen once the application has its start-up data.
    void AwakeInit() { bAwakeInitDone = true; }

    bool bAwakeInitDone = false;
};
