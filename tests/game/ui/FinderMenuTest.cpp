/*
 * Checks which places the finder screen lists for a wanted material, character, experience or
 * currency, in which order, and where each row leads. The fixture extends the campaign screens
 * with a finder built in code and with static store, vault and task data that start empty. Tests
 * seed those sources through small helpers, start a search through the menu or by calling
 * Initialize() on the finder, and read the result back as strings with Rows(). Row actions are
 * then called directly and judged by the selected mission, the top menu and the modals recorded as
 * spawned.
 */
#include "game/ui/FinderMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/meta/PlayerLocks.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/GameMaterial.h"
#include "game/mission/RewardDataConfig.h"
#include "game/ui/FinderGoContainer.h"
#include "game/ui/FinderMissionContainer.h"
#include "protobuf/store.pb.h"
#include "tests/game/ui/CampaignScreensFixture.h"

namespace {

using Types = RewardData::RewardTypes;
using RewardFactory = std::function<std::shared_ptr<RewardData>()>;

// The mission road's main menu with the finder screen (row templates with their labels and
// buttons), a store snapshot, a vault catalogue and a task catalogue, all empty until a test
// seeds them. Its one challenge is "Daily" with missions "DailyM0" and "DailyM1".
class FinderMenuTest : public CampaignScreensFixture {
public:
    void SetUp() override {
        CampaignScreensFixture::SetUp();
        asset->AwakeInit();
        // The finder reads these through static pointers, so they have to exist before a search
        // even when a test seeds nothing. TearDown() drops the store and the vault data again.
        App::StoreResponse = std::make_shared<protos::ProtoGetStoreResponse>();
        App::GachaRewardDataConfig = std::make_shared<GachaRewardDataConfig>();
        App::TaskConfig = std::make_shared<Tasks>();
        menu->FinderMenu = MakeFinder();
        bolt = std::make_shared<GameMaterial>();
        bolt->DisplayName = "Bolt";
        bolt->Type = static_cast<GameMaterial::MatType>(17);
        auto base = TemplateBase("Ombry");
        base->DisplayName = "Ombry the Brave";
        base->ID = static_cast<protos::ProtoCharacterId>(3);
        hero = std::make_shared<CharData>(base);
    }
    void TearDown() override {
        App::StoreResponse.reset();
        App::GachaRewardDataConfig.reset();
        // The row navigation test sets player locks, which are static and would otherwise carry
        // over to later tests.
        PlayerLocks::ResetForTests();
        CampaignScreensFixture::TearDown();
    }

    static FinderMenu* MakeFinder() {
        engine::Object* screen = engine::Object::Create("Finder");
        // The screen stays inactive while its fields are filled in; opening it through the menu
        // comes later, when the labels, the row container and the templates are set.
        screen->SetActive(false);
        auto* finder = screen->AddComponent<FinderMenu>();
        finder->TitleText = Label("Title", screen->transform());
        finder->MissionContainer = engine::Object::Create("Rows", screen->transform())->transform();
        finder->NotAvailableObject = engine::Object::Create("Not available", screen->transform());

        engine::Object* row = engine::Object::CreateTemplate("Mission row");
        auto* mission = row->AddComponent<FinderMissionContainer>();
        mission->Title = Label("Title", row->transform());
        mission->RemainingText = Label("Remaining", row->transform());
        mission->EnergyCostText = engine::Object::Create("Cost", row->transform())->AddComponent<engine::Text>();
        mission->AutoWinButton = TintedButton("Auto-win", row->transform());
        mission->BattleButton = TintedButton("Battle", row->transform());
        mission->RewardContainer = engine::Object::Create("Rewards", row->transform())->transform();
        // Only the reward template is taken from the details panel, which is built under a spare
        // object and not otherwise used.
        mission->RewardDataTemplate = MakeDetails(engine::Object::Create("Spare")->transform())->RewardDataTemplate;
        finder->FinderMissionContainerTemplate = mission;

        engine::Object* go = engine::Object::CreateTemplate("Go row");
        auto* goRow = go->AddComponent<FinderGoContainer>();
        goRow->Title = Label("Title", go->transform());
        goRow->TaskDescriptionText = Label("Description", go->transform());
        finder->FinderGoTemplate = goRow;
        return finder;
    }

