/*
 * Builds the game's scenes in code out of the loaded configs and content library. `Load` comes
 * first, since `Build` and the scene builders read what it fills; `Build` then makes the objects
 * that outlive scenes and registers one builder per scene name with the scene manager. `CreateApp`
 * follows, because it hands over the event system `Build` made. The mission scenes each create
 * their own managers and HUD, then pass them to `BuildMissionScene`, which adds the shared modals,
 * squads, camera and `GameManager`. The registered builders use this object and its library when a
 * scene is built, so it has to outlive the scene loads.
 */
#include "apps/game/StoryContent.h"

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/combat/DestructibleObjManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/mission/App.h"
#include "game/mission/ArenaSceneManager.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/GameSceneManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/RunnerGateManager.h"
#include "game/mission/RunnerSceneManager.h"
#include "game/presentation/ArenaHUD.h"
#include "game/presentation/ArenaIntro.h"
#include "game/presentation/CanvasGroupFader.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/GameErrorModal.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/GameOverModal.h"
#include "game/presentation/GameplayCam.h"
#include "game/presentation/KOIcon.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ReconnectingModal.h"
#include "game/presentation/ResumeGameModal.h"
#include "game/presentation/RunnerHUD.h"
#include "game/presentation/WinModal.h"
#include "game/ui/AutoWinModal.h"
#include "game/ui/CampaignMenu.h"
#include "game/ui/CharThumb.h"
#include "game/ui/CharacterUnlockModal.h"
#include "game/ui/DKButton.h"
#include "game/ui/DailyLoginModal.h"
#include "game/ui/GearUpgradeModal.h"
#include "game/ui/IntroManager.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionDetails.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/PatrolUI.h"
#include "game/ui/PlayerAvatarModal.h"
#include "game/ui/PlayerLevelUpModal.h"
#include "game/ui/PlayerNameModal.h"
#include "game/ui/ProfileAvatar.h"
#include "game/ui/SafeAreaHelper.h"
#include "game/ui/SquadSelectUI.h"
#include "game/ui/TraitsInfoModal.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UnlockFeatureModal.h"
#include "game/ui/WaitFramesHelper.h"

