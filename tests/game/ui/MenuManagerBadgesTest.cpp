/*
 * Checks how the home screen's buttons, red badges, home dot and experience bar follow the
 * player's state. Tests build that state by hand from unlock bits, currencies, gear, tasks, store
 * slots and a roster, call a static refresh of MenuManager, and read the outcome off the
 * HomeScreen. Rules with many cases are tables run through parameterised suites on one shared
 * fixture. Much of the state is static, so the fixture resets it before and after a test.
 * RefreshRedBadges gives one answer for all badges together, so a test of a single badge must
 * leave the others nothing to light.
 */
#include "game/ui/MenuManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/loop/Clock.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/GearInventory.h"
#include "game/meta/InboxManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/RedBadgeManager.h"
#include "game/meta/Tasks.h"
#include "game/meta/Wallet.h"
#include "game/mission/AllCampData.h"
#include "game/mission/App.h"
#include "game/mission/CampData.h"
#include "game/mission/CharData.h"
#include "game/mission/CurrencyConfig.h"
#include "game/mission/StarConfig.h"
#include "game/ui/DKButton.h"
#include "game/ui/MainMenuTasks.h"
#include "game/ui/PlayerProfile.h"
#include "protobuf/store.pb.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"

namespace {

using Locks = PlayerLocks::Locks;

// Joins unlock flags into the single integer that SetLocksFromServer takes; an empty list gives 0,
// which is nothing unlocked.
int32_t Bits(std::initializer_list<Locks> locks) {
    int32_t bits = 0;
    for (Locks l : locks) bits |= static_cast<int32_t>(l);
    return bits;
}

// Owns the home screen and the roster for one test. The screen sits in an optional so that its
// lifetime can be placed exactly: built after the app and the roster, destroyed before the static
// state is cleared.
class MenuManagerBadgesTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // Clears whatever an earlier test left behind, before the app and the screen are built on
        // top of it.
        Reset();
        app = CreateStandInApp(server);
        App::SetGameState(App::GameState::MainMenu);
        roster = engine::Object::Create("Players")->AddComponent<PlayerManager>();
        home.emplace();
    }
    void TearDown() override {
        // The screen goes first, while the managers and configs it was built against are still
        // set.
        home.reset();
        Reset();
        GameServerFixture::TearDown();
    }
    // Runs at both ends of a test. A new static that a test here fills belongs in this list, or
    // the test has to clear it itself.
    static void Reset() {
        MenuManager::ResetForTests();
        RedBadgeManager::ResetForTests();
        GearInventory::ResetForTests();
        Tasks::ResetForTests();
        Wallet::ResetForTests();
        App::TaskConfig.reset();
        App::CurrencyConfig.reset();
        App::ShardsConfig.reset();
    }

    // An owned character whose six gear slots each ask for `qty` of `material` at the character
    // level `levelRequired`; the first `crafted` slots are crafted already.
    std::shared_ptr<CharData> Character(bool locked, std::shared_ptr<GameMaterial> material, int32_t qty,
                                        int32_t levelRequired, int crafted, int64_t shards = 0) {
        auto base = std::make_shared<CharBaseData>();
        // The roster's size makes the identifier unique: the first character is Char0, the next
        // Char1. This relies on the character being added to the roster below before the next
        // call.
        base->InternalIdentifier = "Char" + std::to_string(roster->chars.size());
        for (GearPiece& piece : base->Gear) {
            GearTierUpgrade tier;
            tier.CharacterLevelRequired = levelRequired;
            // A quantity of 0 leaves the tier without materials, which makes it free to craft.
            if (qty > 0) tier.MaterialsRequired = {MaterialReq{material, qty}};
            piece.UpgradeData.Tiers = {tier};
        }
        protos::ProtoCharacter record;
        record.set_locked(locked);
        record.set_shards(shards);
        // Six flags are always written, the crafted ones first: crafted = 1 gives one true and
        // five false. No level is set on the record; the GearMarks table shows that a required
        // level of 1 is met and 2 is not.
        for (int i = 0; i < 6; ++i) record.add_gear_slots(i < crafted);
        auto character = std::make_shared<CharData>(base, record);
        roster->chars.push_back(character);
        return character;
    }
    static std::shared_ptr<GameMaterial> Material() {
        auto material = std::make_shared<GameMaterial>();
        material->Type = static_cast<GameMaterial::MatType>(7);
        material->Init();
        return material;
    }
    // A task of the catalogue with that progress, ready when `qty` reaches 5.
    static void ServerTask(std::vector<TaskPtr>& list, const std::string& guid, int32_t type, int64_t qty) {
        // A task needs two halves: the catalogue entry with its goal, and the client's ActiveTask
        // with the quantity, stored under the same guid. With the goal fixed at 5, a quantity of 5
        // is ready and 4 is one short.
        auto task = std::make_shared<Task>();
        task->taskGUID = guid;
        task->TaskTypeInt = type;
        task->Goal = 5;
        list.push_back(task);
        // The dictionary is created on first use, so several tasks added in one test share it.
        if (!Tasks::AllClientTasks) Tasks::AllClientTasks.emplace();
        auto active = std::make_shared<ActiveTask>(task);
        active->Qty = qty;
        (*Tasks::AllClientTasks)[guid] = active;
    }

    App* app = nullptr;
    PlayerManager* roster = nullptr;
    std::optional<HomeScreen> home;
};