    FinderMenu& Finder() const { return *menu->FinderMenu; }
    bool NotAvailable() const { return Finder().NotAvailableObject->activeSelf(); }
    // Each row as the player reads it: "Mission <name>", a task row's "<title>: <description>",
    // or the title of a store or vault row.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        // Rows come out in the order the finder holds them, so comparing the list also checks the
        // search order. An object with neither container adds nothing and would show up as a
        // missing row.
        for (const auto& row : Finder().finderObjects) {
            if (auto* mission = row->GetComponent<FinderMissionContainer>()) {
                rows.push_back("Mission " + mission->Title->Key());
            } else if (auto* go = row->GetComponent<FinderGoContainer>()) {
                rows.push_back(go->goToLocation == FinderGoContainer::GoToType::Tasks
                                   ? go->Title->Key() + ": " + go->TaskDescriptionText->Key()
                                   : go->Title->Key());
            }
        }
        return rows;
    }
    FinderMissionContainer& MissionRow(size_t i) const {
        // The caller must know that row i exists and is a mission row; neither is checked here.
        return *Finder().finderObjects[i]->GetComponent<FinderMissionContainer>();
    }

    // Rewards of each kind the finder looks for, with the server kind and sub-type a vault reads.
    static std::shared_ptr<RewardData> Reward(Types type, int32_t sub) {
        auto reward = std::make_shared<RewardData>();
        reward->RewardType = type;
        // The server kind is the same number as the client kind. AddStoreItem() copies this pair
        // into a store slot, while missions and tasks hold the reward itself, so one helper can
        // serve all sources.
        reward->RewardTypeServer = static_cast<int32_t>(type);
        reward->RewardSubTypeServer = sub;
        reward->Qty = 1;
        return reward;
    }
    static RewardFactory CurrencyOf(protos::ProtoCurrencyType currency) {
        // Returns a maker and not a reward, so each source seeded from it gets an object of its
        // own and no two share one.
        return [currency] {
            auto reward = Reward(Types::Currency, currency);
            reward->CurrencyReward = currency;
            return reward;
        };
    }
    RewardFactory MaterialOf() const {
        // The shared pointer is copied into the lambda, so the maker keeps the material alive and
        // holds no pointer to the fixture.
        return [m = bolt] {
            auto reward = Reward(Types::Material, static_cast<int32_t>(m->Type));
            reward->GearMaterial = m;
            return reward;
        };
    }
    RewardFactory ShardsOf() const {
        return [id = hero->BaseData->ID] {
            auto reward = Reward(Types::Character, id);
            reward->CharacterReward = id;
            return reward;
        };
    }
    static RewardFactory PlayerXP() {
        return [] {
            auto reward = Reward(Types::Player, protos::EXPERIENCE);
            reward->PlayerReward = protos::EXPERIENCE;
            return reward;
        };
    }