namespace {

using engine::CreateWith;

// Adds a component and returns it under its own type, so one expression can create a component and
// store it in a field.
template <class T>
T* Add(engine::Object* object) {
    return object->AddComponent<T>();
}

// The modal manager every scene carries, so a lost or failed connection brings up the
// reconnecting modal wherever the player is; `setup` adds the scene's own modals.
template <class Setup>
ModalManager* SceneModals(Setup setup) {
    // Every scene watches the safe area and steps its frame waits; the modals lay out against both.
    engine::Object::Create("Safe area")->AddComponent<SafeAreaHelper>();
    engine::Object::Create("Frame waits")->AddComponent<WaitFramesHelper>();
    engine::Object* overlay = engine::Object::CreateTemplate("Overlay");
    Add<engine::RectTransform>(overlay);
    Add<engine::Image>(overlay);
    auto* fader = Add<CanvasGroupFader>(overlay);
    // The group sits on the same object as the overlay's image, so the fader works on the very
    // object that is drawn.
    fader->CanvasGroupToFade = Add<engine::CanvasGroup>(overlay);
    // `setup` is captured by reference, so this relies on the callback running before `CreateWith`
    // returns. The captured fader has to exist by then, which is why the overlay is put together
    // first.
    return CreateWith<ModalManager>("Modals", [fader, &setup](ModalManager& modals) {
        modals.ModalParent = engine::Object::Create("Modal parent")->transform();
        modals.ModalOverlayBackground = fader;
        modals.ReconnectingModalTemplate = Add<ReconnectingModal>(engine::Object::CreateTemplate("Reconnecting"));
        modals.GameErrorModalTemplate = Add<GameErrorModal>(engine::Object::CreateTemplate("Game error"));
        // Runs after the shared fields are filled, so a scene's `setup` sees them set and could
        // replace either template.
        setup(modals);
    });
}

// The opening story a new player sees: a short video, which a double tap skips.
constexpr double kIntroVideoSeconds = 3.0;

// The intro needs no modals of its own, hence the empty setup: it carries the reconnecting and
// game error modals alone.
void BuildIntroScene() {
    SceneModals([](ModalManager&) {});
    CreateWith<IntroManager>("Intro", [](IntroManager& intro) {
        auto* video = Add<engine::VideoPlayer>(engine::Object::Create("Intro video", intro.transform()));
        video->clip = "Intro";
        video->length = kIntroVideoSeconds;
        // Keeps the clip from starting by itself when its object wakes; the start is left to
        // whoever holds `ThePlayer`.
        video->playOnAwake = false;
        intro.ThePlayer = video;
        intro.FullScreenButton = engine::Object::Create("Tap area", intro.transform());
        intro.SkipButton = engine::Object::Create("Skip", intro.transform());
        intro.FadeImage = Add<engine::Image>(engine::Object::Create("Fade", intro.transform()));
        intro.LoadingScreen = engine::Object::Create("Loading", intro.transform());
    });
}

// The main menu's rename and avatar modals. The avatar list scrolls over a column of pictures.
void AddProfileModals(ModalManager& modals) {
    engine::Object* name = engine::Object::CreateTemplate("Player name");
    auto* nameModal = Add<PlayerNameModal>(name);
    // The input field is a child of the template's object, so the modal's reference points inside
    // its own hierarchy.
    nameModal->nameInputField = Add<engine::InputField>(engine::Object::Create("Name field", name->transform()));
    modals.PlayerNameModalTemplate = nameModal;

    engine::Object* avatars = engine::Object::CreateTemplate("Player avatar");
    auto* avatarModal = Add<PlayerAvatarModal>(avatars);
    engine::Object* view = engine::Object::Create("Avatar list", avatars->transform());
    Add<engine::RectTransform>(view);
    avatarModal->ScrollRect = Add<engine::ScrollRect>(view);
    engine::Object* pictures = engine::Object::Create("Pictures", view->transform());
    // The scroll view's content and the avatar modal's picture canvas are the same object:
    // whatever is placed under `ProfilePictureCanvas` also scrolls. Pointing them at different
    // objects would leave the pictures still while the view moves something else.
    avatarModal->ScrollRect->content = Add<engine::RectTransform>(pictures);
    avatarModal->ProfilePictureCanvas = pictures->transform();
    engine::Object* avatar = engine::Object::CreateTemplate("Avatar");
    Add<engine::RectTransform>(avatar);
    auto* picture = Add<ProfileAvatar>(avatar);
    picture->ProfilePictureImage = Add<engine::Image>(engine::Object::Create("Picture", avatar->transform()));
    picture->LevelObject = engine::Object::Create("Level", avatar->transform());
    // One template stands for every picture in the list; its image and level mark are children, so
    // they belong to the avatar and not to the modal.
    avatarModal->AvatarTemplate = picture;
    modals.PlayerAvatarModalTemplate = avatarModal;
}

// The main menu's prompts the prompt chain opens when they apply, beside the level-up and
// character-unlock modals: the resume offer of an interrupted mission and the daily login.
void AddPromptModals(ModalManager& modals) {
    modals.ResumeGameModalTemplate = Add<ResumeGameModal>(engine::Object::CreateTemplate("Resume game"));
    modals.DailyLoginModalTemplate = Add<DailyLoginModal>(engine::Object::CreateTemplate("Daily login"));
}

// A button under `parent` whose tap runs `action`, wired as the scene's designer data wires it.
template <class Action>
DKButton* BoundButton(const char* name, engine::Transform* parent, Action action) {
    // `parent` may be null, as when a mission scene is built without a HUD; it is passed straight
    // on to the object's creation.
    engine::Object* object = engine::Object::Create(name, parent);
    Add<engine::RectTransform>(object);
    Add<engine::Image>(object);  // what the button tints as it is pressed
    auto* button = Add<DKButton>(object);
    // The listener stays with the button, so `action` must not assume that what it works on still
    // exists. The callers in this file capture an `ObjRef` and test it before the call, which
    // turns a tap after the target is gone into nothing.
    button->InternalOnTouchUp.AddPersistentListener(std::move(action));
    return button;
}

// The main menu's celebration and roster modals: the player level-up, the feature unlock, the
// character unlock, and the character screen's gear upgrade and traits sheets.
void AddMenuModals(ModalManager& modals) {
    engine::Object* levelUp = engine::Object::CreateTemplate("Player level up");
    auto* levelUpModal = Add<PlayerLevelUpModal>(levelUp);
    levelUpModal->LevelText = Add<engine::Text>(engine::Object::Create("Level", levelUp->transform()));
    levelUpModal->Container = engine::Object::Create("Body", levelUp->transform());
    modals.PlayerLevelUpModalTemplate = levelUpModal;

    engine::Object* unlock = engine::Object::CreateTemplate("Unlock feature");
    auto* unlockModal = Add<UnlockFeatureModal>(unlock);
    engine::Object* name = engine::Object::Create("Name", unlock->transform());
    Add<engine::Text>(name);
    // The localized text goes on the same object as the plain `Text` added just before it, and the
    // modal keeps the localized one.
    unlockModal->Name = Add<Orvane::Localization::LocalizedText>(name);
    unlockModal->TapToContinue = engine::Object::Create("Tap to continue", unlock->transform());
    // Starts hidden, so the prompt is not visible until something activates it.
    unlockModal->TapToContinue->SetActive(false);
    engine::Object* lock = engine::Object::Create("Lock", unlock->transform());
    // `LockIcon` and `LockIconImage` are two components of one object, so moving the first moves
    // the picture held by the second.
    unlockModal->LockIcon = Add<engine::RectTransform>(lock);
    unlockModal->LockIconImage = Add<engine::Image>(lock);
    // The bound is inclusive because `MissionUnlockImageIdx` is itself used as an index: the list
    // needs that many entries plus one. Were the constant 4, the loop would make five icons, 0 to
    // 4. With `<` the last index would fall outside the list.
    for (int i = 0; i <= UnlockFeatureModal::MissionUnlockImageIdx; ++i)
        unlockModal->UnlockingFeatureIcon.emplace_back(
            Add<engine::Image>(engine::Object::Create("Feature icon", unlock->transform())));
    modals.UnlockFeatureModalTemplate = unlockModal;

    engine::Object* character = engine::Object::CreateTemplate("Character unlock");
    auto* characterModal = Add<CharacterUnlockModal>(character);
    characterModal->StartingPowerText = Add<engine::Text>(engine::Object::Create("Power", character->transform()));
    modals.CharacterUnlockModalTemplate = characterModal;

    modals.GearUpgradeModalTemplate = Add<GearUpgradeModal>(engine::Object::CreateTemplate("Gear upgrade"));
    modals.TraitsInfoModalTemplate = Add<TraitsInfoModal>(engine::Object::CreateTemplate("Traits info"));
}

}  // namespace

