/*
 * Runs the arena screens against a fake server and checks the requests they send, the texts and
 * pictures they show and the state they keep. The comparer tests pin down the character order
 * first, because the default squads and the thumbnail lists follow it. The ArenaScreens fixture
 * then wires a home menu, modals and a roster; a test opens a screen through the menu, presses its
 * buttons by calling the handlers, and answers the requests itself. Squads live in App::ArenaData
 * for defence and in Prefs for attack, while SessionData holds the opponent list's expiry and the
 * selected opponent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/RedBadgeManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/ArenaConfig.h"
#include "game/mission/CharData.h"
#include "game/mission/Consts.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/GenericConfirmModal.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/ArenaBattleContainer.h"
#include "game/ui/ArenaDefenseContainer.h"
#include "game/ui/ArenaMainContainer.h"
#include "game/ui/ArenaMatchResultView.h"
#include "game/ui/ArenaMatchResultsContainer.h"
#include "game/ui/ArenaOrderComparer.h"
#include "game/ui/ArenaRewardEntry.h"
#include "game/ui/ArenaSelectOpponentContainer.h"
#include "game/ui/ArenaSelectOpponentView.h"
#include "game/ui/CharThumb.h"
#include "game/ui/DKButton.h"
#include "protobuf/arena.pb.h"
#include "protobuf/common.pb.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInApp.h"
#include "tests/support/ThumbTemplate.h"

namespace {

using engine::Object;

// 2024-03-01T12:00:00Z.
constexpr int64_t kNow = 1709294400;

// Short form of a character. The name doubles as display name, identifier and sprite name, so the
// slot pictures and the thumbnails can be checked by the same word. An id of 0 is what an empty
// squad slot holds.
struct Hero {
    std::string name;
    float power = 0.0f;
    int32_t id = 0;
    bool locked = false;
};

// Joins the two halves of a character: the fixed data, whose BaseAttack carries the power, and the
// server's record, which carries the lock. Both get the same id, since squads refer to characters
// by it.
std::shared_ptr<CharData> Make(const Hero& h) {
    auto base = std::make_shared<CharBaseData>();
    base->DisplayName = h.name;
    base->InternalIdentifier = h.name;
    base->BaseAttack = h.power;
    base->ID = static_cast<protos::ProtoCharacterId>(h.id);
    base->MainImage = engine::Sprite::Create(h.name, {0, 0, 10, 10});
    protos::ProtoCharacter server;
    server.set_type(h.id);
    server.set_locked(h.locked);
    return std::make_shared<CharData>(base, server);
}

// ---- The order ----

struct OrderCase {
    const char* name;
    Hero x;
    Hero y;
    int expected;  // the sign of Compare(x, y)
};

// Each case is compared in both directions, so a comparer that breaks the symmetry a sort depends
// on fails even when the listed direction is right.
class ArenaOrder : public ::testing::TestWithParam<OrderCase> {};

// Reduces a result to -1, 0 or 1, as just the sign of Compare matters in the table.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST_P(ArenaOrder, ComparesAsTheScreensListThem) {
    const OrderCase c = GetParam();
    const auto x = Make(c.x);
    const auto y = Make(c.y);
    EXPECT_EQ(Sign(ArenaOrderComparer::Compare(x.get(), y.get())), c.expected);
    EXPECT_EQ(Sign(ArenaOrderComparer::Compare(y.get(), x.get())), -c.expected) << "antisymmetric";
}

// Each case sets one rule against a tempting wrong answer. A locked character with power 900 still
// follows an unlocked one with 1. "Zed" precedes "abe" because capitals come first in ordinal
// order, while an order that ignores case would swap them. Among locked characters power no longer
// counts, so A with 1 precedes B with 900.
INSTANTIATE_TEST_SUITE_P(Table, ArenaOrder, ::testing::Values(
    OrderCase{"UnlockedBeforeLocked", {"Z", 1.0f}, {"A", 900.0f, 0, true}, -1},
    OrderCase{"StrongerFirst", {"Z", 20.0f}, {"A", 10.0f}, -1},
    OrderCase{"EqualPowerByOrdinalName", {"Zed", 5.0f}, {"abe", 5.0f}, -1},
    OrderCase{"LockedAmongThemselvesByName", {"A", 1.0f, 0, true}, {"B", 900.0f, 0, true}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A null pointer is legal on either side and sorts behind a real character, so lists with gaps can
// be ordered without checks beforehand.
TEST(ArenaOrderMissing, AMissingCharacterGoesLast) {
    const auto hero = Make({"A"});
    EXPECT_EQ(ArenaOrderComparer::Compare(nullptr, hero.get()), 1);
    EXPECT_EQ(ArenaOrderComparer::Compare(hero.get(), nullptr), -1);
}

// ---- The screens ----

engine::Text* Label(const char* name, Object* parent) {
    return Object::Create(name, parent->transform())->AddComponent<engine::Text>();
}
// Five by default, the number of slots in a squad.
std::vector<engine::ObjRef<engine::Image>> Images(const char* name, Object* parent, int n = 5) {
    std::vector<engine::ObjRef<engine::Image>> images;
    for (int i = 0; i < n; ++i)
        images.emplace_back(Object::Create(name, parent->transform())->AddComponent<engine::Image>());
    return images;
}
// The object is switched off before the component is added, so a screen starts closed and its
// fields can be wired before the menu opens it.
template <class T>
T* Screen(const char* name) {
    Object* object = Object::Create(name);
    object->SetActive(false);
    return object->AddComponent<T>();
}

// The types fill the squad slots in order, with 0 for an empty one, and the list may be shorter
// than five. Without withPlayer the player message stays unset, which is different from a player
// with empty fields.
protos::ProtoArenaOpponent Opponent(const std::string& id, int32_t rank, const std::vector<int32_t>& types,
                                    bool withPlayer = true) {
    protos::ProtoArenaOpponent opponent;
    if (withPlayer) {
        opponent.mutable_player()->set_id(id);
        opponent.mutable_player()->set_name("Name " + id);
        opponent.mutable_player()->set_level(7);
    }
    opponent.set_rank(rank);
    for (int32_t type : types) opponent.add_characters()->set_type(type);
    return opponent;
}

// A main menu with its six arena screens wired as the designer builds them, a modal manager with
// the confirm modal, and a roster of seven characters (the weakest locked).
class ArenaScreens : public MetaFixture {
protected:
    // Static state is cleared first, since a previous suite may have left some. The dormant App
    // comes before the home screen, and the home screen before MakeScreens, which registers the
    // screens with its menu.
    void SetUp() override {
        MetaFixture::SetUp();
        RedBadgeManager::ResetForTests();
        CommonAudio::ResetForTests();
        ModalManager::ResetForTests();
        ArenaSelectOpponentContainer::ResetForTests();
        engine::Prefs::DeleteAll();
        engine::Clock::SetNowForTests(kNow * 1000);
        CreateDormantApp();
        home = std::make_unique<HomeScreen>();
        MakeModals();
        MakeScreens();
        roster = Object::Create("Roster")->AddComponent<PlayerManager>();
        Roster({{"Ace", 70.0f, 1}, {"Bo", 60.0f, 2}, {"Cy", 50.0f, 3}, {"Di", 40.0f, 4}, {"Ed", 30.0f, 5},
                {"Fi", 20.0f, 6}, {"Gu", 10.0f, 7, true}});
        auto config = std::make_shared<ArenaConfig>();
        // Gem price by number of refreshes already made: free, then 10, then 20. The last entry
        // goes on applying after the list runs out.
        config->OpponentRefreshCost = {0, 10, 20};
        App::ArenaConfig = config;
        // One frame of zero length lets the newly built objects settle before a test opens a
        // screen.
        engine::Engine::Tick(0.0f);
    }
    // The home screen goes first, while the App statics it was used with are still set. The base
    // fixture is torn down last.
    void TearDown() override {
        home.reset();
        App::Instance = nullptr;
        App::Menu = {};
        App::ArenaConfig.reset();
        ArenaSelectOpponentContainer::ResetForTests();
        ModalManager::ResetForTests();
        CommonAudio::ResetForTests();
        RedBadgeManager::ResetForTests();
        engine::Prefs::DeleteAll();
        MetaFixture::TearDown();
    }

    // The manager sits on an inactive object until its parent and template are assigned, and is
    // activated after that, so it does not come to life half wired.
    void MakeModals() {
        Object* holder = Object::Create("Modals");
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();
        Object* confirm = Object::CreateTemplate("Confirm");
        modals->GenericConfirmModalTemplate = confirm->AddComponent<GenericConfirmModal>();
        holder->SetActive(true);
    }
    // Each screen is stored in the menu manager, which is how the Open... calls reach it. The
    // variable o names the object of the screen being wired and moves on from one screen to the
    // next.
    void MakeScreens() {
        MenuManager& m = *home->menu;
        main = Screen<ArenaMainContainer>("Arena");
        Object* o = main->gameObject();
        main->PayoutInText = Label("Payout", o);
        main->PlayerRankText = Label("Rank", o);
        main->WarningLabelText = Label("Warning", o);
        main->MatchResultsRedBadgeText = Label("Results badge", o);
        main->BattleButton = Object::Create("Battle", o->transform())->AddComponent<DKButton>();
        main->CharacterImages = Images("Slot", o);
        // Shows up in the payout text as #FF8000FF: 0.5 becomes 128, which is 80 in hex.
        main->PayoutTextColor = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
        m.ArenaMainContainer = main;

        defense = Screen<ArenaDefenseContainer>("Arena defense");
        o = defense->gameObject();
        defense->PowerText = Label("Power", o);
        defense->WarningText = Label("Warning", o);
        defense->CharacterImages = Images("Slot", o);
        defense->SetDefenseButton = Object::Create("Set", o->transform())->AddComponent<DKButton>();
        defense->CharThumbContainer = Object::Create("Thumbs", o->transform())->transform();
        defense->ThumbTemplate = MakeThumbTemplate();
        m.ArenaDefenseContainer = defense;

        battle = Screen<ArenaBattleContainer>("Arena battle");
        o = battle->gameObject();
        battle->PlayerCharacterImages = Images("Player slot", o);
        battle->OpponentCharacterImages = Images("Opponent slot", o);
        battle->BattleButton = Object::Create("Battle", o->transform())->AddComponent<DKButton>();
        battle->CharThumbContainer = Object::Create("Thumbs", o->transform())->transform();
        battle->PlayerPowerText = Label("Power", o);
        battle->OpponentNameText = Label("Opponent", o);
        battle->OpponentPowerText = Label("Opponent power", o);
        battle->ThumbTemplate = MakeThumbTemplate();
        m.ArenaBattleContainer = battle;

        opponents = Screen<ArenaSelectOpponentContainer>("Arena opponents");
        o = opponents->gameObject();
        opponents->OpponentViewContainer = Object::Create("Rows", o->transform())->transform();
        opponents->PowerText = Label("Power", o);
        opponents->RefreshCostText = Label("Cost", o);
        opponents->RefreshButton = Object::Create("Refresh", o->transform())->AddComponent<DKButton>();
        Object* row = Object::CreateTemplate("Row");
        auto* view = row->AddComponent<ArenaSelectOpponentView>();
        view->OpponentNameText = Label("Name", row);
        view->OpponentRank = Label("Rank", row);
        view->OpponentPower = Label("Power", row);
        view->ReadyInText = Label("Ready", row);
        view->AttackButtonText = Label("Attack label", row);
        view->AttackButton = row->AddComponent<DKButton>();
        // Opponent rows show thumbnails instead of plain images; the five slots are instances
        // parented to the row template, so they are part of what gets copied with it.
        for (int i = 0; i < 5; ++i) {
            CharThumb* slot = engine::Instantiate(*MakeThumbTemplate(), row->transform());
            view->OpponentChars.emplace_back(slot);
        }
        opponents->SelectOpponentTemplate = view;
        m.ArenaSelectOpponentContainer = opponents;

        results = Screen<ArenaMatchResultsContainer>("Arena results");
        Object* resultRow = Object::CreateTemplate("Result");
        auto* result = resultRow->AddComponent<ArenaMatchResultView>();
        result->OpponentNameText = Label("Name", resultRow);
        result->PostMatchRankText = Label("Post", resultRow);
        result->WinLoseText = Label("WinLose", resultRow);
        result->WinLoseImage = Object::Create("WinLose image", resultRow->transform())->AddComponent<engine::Image>();
        result->WinColor = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
        results->ArenaMatchResultTemplate = result;
        results->ResultsContainer = Object::Create("Results")->transform();
        m.ArenaMatchResultsContainer = results;
    }
    // Replaces the whole roster, so a test may call it again for its own set of characters. The
    // characters are kept in the order given, not sorted.
    void Roster(const std::vector<Hero>& heroes) {
        roster->chars.clear();
        for (const auto& h : heroes) roster->chars.push_back(Make(h));
    }
    // An empty list and a list of five zeros mean different things: the first is a defence that
    // was never set and makes the main screen send a default one, the second is a stored defence
    // with empty slots.
    static void StoreDefense(const std::vector<int32_t>& ids) {
        auto arena = std::make_shared<protos::ProtoPlayerArena>();
        for (int32_t id : ids) arena->add_defense(id);
        App::ArenaData = arena;
    }
    // Gives an empty list when there is no arena data, so a test can compare without a null check.
    static std::vector<int32_t> Defense() {
        return App::ArenaData ? std::vector<int32_t>(App::ArenaData->defense().begin(), App::ArenaData->defense().end())
                              : std::vector<int32_t>{};
    }
    // The sprite names of the slot pictures shown, "-" for a hidden one.
    static std::vector<std::string> Shown(const std::vector<engine::ObjRef<engine::Image>>& images) {
        std::vector<std::string> names;
        for (const auto& image : images) names.push_back(image->gameObject()->activeSelf() ? image->spriteName() : "-");
        return names;
    }
    // The names by slot, with "-" for a free one, so gaps in a squad stay visible. Inside the
    // function the template parameter hides the Screen helper above.
    template <class Screen>
    static std::vector<std::string> Squad(const Screen& screen) {
        std::vector<std::string> names;
        for (const auto& thumb : screen.Slots().selectedCharThumbs)
            names.push_back(thumb ? thumb->CharData->BaseData->DisplayName : "-");
        return names;
    }
    // Returns null for a name the screen does not list. The tests use the result at once, so the
    // name must be in the current roster; locked characters have thumbnails too.
    template <class Screen>
    static CharThumb* Thumb(const Screen& screen, const std::string& name) {
        for (const auto& thumb : screen.CharThumbs())
            if (thumb->CharData->BaseData->DisplayName == name) return thumb.Get();
        return nullptr;
    }
    // Picks the defence updates out of everything sent and decodes them in sending order, so the
    // screens' other requests do not disturb the counts.
    std::vector<protos::ProtoUpdateArenaDefenseRequest> DefenseRequests() const {
        std::vector<protos::ProtoUpdateArenaDefenseRequest> sent;
        for (const auto& s : server->sent)
            if (s.route == "metagame.arena.updateDefense")
                sent.push_back(s.As<protos::ProtoUpdateArenaDefenseRequest>());
        return sent;
    }
    static std::vector<int32_t> Ids(const protos::ProtoUpdateArenaDefenseRequest& request) {
        return {request.squad().begin(), request.squad().end()};
    }
    size_t Count(const std::string& route) const {
        size_t n = 0;
        for (const auto& s : server->sent) n += s.route == route ? 1 : 0;
        return n;
    }
    // Answers the most recent request, so it has to be called before anything else is sent. An
    // empty list is a valid answer and still ends the wait.
    void ReplyMatches(const std::vector<protos::ProtoArenaOpponent>& list) {
        protos::ProtoGetArenaMatchesResponse reply;
        for (const auto& o : list) *reply.add_opponents() = o;
        server->Reply(server->Latest(), reply);
    }
    // Null when nothing is open or when something other than the generic confirm modal is on top.
    GenericConfirmModal* TopConfirm() const {
        GenericConfirmModal* top = nullptr;
        return modals->IsModalOpenedAndHighest(top) ? top : nullptr;
    }

    // Held by a unique_ptr so that TearDown can destroy it at a chosen moment. The pointers below
    // refer to components owned by their engine objects.
    std::unique_ptr<HomeScreen> home;
    ModalManager* modals = nullptr;
    PlayerManager* roster = nullptr;
    ArenaMainContainer* main = nullptr;
    ArenaDefenseContainer* defense = nullptr;
    ArenaBattleContainer* battle = nullptr;
    ArenaSelectOpponentContainer* opponents = nullptr;
    ArenaMatchResultsContainer* results = nullptr;
};

// ---- Main screen ----

struct RankCase {
    int32_t rank;
    const char* rankText;
    bool battle;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base next to the one the fixture already has.
class ArenaMainRank : public ArenaScreens, public ::testing::WithParamInterface<RankCase> {};

TEST_P(ArenaMainRank, TheRankReplyShowsTheRankAndOpensBattleOnlyAboveRankOne) {
    // Five zeros count as a stored defence, so the screen sends no default squad and the rank
    // request stays the sole one in the list.
    StoreDefense({0, 0, 0, 0, 0});
    home->menu->OpenArenaMainContainer();
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.arena.getArenaData"});
    EXPECT_EQ(server->sent[0].Bytes(), "");
    EXPECT_FALSE(main->BattleButton->Interactable) << "held back until the reply";
    EXPECT_FALSE(main->PlayerRankText->gameObject()->activeSelf());

    protos::ProtoGeneric reply;
    reply.set_int32_val(GetParam().rank);
    // The reply is what enables the button and reveals the rank. At rank 1 the button stays shut,
    // and 12345 is shown with a thousands separator.
    server->Reply(0, reply);

    EXPECT_EQ(main->BattleButton->Interactable, GetParam().battle);
    EXPECT_EQ(main->PlayerRankText->text, GetParam().rankText);
    EXPECT_TRUE(main->PlayerRankText->gameObject()->activeSelf());
    EXPECT_EQ(main->PayoutInText->text,
              "<color=#FF8000FF>Payout In: </color><color=white>99h 99m</color>");
    EXPECT_EQ(main->MatchResultsRedBadgeText->text, "9");
    EXPECT_EQ(main->WarningLabelText->text, "");
}

INSTANTIATE_TEST_SUITE_P(Table, ArenaMainRank, ::testing::Values(
    RankCase{1, "1", false}, RankCase{2, "2", true}, RankCase{12345, "12,345", true}));

// Zeros must not be mistaken for a missing defence: nothing is sent and the stored list is left as
// it was.
TEST_F(ArenaScreens, AStoredDefenceOfZerosShowsEmptySlotsAndIsKept) {
    StoreDefense({0, 0, 0, 0, 0});
    home->menu->OpenArenaMainContainer();
    EXPECT_EQ(Shown(main->CharacterImages), (std::vector<std::string>{"-", "-", "-", "-", "-"}));
    EXPECT_TRUE(DefenseRequests().empty());
    EXPECT_EQ(Defense(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

TEST_F(ArenaScreens, AStoredDefenceShowsItsUnlockedKnownCharacters) {
    StoreDefense({2, 0, 7, 99});  // a short list, a locked character and an unknown id
    home->menu->OpenArenaMainContainer();
    // Id 2 is Bo; 0 is empty, 7 is the locked Gu, 99 matches no character and the fifth entry does
    // not exist. The last four look the same, and the stored list is not corrected on the server.
    EXPECT_EQ(Shown(main->CharacterImages), (std::vector<std::string>{"Bo", "-", "-", "-", "-"}));
    EXPECT_TRUE(DefenseRequests().empty());
}

// The default squad comes from the arena order, so the locked character with power 999 sorts
// behind Weak with power 1 and misses the first five.
TEST_F(ArenaScreens, AnEmptyDefenceSendsTheDefaultFiveStrongestWithLockedOnesEmpty) {
    Roster({{"Weak", 1.0f, 9}, {"Locked", 999.0f, 8, true}, {"Ace", 70.0f, 1}, {"Bo", 60.0f, 2}, {"Cy", 50.0f, 3},
            {"Di", 40.0f, 4}});
    StoreDefense({});
    home->menu->OpenArenaMainContainer();
    const auto sent = DefenseRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Ids(sent[0]), (std::vector<int32_t>{1, 2, 3, 4, 9}));
    EXPECT_EQ(Defense(), (std::vector<int32_t>{1, 2, 3, 4, 9}));
    EXPECT_EQ(Shown(main->CharacterImages), (std::vector<std::string>{"Ace", "Bo", "Cy", "Di", "Weak"}));

    // With two characters the locked one does fall within the first five, but its slot is sent as
    // 0, like the three slots nobody fills.
    Roster({{"Ace", 70.0f, 1}, {"Locked", 999.0f, 8, true}});
    StoreDefense({});
    // The screen is already open, so the squad is reloaded directly instead of by opening the menu
    // again.
    main->LoadSquad();
    ASSERT_EQ(DefenseRequests().size(), 2u);
    EXPECT_EQ(Ids(DefenseRequests()[1]), (std::vector<int32_t>{1, 0, 0, 0, 0})) << "locked and missing ones are 0";
}

TEST_F(ArenaScreens, AFailedRankRequestRestartsTheGame) {
    LogCapture log;
    home->menu->OpenArenaMainContainer();
    // The rank request is the first one sent, hence index 0. The expected message is searched for
    // in the list, so other errors logged along the way do no harm.
    server->Fail(0, "boom");
    const auto errors = log.Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Error from Server -- Restarting\nboom"), errors.end());
}

// The menu works as a stack: setting the defence closes that screen and uncovers the main one,
// which has to reload its slots at that moment to show Di.
TEST_F(ArenaScreens, TheMainScreenButtonsOpenTheArenaScreens) {
    StoreDefense({0, 0, 0, 0, 0});
    home->menu->OpenArenaMainContainer();
    main->SetDefenseClicked();
    EXPECT_EQ(home->menu->TopMenu(), defense);
    Thumb(*defense, "Di")->SelectCharacter(false);
    defense->SetDefenseButtonClicked();
    EXPECT_EQ(home->menu->TopMenu(), main);
    EXPECT_EQ(Shown(main->CharacterImages), (std::vector<std::string>{"Di", "-", "-", "-", "-"}))
        << "coming back shows the new defence";
    main->BattleClicked();
    EXPECT_EQ(home->menu->TopMenu(), opponents);
    // Closes the opponent list so that the results button is pressed with the main screen on top
    // again.
    home->menu->CloseMenu();
    main->MatchResultsClicked();
    EXPECT_EQ(home->menu->TopMenu(), results);
}

// ---- Defence screen ----

TEST_F(ArenaScreens, TheDefenceScreenLoadsTheStoredSquadInArenaOrder) {
    StoreDefense({3, 0, 1, 0, 0});
    home->menu->OpenArenaDefenseContainer();
    std::vector<std::string> order;
    for (const auto& thumb : defense->CharThumbs()) order.push_back(thumb->CharData->BaseData->DisplayName);
    EXPECT_EQ(order, (std::vector<std::string>{"Ace", "Bo", "Cy", "Di", "Ed", "Fi", "Gu"}));
    EXPECT_EQ(Squad(*defense), (std::vector<std::string>{"Cy", "Ace", "-", "-", "-"}));
    EXPECT_EQ(Shown(defense->CharacterImages), (std::vector<std::string>{"Cy", "Ace", "-", "-", "-"}));
    EXPECT_EQ(defense->PowerText->text, "120");
    EXPECT_TRUE(Thumb(*defense, "Cy")->Selected());
}

TEST_F(ArenaScreens, SlotsTakeFiveAndATapOnASlottedCharacterTakesItOut) {
    StoreDefense({1, 2, 3, 4, 5});
    home->menu->OpenArenaDefenseContainer();
    Thumb(*defense, "Fi")->SelectCharacter(false);
    EXPECT_EQ(Squad(*defense), (std::vector<std::string>{"Ace", "Bo", "Cy", "Di", "Ed"})) << "a sixth does nothing";
    EXPECT_FALSE(Thumb(*defense, "Fi")->Selected());

    // Taking Bo out leaves a hole instead of moving the others up, and the next character picked
    // fills the first hole. With Fi in Bo's place the power is 70 + 20 + 50 + 40 + 30 = 210.
    Thumb(*defense, "Bo")->SelectCharacter(false);
    EXPECT_EQ(Squad(*defense), (std::vector<std::string>{"Ace", "-", "Cy", "Di", "Ed"}));
    Thumb(*defense, "Fi")->SelectCharacter(false);
    EXPECT_EQ(Squad(*defense), (std::vector<std::string>{"Ace", "Fi", "Cy", "Di", "Ed"}));
    EXPECT_EQ(defense->PowerText->text, "210");

    // A second tap on a slotted character removes it, so this empties the squad. An empty defence
    // cannot be submitted, so the button shuts.
    for (const char* name : {"Ace", "Fi", "Cy", "Di", "Ed"}) Thumb(*defense, name)->SelectCharacter(false);
    EXPECT_FALSE(defense->SetDefenseButton->Interactable) << "nothing slotted";
    EXPECT_EQ(defense->PowerText->text, "0");
}

TEST_F(ArenaScreens, SettingTheDefenceSendsTheSlotsKeepsThemAndCloses) {
    StoreDefense({1, 2, 0, 0, 0});
    home->menu->OpenArenaDefenseContainer();
    Thumb(*defense, "Ace")->SelectCharacter(false);
    const size_t thumbs = defense->CharThumbs().size();
    ASSERT_EQ(thumbs, 7u);

    defense->SetDefenseButtonClicked();
    const auto sent = DefenseRequests();
    ASSERT_EQ(sent.size(), 1u);
    // Slots are sent by position, so the hole Ace left in front stays a 0 and Bo keeps the second
    // place.
    EXPECT_EQ(Ids(sent[0]), (std::vector<int32_t>{0, 2, 0, 0, 0}));
    // The length is given explicitly because the expected string contains zero bytes, which would
    // end it early if it were read as a C string.
    EXPECT_EQ(sent[0].SerializeAsString(), std::string("\x0a\x05\x00\x02\x00\x00\x00", 7));
    // No reply has been given at this point, so the stored defence must have been changed by the
    // button itself.
    EXPECT_EQ(Defense(), (std::vector<int32_t>{0, 2, 0, 0, 0})) << "kept without waiting for the answer";
    EXPECT_EQ(home->menu->OpenMenuCount(), 0u);
    EXPECT_TRUE(defense->CharThumbs().empty()) << "closing destroys the thumbnails";
}

// ---- Opponent list ----

TEST_F(ArenaScreens, TheOpponentListIsAskedForAtMostOncePerFifteenMinutes) {
    home->menu->OpenArenaSelectOpponentContainer();
    EXPECT_FALSE(opponents->RefreshButton->Interactable);
    EXPECT_EQ(opponents->RefreshCostText->text, "");
    ASSERT_EQ(Count("metagame.arena.getMatches"), 1u);
    EXPECT_EQ(server->sent.back().Bytes(), "");
    ReplyMatches({Opponent("p1", 40, {1, 2, 0, 0, 0})});
    EXPECT_EQ(SessionData::ArenaExpires, kNow + 900);
    EXPECT_EQ(opponents->OpponentViews().size(), 1u);
    home->menu->CloseMenu();

    // Exactly at the expiry the list still counts as fresh; one second later, at 901, it is stale.
    // The two openings pin down both sides of this limit.
    engine::Clock::SetNowForTests((kNow + 900) * 1000);
    home->menu->OpenArenaSelectOpponentContainer();
    EXPECT_EQ(Count("metagame.arena.getMatches"), 1u) << "the held list is shown again";
    EXPECT_EQ(opponents->OpponentViews().size(), 1u);
    EXPECT_EQ(opponents->RefreshCostText->text, "Free");
    EXPECT_TRUE(opponents->RefreshButton->Interactable);
    home->menu->CloseMenu();

    engine::Clock::SetNowForTests((kNow + 901) * 1000);
    home->menu->OpenArenaSelectOpponentContainer();
    EXPECT_EQ(Count("metagame.arena.getMatches"), 2u) << "a stale list is asked for again";
}

TEST_F(ArenaScreens, RowsSkipOpponentsWithoutAPlayerAndHideUnknownOrMissingSlots) {
    home->menu->OpenArenaSelectOpponentContainer();
    // The first opponent has no player and gets no row, so row 0 is p2. Of its slots, 99 is
    // unknown, 0 is empty and the last two are absent, which leaves one thumbnail.
    ReplyMatches({Opponent("ghost", 10, {1, 2, 3, 4, 5}, false), Opponent("p2", 1234, {1, 99, 0}),
                  Opponent("p3", 5, {})});
    ASSERT_EQ(opponents->OpponentViews().size(), 2u);
    const ArenaSelectOpponentView& row = *opponents->OpponentViews()[0];
    EXPECT_EQ(row.Opponent().player().id(), "p2");
    EXPECT_EQ(row.OpponentNameText->text, "Name p2");
    EXPECT_EQ(row.OpponentRank->text, "1,234");
    EXPECT_EQ(row.ReadyInText->text, "Ready in: 99m 99s");
    EXPECT_EQ(row.AttackButtonText->text, std::string("Attack\n") + Consts::InlineGoldIcon + "999");
    std::vector<bool> shown;
    for (const auto& thumb : row.OpponentChars) shown.push_back(thumb->gameObject()->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, false}));
    // The reply carries just character types, so the power is taken from the player's own data:
    // type 1 is Ace with 70. An opponent without characters shows 0.
    EXPECT_EQ(row.OpponentPower->text, "70");
    EXPECT_EQ(opponents->OpponentViews()[1]->OpponentPower->text, "0");
}

// Each round reads the price, presses refresh, confirms and answers with an empty list, which
// opens the button for the next round. The price index goes 0, 1, 2 and then stays at 2.
TEST_F(ArenaScreens, RefreshesCostFreeThenTenThenTwentyEveryTime) {
    Wallet::UpdateValueFromServer(protos::GEM_CURRENCY, 100);
    home->menu->OpenArenaSelectOpponentContainer();
    ReplyMatches({});
    const std::string gem = Consts::InlineGemIcon;
    const std::vector<std::string> costs = {"Free", gem + " 10", gem + " 20", gem + " 20"};
    const std::vector<std::string> labels = {"Free", "Buy\n" + gem + " 10", "Buy\n" + gem + " 20",
                                             "Buy\n" + gem + " 20"};
    for (size_t i = 0; i < costs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(opponents->RefreshCostText->text, costs[i]);
        EXPECT_TRUE(opponents->RefreshButton->Interactable);
        opponents->RefreshButtonClicked();
        ASSERT_FALSE(modals->GenericConfirms().empty());
        const auto& asked = modals->GenericConfirms().back();
        EXPECT_EQ(asked.title, "Confirm");
        EXPECT_EQ(asked.message, "Would you like to to refresh the opponents?");
        EXPECT_EQ(asked.confirmButtonString, labels[i]);
        EXPECT_EQ(asked.cancelButtonString, "Cancel");
        ASSERT_NE(TopConfirm(), nullptr);
        TopConfirm()->OnConfirm();
        // One request came from opening the screen and one from each confirmed round so far, so
        // round i has seen i + 2.
        EXPECT_EQ(Count("metagame.arena.getMatches"), i + 2) << "a confirmed refresh asks for a new list";
        ReplyMatches({});
    }
    // The gems leave the wallet on confirming: 100 - 50 = 50, although none of the replies
    // mentions a currency.
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 100 - 0 - 10 - 20 - 20);
    EXPECT_EQ(ArenaSelectOpponentContainer::tempRefreshIndex, 2);
}

TEST_F(ArenaScreens, ARefreshThePlayerCannotPayStaysShut) {
    Wallet::UpdateValueFromServer(protos::GEM_CURRENCY, 5);
    // Skips the free refresh, so the price is 10 against 5 gems.
    ArenaSelectOpponentContainer::tempRefreshIndex = 1;
    home->menu->OpenArenaSelectOpponentContainer();
    ReplyMatches({});
    EXPECT_FALSE(opponents->RefreshButton->Interactable);

    // Confirmed all the same (the gems went while the question was open): nothing is bought.
    LogCapture log;
    // Calls the confirm handler directly, past the closed button. The price is checked again here,
    // and a refusal leaves the request count, the list's expiry, the wallet and the price index
    // untouched.
    opponents->ConfirmRefresh();
    EXPECT_EQ(Count("metagame.arena.getMatches"), 1u);
    EXPECT_EQ(SessionData::ArenaExpires, kNow + 900);
    EXPECT_EQ(Wallet::Currency(protos::GEM_CURRENCY), 5);
    EXPECT_EQ(ArenaSelectOpponentContainer::tempRefreshIndex, 1);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"The opponent refresh was not bought: 10 gems are not there"});
}

// SetUp clears the Prefs, so no attack squad is stored at first and the first five characters of
// the collection count: 250 in total, without Fi.
TEST_F(ArenaScreens, TheSquadPowerIsTheStoredAttackSquadsOrTheCollectionsFirstFive) {
    Roster({{"Ace", 70.0f, 1}, {"Bo", 60.0f, 2}, {"Cy", 50.0f, 3}, {"Di", 40.0f, 4}, {"Ed", 30.0f, 5},
            {"Fi", 20.0f, 6}});
    EXPECT_EQ(ArenaSelectOpponentContainer::GetSquadPower(), 70 + 60 + 50 + 40 + 30);
    // One stored slot is enough to replace the fallback completely. Fi gives 20, id 99 gives
    // nothing, and the free slots are not filled up from the collection.
    engine::Prefs::SetInt("ArenaChars0", 6);
    engine::Prefs::SetInt("ArenaChars1", 99);
    EXPECT_EQ(ArenaSelectOpponentContainer::GetSquadPower(), 20) << "an unknown id counts 0";
}

// ---- Attack ----

TEST_F(ArenaScreens, AttackingOpensTheAttackScreenAndSelectsWithoutRetry) {
    home->menu->OpenArenaSelectOpponentContainer();
    // The gap in the opponent's squad is kept on the attack screen, where Cy stands first and Ed
    // third.
    ReplyMatches({Opponent("p9", 77, {3, 0, 5, 0, 0})});
    opponents->OpponentViews()[0]->AttackOpponent();

    EXPECT_EQ(home->menu->TopMenu(), battle);
    EXPECT_TRUE(SessionData::OpponentSelected);
    ASSERT_EQ(server->sent.back().route, "metagame.arena.selectOpponent");
    const auto request = server->sent.back().As<protos::ProtoSelectArenaOpponentRequest>();
    EXPECT_TRUE(request.select());
    EXPECT_EQ(request.opponent_id(), "p9");
    EXPECT_EQ(request.opponent_rank(), 77);
    EXPECT_EQ(Shown(battle->OpponentCharacterImages), (std::vector<std::string>{"Cy", "-", "Ed", "-", "-"}));
    EXPECT_EQ(battle->OpponentNameText->text, "Name p9");

    LogCapture log;
    // Set by hand so that the failure has a lock to clear. A single failure must give the final
    // error and close the screen, since this request is not repeated.
    SessionData::OpponentLocked = true;
    server->Fail(server->Latest(), "taken");
    EXPECT_FALSE(SessionData::OpponentLocked);
    EXPECT_EQ(home->menu->TopMenu(), opponents) << "the attack screen closes";
    const auto errors = log.Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "Error Communicating with Server Error NO MORE ATTEMPTS TOTAL FAILURE :: Path "
                        "metagame.arena.selectOpponent | taken"),
              errors.end());
}

// With nothing stored, the squad starts as the first five characters. Removing Ace and Cy leaves
// holes on screen, but storing closes them: 2, 4, 5 go into the first three keys.
TEST_F(ArenaScreens, TheAttackSquadStartsWithTheFirstFiveAndIsStoredCompacted) {
    home->menu->OpenArenaBattleContainer(Opponent("p1", 3, {1, 2, 3, 4, 5}));
    EXPECT_EQ(Squad(*battle), (std::vector<std::string>{"Ace", "Bo", "Cy", "Di", "Ed"}));
    Thumb(*battle, "Ace")->SelectCharacter(false);
    Thumb(*battle, "Cy")->SelectCharacter(false);
    battle->BattleButtonClicked();
    std::vector<int32_t> stored;
    for (int s = 0; s < 5; ++s) {
        const std::string key = "ArenaChars" + std::to_string(s);
        // The value -1 marks a key that does not exist, which differs from a stored 0: unused
        // slots must have no key at all.
        stored.push_back(engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key) : -1);
    }
    EXPECT_EQ(stored, (std::vector<int32_t>{2, 4, 5, -1, -1}));
    EXPECT_EQ(server->Routes(), std::vector<std::string>{}) << "the battle button only stores";

    home->menu->CloseMenu();
    // Id 7 belongs to the locked Gu, so the reopened screen drops it and keeps the other three: 60
    // + 40 + 30 = 130.
    engine::Prefs::SetInt("ArenaChars3", 7);  // locked
    home->menu->OpenArenaBattleContainer(Opponent("p1", 3, {}));
    EXPECT_EQ(Squad(*battle), (std::vector<std::string>{"Bo", "Di", "Ed", "-", "-"}));
    EXPECT_EQ(battle->PlayerPowerText->text, "130");
}

// A selected opponent that was never locked is just forgotten on closing, with no request. With
// the lock set, closing must tell the server, by the same route that selects, so that the opponent
// becomes free again.
TEST_F(ArenaScreens, ClosingTheAttackScreenReleasesOnlyALockedOpponent) {
    home->menu->OpenArenaBattleContainer(Opponent("p4", 8, {}));
    SessionData::OpponentSelected = true;
    home->menu->CloseMenu();
    EXPECT_FALSE(SessionData::OpponentSelected);
    EXPECT_TRUE(server->sent.empty());

    home->menu->OpenArenaBattleContainer(Opponent("p4", 8, {}));
    SessionData::OpponentLocked = true;
    home->menu->CloseMenu();
    ASSERT_EQ(server->Routes(), std::vector<std::string>{"metagame.arena.selectOpponent"});
    EXPECT_EQ(server->sent[0].Bytes(), std::string("\x12\x02p4", 4)) << "select false and the id alone";
    EXPECT_TRUE(battle->CharThumbs().empty());
}

// ---- Results and rewards ----

TEST_F(ArenaScreens, TheResultsScreenShowsTenStandInRows) {
    home->menu->OpenArenaMatchResultsContainer();
    // Kept as an ObjRef because the row is about to be destroyed: the reference then tests false,
    // where a raw pointer would dangle.
    const engine::ObjRef<ArenaMatchResultView> first = results->Rows()[0];
    // Opening again rebuilds the rows instead of adding to them, so there are still ten.
    home->menu->OpenArenaMatchResultsContainer();
    ASSERT_EQ(results->Rows().size(), 10u);
    // The old rows are checked after a frame has passed, which gives pending destruction the
    // chance to take effect.
    engine::Engine::Tick(0.0f);
    EXPECT_FALSE(first) << "the old rows are gone";
    ArenaMatchResultView& row = *results->Rows()[0];
    EXPECT_EQ(row.OpponentNameText->text, "OpponentName");
    EXPECT_EQ(row.PostMatchRankText->text, "Post Match\nRank 9,999");
    EXPECT_EQ(row.WinLoseText->text, "You Won");
    EXPECT_EQ(row.WinLoseImage->color, row.WinColor);

    // Pressing the details button of a row opens the damage modal through the modal manager.
    row.DetailButtonClicked();
    EXPECT_EQ(modals->Spawned().back(), "SpawnArenaDamageModal");
}

TEST(ArenaRewardEntryColors, TheTopThreeRanksHaveTheirOwnColours) {
    engine::Object* o = engine::Object::Create("Entry");
    auto* entry = o->AddComponent<ArenaRewardEntry>();
    entry->Background = engine::Object::Create("Background", o->transform())->AddComponent<engine::Image>();
    entry->GreyOverlay = engine::Object::Create("Grey", o->transform())->AddComponent<engine::Image>();
    entry->Border = engine::Object::Create("Border", o->transform())->AddComponent<engine::Image>();
    // The three colours of a group use different channels, so mixing up background, overlay and
    // border would show; v differs between groups, so picking the wrong group would show too.
    const auto group = [](float v) {
        return ArenaRewardEntry::GroupInfo{engine::Color(v, 0, 0, 1), engine::Color(0, v, 0, 1),
                                           engine::Color(0, 0, v, 1)};
    };
    entry->FirstGroupInfo = group(0.1f);
    entry->SecondGroupInfo = group(0.2f);
    entry->ThirdGroupInfo = group(0.3f);
    entry->GenericGroupInfo = group(0.4f);
    // Ranks 1 to 3 have a group each. Rank 4 and rank 0 both fall to the generic one, so a rank
    // below 1 is not treated as a top place.
    const std::vector<std::pair<int32_t, float>> cases = {{1, 0.1f}, {2, 0.2f}, {3, 0.3f}, {4, 0.4f}, {0, 0.4f}};
    for (const auto& [rank, v] : cases) {
        SCOPED_TRACE(rank);
        entry->SetColors(rank);
        EXPECT_EQ(entry->Background->color, engine::Color(v, 0, 0, 1));
        EXPECT_EQ(entry->GreyOverlay->color, engine::Color(0, v, 0, 1));
        EXPECT_EQ(entry->Border->color, engine::Color(0, 0, v, 1));
    }
    // There is no fixture here to clean up, so the test destroys its own object.
    engine::Destroy(o);
}

}  // namespace