// ---- Unlock gating of the home buttons --------------------------------------------------------

struct GateCase {
    int32_t locks;
    // Challenge, Arena, Raid, Events, Collection, Tasks, Store.
    std::array<bool, 7> interactable;
};
// GoogleTest finds this overload by argument type and prints the case through it; without one it
// would dump the struct's raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << "locks " << c.locks; }

class HomeButtonGating : public MenuManagerBadgesTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(HomeButtonGating, EachButtonFollowsItsUnlockBits) {
    MenuManager* menu = home->menu;
    // These point at the menu's own references, so assigning through them installs the buttons in
    // the menu. The order must match the interactable array of GateCase.
    std::array<engine::ObjRef<DKButton>*, 7> slots = {&menu->ChallengeButton, &menu->ArenaButton,
                                                       &menu->RaidButton,      &menu->EventsButton,
                                                       &menu->CollectionButton, &menu->TasksButton,
                                                       &menu->StoreButton};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        *slots[i] = engine::Object::Create("Button")->AddComponent<DKButton>();
        (*slots[i])->Interactable = !GetParam().interactable[i];  // a stale state the check replaces
    }
    PlayerLocks::SetLocksFromServer(GetParam().locks);
    menu->CheckLockedItems();
    std::array<bool, 7> actual{};
    for (std::size_t i = 0; i < slots.size(); ++i) actual[i] = (*slots[i])->Interactable;
    EXPECT_EQ(actual, GetParam().interactable);
}

// Rows with a single bit tie that bit to one button, so two swapped bits would fail. Tasks is the
// exception with two keys, 16 and 2. The last row sets the low fifteen bits, which include each
// bit used above it.
INSTANTIATE_TEST_SUITE_P(Table, HomeButtonGating, ::testing::Values(
    GateCase{0, {false, false, false, false, false, false, false}},
    GateCase{1024, {true, false, false, false, false, false, false}},   // Challenges
    GateCase{128, {false, true, false, false, false, false, false}},    // Arena
    GateCase{2048, {false, false, true, false, false, false, false}},   // Raid
    GateCase{512, {false, false, false, true, false, false, false}},    // Events
    GateCase{4, {false, false, false, false, true, false, false}},      // Collection
    GateCase{16, {false, false, false, false, false, true, false}},     // Tasks
    GateCase{2, {false, false, false, false, false, true, false}},      // Mission opens the tasks too
    GateCase{64, {false, false, false, false, false, false, true}},     // TutorialCompleted
    GateCase{1 | 8 | 32 | 256, {false, false, false, false, false, false, false}},  // bits no button reads
    GateCase{0x7fff, {true, true, true, true, true, true, true}}));

TEST_F(MenuManagerBadgesTest, MissingButtonsAreSkipped) {
    // Only the store button is installed, so the check has to pass over the references left empty
    // and still open the store.
    home->menu->StoreButton = engine::Object::Create("Store")->AddComponent<DKButton>();
    PlayerLocks::SetLocksFromServer(Bits({Locks::TutorialCompleted}));
    home->menu->CheckLockedItems();
    EXPECT_TRUE(home->menu->StoreButton->Interactable);
}

// ---- Shop badge ---------------------------------------------------------------------------------

struct ShopCase {
    const char* name;
    bool hasCost;
    protos::ProtoStoreSlotType type;
    int32_t purchases;
    // 0 means no limit: 40 purchases against 0 allowed still leave the slot ready, while 3 against
    // 3 use it up.
    int32_t allowed;
    int64_t keyBalance;  // of the vault key, which takes 3 fragments
    int32_t locks;
    bool lit;
};
void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