    static protos::ProtoSlotData& AddSlot(protos::ProtoStoreSlotType type) {
        auto* sections = App::StoreResponse->mutable_storedata()->mutable_sections();
        // All slots go into one section, which is added on first use. Clearing the store response
        // removes it, so the check is needed again after each clear. The returned slot belongs to
        // the response and must not be used after such a clear.
        if (sections->empty()) sections->Add();
        auto* slot = sections->Mutable(0)->add_slots();
        slot->set_slot_type(type);
        return *slot;
    }
    // The default maximum of 0 means no purchase limit, so an item added without numbers counts as
    // available.
    static void AddStoreItem(const RewardData& reward, int32_t count = 0, int32_t max = 0) {
        auto& slot = AddSlot(protos::ItemSlot);
        slot.mutable_reward()->set_reward_type(reward.RewardTypeServer);
        slot.mutable_reward()->set_reward_sub_type(reward.RewardSubTypeServer);
        slot.set_purchase_count(count);
        slot.set_max_purchases_allowed(max);
    }
    static std::shared_ptr<GachaRewardData> Pack(const std::string& id, std::vector<GachaReward> entries) {
        auto pack = std::make_shared<GachaRewardData>();
        pack->Id = id;
        pack->AllRewards = std::move(entries);
        return pack;
    }
    static GachaReward Plain(std::shared_ptr<RewardData> reward) {
        GachaReward entry;
        entry.Reward = std::move(reward);
        return entry;
    }
    static GachaReward Nested(std::shared_ptr<GachaRewardData> pack) {
        GachaReward entry;
        // This kind marks the entry as a nested pack; Plain() leaves the field at its default and
        // fills the reward instead.
        entry.RewardType = protos::GachaReward;
        entry.Gacha = std::move(pack);
        return entry;
    }
    // A store vault slot whose pack holds the reward `levels` packs further down.
    static void AddVault(const std::string& id, std::shared_ptr<RewardData> reward, int levels = 0) {
        GachaReward entry = Plain(std::move(reward));
        // Wraps from the inside out. With two levels, id leads to id1, id1 to id0, and id0 holds
        // the reward. Only the outermost pack is registered by id; the inner ones are reached
        // through their pointers.
        for (int i = 0; i < levels; ++i) entry = Nested(Pack(id + std::to_string(i), {entry}));
        App::GachaRewardDataConfig->DataDict[id] = Pack(id, {entry});
        AddSlot(protos::GachaSlot).set_gacha_reward_id(id);
    }
    static TaskPtr Achievement(const std::string& guid, std::vector<std::shared_ptr<RewardData>> rewards) {
        auto task = std::make_shared<Task>();
        task->taskGUID = guid;
        task->TaskTypeInt = protos::Achievement;
        task->DescriptionLocKey = "desc_" + guid;
        task->Rewards = std::move(rewards);
        return task;
    }
    static void SetClaimed(const TaskPtr& task, bool claimed) {
        // The player's task list can be absent, so it is created on first use. A second call for
        // the same task replaces its record, which lets a test walk one chain through several
        // claim states.
        if (!Tasks::AllClientTasks) Tasks::AllClientTasks.emplace();
        auto active = std::make_shared<ActiveTask>(task);
        active->Claimed = claimed;
        (*Tasks::AllClientTasks)[task->taskGUID] = active;
    }

    // Must undo each source that SeedEverySource() fills, or the rewards of one case would show up
    // in the next. The menus are closed first, so the top menu seen afterwards is the one the case
    // opened.
    void ClearSources() {
        menu->CloseAll();
        for (const auto& entry : asset->StoryCampaignData)
            for (const auto& mission : entry->Campaign->Missions) mission->Rewards.clear();
        for (const auto& mission : asset->ChallengeCampaignData[0]->Campaign->Missions) mission->Rewards.clear();
        App::StoreResponse->Clear();
        App::GachaRewardDataConfig->DataDict.clear();
        App::TaskConfig = std::make_shared<Tasks>();
    }

    // Every kind of source gives the reward: story mission Camp0M0, both chase tracks, an
    // achievement, a store item, a vault pack and challenge mission DailyM0.
    void SeedEverySource(const RewardFactory& make) {
        // The second value is the first-time-only flag. With false the mission remains a source
        // even after it has been won.
        asset->StoryCampaignData[0]->Campaign->Missions[0]->Rewards.push_back({1.0f, false, 0, make()});
        App::TaskConfig->DailyChaseRewards.Rewards.push_back({{make()}, {}});
        App::TaskConfig->WeeklyChaseRewards.Rewards.push_back({{make()}, {}});
        App::TaskConfig->AchievementsDict[protos::PlayMission] = {Achievement("a1", {make()})};
        AddStoreItem(*make());
        AddVault("pack", make());
        asset->ChallengeCampaignData[0]->Campaign->Missions[0]->Rewards.push_back({1.0f, false, 0, make()});
    }

    std::shared_ptr<GameMaterial> bolt;
    std::shared_ptr<CharData> hero;
};

