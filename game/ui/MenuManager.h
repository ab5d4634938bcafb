#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/mission/AllCampData.h"
#include "game/ui/CampaignMenu.h"
#include "game/ui/MenuBase.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/StoreMenu.h"

class Leaderboard;

// The main-menu controller: one per main-menu scene. Its own object is the home screen; every
// other screen is shown through a stack, opening one hides the one below and closing one shows it
// again. Holds the home screen's badge targets and recomputes them after every change of player
// state they depend on.
class MenuManager : public engine::Cloneable<MenuManager> {
public:
    // The registered manager; absent once its object has been destroyed.
    static engine::ObjRef<MenuManager> Instance;
    // The home dot shown on every screen.
    static bool HomeRedBadgeActive;

    engine::ObjRef<RedBadgeComponent> TasksRedBadge;
    engine::ObjRef<RedBadgeComponent> InboxButtonRedBadge;

    // Recomputes the home badges; the new HomeRedBadgeActive. Without the player record or a
    // registered manager it changes nothing and answers false.
    static bool RefreshRedBadges(bool bIgnoreCollections);

    // True when an owned character can be promoted, levelled or moved up a tier; with
    // `bBreakAfterTrue` it stops at the first such character.
    static bool UpdateCollectionRedBadge(bool bBreakAfterTrue);

    // Sets the XP bar and the level from scratch; -1 works the level out from the experience,
    // any other value says a level-up was just applied.
    static void InitializePlayerXP(int32_t goalAmount);
    // Moves the XP bar after a gain within the level, or fills it at the top level.
    static void UpdatePlayerXP(bool bIsMaxed);
    // The XP bar operations asked for, in order ("InitializePlayerXP(60)", "UpdatePlayerXP(True)").
    static const std::vector<std::string>& XpBarCalls() { return xpBarCalls; }
    // The inbox dot: lit while any inbox message is unread. Without a registered manager it
    // changes nothing.
    static void RefreshOptionsRedBadge();

    // How many refreshes were asked for.
    static int32_t RefreshCount() { return refreshCount; }
    static void ResetForTests();

    // Designer references.
    engine::ObjRef<::CampaignMenu> CampaignMenu;
    engine::ObjRef<::MissionMenu> MissionMenu;
    engine::ObjRef<::ChallengesMenu> ChallengesMenu;
    engine::ObjRef<::ChallengeMissionMenu> ChallengeMissionMenu;
    engine::ObjRef<::StoreMenu> StoreMenu;
    engine::ObjRef<::Leaderboard> Leaderboard;
    engine::ObjRef<MenuBase> CollectionsMenu;
    // The full-screen loading overlay.
    engine::ObjRef<engine::Object> Loading;
    // The home buttons whose features unlock during play.
    engine::ObjRef<engine::Button> ChallengeButton;
    engine::ObjRef<engine::Button> ArenaButton;
    engine::ObjRef<engine::Button> RaidButton;
    engine::ObjRef<engine::Button> EventsButton;
    engine::ObjRef<engine::Button> CollectionButton;
    engine::ObjRef<engine::Button> TasksButton;
    engine::ObjRef<engine::Button> StoreButton;

    // Makes each of those buttons interactable exactly while its feature is unlocked (tasks: Tasks
    // or Mission; the store: TutorialCompleted).
    void CheckLockedItems();

    void OpenMenu(MenuBase* newMenu);
    void HideCurrent();
    void CloseMenu();
    // The top of the stack; null on the home screen.
    MenuBase* TopMenu() const { return history.empty() ? nullptr : history.back().Get(); }

    void OpenMissionMenu(std::shared_ptr<AllCampData::CampaignStorageData> campaign, bool fromDeeplink);
    void OpenChallengeCampaign(std::shared_ptr<AllCampData::CampaignStorageData> campaign);
    void OpenChallengesMenu();
    void OpenCollectionsMenu();
    // The application has its start-up data: the main-menu state, the badges, the locked
    // buttons and the experience bar.
    void OnServerInitialized();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReOpenLast();

    std::vector<engine::ObjRef<MenuBase>> history;
    static int32_t refreshCount;
    static inline std::vector<std::string> xpBarCalls;
};