class ShopBadge : public MenuManagerBadgesTest, public ::testing::WithParamInterface<ShopCase> {};

// The slot is the only thing set up that could light a badge, so the overall answer and the shop's
// own badge must agree.
TEST_P(ShopBadge, LightsForAFreeSlotOrAPayableVaultKey) {
    const ShopCase c = GetParam();
    auto config = std::make_shared<CurrencyConfig>();
    auto key = std::make_shared<GachaCurrency>();
    key->Identifier = protos::BASIC_GACHA_CURRENCY;
    // The balance counts fragments: with a cost of one key, 3 fragments pay for it and 2 do not.
    key->AmountNeededForUnlock = 3;
    auto gold = std::make_shared<Currency>();
    gold->Identifier = protos::GOLD_CURRENCY;
    config->Currencies = {gold, key};
    App::CurrencyConfig = config;
    Wallet::UpdateDiffFromServer(protos::BASIC_GACHA_CURRENCY, c.keyBalance);
    // The slot's price of 1 gold is easily covered, so the paid item row stays dark because of its
    // kind and not for lack of money.
    Wallet::UpdateDiffFromServer(protos::GOLD_CURRENCY, 1000);

    auto store = std::make_shared<protos::ProtoGetStoreResponse>();
    auto* section = store->mutable_storedata()->add_sections();
    auto* slot = section->add_slots();
    slot->set_slot_type(c.type);
    slot->set_purchase_count(c.purchases);
    slot->set_max_purchases_allowed(c.allowed);
    // Calling mutable_cost creates the message even if nothing is set on it, so a free slot must
    // never reach this call.
    if (c.hasCost) {
        slot->mutable_cost()->set_reward_sub_type(c.type == protos::GachaSlot ? protos::BASIC_GACHA_CURRENCY
                                                                               : protos::GOLD_CURRENCY);
        slot->mutable_cost()->set_quantity(1);
    }
    App::StoreResponse = store;
    PlayerLocks::SetLocksFromServer(c.locks);

    EXPECT_EQ(MenuManager::RefreshRedBadges(false), c.lit);
    EXPECT_EQ(home->shop->GetRedBadged(), c.lit);
}

// The TutorialCompleted bit as a plain integer, for use in the tables.
constexpr int32_t kTutorial = 64;

// Two conditions have to meet in each lit row: a slot that is free or a vault key that can be
// paid, and the tutorial bit. The two rows named before the tutorial repeat a lit slot kind
// without that bit.
INSTANTIATE_TEST_SUITE_P(Table, ShopBadge, ::testing::Values(
    ShopCase{"free_unlimited_after_many_purchases", false, protos::ItemSlot, 40, 0, 0, kTutorial, true},
    ShopCase{"free_with_purchases_left", false, protos::ItemSlot, 2, 3, 0, kTutorial, true},
    ShopCase{"free_all_purchases_made", false, protos::ItemSlot, 3, 3, 0, kTutorial, false},
    ShopCase{"vault_key_exactly_payable", true, protos::GachaSlot, 0, 1, 3, kTutorial, true},
    ShopCase{"vault_key_before_the_tutorial", true, protos::GachaSlot, 0, 1, 3, 0, false},
    ShopCase{"vault_key_one_short", true, protos::GachaSlot, 0, 1, 2, kTutorial, false},
    ShopCase{"paid_item_slot", true, protos::ItemSlot, 0, 1, 0, kTutorial, false},
    ShopCase{"free_slot_before_the_tutorial", false, protos::ItemSlot, 0, 0, 0, 0, false}));

TEST_F(MenuManagerBadgesTest, ShopWalkStopsAtTheFirstReadySlotAcrossSections) {
    auto store = std::make_shared<protos::ProtoGetStoreResponse>();
    // Bought once with one purchase allowed, so this section has nothing ready and the walk must
    // go on to the next one.
    auto* sold = store->mutable_storedata()->add_sections()->add_slots();
    sold->set_purchase_count(1);
    sold->set_max_purchases_allowed(1);
    store->mutable_storedata()->add_sections()->add_slots();  // free and unlimited
    App::StoreResponse = store;
    PlayerLocks::SetLocksFromServer(kTutorial);
    EXPECT_TRUE(MenuManager::RefreshRedBadges(false));
    EXPECT_TRUE(home->shop->GetRedBadged());
}

