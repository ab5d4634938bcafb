/*
 * Builds the patrol scene: the campaign keeper, the modal templates and the panel, all fed by
 * small tuning numbers that are easy to check by hand. `SetUp` puts the clock at the moment of the
 * last claim, so no time has built up yet; a test moves it with `SetNow`, runs frames with `Tick`
 * and reads the result through `ChestState` and `Top`. Mission progress is not set up here, so
 * tests choose it with `CompleteMissions`. `TearDown` answers the open requests before it resets
 * the managers that their callbacks may use.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/NotificationSystem.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/AllCampData.h"
#include "game/mission/App.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/GachaRewardData.h"
#include "game/mission/RewardData.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/DKButton.h"
#include "game/ui/PatrolClaimPopupModal.h"
#include "game/ui/PatrolRewardDataView.h"
#include "game/ui/PatrolUI.h"
#include "game/ui/PatrolUnlockedModal.h"
#include "game/ui/RewardDataView.h"
#include "game/ui/RewardScrollView.h"
#include "game/ui/RushPopupModal.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LocalizedLabel.h"

// The home screen's patrol: a campaign keeper whose asset has a patrol campaign of four missions
// (per-period idle rewards: P0 10 gold; P1 7 + 8 gold, 3 gems and a vault of 2; P2 15 gold and
// 4 gems; P3 20 gold) and the patrol tuning (a period of 600 s, at most 3600 s, a rush of 1800 s
// for 10 energy, 2 rushes a day and 2 refills at 50 then 100 gems); a modal manager holding the
// three patrol templates; the panel with all its parts; a player whose last claim was at 1000.
class PatrolFixture : public MetaFixture {
protected:
    // In seconds, like the server record. `SetNow` turns seconds into the milliseconds the clock
    // takes.
    static constexpr int64_t kLast = 1000;
    static constexpr int32_t kPeriod = 600;
    // Six periods of 600 s. A rush of 1800 s is worth three.
    static constexpr int32_t kMax = 3600;
    static constexpr float kFrame = 0.05f;
    // Every lock is combined into one number, the form `SetLocksFromServer` takes.
    static constexpr int32_t kFlowOver = static_cast<int32_t>(
        PlayerLocks::Locks::VirtualController | PlayerLocks::Locks::Mission | PlayerLocks::Locks::Collection |
        PlayerLocks::Locks::Tasks | PlayerLocks::Locks::PlayerName | PlayerLocks::Locks::TutorialCompleted |
        PlayerLocks::Locks::FirstMissionFinished);

    // The managers are reset before new ones are built, so nothing registered by an earlier test
    // remains. The clock is set before building as well, so each part starts at the time of the
    // last claim.
    void SetUp() override {
        MetaFixture::SetUp();
        CampaignManager::ResetForTests();
        ModalManager::ResetForTests();
        NotificationSystem::ResetForTests();
        SetNow(kLast);
        BuildCampaigns();
        BuildModals();
        BuildPanel();
        // Replaces the player record with an empty one, so the last claim is the only field set.
        // Tests change it further through `Player()`.
        SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        SessionData::ServerPlayerData->set_last_patrol_claimed(kLast);
        // A player past the new-player flow: setting the panel up shows no pointer.
        PlayerLocks::SetLocksFromServer(kFlowOver);
    }
    void TearDown() override {
        // every request gets its answer, so no callback outlives the test
        for (size_t i = 0; i < server->sent.size(); ++i) {
            // The size is read again on each pass, so a request sent by one of these callbacks is
            // answered too. Requests the test has already answered are skipped, so no callback
            // runs twice.
            if (!server->sent[i].answered) server->ReplyEmpty(i);
        }
        // The reset comes after the answers, while the managers that sent the requests are still
        // there.
        NotificationSystem::ResetForTests();
        ModalManager::ResetForTests();
        CampaignManager::ResetForTests();
        MetaFixture::TearDown();
    }

    static void SetNow(int64_t seconds) { engine::Clock::SetNowForTests(seconds * 1000); }
    // Dereferences the shared record directly, so it must not be called while there is no player
    // data.
    static protos::ProtoPlayer& Player() { return *SessionData::ServerPlayerData; }
    static void Tick() { engine::Engine::Tick(kFrame); }

    static std::shared_ptr<RewardData> Currency(protos::ProtoCurrencyType type, int32_t qty) {
        auto reward = std::make_shared<RewardData>();
        reward->RewardType = RewardData::RewardTypes::Currency;
        reward->CurrencyReward = type;
        reward->Qty = qty;
        return reward;
    }
    static std::shared_ptr<CampMissionData> Mission(const std::string& name,
                                                    std::vector<std::shared_ptr<RewardData>> idle) {
        // Each mission costs the same 6 energy; only the name and the idle rewards differ.
        auto mission = std::make_shared<CampMissionData>();
        mission->MissionName = name;
        mission->EnergyCost = 6;
        mission->IdleRewards = std::move(idle);
        return mission;
    }

    // Needs no other part of the fixture, so it runs first. The asset is complete before the
    // keeper is given it.
    void BuildCampaigns() {
        asset = std::make_shared<AllCampData>();
        asset->IdleRewardDuration = kPeriod;
        asset->IdleRewardMaxDuration = kMax;
        asset->QuickEarningCost = 10;
        // In seconds, like the two durations above, and a whole number of periods: 1800 / 600 = 3.
        asset->QuickEarnRewardTimeAmount = 1800;
        asset->RushAttemptsPerDay = 2;
        asset->RushMaxRefreshes = 2;
        // One price for each of the two allowed refills; change both together, or a refill will
        // have no price of its own.
        asset->AttemptRefreshCost = {50, 100};
        patrol = std::make_shared<CampData>();
        patrol->CampaignName = "Patrol";
        // P1 lists gold twice with gems in between, so a single total per currency has to add 7 +
        // 8 = 15. P2 gives the same 15 gold in one entry, so from P1 to P2 the gold stays level
        // while the gems rise from 3 to 4.
        patrol->Missions = {
            Mission("P0", {Currency(protos::GOLD_CURRENCY, 10)}),
            Mission("P1", {Currency(protos::GOLD_CURRENCY, 7), Currency(protos::GEM_CURRENCY, 3),
                           Currency(protos::GOLD_CURRENCY, 8)}),
            Mission("P2", {Currency(protos::GOLD_CURRENCY, 15), Currency(protos::GEM_CURRENCY, 4)}),
            Mission("P3", {Currency(protos::GOLD_CURRENCY, 20)}),
        };
        vault = std::make_shared<GachaRewardData>();
        vault->Id = "Patrol crate";
        vault->Qty = 2;
        // Only P1 has a vault, so tests can compare missions with and without one.
        patrol->Missions[1]->IdleGachaRewards = {vault};
        auto entry = std::make_shared<AllCampData::StoryStorageData>();
        entry->CampaignType = AllCampData::StoryCampaign::Patrol;
        entry->Campaign = patrol;
        // The patrol is the only story campaign in the asset, so looking up any other type finds
        // no entry.
        asset->StoryCampaignData = {entry};

        engine::Object* holder = engine::Object::Create("Campaigns");
        // Inactive until the asset is assigned, so the keeper becomes active with its campaigns in
        // place.
        holder->SetActive(false);
        keeper = holder->AddComponent<CampaignManager>();
        keeper->CampaignsSO = asset;
        holder->SetActive(true);
    }

    // The first `count` patrol missions are completed; the others have no completion time.
    void CompleteMissions(size_t count) {
        // Walks all the missions and gives each a fresh record, so a second call replaces the
        // first result. With a count of 2, P0 and P1 get the time 500, which is before the last
        // claim, and P2 and P3 get 0. A count of 0 completes none, and 4 or more completes all.
        for (size_t i = 0; i < patrol->Missions.size(); ++i) {
            auto record = std::make_shared<protos::ProtoPlayerMission>();
            record->set_completed_at(i < count ? 500 : 0);
            patrol->Missions[i]->ServerCampaignMissionData = record;
        }
    }

    static engine::Text* Label(const char* name, engine::Object* parent) {
        return engine::Object::Create(name, parent->transform())->AddComponent<engine::Text>();
    }
    static engine::Object* Part(const char* name, engine::Object* parent) {
        return engine::Object::Create(name, parent->transform());
    }
    // Makes a list with a container for the items and one item template. The template is an object
    // of its own, not a child of the list, and has only its quantity text wired.
    static RewardScrollView* RewardList(engine::Object* parent) {
        engine::Object* list = Part("Rewards", parent);
        auto* view = list->AddComponent<RewardScrollView>();
        view->RewardContainer = Part("Container", list)->AddComponent<engine::RectTransform>();
        engine::Object* item = engine::Object::CreateTemplate("Item");
        auto* itemView = item->AddComponent<RewardDataView>();
        itemView->Quantity = Label("Qty", item);
        view->RewardItemTemplate = itemView;
        return view;
    }
    // Puts the view on the object it is given, so it serves both for plain parts, as in the claim
    // modal, and for templates, as in the unlocked modal.
    static PatrolRewardDataView* RateView(engine::Object* object) {
        auto* view = object->AddComponent<PatrolRewardDataView>();
        view->Quantity = Label("Qty", object);
        view->ChangeByText = MakeLocalizedLabel("Change", object->transform());
        return view;
    }

    void BuildModals() {
        engine::Object* holder = engine::Object::Create("Modals");
        // Stays inactive until the three templates are assigned at the end, so the manager never
        // runs without them.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = engine::Object::Create("Modal parent")->transform();

        engine::Object* claimObject = engine::Object::CreateTemplate("Patrol claim");
        auto* claim = claimObject->AddComponent<PatrolClaimPopupModal>();
        claim->Rewards = RewardList(claimObject);
        claim->IdleText = Label("Idle", claimObject);
        claim->AdditionalRewardsTimerText = Label("Timer", claimObject);
        // Three fixed slots, filled in order. A test that needs more rates than that would have to
        // add views here.
        for (const char* slot : {"Rate 1", "Rate 2", "Rate 3"})
            claim->PatrolRewardDataViews.push_back(RateView(Part(slot, claimObject)));
        claim->ClaimButton = Part("Claim", claimObject)->AddComponent<DKButton>();
        modals->PatrolClaimPopupModalTemplate = claim;

        engine::Object* rushObject = engine::Object::CreateTemplate("Rush");
        auto* rush = rushObject->AddComponent<RushPopupModal>();
        rush->Rewards = RewardList(rushObject);
        rush->ButtonText = Label("Button text", rushObject);
        rush->CostText = Label("Cost", rushObject);
        rush->AttemptsText = Label("Attempts", rushObject);
        rush->OutOfGemsIndicator = Part("Out of gems", rushObject);
        // The button and its image share one object, so swapping the look changes the very button
        // the player taps.
        engine::Object* button = Part("Rush button", rushObject);
        rush->RushButton = button->AddComponent<DKButton>();
        rush->ButtonImage = button->AddComponent<engine::Image>();
        // The gold and grey looks differ in sprite, colour and material, so a test can tell them
        // apart by any of the three.
        rush->GoldButtonInfo = {engine::Sprite::Create("Gold", {0, 0, 10, 10}), engine::Color(1.0f, 0.9f, 0.2f, 1.0f),
                                std::make_shared<engine::Material>("UI/DropShadow")};
        rush->GreyButtonInfo = {engine::Sprite::Create("Grey", {0, 0, 10, 10}), engine::Color(0.5f, 0.5f, 0.5f, 1.0f),
                                std::make_shared<engine::Material>("UI/Default")};
        modals->RushPopupModalTemplate = rush;

        engine::Object* unlockedObject = engine::Object::CreateTemplate("Patrol unlocked");
        auto* unlocked = unlockedObject->AddComponent<PatrolUnlockedModal>();
        unlocked->PatrolLevelText = MakeLocalizedLabel("Level", unlockedObject->transform());
        unlocked->RewardContainer = Part("Rates", unlockedObject)->transform();
        // Here the rates come from a template and go into the container, unlike the fixed slots of
        // the claim modal.
        unlocked->RewardTemplate = RateView(engine::Object::CreateTemplate("Rate"));
        modals->PatrolUnlockedModalTemplate = unlocked;
        holder->SetActive(true);
    }

    // Unlike the keeper and the modal manager, the panel is added to an active object and gets its
    // parts afterwards, so its setup must be started once this method is done.
    void BuildPanel() {
        engine::Object* object = engine::Object::Create("Patrol panel");
        panel = object->AddComponent<PatrolUI>();
        panel->PatrolImage = Part("Image", object)->AddComponent<engine::Image>();
        panel->PatrolName = Label("Name", object);
        panel->LongestDuration = Label("Longest", object);
        panel->QuickEarningsCost = Label("Rush cost", object);
        panel->PatrolStartCost = Label("Start cost", object);
        panel->QuickEarningsBox = Part("Rush box", object);
        panel->ClaimButton = Part("Claim button", object)->AddComponent<DKButton>();
        panel->ClaimNowText = Label("Claim now", object);
        panel->ClaimTimerContainer = Part("Timer box", object);
        // The text is a child of the timer box, so it belongs to whatever shows or hides that box.
        // The other parts hang directly under the panel.
        panel->ClaimTimerText = Label("Timer", panel->ClaimTimerContainer.Get());
        panel->ClaimNowContainer = Part("Claim now box", object);
        panel->ChestImage = Part("Chest", object)->AddComponent<engine::Image>();
        panel->LightningBolt = Part("Bolt", object);
        for (const char* state : {"Chest 0", "Chest 1", "Chest 2", "Chest 3"})
            panel->ChestStates.push_back(engine::Sprite::Create(state, {0, 0, 10, 10}));
    }

    // The chest picture's fill state, -1 when it shows none of them.
    int ChestState() const {
        // Compares the shown sprite with the list in order, so the result is the index into
        // `ChestStates`, from 0 to 3.
        for (size_t i = 0; i < panel->ChestStates.size(); ++i) {
            if (panel->ChestImage->sprite == panel->ChestStates[i]) return static_cast<int>(i);
        }
        return -1;
    }
    template <class T>
    T* Top() const {
        // The type of this pointer tells the manager which modal to look for, and the call fills
        // it in. The result is null when no such modal is open or another one lies on top of it.
        T* modal = nullptr;
        return modals->IsModalOpenedAndHighest(modal) ? modal : nullptr;
    }

    // The same objects the keeper's campaign data is built from, kept here so that a test can
    // adjust the tuning, a mission or the vault after `SetUp`.
    std::shared_ptr<AllCampData> asset;
    std::shared_ptr<CampData> patrol;
    std::shared_ptr<GachaRewardData> vault;
    // These components live on their engine objects; the fixture only points to them.
    CampaignManager* keeper = nullptr;
    ModalManager* modals = nullptr;
    PatrolUI* panel = nullptr;
};