// `BuildMissionScene` gives the autoplay button this name in all mission scenes. Code that finds
// the button by name should use the constant, so both sides change together.
const char* const StoryContent::AutoplayButtonName = "Autoplay button";

// Fills the configs and then the library that is built from them; has to succeed before `Build`.
bool StoryContent::Load(std::string& error) {
    // The order matters, as the library reads the configs. The `&&` stops at the first failure, so
    // the library is not attempted on configs that did not load, and `error` is the one passed to
    // the step that failed.
    return ConfigAssets::Load(configs, error) && library.Load(configs, error);
}

// Call after `Build`, which sets `uiEvents`; before that the application would get no event system
// from here.
App* StoryContent::CreateApp() const {
    return CreateWith<App>("App", [this](App& app) {
        app.Configs = configs;
        app.UIEventSystem = uiEvents;
    });
}

// Lists the missions that can be picked, story campaigns first and challenges after them. Each
// entry carries the campaign index, mission key and challenge flag that
// `HeadlessRun::ChooseMission` takes.
std::vector<StoryContent::Playable> StoryContent::PlayableMissions() const {
    std::vector<Playable> playable;
    // Without loaded campaigns the list is empty rather than an error.
    if (!library.Campaigns) return playable;
    auto add = [&](const AllCampData::CampaignStorageData& entry, bool challenge) {
        const auto& missions = entry.Campaign->Missions;
        // The key is the mission's position in its campaign, counted from zero: the third mission
        // gets key 2. Missions skipped below still use up their position, so the keys of later
        // ones do not shift.
        for (size_t key = 0; key < missions.size(); ++key) {
            // Finds the library's name for the mission by comparing object identity, not names. A
            // campaign mission whose data is not in the library adds nothing, and data stored
            // under two names would add two entries.
            for (const auto& [name, mission] : library.Missions) {
                if (mission.get() != missions[key]->MissionData) continue;
                // The label joins mission and campaign: a mission "Bridge" in a campaign "North"
                // reads "Bridge (North)".
                playable.push_back({name, missions[key]->MissionName + " (" + entry.Campaign->CampaignName + ")",
                                    entry.CampIndex(), static_cast<int32_t>(key), challenge});
            }
        }
    };
    // Tutorial campaigns are left out, so they cannot be picked from this list.
    for (const auto& entry : library.Campaigns->StoryCampaignData)
        if (entry->CampaignType != AllCampData::StoryCampaign::Tutorial) add(*entry, false);
    for (const auto& entry : library.Campaigns->ChallengeCampaignData) add(*entry, true);
    return playable;
}