// ---- Tasks, task track, home dot and the guards -------------------------------------------------

TEST_F(MenuManagerBadgesTest, ReadyTaskLightsTheTasksBadgeOnlyOnceTasksOrMissionIsUnlocked) {
    App::TaskConfig = std::make_shared<Tasks>();
    // The quantity equals the goal, so the task is ready from the start and only the unlock bits
    // vary below.
    ServerTask(App::TaskConfig->Dailies, "d", protos::Daily, 5);

    EXPECT_FALSE(MenuManager::RefreshRedBadges(false));
    EXPECT_FALSE(home->tasks->GetRedBadged());
    // Either bit is enough by itself, the same pair that opens the tasks button in the gating
    // table.
    for (Locks bit : {Locks::Tasks, Locks::Mission}) {
        PlayerLocks::SetLocksFromServer(static_cast<int32_t>(bit));
        EXPECT_TRUE(MenuManager::RefreshRedBadges(false));
        EXPECT_TRUE(home->tasks->GetRedBadged());
    }
}

TEST_F(MenuManagerBadgesTest, ClaimableTrackTaskLightsTheHomeDotWithNoBadgeLit) {
    App::TaskConfig = std::make_shared<Tasks>();
    // This task has reached its goal but is already claimed. The track must pass over it to the
    // next one, or the first refresh below would go by the wrong task.
    ServerTask(App::TaskConfig->MainMenuAchievementsList, "done", 0, 5);
    (*Tasks::AllClientTasks)["done"]->Claimed = true;
    ServerTask(App::TaskConfig->MainMenuAchievementsList, "shown", 0, 4);
    home->menu->MainMenuTasks = engine::Object::Create("Track")->AddComponent<MainMenuTasks>();

    EXPECT_FALSE(MenuManager::RefreshRedBadges(false));  // the shown task is one short
    (*Tasks::AllClientTasks)["shown"]->Qty = 5;
    // The badges checked below all stay dark, so this answer and the home dot come from the track
    // alone.
    EXPECT_TRUE(MenuManager::RefreshRedBadges(false));
    EXPECT_TRUE(MenuManager::HomeRedBadgeActive());
    for (RedBadgeComponent* badge : {home->challenges, home->shop, home->collection, home->tasks})
        EXPECT_FALSE(badge->GetRedBadged());
}

// Each refresh sets the dot exactly once, and the event fires even when the value stays false: two
// refreshes count 2, and the direct set makes 3. Listeners therefore cannot take the event as
// proof of a change.
TEST_F(MenuManagerBadgesTest, EverySetOfTheHomeDotRaisesItsEventChangedOrNot) {
    EXPECT_EQ(home->homeDotSets, 0);
    MenuManager::RefreshRedBadges(false);
    MenuManager::RefreshRedBadges(false);
    EXPECT_FALSE(MenuManager::HomeRedBadgeActive());
    EXPECT_EQ(home->homeDotSets, 2);
    MenuManager::HomeRedBadgeActive(true);
    EXPECT_TRUE(MenuManager::HomeRedBadgeActive());
    EXPECT_EQ(home->homeDotSets, 3);
}

struct ChallengeCase {
    const char* name;
    int32_t days;       // DayOfTheWeek bits of the challenge; the player's day is a Saturday (64)
    int64_t balance;    // of its play currency
    int32_t minCharacters;
    int32_t locks;
    bool lit;
};
void PrintTo(const ChallengeCase& c, std::ostream* os) { *os << c.name; }

// Adds the campaign manager and the fixed clock to the state that has to be undone, and does so
// before the base class takes the home screen down. A clock left fixed would carry over into later
// tests.
class ChallengesBadge : public MenuManagerBadgesTest, public ::testing::WithParamInterface<ChallengeCase> {
protected:
    void TearDown() override {
        CampaignManager::ResetForTests();
        engine::Clock::ResetForTests();
        MenuManagerBadgesTest::TearDown();
    }
};

