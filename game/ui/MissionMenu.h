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
class DKButton;
class MainMenuTasks;
class MissionDetails;
class MissionMenu;
namespace engine {
class GridLayoutGroup;
class Material;
class RectTransform;
class ScrollRect;
class Text;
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

// One challenge button of the challenges screen: the challenge's title, description and key art,
// the runs left in its play currency and what the roster still lacks.
class ChallengeNode : public engine::Cloneable<ChallengeNode> {
public:
    void Init(std::shared_ptr<AllCampData::ChallengeStorageData> challengeData);
    // Re-evaluates the lock, the hints and the button; true when the lock changed in this check.
    bool CheckLock();
    // The balance of the challenge's play currency: the runs left.
    int64_t GetCurrency() const;
    // The button's tap: opens the challenge's mission list; nothing while the button is disabled.
    void Select();
    // The tap on a locked button: an info box with the squad the challenge asks for.
    void PopCampInfoBox();

    bool Locked() const { return locked; }

    // Designer parts; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> Title;
    engine::ObjRef<Orvane::Localization::LocalizedText> Description;
    engine::ObjRef<Orvane::Localization::LocalizedText> Requirements;
    engine::ObjRef<engine::Object> RequirementsContainer;
    engine::ObjRef<engine::Object> ChallengesLeftText;
    engine::ObjRef<engine::Object> AssistiveTextContainer;
    engine::ObjRef<engine::Object> AttemptsRemainingRedBadge;
    engine::ObjRef<engine::Text> RedRedBadgeTextBadgeText;
    engine::ObjRef<engine::Image> KeyArt;
    engine::ObjRef<DKButton> Button;

    bool locked = false;
    std::shared_ptr<AllCampData::ChallengeStorageData> cachedCampData;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

class ChallengeMissionMenu;

// A mission tile of a challenge's mission list: the story tile's look and locks, reporting to the
// challenge mission list.
class ChallengeMissionNode : public engine::Cloneable<ChallengeMissionNode, MissionNode> {
public:
    // Sets the tile up for the campaign's mission; returns whether it is hard-locked.
    bool Init(ChallengeMissionMenu* menu, std::shared_ptr<CampData> inCampaign, int32_t index);

    void Select() override;
    bool InternalHighlight(bool selected) override;

    engine::ObjRef<ChallengeMissionMenu> challengeMissionMenu;
};

// The mission list of one challenge campaign, under a header showing the challenge, with the
// details panel of the selected mission.
class ChallengeMissionMenu : public engine::Cloneable<ChallengeMissionMenu, MenuBase> {
public:
    // The challenge mission list last initialized.
    static engine::ObjRef<ChallengeMissionMenu> Instance;

    // Rebuilds the tiles for the challenge and selects the highest reachable one.
    void Init(std::shared_ptr<AllCampData::CampaignStorageData> inCampData);
    // Selects the challenge and the mission on the session blackboard, then the tile.
    void Highlight(int32_t index);
    void PopulateMissionDetails(int32_t index, bool locked);

    // Designer parts; each may be absent.
    engine::ObjRef<ChallengeMissionNode> Node;
    engine::ObjRef<engine::ScrollRect> ScrollRect;
    engine::ObjRef<::MissionDetails> MissionDetails;
    engine::ObjRef<engine::RectTransform> ScrollView;
    engine::ObjRef<::ChallengeNode> ChallengeNode;  // the header

    std::vector<engine::ObjRef<ChallengeMissionNode>> nodes;
    std::shared_ptr<AllCampData::CampaignStorageData> campaign;
    int32_t iLastUnlockedIdx = -1;
    bool bOnce = false;  // the list has snapped to the highest reachable tile

protected:
    // The first frame shown after Init snaps the list to the highest reachable tile.
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    ChallengeMissionNode* CreateTile();
    void DestroyTiles();
};

// The challenges screen: the challenge campaigns of one day of the week, today's with the time
// left until the player's local midnight.
class ChallengesMenu : public engine::Cloneable<ChallengesMenu, MenuBase> {
public:
    // Today's challenges, in content order; kept while the player's day is unchanged.
    void SetCurrentDayChallenges();
    // Any of today's challenges can be played: a run is left and the roster meets its traits.
    bool ShouldRedBadge();

    // Every open and reopen shows today.
    void Open() override;
    void ReOpen() override;
    // The day arrows: +1 the next day, -1 the previous one, wrapping around the week; 0 rebuilds.
    void ChangeDay(int32_t change);

    // Prepares the screen once the application has its start-up data.
    void AwakeInit();

    // Designer parts; each may be absent.
    engine::ObjRef<::ChallengeNode> Node;
    engine::ObjRef<engine::Transform> Content;
    engine::ObjRef<engine::RectTransform> ScrollView;
    engine::ObjRef<Orvane::Localization::LocalizedText> DayOfWeek;
    engine::ObjRef<engine::Text> TimeLeft;

    std::vector<engine::ObjRef<::ChallengeNode>> nodes;
    int32_t visibleDay = 0;  // DayOfTheWeek bits; 0 before the first use
    int32_t currentDay = 0;
    std::vector<std::shared_ptr<AllCampData::ChallengeStorageData>> visibleChallenges;
    std::vector<std::shared_ptr<AllCampData::ChallengeStorageData>> currentDayChallenges;
    bool bAwakeInitDone = false;

protected:
    // The countdown of today's view.
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void InitializeUI();
    void SetupNodes();
    void WipeNodes();
    void RefreshTimeLeft();

    int64_t lastCountdownSecond = -1;
};