// Run once, after `Load` and before `CreateApp`. It makes the roster, the event system and the
// boot scene's modals at once; the other scenes are only registered here and built when they are
// loaded.
void StoryContent::Build() {
    BuildRoster();
    // The taps on the menus' and the HUD's controls go through the one UI event system, kept
    // across scene loads like the application object.
    engine::Object* events = engine::Object::Create("UI events");
    // Kept in a member because `CreateApp` passes it to the application.
    uiEvents = Add<engine::EventSystem>(events);
    engine::DontDestroyOnLoad(events);
    // The boot scene, open now: the splash waits for the login there.
    SceneModals([](ModalManager&) {});
    // The names are the keys under which the scenes are loaded, so a renamed scene must change
    // here and wherever it is requested. The lambdas hold `this` as a bare pointer.
    engine::SceneManager::RegisterBuilder("MainMenu", [this](engine::Scene) { BuildMainMenu(); });
    engine::SceneManager::RegisterBuilder("Game", [this](engine::Scene) { BuildGameScene(); });
    engine::SceneManager::RegisterBuilder("Runner", [this](engine::Scene) { BuildRunnerScene(); });
    engine::SceneManager::RegisterBuilder("Defense", [this](engine::Scene) { BuildDefenseScene(); });
    engine::SceneManager::RegisterBuilder("Arena", [this](engine::Scene) { BuildArenaScene(); });
    // The intro takes nothing from the library, so its builder captures nothing.
    engine::SceneManager::RegisterBuilder("Intro", [](engine::Scene) { BuildIntroScene(); });
}

void StoryContent::BuildRoster() {
    // The roster lives for the whole game, beside the application object.
    auto* roster = CreateWith<PlayerManager>("Roster", [this](PlayerManager& manager) {
        // Takes the characters as `Load` left them, so an unloaded library would give the roster
        // none.
        manager.Characters = library.Characters;
    });
    // The roster is made while the boot scene is open; without this it would go when the next
    // scene replaces that one.
    engine::DontDestroyOnLoad(roster->gameObject());
}