TEST_P(ChallengesBadge, LightsForAPlayableChallengeOfTodayOnceUnlocked) {
    const ChallengeCase c = GetParam();
    // The clock takes milliseconds, and the LL suffix makes the product 64-bit, as it would
    // overflow a 32-bit integer.
    engine::Clock::SetNowForTests(1710000000LL * 1000);  // Saturday 9 March 2024, 16:00 UTC
    auto entry = std::make_shared<AllCampData::ChallengeStorageData>();
    entry->Currency = protos::CHALLENGE1_ENERGY;
    entry->Campaign = std::make_shared<CampData>();
    entry->Campaign->DaysOfTheWeek = c.days;
    entry->Campaign->MinCharacters = c.minCharacters;
    auto campaigns = std::make_shared<AllCampData>();
    campaigns->ChallengeCampaignData = {entry};
    engine::Object* object = engine::Object::Create("Campaigns");
    // The component is added while the object is inactive, so the manager already has its
    // campaigns when the object becomes active.
    object->SetActive(false);
    object->AddComponent<CampaignManager>()->CampaignsSO = campaigns;
    object->SetActive(true);
    home->menu->ChallengesMenu = engine::Object::Create("Challenges")->AddComponent<ChallengesMenu>();
    // This one character meets a minimum of 1 and misses a minimum of 2. It needs 3 of a material
    // that nobody holds, so the collection cannot light and blur the answer.
    Character(false, Material(), 3, 1, 0);
    Wallet::UpdateDiffFromServer(protos::CHALLENGE1_ENERGY, c.balance);
    PlayerLocks::SetLocksFromServer(c.locks);

    EXPECT_EQ(MenuManager::RefreshRedBadges(false), c.lit);
    EXPECT_EQ(home->challenges->GetRedBadged(), c.lit);
}

constexpr int32_t kChallenges = 1024;

// The first row meets all four conditions: unlocked, open today, at least one run's currency and
// enough characters. Each later row breaks just one of them, so a failing row names the condition
// at fault.
INSTANTIATE_TEST_SUITE_P(Table, ChallengesBadge, ::testing::Values(
    ChallengeCase{"playable_today", 64 | 2, 1, 1, kChallenges, true},
    ChallengeCase{"before_the_unlock", 64 | 2, 1, 1, 0, false},
    ChallengeCase{"no_run_left", 64, 0, 1, kChallenges, false},
    ChallengeCase{"not_today", 1 | 2, 1, 1, kChallenges, false},
    ChallengeCase{"roster_too_small", 64, 1, 2, kChallenges, false}));

// The three things a refresh needs before it may touch any badge; each is taken away in a run of
// its own.
enum class Missing { PlayerRecord, Initialization, Manager };
void PrintTo(Missing m, std::ostream* os) { *os << static_cast<int>(m); }

class RefreshGuards : public MenuManagerBadgesTest, public ::testing::WithParamInterface<Missing> {};

TEST_P(RefreshGuards, ChangeNothingAndAnswerFalse) {
    App::StoreResponse = [] {
        auto store = std::make_shared<protos::ProtoGetStoreResponse>();
        store->mutable_storedata()->add_sections()->add_slots();  // free: lights the shop
        return store;
    }();
    PlayerLocks::SetLocksFromServer(kTutorial);
    // Nothing in this test earns the collection badge, so a refresh that got past its guard would
    // clear it, just as it would light the shop.
    home->collection->SetRedBadge(true);
    MenuManager::HomeRedBadgeActive(true);
    // Read after the set above, which has raised the event once itself.
    const int sets = home->homeDotSets;
    switch (GetParam()) {
        case Missing::PlayerRecord: SessionData::ServerPlayerData.reset(); break;
        case Missing::Initialization: App::IsInitialized = false; break;
        case Missing::Manager: App::Menu.MenuManager.Reset(); break;
    }
    EXPECT_FALSE(MenuManager::RefreshRedBadges(false));
    EXPECT_FALSE(home->shop->GetRedBadged());
    EXPECT_TRUE(home->collection->GetRedBadged());
    EXPECT_TRUE(MenuManager::HomeRedBadgeActive());
    // The free slot would make a refresh set the dot to true, the value it already has. Only the
    // event count can show that no set took place.
    EXPECT_EQ(home->homeDotSets, sets);
}

INSTANTIATE_TEST_SUITE_P(Table, RefreshGuards,
                         ::testing::Values(Missing::PlayerRecord, Missing::Initialization, Missing::Manager));

// ---- Collection marks ---------------------------------------------------------------------------

struct GearCase {
    const char* name;
    bool locked;
    int32_t held;
    int32_t qty;
    int32_t levelRequired;
    int crafted;
    std::array<bool, 6> marks;
};
void PrintTo(const GearCase& c, std::ostream* os) { *os << c.name; }

class GearMarks : public MenuManagerBadgesTest, public ::testing::WithParamInterface<GearCase> {};