TEST_F(FinderMenuTest, EachWantedThingSearchesItsSourcesInItsOrder) {
    struct Case {
        const char* name;
        // The cases hold functions that take the fixture, because the material and the hero are
        // created per test and the table itself captures neither.
        std::function<RewardFactory(FinderMenuTest&)> reward;
        std::function<void(MenuManager&, FinderMenuTest&)> open;
        std::string title;
        std::vector<std::string> rows;
    };
    const std::string daily = "Daily Task: Chase Reward", weekly = "Weekly Task: Chase Reward";
    const std::string achievement = "Achievement Task: desc_a1";
    const auto currency = [](protos::ProtoCurrencyType c) {
        return [c](MenuManager& m, FinderMenuTest&) { m.OpenFinderMenu(c); };
    };
    const auto currencyReward = [](protos::ProtoCurrencyType c) {
        return [c](FinderMenuTest&) { return CurrencyOf(c); };
    };
    // All seven sources hold the reward in each case, so a missing row means that source is not
    // searched for that kind, and the order of the rows is the search order. Gold, for example,
    // lists the vault before the challenge mission, while materials list it after.
    const Case cases[] = {
        {"material", [](FinderMenuTest& t) { return t.MaterialOf(); },
         [](MenuManager& m, FinderMenuTest& t) { m.OpenFinderMenu(std::shared_ptr<const GameMaterial>(t.bolt)); },
         "Bolt", {"Mission Camp0M0", "Store", "Mission DailyM0", "Vault"}},
        {"character", [](FinderMenuTest& t) { return t.ShardsOf(); },
         [](MenuManager& m, FinderMenuTest& t) { m.OpenFinderMenu(t.hero); }, "Ombry the Brave",
         {"Mission Camp0M0", daily, weekly, achievement, "Store", "Mission DailyM0", "Vault"}},
        {"player xp", [](FinderMenuTest&) { return PlayerXP(); },
         [](MenuManager& m, FinderMenuTest&) { m.OpenFinderMenuPlayerXP(); }, "Player XP", {daily, weekly}},
        {"gold", currencyReward(protos::GOLD_CURRENCY), currency(protos::GOLD_CURRENCY), "GoldCurrency",
         {daily, weekly, achievement, "Store", "Vault", "Mission DailyM0"}},
        {"gems", currencyReward(protos::GEM_CURRENCY), currency(protos::GEM_CURRENCY), "GemCurrency",
         {"Store", "Vault"}},
        {"first trait currency", currencyReward(protos::AMPHIBIAN_CURRENCY), currency(protos::AMPHIBIAN_CURRENCY),
         "AmphibianCurrency", {"Store", "Mission DailyM0", "Vault"}},
        {"last trait currency", currencyReward(protos::REPTILE_CURRENCY), currency(protos::REPTILE_CURRENCY),
         "ReptileCurrency", {"Store", "Mission DailyM0", "Vault"}},
        {"first vault key", currencyReward(protos::BASIC_GACHA_CURRENCY), currency(protos::BASIC_GACHA_CURRENCY),
         "BasicGachaCurrency", {daily, weekly, achievement, "Store", "Mission DailyM0"}},
        {"last vault key", currencyReward(protos::XP_GACHA_CURRENCY), currency(protos::XP_GACHA_CURRENCY),
         "XpGachaCurrency", {daily, weekly, achievement, "Store", "Mission DailyM0"}},
        {"other currency", currencyReward(protos::DAILY_CURRENCY), currency(protos::DAILY_CURRENCY),
         "DailyCurrency", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing comes before seeding, so the rows of a case come from its own reward alone.
        ClearSources();
        SeedEverySource(c.reward(*this));
        c.open(*menu, *this);
        ASSERT_EQ(menu->TopMenu(), &Finder());
        EXPECT_EQ(Finder().TitleText->Key(), c.title);
        EXPECT_EQ(Rows(), c.rows);
        // The notice and the availability flag must agree with the list: the notice shows exactly
        // when there are no rows.
        EXPECT_EQ(NotAvailable(), c.rows.empty());
        EXPECT_EQ(Finder().bIsAvailable, !c.rows.empty());
    }
}

TEST_F(FinderMenuTest, EnergyHasNoSourceAndOpensTheMoreEnergyModal) {
    // All sources are seeded with energy on purpose, so the empty list shows that they are not
    // searched and not that they had nothing to give.
    SeedEverySource(CurrencyOf(protos::ENERGY_CURRENCY));
    menu->OpenFinderMenu(protos::ENERGY_CURRENCY);
    EXPECT_EQ(Finder().TitleText->Key(), "EnergyCurrency");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(NotAvailable());
    EXPECT_EQ(SpawnedSince(0), std::vector<std::string>{"SpawnMoreEnergyModal"});
}

TEST_F(FinderMenuTest, AFirstTimeRewardOfAWonMissionIsNoLongerASource) {
    struct Case {
        const char* name;
        bool firstTime;
        const char* record;  // '-' none, 'p' played, 'c' won
        bool listed;
    };
    const Case cases[] = {
        {"first time, won", true, "c", false},
        {"first time, played", true, "p", true},
        {"first time, never played", true, "-", true},
        {"every time, won", false, "c", true},
    };
    CampMissionData& mission = *asset->StoryCampaignData[1]->Campaign->Missions[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mission.Rewards = {{1.0f, c.firstTime, 0, MaterialOf()()}};
        // The record is dropped before each case, so '-' really means never played and does not
        // inherit the record of the case before.
        mission.ServerCampaignMissionData.reset();
        if (c.record[0] != '-') Record(mission, c.record[0] == 'c');
        // Initialize() runs again on the same screen without closing it. Comparing the full list
        // therefore also shows that a new search replaces the old rows and does not add to them.
        Finder().Initialize(std::shared_ptr<const GameMaterial>(bolt));
        EXPECT_EQ(Rows(), c.listed ? std::vector<std::string>{"Mission Camp1M2"} : std::vector<std::string>{});
        EXPECT_EQ(NotAvailable(), !c.listed);
    }
}

TEST_F(FinderMenuTest, AStoreItemCountsWhilePurchasesAreLeft) {
    struct Case {
        int32_t count, max;
        bool listed;
    };
    // An item counts when the maximum is 0 or the purchases are below it. So 7 of 0 is listed
    // because there is no limit, 2 of 3 has one left, and both 3 of 3 and 4 of 3 are used up.
    const Case cases[] = {{0, 0, true}, {7, 0, true}, {2, 3, true}, {3, 3, false}, {4, 3, false}};
    const auto gems = CurrencyOf(protos::GEM_CURRENCY)();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.max));
        App::StoreResponse->Clear();
        AddStoreItem(*gems, c.count, c.max);
        AddStoreItem(*CurrencyOf(protos::GOLD_CURRENCY)());  // another reward never counts
        Finder().Initialize(protos::GEM_CURRENCY);
        EXPECT_EQ(Rows(), c.listed ? std::vector<std::string>{"Store"} : std::vector<std::string>{});
    }
}

