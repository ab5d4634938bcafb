#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/mission/AllCampData.h"
#include "game/ui/CampaignMenu.h"
#include "game/ui/MenuBase.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/StoreMenu.h"

class DKButton;
class Leaderboard;
class MainMenuTasks;
class ProfileAvatar;
class UIProgressBar;
namespace engine {
class Text;
}  // namespace engine

// The main-menu controller: one per main-menu scene. Its own object is the home screen; every
// other screen is shown through a stack, opening one hides the one below and closing one shows it
// again. Holds the home screen's badge targets and recomputes them after every change of player
// state they depend on.
class MenuManager : public engine::Cloneable<MenuManager> {
public:
    // The registered manager; absent once its object has been destroyed.
    static engine::ObjRef<MenuManager> Instance;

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

    // ---- Home badges, unlocks and the player block -------------------------------------------
public:
    // Raised on every set of the home dot, changed or not.
    static inline engine::Event<> HomeRedBadgeChangedCallback;
    // The home dot shown on every screen.
    static bool HomeRedBadgeActive() { return homeRedBadgeActive; }
    static void HomeRedBadgeActive(bool value);

    engine::ObjRef<RedBadgeComponent> ChallengesRedBadge;
    engine::ObjRef<RedBadgeComponent> ShopRedBadge;
    engine::ObjRef<RedBadgeComponent> CollectionRedBadge;
    engine::ObjRef<RedBadgeComponent> TasksRedBadge;
    // The inbox dot of the options panel.
    engine::ObjRef<RedBadgeComponent> InboxButtonRedBadge;
    // The home buttons whose features unlock during play.
    engine::ObjRef<DKButton> ChallengeButton;
    engine::ObjRef<DKButton> ArenaButton;
    engine::ObjRef<DKButton> RaidButton;
    engine::ObjRef<DKButton> EventsButton;
    engine::ObjRef<DKButton> CollectionButton;
    engine::ObjRef<DKButton> TasksButton;
    engine::ObjRef<DKButton> StoreButton;
    // The player block.
    engine::ObjRef<UIProgressBar> PlayerXPProgressBar;
    engine::ObjRef<engine::Text> PlayerLevelText;
    engine::ObjRef<ProfileAvatar> PlayerAvatar;
    // The task track; its claimable task lights the home dot.
    engine::ObjRef<::MainMenuTasks> MainMenuTasks;

    // Recomputes the four home badges and the home dot; the new HomeRedBadgeActive. Without the
    // player record, the initialized application or a registered manager it changes nothing and
    // answers false.
    static bool RefreshRedBadges(bool bIgnoreCollections);
    // Marks the characters and gear slots that need attention; true if any does. With
    // `bBreakAfterTrue` it answers at the first hit and leaves later characters as they were.
    static bool UpdateCollectionRedBadge(bool bBreakAfterTrue);
    // The inbox dot: lit while any inbox message is unread.
    static void RefreshOptionsRedBadge();
    // Makes each home button interactable exactly while its feature is unlocked (tasks: Tasks
    // or Mission; the store: TutorialCompleted).
    void CheckLockedItems();
    // Sets the XP bar and the level from scratch on the registered manager; -1 works the level
    // out from the experience, any other value says a level-up was just applied.
    static void InitializePlayerXP(int32_t goalAmount);
    // Moves the XP bar after a gain within the level, or fills it at the top level.
    static void UpdatePlayerXP(bool bIsMaxed);
    // Shows the player's avatar with that level.
    static void UpdatePlayerIcon(int32_t level);

private:
    static void ResetBadgesForTests();
    static inline bool homeRedBadgeActive = false;
    // ---- end of home badges, unlocks and the player block ------------------------------------
};