// One row fixes three results: the six marks, the character's own flag and the returned answer.
// The last two are true as soon as any mark is.
TEST_P(GearMarks, MarkCraftableSlotsAndReadyTiersOfOwnedCharacters) {
    const GearCase c = GetParam();
    auto material = Material();
    if (c.held > 0) GearInventory::GainItem(*material, c.held, false);
    auto character = Character(c.locked, material, c.qty, c.levelRequired, c.crafted);
    // An array made with empty braces is all false, so this asks whether the row expects at least
    // one mark.
    const bool any = c.marks != std::array<bool, 6>{};

    EXPECT_EQ(MenuManager::UpdateCollectionRedBadge(false), any);
    EXPECT_EQ(character->GearRedBadges, c.marks);
    EXPECT_EQ(character->HasRedBadge, any);
}

constexpr std::array<bool, 6> kAll = {true, true, true, true, true, true};
constexpr std::array<bool, 6> kNone = {};

// Three pieces held mark all six slots although each asks for 3, because every slot is judged
// alone and the stock is not shared out. A crafted slot loses its mark while others remain, as in
// the free tier row, but with all six crafted the tier itself is ready and every slot is marked. A
// locked character gets no marks either way.
INSTANTIATE_TEST_SUITE_P(Table, GearMarks, ::testing::Values(
    GearCase{"materials_held", false, 3, 3, 1, 0, kAll},
    GearCase{"locked_with_every_material", true, 3, 3, 1, 0, kNone},
    GearCase{"one_material_short", false, 2, 3, 1, 0, kNone},
    GearCase{"level_too_low", false, 3, 3, 2, 0, kNone},
    GearCase{"crafted_slot_of_a_free_tier", false, 0, 0, 1, 1, {false, true, true, true, true, true}},
    GearCase{"every_slot_crafted", false, 0, 3, 1, 6, kAll},
    GearCase{"locked_every_slot_crafted", true, 0, 3, 1, 6, kNone}));

// With no material held, promotion by shards is the only way to a badge: 100 shards are enough
// here and 10 are not.
TEST_F(MenuManagerBadgesTest, BreakAfterTrueStopsAtTheFirstPromotableCharacter) {
    App::ShardsConfig = std::make_shared<StarConfig>(StarConfig{{{10}, {20}, {30}}});
    auto material = Material();
    auto first = Character(false, material, 3, 1, 0, 10);  // no shards past its star, nothing held
    auto promotable = Character(false, material, 3, 1, 0, 100);
    auto later = Character(false, material, 3, 1, 0, 10);
    // Old marks are planted to show which characters the walk visits: a visited one has its marks
    // worked out anew, one not reached keeps them.
    first->HasRedBadge = true;
    later->HasRedBadge = true;
    later->GearRedBadges[2] = true;

    // The walk clears the first character, finds the second promotable and stops, so the third
    // still carries its old marks.
    EXPECT_TRUE(MenuManager::UpdateCollectionRedBadge(true));
    EXPECT_FALSE(first->HasRedBadge);
    EXPECT_TRUE(later->HasRedBadge);
    EXPECT_TRUE(later->GearRedBadges[2]);

    // Without the early stop the whole roster is worked out again, and the third character loses
    // its marks too.
    EXPECT_TRUE(MenuManager::UpdateCollectionRedBadge(false));
    EXPECT_EQ(std::vector<bool>({first->HasRedBadge, promotable->HasRedBadge, later->HasRedBadge}),
              std::vector<bool>({false, true, false}));
    EXPECT_FALSE(later->GearRedBadges[2]);
}

TEST_F(MenuManagerBadgesTest, CollectionResultLightsItsBadgeWithoutAnyUnlock) {
    auto material = Material();
    GearInventory::GainItem(*material, 3, false);
    Character(false, material, 3, 1, 0);
    EXPECT_TRUE(MenuManager::RefreshRedBadges(false));
    EXPECT_TRUE(home->collection->GetRedBadged());
    // Ignoring the collection also turns off the badge lit a moment ago; it does not leave it as
    // it was.
    EXPECT_FALSE(MenuManager::RefreshRedBadges(true));  // collections ignored
    EXPECT_FALSE(home->collection->GetRedBadged());
}

// ---- Inbox dot ----------------------------------------------------------------------------------

class InboxDot : public MenuManagerBadgesTest, public ::testing::WithParamInterface<std::vector<bool>> {};