TEST_F(FinderMenuTest, VaultPacksAreSearchedTenLevelsDeep) {
    // The levels count packs below the slot's own pack. A reward ten packs down is still found,
    // one at eleven is not, which pins the limit from both sides.
    for (const int levels : {0, 10, 11}) {
        SCOPED_TRACE(levels);
        App::StoreResponse->Clear();
        AddVault("deep", CurrencyOf(protos::GEM_CURRENCY)(), levels);
        Finder().Initialize(protos::GEM_CURRENCY);
        EXPECT_EQ(Rows(), levels <= 10 ? std::vector<std::string>{"Vault"} : std::vector<std::string>{});
    }

    // A pack inside itself ends at the depth limit; an unknown pack is skipped; two packs that
    // give the reward add one row.
    App::StoreResponse->Clear();
    // The pack is created empty and then given itself as its entry, since a pack cannot be named
    // in its own contents before it exists.
    auto loop = Pack("loop", {});
    loop->AllRewards.push_back(Nested(loop));
    App::GachaRewardDataConfig->DataDict["loop"] = loop;
    AddSlot(protos::GachaSlot).set_gacha_reward_id("loop");
    AddSlot(protos::GachaSlot).set_gacha_reward_id("unknown");
    Finder().Initialize(protos::GEM_CURRENCY);
    EXPECT_TRUE(NotAvailable());
    // The looping and the unknown slot are still in the store, ahead of these two, so finding the
    // vault also shows that the search goes on past them.
    AddVault("one", CurrencyOf(protos::GEM_CURRENCY)());
    AddVault("two", CurrencyOf(protos::GEM_CURRENCY)());
    Finder().Initialize(protos::GEM_CURRENCY);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Vault"});
    loop->AllRewards.clear();  // no shared-pointer cycle left behind
}

