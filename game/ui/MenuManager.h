#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

class ArenaBattleContainer;
class ArenaDefenseContainer;
class ArenaMainContainer;
class ArenaMatchResultsContainer;
class ArenaRewardsContainer;
class ArenaSelectOpponentContainer;
class BattlefieldManager;
class CharData;
class CharacterMenu;
class CollectionMenu;
class DKButton;
class FinderMenu;
class GachaMenu;
class GachaSlotUI;
class GameMaterial;
class Leaderboard;
class MainMenuTasks;
class PlayerProfile;
class ProfileAvatar;
class SquadSelectUI;
class StoreMenu;
class UIProgressBar;
namespace engine {
class Camera;
class RectTransform;
class Text;
}  // namespace engine
namespace protos {
class ProtoArenaOpponent;
}  // namespace protos

// The main-menu controller: one per main-menu scene. Its own object is the home screen; every
// other screen is shown through a stack, opening one hides the one below and closing one shows it
// again. Holds the home screen's badge targets and recomputes them after every change of player
// state they depend on.
class MenuManager : public engine::Cloneable<MenuManager> {
public:
    // The registered manager: the same handle as `App::Menu.MenuManager`, where the manager
    // registers itself. Absent once its object has been destroyed.
    static engine::ObjRef<MenuManager>& Instance;

    static void ResetForTests();

    // Designer references: the screens of the stack.
    engine::ObjRef<::CharacterMenu> CharacterMenu;
    engine::ObjRef<::CampaignMenu> CampaignMenu;
    engine::ObjRef<::MissionMenu> MissionMenu;
    engine::ObjRef<::CollectionMenu> CollectionMenu;
    engine::ObjRef<::SquadSelectUI> SquadSelectMenu;
    engine::ObjRef<::FinderMenu> FinderMenu;
    engine::ObjRef<::Leaderboard> LeaderboardMenu;
    engine::ObjRef<::PlayerProfile> PlayerProfile;
    engine::ObjRef<::StoreMenu> StoreMenu;
    engine::ObjRef<::GachaMenu> GachaMenu;
    engine::ObjRef<::ChallengesMenu> ChallengesMenu;
    engine::ObjRef<::ChallengeMissionMenu> ChallengeMissionMenu;
    engine::ObjRef<::ArenaMainContainer> ArenaMainContainer;
    engine::ObjRef<::ArenaDefenseContainer> ArenaDefenseContainer;
    engine::ObjRef<::ArenaSelectOpponentContainer> ArenaSelectOpponentContainer;
    engine::ObjRef<::ArenaBattleContainer> ArenaBattleContainer;
    engine::ObjRef<::ArenaMatchResultsContainer> ArenaMatchResultsContainer;
    engine::ObjRef<::ArenaRewardsContainer> ArenaRewardsContainer;
    // The full-screen loading overlay.
    engine::ObjRef<engine::Object> Loading;
    // The backdrop battlefield of the home screen and the menu camera.
    engine::ObjRef<BattlefieldManager> PatrolSceneMgr;
    engine::ObjRef<engine::Camera> TheCamera;
    // What the new-player pointers point at.
    engine::ObjRef<engine::RectTransform> CollectionButtonPos;
    engine::ObjRef<engine::RectTransform> GearIconPos;
    engine::ObjRef<engine::RectTransform> HomeButtonPos;
    engine::ObjRef<engine::RectTransform> StartButtonPos;
    engine::ObjRef<engine::RectTransform> StartGameButtonPos;
    engine::ObjRef<engine::RectTransform> CampaignButtonPos;
    engine::ObjRef<engine::RectTransform> TasksButtonPos;
    engine::ObjRef<engine::RectTransform> BattleButtonPos;
    // Raised by the task track after a successful claim.
    engine::Event<> OnMainMenuTaskClaimed;

    // The stack. Opening hides the top screen (or the home screen) and pushes the new one; closing
    // pops the top and shows the one below again, or comes home. Pushing a screen already on the
    // stack pushes it again.
    void OpenMenu(MenuBase* newMenu);
    void HideCurrent();
    void CloseMenu();
    // Closes screen after screen until the home screen shows.
    void CloseAll();
    // Shows the top screen again, or comes home: the home rank is asked for, the home screen is
    // shown and the backdrop starts over.
    virtual void ReOpenLast();
    void OpenMainMenu();
    // Opens the screen and hands it back as a T; null when it is not one.
    template <class T>
    T* OpenMenuByType(MenuBase* newMenu) {
        OpenMenu(newMenu);
        return dynamic_cast<T*>(newMenu);
    }
    // The top of the stack; null on the home screen.
    MenuBase* TopMenu() const { return history.empty() ? nullptr : history.back().Get(); }
    size_t OpenMenuCount() const { return history.size(); }

    // Screen openers: each sets its screen up and pushes it; nothing without the screen.
    void OpenOmbry();
    void OpenCharacterMenu(std::shared_ptr<CharData> inData, bool bFromSquadSelect);
    void OpenCampaignMenu();
    void OpenHerosMissionMenu();
    void OpenMissionMenu(std::shared_ptr<AllCampData::CampaignStorageData> campaign, bool fromDeeplink);
    void OpenStoreMenu();
    void OpenGachaMenu(GachaSlotUI* slot);
    void OpenCollectionsMenu();
    void OpenSquadSelectMenu(std::function<void()> startGame);
    void OpenFinderMenu(std::shared_ptr<const GameMaterial> material);
    void OpenFinderMenu(std::shared_ptr<CharData> character);
    void OpenFinderMenu(protos::ProtoCurrencyType currency);
    void OpenFinderMenuPlayerXP();
    void OpenLeaderboardMenu();
    // The home avatar's tap passes its roster index, which is not needed. Nothing while the
    // profile already shows.
    void OpenPlayerProfile(int32_t ignored);
    void OpenChallengesMenu();
    void OpenChallengeCampaign(std::shared_ptr<AllCampData::CampaignStorageData> campaign);
    void OpenArenaMainContainer();
    void OpenArenaDefenseContainer();
    void OpenArenaSelectOpponentContainer();
    void OpenArenaBattleContainer(const protos::ProtoArenaOpponent& opponent);
    void OpenArenaMatchResultsContainer();
    void OpenArenaRewardsContainer();

    // Modal openers, through the modal manager. The task modal opens only once missions are
    // unlocked, unless forced (at its default tab).
    void OpenTasksModal(int32_t openToSpecificWindow);
    void OpenTasksModalForce();
    void OpenComingSoonModal();
    void OpenChallengesRequirementsModal();

    // The application has its start-up data: the main-menu state, the challenges screen, the
    // badges, the locked buttons, the experience bar and the inbox dot's subscription.
    void OnServerInitialized();

protected:
    // Registers the manager (a second one destroys itself), shows the loading overlay, hides the
    // home screen and hooks the start-up data; starts the rating flow after the win that asks for it.
    void Awake() override;
    // The backdrop and the vault screen are prepared once the home screen first runs.
    void Start() override;
    void OnDestroy() override;

private:
    void CheckAppRating();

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
    engine::ComponentSubscription inboxRefreshed;
    static inline bool homeRedBadgeActive = false;
    // ---- end of home badges, unlocks and the player block ------------------------------------
};