// Each message's read flag comes from the parameter, and one unread message anywhere in the list
// is enough. An empty inbox counts as read.
TEST_P(InboxDot, LitWhileAnyMessageIsUnread) {
    App::Menu.InboxManager = std::make_shared<InboxManager>();
    bool unread = false;
    for (bool read : GetParam()) {
        auto message = std::make_shared<protos::ProtoInboxMessage>();
        message->set_read(read);
        App::Menu.InboxManager->Messages.push_back({message, nullptr});
        unread = unread || !read;
    }
    home->inbox->SetRedBadge(!unread);  // the opposite of what it must show
    MenuManager::RefreshOptionsRedBadge();
    EXPECT_EQ(home->inbox->GetRedBadged(), unread);
    // The fixture's Reset does not cover the inbox, so the test drops it here.
    App::Menu.InboxManager.reset();
}

// The last list has its unread message in second place, so a check of the first message alone
// would fail.
INSTANTIATE_TEST_SUITE_P(Table, InboxDot, ::testing::Values(
    std::vector<bool>{}, std::vector<bool>{false}, std::vector<bool>{true, true}, std::vector<bool>{true, false}));

// ---- XP bar -------------------------------------------------------------------------------------

struct XpCase {
    int32_t storedLevel;
    int64_t xp;
    int32_t level;         // stored afterwards
    std::string barText;
    float current;
    float goal;
};
void PrintTo(const XpCase& c, std::ostream* os) { *os << "level " << c.storedLevel << " xp " << c.xp; }

class XpBar : public MenuManagerBadgesTest, public ::testing::WithParamInterface<XpCase> {};

// Thresholds of 100 and 250 give three levels. An amount of 249 lies in level 2, which starts at
// 100 and is 150 wide, so the bar reads 149 / 150.
TEST_P(XpBar, RecomputeShowsTheProgressWithinTheLevel) {
    const XpCase c = GetParam();
    app->PlayerExperienceAsset.XpProgression = {100, 250};
    SessionData::ServerPlayerData->set_level(c.storedLevel);
    SessionData::ServerPlayerData->set_xp(c.xp);

    MenuManager::InitializePlayerXP(-1);
    EXPECT_EQ(SessionData::ServerPlayerData->level(), c.level);
    EXPECT_EQ(home->BarText(), c.barText);
    EXPECT_EQ(home->bar->CurrentAmount(), c.current);
    EXPECT_EQ(home->bar->GoalAmount(), c.goal);
    EXPECT_EQ(home->levelText->text, std::to_string(c.level));
    EXPECT_TRUE(home->avatar->LevelShown);
    EXPECT_EQ(home->avatar->Level, c.level);
}

// In the last two rows the stored level lags behind. At 100 the experience is worth level 2, one
// above the stored 1: the number stays at 1 while the bar already shows level 2's range. At 400 it
// is worth the top level, and there the stored level jumps straight to 3.
INSTANTIATE_TEST_SUITE_P(Table, XpBar, ::testing::Values(
    XpCase{1, 0, 1, "0 / 100", 0, 100},
    XpCase{1, 99, 1, "99 / 100", 99, 100},
    XpCase{2, 100, 2, "0 / 150", 0, 150},      // a threshold counts as the next level
    XpCase{2, 249, 2, "149 / 150", 149, 150},
    XpCase{3, 250, 3, "MAX", 1, 1},            // the top level: full bar
    XpCase{1, 400, 3, "MAX", 1, 1},
    XpCase{1, 100, 1, "0 / 150", 0, 150}));    // the level-up is still to be shown: kept

TEST_F(MenuManagerBadgesTest, StoredLevelFarBelowTheExperienceIsRaisedToTheOneBelow) {
    app->PlayerExperienceAsset.XpProgression = {100, 250, 500};
    SessionData::ServerPlayerData->set_level(1);
    SessionData::ServerPlayerData->set_xp(300);
    const int sets = home->homeDotSets;
    MenuManager::InitializePlayerXP(-1);
    // 300 experience is worth level 3, two above the stored 1. The level is raised to 2 and not 3,
    // so one level-up is left to show, while the bar shows level 3's range: 300 - 250 = 50 of 500
    // - 250 = 250.
    EXPECT_EQ(SessionData::ServerPlayerData->level(), 2);
    EXPECT_EQ(home->BarText(), "50 / 250");
    EXPECT_EQ(home->homeDotSets, sets + 1);  // the badges follow the repaired level
}