TEST_F(FinderMenuTest, ChaseTracksAreSearchedToTheirEndsAndThroughTheirPacks) {
    auto& tasks = *App::TaskConfig;
    // The single daily step holds nothing and must add no row. The weekly reward sits in the last
    // of four steps, behind three empty ones, so a search that stopped at the first step or at an
    // empty one would miss it.
    tasks.DailyChaseRewards.Rewards.resize(1);
    tasks.WeeklyChaseRewards.Rewards.resize(4);
    tasks.WeeklyChaseRewards.Rewards[3].RewardData = {CurrencyOf(protos::GOLD_CURRENCY)()};
    Finder().Initialize(protos::GOLD_CURRENCY);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Weekly Task: Chase Reward"});

    // A chest's vault pack counts one level down.
    tasks.DailyChaseRewards.Rewards[0].GachaRewards = {Pack("chest", {Plain(CurrencyOf(protos::GOLD_CURRENCY)())})};
    Finder().Initialize(protos::GOLD_CURRENCY);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Daily Task: Chase Reward", "Weekly Task: Chase Reward"}));
}

TEST_F(FinderMenuTest, AnAchievementChainShowsItsNextGoalToClaim) {
    const auto gold = CurrencyOf(protos::GOLD_CURRENCY);
    const auto first = Achievement("first", {gold()});
    // Two gold rewards with gems between them: searching for gold has to give two rows, passing
    // over the gems and not ending at the first match.
    const auto second = Achievement("second", {gold(), CurrencyOf(protos::GEM_CURRENCY)(), gold()});
    const auto last = Achievement("last", {gold()});
    App::TaskConfig->AchievementsDict[protos::SpendGold] = {first, second, last};
    // A chain without goals is in the catalogue too and must be passed over, since it has neither
    // a next nor a last goal to show.
    App::TaskConfig->AchievementsDict[protos::PlayMission] = {};
    struct Case {
        std::vector<bool> claimed;
        std::vector<std::string> rows;
    };
    const std::string two = "Achievement Task: desc_second";
    // The goal shown is the first one not yet claimed, and the last one once all are claimed. Gold
    // in the other goals of the chain adds no row.
    const Case cases[] = {
        {{false, false, false}, {"Achievement Task: desc_first"}},
        {{true, false, false}, {two, two}},  // each matching reward is a row
        {{true, true, true}, {"Achievement Task: desc_last"}},
    };
    for (const Case& c : cases) {
        // All three are written for each case because the task list is static and keeps the claims
        // of the case before.
        SetClaimed(first, c.claimed[0]);
        SetClaimed(second, c.claimed[1]);
        SetClaimed(last, c.claimed[2]);
        Finder().Initialize(protos::GOLD_CURRENCY);
        EXPECT_EQ(Rows(), c.rows);
    }
}