// Runs at each load of the menu scene, the return from a mission included. The screens are new
// each time while the campaign keeper is not, so the links from the keeper to the menu are set
// again at the end.
void StoryContent::BuildMainMenu() const {
    // The keeper of the campaigns outlives the menu: the mission scene reports its result through it.
    if (!CampaignManager::Instance) {
        // Made on the first menu load only. On a later one `Instance` is already set and the
        // existing keeper, with the state it gathered, stays in use.
        auto* keeper = CreateWith<CampaignManager>("Campaigns", [this](CampaignManager& manager) {
            manager.CampaignsSO = library.Campaigns;
        });
        engine::DontDestroyOnLoad(keeper->gameObject());
    }
    SceneModals([](ModalManager& modals) {
        AddProfileModals(modals);
        AddPromptModals(modals);
        modals.AutoWinModalTemplate = Add<AutoWinModal>(engine::Object::CreateTemplate("Auto-win"));
        AddMenuModals(modals);
    });
    // The manager's own object is the home screen, which it hides under every other screen: the
    // other screens stand beside it.
    engine::Transform* screens = engine::Object::Create("Screens")->transform();
    // The screens' parent is captured by value: it is a pointer to an object made beforehand,
    // outside the manager's own object.
    auto* menus = CreateWith<MenuManager>("Main menu", [screens](MenuManager& manager) {
        engine::Object* campaignScreen = engine::Object::Create("Campaign screen", screens);
        manager.CampaignMenu = Add<CampaignMenu>(campaignScreen);
        // One button per story campaign, made from this template; the button opens its mission list.
        engine::Object* campaignButton = engine::Object::CreateTemplate("Campaign button");
        Add<engine::RectTransform>(campaignButton);
        Add<engine::Image>(campaignButton);
        auto* campaignNode = Add<CampaignNode>(campaignButton);
        campaignNode->Button = Add<DKButton>(campaignButton);
        // The menu gets the template's `CampaignNode`, and through its `Button` the button on the
        // same object.
        manager.CampaignMenu->Node = campaignNode;
        engine::Object* missionScreen = engine::Object::Create("Mission screen", screens);
        auto* missionMenu = Add<MissionMenu>(missionScreen);
        manager.MissionMenu = missionMenu;
        auto* details = Add<MissionDetails>(engine::Object::Create("Mission details", missionScreen->transform()));
        // In the story campaign the tap goes to the mission menu, whose `OnBattlePressed` decides
        // what follows. The challenge screen below is wired differently: its button calls
        // `OpenSquadSelect` on the details panel itself.
        details->BattleButton = BoundButton("Battle", details->transform(),
                                            [menu = engine::ObjRef<MissionMenu>(missionMenu)] {
                                                if (menu) menu->OnBattlePressed();
                                            });
        missionMenu->MissionDetails = details;
        engine::Object* challengeScreen = engine::Object::Create("Challenge mission screen", screens);
        auto* challengeMenu = Add<ChallengeMissionMenu>(challengeScreen);
        manager.ChallengeMissionMenu = challengeMenu;
        auto* challengeDetails =
            Add<MissionDetails>(engine::Object::Create("Mission details", challengeScreen->transform()));
        // Captures the details panel rather than the menu, since the panel is what opens the squad
        // select here.
        challengeDetails->BattleButton =
            BoundButton("Battle", challengeDetails->transform(), [panel = engine::ObjRef<MissionDetails>(challengeDetails)] {
                if (panel) panel->OpenSquadSelect();
            });
        challengeMenu->MissionDetails = challengeDetails;
        engine::Object* squadScreen = engine::Object::Create("Squad select", screens);
        auto* squadSelect = Add<SquadSelectUI>(squadScreen);
        squadSelect->CharacterContainer = engine::Object::Create("Squad grid", squadScreen->transform())->transform();
        engine::Object* thumb = engine::Object::CreateTemplate("Thumb");
        Add<engine::RectTransform>(thumb);
        squadSelect->ThumbTemplate = Add<CharThumb>(thumb);
        // The last tap of the menu road: `StartGame` on the squad screen leads from the menu into
        // the battle.
        squadSelect->ReadyButton = BoundButton("Ready", squadScreen->transform(),
                                               [screen = engine::ObjRef<SquadSelectUI>(squadSelect)] {
                                                   if (screen) screen->StartGame();
                                               });
        // Hidden only after its container, thumb template and button are in place. Unlike the
        // campaign and mission screens, this one is switched off here.
        squadScreen->SetActive(false);
        manager.SquadSelectMenu = squadSelect;
        manager.Loading = engine::Object::Create("Loading", screens);
        // The home screen's player level and experience bar.
        manager.PlayerLevelText = Add<engine::Text>(engine::Object::Create("Player level", manager.transform()));
        manager.PlayerXPProgressBar = Add<UIProgressBar>(engine::Object::Create("Player XP", manager.transform()));
        // The home screen's inbox button carries the dot of unread mail.
        engine::Object* inboxButton = engine::Object::Create("Inbox button", manager.transform());
        manager.InboxButtonRedBadge = Add<RedBadgeComponent>(engine::Object::Create("Red badge", inboxButton->transform()));
        // The leaderboard screen keeps the home screen's rank block, asked for whenever the menu comes home.
        auto* board = Add<Leaderboard>(engine::Object::Create("Leaderboard screen", screens));
        // The block hangs under the home screen although the leaderboard fills it, so it is hidden
        // along with the home screen and not with the leaderboard's own.
        board->MainMenuLeaderboardObject = engine::Object::Create("Rank block", manager.transform());
        board->MenuRankText = Add<engine::Text>(engine::Object::Create("Rank", board->MainMenuLeaderboardObject->transform()));
        manager.LeaderboardMenu = board;
    });
    // The keeper may date from an earlier menu load, when it pointed at a menu that has since
    // gone; this moves it to the new one.
    if (CampaignManager::Instance) CampaignManager::Instance->MenuManager = menus;
    // The home screen's patrol panel; once campaign data has come, the keeper sets it up at once.
    auto* patrol = engine::Object::Create("Patrol panel", menus->transform())->AddComponent<PatrolUI>();
    if (CampaignManager::Instance) {
        // Assigned before `SetupPatrolUI`, which works on the keeper's panel. On a first load,
        // before the campaign data has come, only this assignment happens.
        CampaignManager::Instance->Patrol = patrol;
        if (CampaignManager::ServerEnriched()) CampaignManager::Instance->SetupPatrolUI();
    }
}

