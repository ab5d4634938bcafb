/*
 * Builds, in memory, the smallest main-menu scene in which the campaign screens can run, and takes
 * it down again after a test. SetUp goes from data to view: player and campaign asset first, then
 * roster and modals, then the menu with its screens, and last the campaign keeper that ties asset
 * and menu together. Tests change the shared player, asset and roster and drive the screens
 * through the menu or keeper. The Make functions wire up by hand the object references that the
 * screens expect. Derived fixtures can reuse them for further screens.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/mission/MissionManager.h"
#include "game/presentation/InfoModal.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/CampaignMenu.h"
#include "game/ui/CharThumb.h"
#include "game/ui/DKButton.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MissionDetails.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/SquadSelectUI.h"
#include "protobuf/campaign.pb.h"
#include "protobuf/player.pb.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LocalizedLabel.h"

// The main-menu scene of the mission road: a campaign asset with the five story entries (Heros,
// Villains, Birds, Tutorial, Patrol) and one challenge, the campaign keeper, a roster, a modal
// manager with an info box, and the menu stack with the campaign screen, the mission list (tile
// template and details panel with three reward placeholders) and the squad select, each built
// from designer-like templates. The player is level 1.
class CampaignScreensFixture : public MetaFixture {
protected:
    using Story = AllCampData::StoryStorageData;
    using Challenge = AllCampData::ChallengeStorageData;

    // The base SetUp runs first, and the static instances are cleared before new objects are
    // created, so that no pointer from an earlier test is picked up.
    void SetUp() override {
        MetaFixture::SetUp();
        CampaignManager::ResetForTests();
        ModalManager::ResetForTests();
        MissionMenu::Instance = nullptr;
        player = std::make_shared<protos::ProtoPlayer>();
        player->set_level(1);
        // SessionData and the fixture hold the same player object, so a later player->set_level in
        // a test is seen by the menus without another assignment.
        SessionData::ServerPlayerData = player;

        asset = std::make_shared<AllCampData>();
        const AllCampData::StoryCampaign types[] = {
            AllCampData::StoryCampaign::Heros, AllCampData::StoryCampaign::Villains, AllCampData::StoryCampaign::Birds,
            AllCampData::StoryCampaign::Tutorial, AllCampData::StoryCampaign::Patrol};
        for (const auto type : types) {
            auto entry = std::make_shared<Story>();
            entry->CampaignType = type;
            // The name carries the number of the enum value, so campaigns and their missions can
            // be told apart by key in a failed comparison.
            entry->Campaign = MakeCampaign("Camp" + std::to_string(static_cast<int>(type)), 4);
            asset->StoryCampaignData.push_back(entry);
        }
        auto challenge = std::make_shared<Challenge>();
        challenge->CampaignType = AllCampData::ChallengeCampaign::Challenge1;
        challenge->Currency = protos::CHALLENGE2_ENERGY;
        challenge->Campaign = MakeCampaign("Daily", 2);
        // MakeCampaign builds story and challenge campaigns alike; the flag is what marks this one
        // as a challenge.
        challenge->Campaign->IsChallengeCampaign = true;
        asset->ChallengeCampaignData.push_back(challenge);
        asset->AttemptRefreshCost = {10, 20, 40};

        roster = engine::Object::Create("Players")->AddComponent<PlayerManager>();
        modals = engine::Object::Create("Modals")->AddComponent<ModalManager>();
        modals->ModalParent = engine::Object::Create("Modal parent")->transform();
        // The info box is a template object, and the manager keeps the component as the pattern
        // for the boxes it opens. Tests therefore look at the box handed back by the manager, not
        // at this one.
        engine::Object* info = engine::Object::CreateTemplate("Info");
        auto* infoModal = info->AddComponent<InfoModal>();
        infoModal->Title = engine::Object::Create("Title", info->transform())->AddComponent<engine::Text>();
        infoModal->Info = engine::Object::Create("Text", info->transform())->AddComponent<engine::Text>();
        modals->InfoModalTemplate = infoModal;

        menu = engine::Object::Create("MainMenu")->AddComponent<MenuManager>();
        // The instance is set by hand, before the screens are built and before the keeper becomes
        // active.
        MenuManager::Instance = menu;
        menu->CampaignMenu = MakeCampaignScreen();
        menu->MissionMenu = MakeMissionScreen();
        menu->SquadSelectMenu = MakeSquadSelect();
        menu->Loading = engine::Object::Create("Loading");
        menu->Loading->SetActive(false);

        engine::Object* keeperObject = engine::Object::Create("Campaigns");
        // The keeper's object stays inactive until its asset and menu are assigned, so code that
        // runs on activation does not find them null. Adding the component to an active object
        // would lose that order.
        keeperObject->SetActive(false);
        keeper = keeperObject->AddComponent<CampaignManager>();
        keeper->CampaignsSO = asset;
        keeper->MenuManager = menu;
        keeperObject->SetActive(true);
        // One engine step with a zero time delta lets pending start-up work run before the test
        // body, without moving game time forward.
        engine::Engine::Tick(0.0f);
    }
    // Open requests are answered first, then one step runs, and only then are the static instances
    // cleared. Work triggered by a reply therefore still finds the managers. The base TearDown
    // comes last because the server used here belongs to it.
    void TearDown() override {
        // The size is read again on each pass, so a request sent in response to one of these
        // replies is appended and answered too.
        for (size_t i = 0; i < server->sent.size(); ++i) {
            if (!server->sent[i].answered) server->ReplyEmpty(i);
        }
        engine::Engine::Tick(0.016f);
        MissionMenu::Instance = nullptr;
        CampaignManager::ResetForTests();
        ModalManager::ResetForTests();
        MissionManager::ResetForTests();
        MetaFixture::TearDown();
    }

    // Missions are named after the campaign and their position: MakeCampaign("Daily", 2) gives
    // "DailyM0" and "DailyM1". They start without a server record, which Record adds where a test
    // needs progress. A count of 0 gives a campaign with an empty mission list.
    static std::shared_ptr<CampData> MakeCampaign(const std::string& name, int missions) {
        auto campaign = std::make_shared<CampData>();
        campaign->CampaignName = name;
        for (int i = 0; i < missions; ++i) {
            auto mission = std::make_shared<CampMissionData>();
            mission->MissionName = name + "M" + std::to_string(i);
            mission->NumberOfAttempts = 3;
            mission->EnergyCost = 6;
            // The art is named after the mission, and each mission gets its own sprite, so
            // comparing sprites shows whether a tile took the art of the right mission.
            mission->MissionImageOverride = engine::Sprite::Create(mission->MissionName + " art", {0, 0, 10, 10});
            campaign->Missions.push_back(mission);
        }
        return campaign;
    }
    // Gives the mission a server record: won (completed) or only played, with stars and attempts.
    static std::shared_ptr<protos::ProtoPlayerMission> Record(CampMissionData& mission, bool completed,
                                                             int32_t stars = 0, int32_t attempts = 0) {
        auto record = std::make_shared<protos::ProtoPlayerMission>();
        // Zero stands for a mission that was never completed; the other value only has to be a
        // fixed, non-zero time.
        record->set_completed_at(completed ? 1709294400 : 0);
        record->set_star_count(stars);
        record->set_attempts(attempts);
        // The mission and the caller share the record, so a test can keep the returned pointer and
        // change stars or attempts later.
        mission.ServerCampaignMissionData = record;
        return record;
    }
    // Adds a character with the three trait values, where tests pass 0 for a trait kind they leave
    // out. The name comes from the roster size, so the first is "C0" and the second "C1"; clearing
    // the roster restarts the count. The local record hides the fixture's own server member inside
    // this function.
    void AddCharacter(int32_t one, int32_t two, int32_t three, bool locked = false) {
        protos::ProtoCharacter server;
        server.set_locked(locked);
        roster->chars.push_back(std::make_shared<CharData>(
            TemplateBase("C" + std::to_string(roster->chars.size()), one, two, three), server));
    }
    // Builds a reward of the currency kind; type, currency and quantity are set together so that
    // the reward is complete when it is returned.
    static std::shared_ptr<RewardData> Currency(protos::ProtoCurrencyType currency, int32_t qty) {
        auto reward = std::make_shared<RewardData>();
        reward->RewardType = RewardData::RewardTypes::Currency;
        reward->CurrencyReward = currency;
        reward->Qty = qty;
        return reward;
    }
    static Orvane::Localization::LocalizedText* Label(const char* name, engine::Transform* parent) {
        return MakeLocalizedLabel(name, parent);
    }
    // A button with the image it tints.
    static DKButton* TintedButton(const char* name, engine::Transform* parent) {
        engine::Object* o = engine::Object::Create(name, parent);
        auto* button = o->AddComponent<DKButton>();
        // The image sits on the button's own object, so a test can read the tint from
        // TargetGraphic without searching the children.
        button->TargetGraphic = o->AddComponent<engine::Image>();
        return button;
    }

    // Builds the screen and, apart from it, the template its buttons are copied from. The template
    // is not a child of Content, so Content holds just what the screen itself puts there.
    CampaignMenu* MakeCampaignScreen() {
        engine::Object* screen = engine::Object::Create("Campaign screen");
        auto* campaigns = screen->AddComponent<CampaignMenu>();
        campaigns->TitleText = Label("Title", screen->transform());
        campaigns->Content = engine::Object::Create("Content", screen->transform())->transform();
        campaigns->ScrollView = engine::Object::Create("Scroll", screen->transform())->AddComponent<engine::RectTransform>();
        engine::Object* node = engine::Object::CreateTemplate("Campaign button");
        auto* button = node->AddComponent<CampaignNode>();
        button->Title = Label("Title", node->transform());
        button->KeyArtMask = engine::Object::Create("Mask", node->transform())->transform();
        // The art hangs below the mask and so inherits its scale. A flip of the mask alone would
        // turn the picture over as well.
        button->KeyArt = engine::Object::Create("Art", button->KeyArtMask.Get())->AddComponent<engine::Image>();
        button->Button = node->AddComponent<DKButton>();
        button->Button->TargetGraphic = node->AddComponent<engine::Image>();
        engine::Object* banner = engine::Object::Create("Banner", node->transform());
        // The label needs the banner as its direct parent, because showing or hiding the
        // requirement acts on that parent object.
        button->Requirements = Label("Requirements", banner->transform());
        campaigns->Node = button;
        return campaigns;
    }
    MissionMenu* MakeMissionScreen() {
        engine::Object* screen = engine::Object::Create("Mission screen");
        // The screen starts inactive, before its component is added, so it does not count as shown
        // until the menu opens it.
        screen->SetActive(false);
        auto* missions = screen->AddComponent<MissionMenu>();
        missions->TitleText = Label("Title", screen->transform());
        engine::Object* tile = engine::Object::CreateTemplate("Tile");
        auto* node = tile->AddComponent<MissionNode>();
        node->RectTransform = tile->AddComponent<engine::RectTransform>();
        node->Title = Label("Title", tile->transform());
        node->KeyArtMask = engine::Object::Create("Mask", tile->transform())->transform();
        node->KeyArt = engine::Object::Create("Art", node->KeyArtMask.Get())->AddComponent<engine::Image>();
        node->BorderImage = engine::Object::Create("Border", tile->transform())->AddComponent<engine::Image>();
        node->Locked = engine::Object::Create("Locked", tile->transform());
        node->ShardIcon = engine::Object::Create("Shard", tile->transform());
        // The shard icon starts hidden, so a tile that shows it must have switched it on.
        node->ShardIcon->SetActive(false);
        node->CharacterIcon = engine::Object::Create("Character", tile->transform())->AddComponent<engine::Image>();
        // The three border colours differ from each other, so comparing BorderImage with one of
        // them identifies the tile's state.
        node->SelectedColor = engine::Color(1.0f, 1.0f, 0.0f, 1.0f);
        node->UnselectedColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
        node->LockedColor = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
        // There is one container for each star count from 0 to 3, which lets a test see exactly
        // which count a tile displays.
        node->NoStarsContainer = engine::Object::Create("0 stars", tile->transform());
        node->OneStarContainer = engine::Object::Create("1 star", tile->transform());
        node->TwoStarsContainer = engine::Object::Create("2 stars", tile->transform());
        node->ThreeStarsContainer = engine::Object::Create("3 stars", tile->transform());
        missions->Node = node;
        missions->MissionDetails = MakeDetails(screen->transform());
        return missions;
    }
    // Builds the details panel below the given screen. It is static and takes the parent as an
    // argument because the story list and the challenge mission list each need a panel of their
    // own.
    static MissionDetails* MakeDetails(engine::Transform* parent) {
        engine::Object* panel = engine::Object::Create("Details", parent);
        auto* details = panel->AddComponent<MissionDetails>();
        details->AutoWinButton = TintedButton("Auto-win", panel->transform());
        details->BattleButton = TintedButton("Battle", panel->transform());
        details->AutoWinUnlocksAtObject = engine::Object::Create("Auto-win hint", panel->transform());
        details->EnergyCostText = engine::Object::Create("Cost", panel->transform())->AddComponent<engine::Text>();
        details->Traits = Label("Traits", panel->transform());
        details->Attempts = Label("Attempts", panel->transform());
        details->Content = engine::Object::Create("Rewards", panel->transform())->transform();
        // Three placeholders stand behind the reward row, so tests can cover fewer rewards than
        // places, an exact fit and more rewards than places.
        for (int i = 0; i < 3; ++i)
            details->Backers.emplace_back(engine::Object::Create("Backer", panel->transform()));
        engine::Object* item = engine::Object::CreateTemplate("Reward item");
        auto* view = item->AddComponent<RewardDataView>();
        view->Quantity = engine::Object::Create("Qty", item->transform())->AddComponent<engine::Text>();
        view->Button = TintedButton("Button", item->transform());
        details->RewardDataTemplate = view;
        return details;
    }
    static SquadSelectUI* MakeSquadSelect() {
        engine::Object* screen = engine::Object::Create("Squad select");
        auto* squadSelect = screen->AddComponent<SquadSelectUI>();
        squadSelect->CharacterContainer = engine::Object::Create("Squad grid", screen->transform())->transform();
        engine::Object* thumb = engine::Object::CreateTemplate("Thumb");
        thumb->AddComponent<engine::RectTransform>();
        squadSelect->ThumbTemplate = thumb->AddComponent<CharThumb>();
        // The screen is switched off only after its grid and thumb template are in place.
        screen->SetActive(false);
        return squadSelect;
    }

    // Opens the story campaign's mission list as its campaign button does.
    MissionMenu* OpenMissions(size_t storyIndex) {
        // Going through the keeper, and not straight to the menu, also makes the campaign choice
        // that the mission list depends on.
        keeper->ChooseCampaign(asset->StoryCampaignData[storyIndex], false);
        return menu->MissionMenu.Get();
    }
    MissionDetails* Details() const { return menu->MissionMenu->MissionDetails.Get(); }
    // Returns the names of modals opened after a point in time: note Spawned().size() first, act,
    // then pass that number. The start is clamped to the size, so with 3 entries a start of 1
    // gives the last two and a start of 5 gives an empty list instead of an iterator past the end.
    std::vector<std::string> SpawnedSince(size_t from) const {
        const auto& all = modals->Spawned();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    std::shared_ptr<protos::ProtoPlayer> player;
    std::shared_ptr<AllCampData> asset;
    // These are plain pointers to components made in SetUp. They are null before it runs, and the
    // fixture does not delete them itself.
    PlayerManager* roster = nullptr;
    ModalManager* modals = nullptr;
    MenuManager* menu = nullptr;
    CampaignManager* keeper = nullptr;
};