TEST_F(FinderMenuTest, AMissionRowShowsItsCostAttemptsAndWhetherItCanBeBattled) {
    struct Case {
        const char* records;  // per mission: '-' none, 'p' played, 'c' won, '3' won with three stars
        std::vector<bool> battle;
        std::vector<bool> autoWin;
    };
    // In these cases Battle is on for a mission that has a record or comes right after a won one.
    // In "3p--" the second mission was only played, so the third stays off. Auto-win is on only
    // for a mission won with three stars.
    const Case cases[] = {
        {"----", {false, false, false, false}, {false, false, false, false}},
        {"c---", {true, true, false, false}, {false, false, false, false}},
        {"3p--", {true, true, false, false}, {true, false, false, false}},
        {"ccc-", {true, true, true, true}, {false, false, false, false}},
    };
    CampData& heros = *asset->StoryCampaignData[0]->Campaign;
    for (auto& mission : heros.Missions) mission->Rewards = {{1.0f, false, 0, MaterialOf()()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        for (size_t i = 0; i < 4; ++i) {
            heros.Missions[i]->ServerCampaignMissionData.reset();
            // A '3' counts as won because only 'p' does not. One attempt is recorded as used, so
            // the row reads 3 - 1 = 2 of 3, while a mission without a record keeps all 3.
            if (c.records[i] != '-') Record(*heros.Missions[i], c.records[i] != 'p', c.records[i] == '3' ? 3 : 0, 1);
        }
        Finder().Initialize(std::shared_ptr<const GameMaterial>(bolt));
        ASSERT_EQ(Finder().finderObjects.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const FinderMissionContainer& row = MissionRow(i);
            EXPECT_EQ(row.BattleButton->Interactable, c.battle[i]);
            EXPECT_EQ(row.AutoWinButton->Interactable, c.autoWin[i]);
            EXPECT_EQ(row.RemainingText->Key(),
                      c.records[i] == '-' ? "Remaining Attempts 3/3" : "Remaining Attempts 2/3");
            // The same cost of 6 decides the battle tests below, where 5 energy is too little and
            // 6 is enough.
            EXPECT_EQ(row.EnergyCostText->text, "<sprite=\"InlineIcons\" name=\"Energy\"> x6");
            EXPECT_EQ(row.rewards.size(), 1u);
        }
    }
}

TEST_F(FinderMenuTest, BattleSelectsTheMissionThenOpensWhatThePlayerNeeds) {
    CampData& heros = *asset->StoryCampaignData[0]->Campaign;
    // Only the second mission gives the material, so the finder's row 0 is mission index 1. The
    // win recorded on the first mission is what lets the second be battled.
    heros.Missions[1]->Rewards = {{1.0f, false, 0, MaterialOf()()}};
    Record(*heros.Missions[0], true);
    menu->OpenFinderMenu(std::shared_ptr<const GameMaterial>(bolt));
    FinderMissionContainer& row = MissionRow(0);
    // Checks the selection and then wipes it, so the next action has to store it again and cannot
    // pass on what an earlier one left. It runs after each outcome, because the mission is
    // selected even when a modal opens in place of the squad screen.
    const auto selected = [&] {
        EXPECT_EQ(SessionData::Int("MissionKey"), 1);
        EXPECT_EQ(SessionData::CampaignData, asset->StoryCampaignData[0]);
        EXPECT_EQ(SessionData::CurrentMission, heros.Missions[1]);
        SessionData::IntDict["MissionKey"] = -1;
        SessionData::CampaignData.reset();
        SessionData::CurrentMission.reset();
    };

    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 5);
    // Remembers how many modals have been spawned so far, so that the comparison sees only those
    // of the next action.
    size_t from = modals->Spawned().size();
    row.Battle();
    selected();
    EXPECT_EQ(SpawnedSince(from), std::vector<std::string>{"SpawnMoreEnergyModal"});

    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 6);
    row.Battle();
    selected();
    EXPECT_EQ(menu->TopMenu(), menu->SquadSelectMenu.Get());
    menu->CloseMenu();

    // Three used attempts take up the whole allowance of three. The wallet still holds 6 energy,
    // so the refresh modal is caused by the attempts and not by the cost.
    Record(*heros.Missions[1], false, 0, 3);
    from = modals->Spawned().size();
    row.Battle();
    selected();
    EXPECT_EQ(SpawnedSince(from), std::vector<std::string>{"SpawnRefreshAttemptsModal 3 10"});

    from = modals->Spawned().size();
    // Calls the action and not the button, so the button's Interactable flag plays no part in the
    // result.
    row.AutoWin();
    selected();
    EXPECT_EQ(SpawnedSince(from), std::vector<std::string>{"SpawnAutoWinModal 1"});
}