// Each mission scene follows the same order: the scene manager, the managers it points to, the
// HUD, and last `BuildMissionScene`. That call passes the scene manager and pickups on by
// reference, so both must exist by then.
void StoryContent::BuildGameScene() {
    auto* scene = engine::Object::Create("Scene manager")->AddComponent<GameSceneManager>();
    scene->MissionManager = engine::Object::Create("Mission")->AddComponent<MissionManager>();
    scene->EnemyManager = engine::Object::Create("Enemies")->AddComponent<EnemyManager>();
    scene->PickupManager = engine::Object::Create("Pickups")->AddComponent<PickupManager>();
    BuildMissionScene("Game", *scene, *scene->PickupManager, engine::Object::Create("HUD")->AddComponent<GameHUD>());
}

void StoryContent::BuildRunnerScene() {
    auto* scene = engine::Object::Create("Scene manager")->AddComponent<RunnerSceneManager>();
    scene->MissionManager = engine::Object::Create("Mission")->AddComponent<MissionManager>();
    scene->EnemyManager = engine::Object::Create("Enemies")->AddComponent<EnemyManager>();
    scene->PickupManager = engine::Object::Create("Pickups")->AddComponent<PickupManager>();
    scene->DestructibleObjManager = engine::Object::Create("Destructibles")->AddComponent<DestructibleObjManager>();
    scene->GateManager = engine::Object::Create("Gates")->AddComponent<RunnerGateManager>();
    auto* hud = engine::Object::Create("HUD")->AddComponent<RunnerHUD>();
    // The loop variable is a reference to the pointer, so the assignment fills the HUD's own
    // slots; a plain pointer copy would leave them as they were. The number of stars follows from
    // the HUD's `Stars`.
    for (RunnerStarUI*& star : hud->Stars)
        star = engine::Object::Create("Star", hud->transform())->AddComponent<RunnerStarUI>();
    BuildMissionScene("Runner", *scene, *scene->PickupManager, hud);
}

void StoryContent::BuildDefenseScene() {
    auto* scene = engine::Object::Create("Scene manager")->AddComponent<DefenseSceneManager>();
    // These managers match those of the survival scene; what a defense mission adds here is its
    // own scene manager and a HUD with progress stars.
    scene->MissionManager = engine::Object::Create("Mission")->AddComponent<MissionManager>();
    scene->EnemyManager = engine::Object::Create("Enemies")->AddComponent<EnemyManager>();
    scene->PickupManager = engine::Object::Create("Pickups")->AddComponent<PickupManager>();
    auto* hud = engine::Object::Create("HUD")->AddComponent<DefenseHUD>();
    // As in the runner scene, the reference writes each new star back into the HUD's slot.
    for (DefenseStarUI*& star : hud->ProgressStars)
        star = engine::Object::Create("Star", hud->transform())->AddComponent<DefenseStarUI>();
    BuildMissionScene("Defense", *scene, *scene->PickupManager, hud);
}