TEST_F(MenuManagerBadgesTest, StoredLevelAboveTheExperienceLiftsTheExperience) {
    app->PlayerExperienceAsset.XpProgression = {100, 250, 500, 1000};
    SessionData::ServerPlayerData->set_level(3);
    SessionData::ServerPlayerData->set_xp(120);
    LogCapture log;
    MenuManager::InitializePlayerXP(-1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Players level surpasses their expected XP amount."});
    // 120 is worth only level 2, but the stored level wins: the experience is lifted to 250, where
    // level 3 begins, and the bar starts that level at 0.
    EXPECT_EQ(SessionData::ServerPlayerData->xp(), 250);
    EXPECT_EQ(SessionData::ServerPlayerData->level(), 3);
    EXPECT_EQ(home->BarText(), "0 / 250");  // the start of the stored level
    EXPECT_EQ(home->avatar->Level, 3);
}

TEST_F(MenuManagerBadgesTest, StoredTopLevelWithoutTheExperienceOnlyReadsMax) {
    app->PlayerExperienceAsset.XpProgression = {100, 250};
    SessionData::ServerPlayerData->set_level(3);
    SessionData::ServerPlayerData->set_xp(10);
    // Marker amounts that no calculation here would give. Finding 7 afterwards proves that only
    // the text was changed and the bar itself was not touched.
    home->bar->Init(7, 9, true);
    MenuManager::InitializePlayerXP(-1);
    EXPECT_EQ(home->BarText(), "MAX");
    EXPECT_EQ(home->bar->CurrentAmount(), 7);
    EXPECT_EQ(home->levelText->text, "3");
    // The avatar's level stays unset on this path, unlike at a top level reached through
    // experience.
    EXPECT_FALSE(home->avatar->LevelShown);
}

TEST_F(MenuManagerBadgesTest, LevelUpStartsTheBarOverAndGainsMoveItWithinTheLevel) {
    app->PlayerExperienceAsset.XpProgression = {100, 250};
    SessionData::ServerPlayerData->set_level(2);
    SessionData::ServerPlayerData->set_xp(130);
    MenuManager::InitializePlayerXP(250);  // its value is not used
    // 130 lies 30 past level 2's start at 100, whatever number is passed in.
    EXPECT_EQ(home->BarText(), "30 / 150");

    SessionData::ServerPlayerData->set_xp(175);
    MenuManager::UpdatePlayerXP(false);
    EXPECT_EQ(home->BarText(), "75 / 150");
    // A gain moves the bar over time: the text is at the new amount at once while the fill is
    // still running.
    EXPECT_TRUE(home->bar->IsFilling());

    // The experience is still 175, so it is the flag and not the amount that makes the bar full
    // and the text read MAX.
    MenuManager::UpdatePlayerXP(true);
    EXPECT_EQ(home->BarText(), "MAX");
    EXPECT_EQ(home->bar->CurrentPercent(), 1.0f);
}

TEST_F(MenuManagerBadgesTest, WithoutAPlayerRecordTheBarIsLeftAlone) {
    app->PlayerExperienceAsset.XpProgression = {100, 250};
    // The thresholds are in place, so the absent record is what stops both calls. They must give
    // up before reading a level or experience from it.
    SessionData::ServerPlayerData.reset();
    MenuManager::InitializePlayerXP(-1);
    MenuManager::UpdatePlayerXP(true);
    EXPECT_EQ(home->BarText(), "");
    EXPECT_FALSE(home->avatar->LevelShown);
}

TEST_F(MenuManagerBadgesTest, ATapOnTheHomeAvatarOpensThePlayersOwnProfile) {
    engine::Object* screen = engine::Object::Create("Profile", home->menu->transform());
    // The profile starts hidden, so being the top menu later has to come from the tap.
    screen->SetActive(false);
    home->menu->PlayerProfile = screen->AddComponent<PlayerProfile>();
    app->PlayerExperienceAsset.XpProgression = {100, 250};
    MenuManager::UpdatePlayerIcon(2);

    home->avatar->ButtonRelease();
    EXPECT_EQ(home->menu->TopMenu(), home->menu->PlayerProfile.Get());
    // The same screen type can show other players, and this flag marks the profile as the player's
    // own.
    EXPECT_TRUE(home->menu->PlayerProfile->bLocalPlayer);
    home->avatar->ButtonRelease();
    EXPECT_EQ(home->menu->TopMenu(), home->menu->PlayerProfile.Get()) << "the profile is never pushed twice";
}

}  // namespace