TEST_F(FinderMenuTest, AChallengeRowPlaysOnTheChallengesCurrency) {
    const auto& daily = asset->ChallengeCampaignData[0];
    daily->Campaign->Missions[0]->Rewards = {{1.0f, false, 0, CurrencyOf(protos::GOLD_CURRENCY)()}};
    Record(*daily->Campaign->Missions[0], true);
    // Plenty of ordinary energy, and the first battle still asks for more, because the challenge
    // draws on a currency of its own. Once that one holds 6, the same row goes on to the squad
    // screen.
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 100);
    Finder().Initialize(protos::GOLD_CURRENCY);
    ASSERT_EQ(Rows(), std::vector<std::string>{"Mission DailyM0"});

    MissionRow(0).Battle();
    EXPECT_EQ(SpawnedSince(0), std::vector<std::string>{"SpawnMoreEnergyModal"});
    Wallet::UpdateValueFromServer(protos::CHALLENGE2_ENERGY, 6);
    MissionRow(0).Battle();
    EXPECT_EQ(menu->TopMenu(), menu->SquadSelectMenu.Get());
    EXPECT_EQ(SessionData::CampaignData, daily);
}

TEST_F(FinderMenuTest, GoToRowsLeadToTheirPlace) {
    PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::Mission));
    engine::Object* o = engine::Object::Create("Row");
    // The row is built on its own, without a finder, and set up again for each target. Each setup
    // has to replace the former title, description and destination.
    auto* row = o->AddComponent<FinderGoContainer>();
    row->Title = Label("Title", o->transform());
    row->TaskDescriptionText = Label("Description", o->transform());

    row->InitializeTasks(protos::Weekly, "Chase Reward");
    row->GoTo();
    row->InitializeTasks(protos::Achievement, "desc");
    EXPECT_EQ(row->Title->Key(), "Achievement Task");
    row->GoTo();
    row->Initialize(FinderGoContainer::GoToType::Rush);
    EXPECT_EQ(row->Title->Key(), row->RushInfo.Title);
    EXPECT_EQ(row->TaskDescriptionText->Key(), row->RushInfo.Description);
    row->GoTo();
    row->Initialize(FinderGoContainer::GoToType::Challenges);
    row->GoTo();
    // Four calls to GoTo() give three entries: with the locks set above, the Challenges row spawns
    // no modal.
    EXPECT_EQ(SpawnedSince(0),
              (std::vector<std::string>{"SpawnTaskModal 1", "SpawnTaskModal 2", "SpawnRushPopupModal"}));
}

TEST_F(FinderMenuTest, ComingBackToTheFinderSearchesAgain) {
    AddStoreItem(*CurrencyOf(protos::GEM_CURRENCY)(), 2, 3);
    menu->OpenFinderMenu(protos::GEM_CURRENCY);
    ASSERT_EQ(Rows(), std::vector<std::string>{"Store"});
    // An ObjRef reads as false once its object is destroyed, so it can follow the old row without
    // keeping it alive.
    engine::ObjRef<engine::Object> before = Finder().finderObjects[0];

    // Uses up the last purchase while the finder is open: the item goes from 2 of 3 to 3 of 3. The
    // list does not have to follow until the player leaves for the mission menu and comes back.
    App::StoreResponse->mutable_storedata()->mutable_sections(0)->mutable_slots(0)->set_purchase_count(3);
    menu->OpenMissionMenu(asset->StoryCampaignData[0], false);
    menu->CloseMenu();
    EXPECT_EQ(menu->TopMenu(), &Finder());
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(NotAvailable());
    // The old row is checked only after a tick, which gives the engine a frame to finish
    // destroying it.
    engine::Engine::Tick(0.016f);
    EXPECT_FALSE(before);
}

}  // namespace