void StoryContent::BuildArenaScene() {
    // The arena's scene manager takes its values (and its teams' start marks) before its creation
    // hook runs; the pickup manager only holds the scene's pickup values, which an arena has none of.
    engine::Object* holder = engine::Object::Create("Scene manager");
    // An inactive object holds back its components' creation hooks, which gives the code below
    // time to fill the scene manager. It is switched on again at the end.
    holder->SetActive(false);
    auto* scene = holder->AddComponent<ArenaSceneManager>();
    auto* pickups = engine::Object::Create("Pickups")->AddComponent<PickupManager>();
    engine::Object* icon = engine::Object::CreateTemplate("KO icon");
    Add<engine::RectTransform>(icon);
    auto* koIcon = Add<KOIcon>(icon);
    // The icon's image is on its own object, so a copy of the template brings its picture along.
    koIcon->TheImage = Add<engine::Image>(icon);
    scene->KOIconPrefab = koIcon;
    scene->KOContainer = engine::Object::Create("KO icons")->transform();
    // The HUD: the countdown before the fight, and the avatars the knock-out icons fly to.
    auto* hud = engine::Object::Create("HUD")->AddComponent<ArenaHUD>();
    auto* intro = engine::Object::Create("Intro", hud->transform())->AddComponent<ArenaIntro>();
    // The order is the countdown's order: index 0 holds "3" and index 2 holds "1". Both lists grow
    // together, so `CountIcons[i]` and `CountIconTransforms[i]` belong to the same object.
    for (const char* number : {"3", "2", "1"}) {
        auto* image = engine::Object::Create(number, intro->transform())->AddComponent<engine::Image>();
        intro->CountIcons.push_back(image);
        intro->CountIconTransforms.push_back(image->transform());
    }
    intro->IconFight = engine::Object::Create("Fight", intro->transform())->AddComponent<engine::Image>();
    intro->FightIconTransform = intro->IconFight->transform();
    hud->Intro = intro;
    hud->HomeAvatarTrans = engine::Object::Create("Home avatar", hud->transform())->transform();
    hud->AwayAvatarTrans = engine::Object::Create("Away avatar", hud->transform())->transform();
    BuildMissionScene("Arena", *scene, *pickups, hud);
    // Must stay last: it lets the scene manager's hook run, by which time `BuildMissionScene` has
    // passed it through `SetUpScene` and the icon fields are set.
    holder->SetActive(true);
}

// The part the four mission scenes share. `name` tells the library which scene's values to apply;
// `hud` may be null, and the steps below allow for it.
void StoryContent::BuildMissionScene(const char* name, SceneManagerBase& scene, PickupManager& pickups, HUDBase* hud) {
    SceneModals([](ModalManager& modals) {
        modals.WinModalTemplate = Add<WinModal>(engine::Object::CreateTemplate("Win"));
        modals.GameOverModalTemplate = Add<GameOverModal>(engine::Object::CreateTemplate("Game over"));
    });
    // Created before the autoplay button, whose action refers to it, and handed to `GameManager`
    // at the end.
    auto* squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
    // The HUD's autoplay switch, which the survival HUD shows once autoplay is unlocked.
    DKButton* autoplay = BoundButton(AutoplayButtonName, hud ? hud->transform() : nullptr,
                                     [squads = engine::ObjRef<SquadsManager>(squads)] {
                                         if (squads) squads->ToggleAutoplay();
                                     });
    // The cast yields null both for another kind of HUD and for no HUD, so only a `GameHUD`
    // receives the button. The button itself is made in either case.
    if (auto* survivalHud = dynamic_cast<GameHUD*>(hud)) survivalHud->AutoPlayButton = autoplay->gameObject();
    auto* view = CreateWith<GameplayCam>("Gameplay camera", [&](GameplayCam& cam) {
        engine::Object* lens = engine::Object::Create("Main camera");
        lens->tag = "MainCamera";
        cam.TheCamera = lens->AddComponent<engine::Camera>();
        // Comes after `TheCamera` is set, because the library gets the camera rig here, while the
        // rig is still being filled in.
        library.SetUpScene(name, scene, pickups, &cam);
    });
    // The holder of the mission's map, which the mission instantiates from its template.
    engine::Object::Create("Maps")->AddComponent<MapManager>();
    // Created last, since it gathers pointers to the camera, scene manager, squads and HUD made
    // above.
    CreateWith<GameManager>("GameManager", [&](GameManager& root) {
        root.GameCam = view;
        root.SceneManager = &scene;
        root.SquadsManager = squads;
        root.HUDManager = hud;
        root.OrdnanceManager = engine::Object::Create("Ordnance")->AddComponent<OrdnanceManager>();
        // A pointer into the library, not a copy, so the rounds must stay in place as long as the
        // scene runs.
        root.MasterOrdnanceList = &library.Rounds;
    });
}
