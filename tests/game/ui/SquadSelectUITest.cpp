/*
 * Tests the squad selection in two layers: the comparer that orders the characters, and the whole
 * screen opened through the home menu. Select puts a mission on SessionData and Roster fills the
 * player's characters; both have to run before Open, which builds the grid, brings back or picks a
 * squad and stores it in the preferences. Squads are stored per set of requirements, so missions
 * asking for the same thing share one. StartGame pays the energy, counts the attempt and hands the
 * squad to the mission. The marker for unavailable characters appears some frames after opening,
 * so those tests step the engine.
 */
#include "game/ui/SquadSelectUI.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/RedBadgeManager.h"
#include "game/meta/SessionData.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CampData.h"
#include "game/mission/CampMissionData.h"
#include "game/mission/CharData.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/CommonAudio.h"
#include "game/ui/BattlefieldManager.h"
#include "game/ui/CharThumb.h"
#include "game/ui/DKButton.h"
#include "game/ui/SquadSelectOrderComparer.h"
#include "game/ui/WaitFramesHelper.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/StandInApp.h"
#include "tests/support/ThumbTemplate.h"

namespace {

using engine::Object;

// Trait one of the characters: 1 Hero, 2 Villain. The missions below that ask for anything ask
// for villains.
constexpr int32_t kHero = 1;
constexpr int32_t kVillain = 2;

// The tables and rosters fill this by position, so the order of the fields matters. By default a
// character is unlocked and a villain, which the missions for villains accept.
struct Hero {
    std::string name;
    float attack = 0.0f;
    bool locked = false;
    int32_t traitOne = kVillain;
    int32_t id = 0;
    float health = 0.0f;
};

// The name goes both to TemplateBase and to the display name, so the ids found in the preferences
// can be compared directly with the names shown in the grid.
std::shared_ptr<CharData> Make(const Hero& h) {
    auto base = TemplateBase(h.name, h.traitOne);
    base->DisplayName = h.name;
    base->BaseAttack = h.attack;
    base->BaseHealth = h.health;
    base->ID = static_cast<protos::ProtoCharacterId>(h.id);
    protos::ProtoCharacter server;
    server.set_locked(h.locked);
    return std::make_shared<CharData>(base, server);
}

// The entry costs 5 energy, and the fixture's wallet holds 20.
std::shared_ptr<CampMissionData> Mission(std::vector<TraitRequirements> requirements, int32_t needed = 1) {
    auto mission = std::make_shared<CampMissionData>();
    mission->MissionName = "Night Run";
    mission->EnergyCost = 5;
    mission->NeededCharacters = needed;
    mission->MissionRequirements = std::move(requirements);
    return mission;
}

const std::vector<TraitRequirements> kVillainsOnly = {TraitRequirements{kVillain, 0, 0}};

// ---- The order ----

struct OrderCase {
    // Becomes part of the test's name, so it may hold only letters and digits and must be unique
    // in its table.
    const char* name;
    Hero x;
    Hero y;
    int expected;  // the sign of Compare(x, y) in a mission for villains
};

// The comparer takes the mission from SessionData, not as an argument, so the static has to be
// cleared after each case.
class SquadSelectOrder : public ::testing::TestWithParam<OrderCase> {
protected:
    void TearDown() override { SessionData::ResetForTests(); }
};

// Reduces a result to -1, 0 or 1, because a comparison promises only its sign, not its size.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST_P(SquadSelectOrder, ComparesAsTheGridShowsThem) {
    SessionData::CurrentMission = Mission(kVillainsOnly);
    const OrderCase c = GetParam();
    const auto x = Make(c.x);
    const auto y = Make(c.y);
    EXPECT_EQ(Sign(SquadSelectOrderComparer::Compare(x.get(), y.get())), c.expected);
    // A sort relies on swapped arguments giving the opposite sign; without it the order of the
    // grid would depend on how the sort proceeds.
    EXPECT_EQ(Sign(SquadSelectOrderComparer::Compare(y.get(), x.get())), -c.expected) << "antisymmetric";
}

// Each row lets the rule under test win against the weaker ones. Accepted beats unlocked, unlocked
// beats power, and power beats name. 10.2 and 10.7 both count as 10, so the name decides and Abe
// comes first although Bea has more attack. Names compare by character code, which puts "Zed"
// before "abe".
INSTANTIATE_TEST_SUITE_P(Table, SquadSelectOrder, ::testing::Values(
    OrderCase{"AcceptedBeforeRefused", {"Weak", 1.0f}, {"Strong", 900.0f, false, kHero}, -1},
    OrderCase{"AcceptedLockedBeforeRefusedUnlocked", {"Z", 0.0f, true}, {"A", 900.0f, false, kHero}, -1},
    OrderCase{"UnlockedBeforeLocked", {"Z", 1.0f}, {"A", 900.0f, true}, -1},
    OrderCase{"ByPower", {"Z", 20.0f}, {"A", 10.0f}, -1},
    OrderCase{"EqualShownPowerByName", {"Abe", 10.2f}, {"Bea", 10.7f}, -1},
    OrderCase{"NameIsOrdinal", {"Zed", 5.0f}, {"abe", 5.0f}, -1},
    OrderCase{"RefusedAmongThemselvesByPower", {"Z", 20.0f, false, kHero}, {"A", 10.0f, false, kHero}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SquadSelectOrderMissing, AMissingCharacterGoesLast) {
    const auto hero = Make({"A"});
    EXPECT_EQ(SquadSelectOrderComparer::Compare(nullptr, hero.get()), 1);
    EXPECT_EQ(SquadSelectOrderComparer::Compare(hero.get(), nullptr), -1);
}

// ---- The screen ----

class SquadSelectUITest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        RedBadgeManager::ResetForTests();
        CommonAudio::ResetForTests();
        WaitFramesHelper::ResetForTests();
        BattlefieldManager::ResetForTests();
        engine::Prefs::DeleteAll();
        CreateDormantApp();
        home = std::make_unique<HomeScreen>();
        Object::Create("Frame waits")->AddComponent<WaitFramesHelper>();

        Object* screen = Object::Create("Squad select");
        // Inactive while the references are set, so the screen does not wake half wired.
        screen->SetActive(false);
        menu = screen->AddComponent<SquadSelectUI>();
        menu->TitleText = MakeLocalizedLabel("Title", screen->transform());
        menu->SubtitleText = MakeLocalizedLabel("Subtitle", screen->transform());
        menu->SquadPowerText = MakeLocalizedLabel("Power", screen->transform());
        menu->RequirementsText = MakeLocalizedLabel("Requirements", screen->transform());
        // Five slots: each one has a weapon image and a container for abilities at the same index.
        for (int i = 0; i < 5; ++i) {
            menu->RunnerWeaponAbilities.emplace_back(
                Object::Create("Weapon", screen->transform())->AddComponent<engine::Image>());
            menu->RunnerCharacterAbilityContainers.emplace_back(Object::Create("Abilities", screen->transform()));
        }
        Object* grid = Object::Create("Grid", screen->transform());
        menu->Rect = grid->AddComponent<engine::RectTransform>();
        menu->Rect->SetSizeDelta({400, 1000});
        menu->GridLayoutGroup = grid->AddComponent<engine::GridLayoutGroup>();
        menu->GridLayoutGroup->cellSize = {90, 90};
        // The columns come from (400 + 10) / (90 + 10) = 4.1, cut down to 4.
        menu->GridLayoutGroup->spacing = {10, 10};  // four columns
        menu->CharacterContainer = grid->transform();
        Object* field = Object::Create("Battlefield");
        battlefield = field->AddComponent<BattlefieldManager>();
        battlefield->PatrolContainer = Object::Create("Patrol", field->transform());
        menu->Battlefield = battlefield;
        menu->ThumbTemplate = MakeThumbTemplate();
        menu->ReadyButton = Object::Create("Ready", screen->transform())->AddComponent<DKButton>();
        Object* marker = Object::Create("Unavailable", screen->transform());
        menu->UnavailableObject = marker->AddComponent<engine::RectTransform>();
        // Hidden from the start; the tests expect it to appear only after the spacers have been
        // laid out.
        marker->SetActive(false);
        home->menu->SquadSelectMenu = menu;

        roster = Object::Create("Roster")->AddComponent<PlayerManager>();
        Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 20);
        // A default mission without requirements, so tests that do not care about the mission can
        // open the screen straight away.
        Select(Mission({}));
    }
    void TearDown() override {
        home.reset();
        App::Instance = nullptr;
        App::Menu = {};
        WaitFramesHelper::ResetForTests();
        CommonAudio::ResetForTests();
        RedBadgeManager::ResetForTests();
        engine::Prefs::DeleteAll();
        MetaFixture::TearDown();
    }

    // The selection the mission screens leave on the blackboard: `mission` at key 1 of a campaign.
    void Select(std::shared_ptr<CampMissionData> mission) {
        // The mission is reachable in two ways, as CurrentMission and as entry 1 of the campaign.
        // Both must be the same object, since the attempt is checked on the campaign's entry.
        // Entry 0 is a second mission without requirements, used by tests that set MissionKey to
        // 0.
        campaign = std::make_shared<AllCampData::StoryStorageData>();
        campaign->Campaign = std::make_shared<CampData>();
        campaign->Campaign->Missions = {Mission({}), mission};
        SessionData::CurrentMission = mission;
        SessionData::CampaignData = campaign;
        SessionData::IntDict["MissionKey"] = 1;
    }
    // Keeps the order of the list, so an index into roster->chars is the place in the test's
    // table, while the grid shows the same characters sorted.
    void Roster(const std::vector<Hero>& heroes) {
        roster->chars.clear();
        for (const auto& h : heroes) roster->chars.push_back(Make(h));
    }
    // The start action only counts its calls, so starts tells whether StartGame went all the way
    // through.
    void Open() {
        home->menu->OpenSquadSelectMenu([this] { ++starts; });
    }
    // Steps frames so the marker's waits and the end-of-frame destroys run.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Tick(0.016f);
    }
    // Names in the order of the thumbnails. Spacers are not part of that list, so they do not show
    // up here.
    std::vector<std::string> Grid() const {
        std::vector<std::string> names;
        for (const auto& thumb : menu->CharThumbs()) names.push_back(thumb->CharData->BaseData->DisplayName);
        return names;
    }
    // Prints "-" for an empty slot, so holes in the middle of a squad stay visible.
    std::vector<std::string> Squad() const {
        std::vector<std::string> names;
        for (const auto& thumb : menu->SelectedCharThumbs())
            names.push_back(thumb ? thumb->CharData->BaseData->DisplayName : "-");
        return names;
    }
    // Returns null for a name that is not in the grid, for instance after the menu was closed.
    CharThumb* Thumb(const std::string& name) const {
        for (const auto& thumb : menu->CharThumbs())
            if (thumb->CharData->BaseData->DisplayName == name) return thumb.Get();
        return nullptr;
    }
    // Asks HasKey first, so that "-" means a key that does not exist and not one holding an empty
    // text. Without an argument it reads the squad of missions without requirements.
    static std::vector<std::string> Saved(const std::vector<TraitRequirements>& requirements = {}) {
        std::vector<std::string> ids;
        for (int32_t p = 0; p < 5; ++p) {
            const std::string key = StaticUtils::GetSavedSquadString(requirements, p);
            ids.push_back(engine::Prefs::HasKey(key) ? engine::Prefs::GetString(key) : "-");
        }
        return ids;
    }
    // Each tutorial step sent: its "stepName", and "+flag" when the step's own flag is "true".
    std::vector<std::string> TutorialSteps() const {
        // Two passes, because the flag's key is the step's own name, and that is known only after
        // every parameter has been looked at.
        std::vector<std::string> steps;
        for (const auto& event : analytics->Named("TutorialFunnelSteps")) {
            std::string step;
            bool flagged = false;
            for (const auto& [key, value] : event.parameters) {
                if (key == "stepName") step = value;
            }
            for (const auto& [key, value] : event.parameters) flagged |= key == step && value == "true";
            steps.push_back(step + (flagged ? "+flag" : ""));
        }
        return steps;
    }
    // Writes every entry as it stands, so "-" is stored as an id that no character has. That
    // differs from Saved, where "-" stands for a missing key.
    static void Save(const std::vector<std::string>& ids, const std::vector<TraitRequirements>& requirements = {}) {
        for (size_t p = 0; p < ids.size(); ++p)
            engine::Prefs::SetString(StaticUtils::GetSavedSquadString(requirements, static_cast<int32_t>(p)), ids[p]);
    }

    std::unique_ptr<HomeScreen> home;
    SquadSelectUI* menu = nullptr;
    BattlefieldManager* battlefield = nullptr;
    PlayerManager* roster = nullptr;
    std::shared_ptr<AllCampData::StoryStorageData> campaign;
    int starts = 0;
};

TEST_F(SquadSelectUITest, TheFirstVisitPicksTheFiveStrongestAvailableAndStoresThem) {
    Roster({{"E", 50.0f}, {"Locked", 999.0f, true}, {"A", 90.0f}, {"F", 40.0f}, {"B", 80.0f}, {"C", 70.0f},
            {"D", 60.0f}});
    Open();

    EXPECT_EQ(home->menu->TopMenu(), menu);
    EXPECT_EQ(menu->TitleText->Key(), "SELECT SQUAD");
    EXPECT_EQ(menu->SubtitleText->Key(), "Night Run");
    // The roster is given out of order. Locked comes last in spite of its 999 attack, because
    // being unlocked counts before power.
    EXPECT_EQ(Grid(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "Locked"}));
    EXPECT_EQ(Squad(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    // A mission without requirements keeps its squad under the plain keys.
    EXPECT_EQ(engine::Prefs::GetString("SavedSquad Position: 0"), "A");
    EXPECT_EQ(engine::Prefs::GetString("SavedSquad Position: 4"), "E");
    EXPECT_TRUE(menu->ReadyButton->Interactable);
    // Place 2 of the battlefield holds the third pick, C, which is entry 5 of the unsorted roster.
    EXPECT_EQ(battlefield->PlaceCharacter(2), roster->chars[5]->BaseData->InGameChar.Get());
    EXPECT_TRUE(menu->RunnerCharacterAbilityContainers[4]->activeSelf());
    EXPECT_TRUE(Thumb("A")->Selected());
    // F is available but sixth by power, and the squad has only five slots.
    EXPECT_FALSE(Thumb("F")->Selected());
    EXPECT_FALSE(menu->RequirementsText->gameObject()->activeSelf());
}

TEST_F(SquadSelectUITest, ThePowerLinePrintsTheSumInTheDefaultFloatForm) {
    // 1234.5678 as a float is 1234.5677490234375: seven digits print "1234.568".
    Roster({{"A", 1000.0f, false, kVillain, 0, 234.5678f}, {"B", 0.25f, false, kVillain, 0, 0.25f}});
    Open();
    // Power is attack plus health: 1234.5678 for A and 0.5 for B, together 1235.0678, which seven
    // digits round to 1235.068.
    EXPECT_EQ(menu->SquadPowerText->Key(), "Power: 1235.068");

    // The argument is the place in the grid, where the stronger A is 0 and B is 1. Selecting a
    // picked character takes it out.
    menu->SelectCharacter(1);
    EXPECT_EQ(menu->SquadPowerText->Key(), "Power: 1234.568");
    menu->SelectCharacter(0);
    // An empty squad prints a plain 0 without decimals.
    EXPECT_EQ(menu->SquadPowerText->Key(), "Power: 0");
}

TEST_F(SquadSelectUITest, ASavedSquadComesBackAndItsMissingPlacesAreFilledAnew) {
    Roster({{"A", 90.0f}, {"B", 80.0f}, {"C", 70.0f}, {"D", 60.0f}, {"E", 50.0f}, {"F", 40.0f},
            {"Locked", 30.0f, true}});
    // "Gone" left the roster; "Locked" cannot play.
    Save({"D", "Gone", "F", "Locked", "E"});

    // D, F and E keep their places 0, 2 and 4. Place 1 goes to A and place 3 to B, the first two
    // in the grid that are not in the squad; C is left over.
    Open();

    // A gone or unplayable character gives its place to the next free one in grid order.
    EXPECT_EQ(Squad(), (std::vector<std::string>{"D", "A", "F", "B", "E"}));
    // The repaired squad is stored on opening, without waiting for a start, so the stale ids are
    // gone from the preferences.
    EXPECT_EQ(Saved(), (std::vector<std::string>{"D", "A", "F", "B", "E"}));
    EXPECT_EQ(menu->SelectedCharacterCount(), 5);
}

TEST_F(SquadSelectUITest, ACharacterSavedTwiceIsPickedOnceAndTheOtherPlaceFilled) {
    Roster({{"A", 90.0f}, {"B", 80.0f}, {"C", 70.0f}});
    // "Gone" is replaced by A, the first free character; the later A must not take it out again.
    Save({"Gone", "A", "-"});

    Open();

    // Place 0 went to A, so the saved A at place 1 counts as taken and B steps in; C fills place
    // 2. Selecting A a second time would have removed it, since a selection toggles.
    EXPECT_EQ(Squad(), (std::vector<std::string>{"A", "B", "C", "-", "-"}));
    EXPECT_TRUE(Thumb("A")->Selected());
    EXPECT_EQ(Saved(), (std::vector<std::string>{"A", "B", "C", "-", "-"}));
}

TEST_F(SquadSelectUITest, MissionsWithTheSameRequirementsShareTheSquadAndOthersKeepTheirOwn) {
    Roster({{"A", 90.0f}, {"B", 80.0f}, {"Hero", 85.0f, false, kHero}});
    Select(Mission(kVillainsOnly));
    Open();
    ASSERT_EQ(Squad(), (std::vector<std::string>{"A", "B", "-", "-", "-"}));
    menu->SelectCharacter(0);  // A out: B stays in slot 1
    // Starting stores the squad packed, so B moves from slot 1 to position 0.
    menu->StartGame();
    home->menu->CloseMenu();
    EXPECT_EQ(Saved(kVillainsOnly), (std::vector<std::string>{"B", "-", "-", "-", "-"}));

    Select(Mission(kVillainsOnly));  // another mission asking the same
    Open();
    // Its saved B comes back first; the places saved empty are filled anew.
    EXPECT_EQ(Squad(), (std::vector<std::string>{"B", "A", "-", "-", "-"}));
    home->menu->CloseMenu();

    Select(Mission({}));  // no requirements: a squad of its own, picked on the first visit
    Open();
    // Without requirements the hero is accepted too and lands between A and B with 85 attack. The
    // squad stored for villains plays no part, because its keys differ.
    EXPECT_EQ(Squad(), (std::vector<std::string>{"A", "Hero", "B", "-", "-"}));
}

TEST_F(SquadSelectUITest, SavingPacksTheSquadAndDropsTheEmptiedKeys) {
    Roster({{"A", 90.0f}, {"B", 80.0f}, {"C", 70.0f}, {"D", 60.0f}});
    Open();
    // Takes out B and then D, which leaves holes at slots 1 and 3. Opening has already stored all
    // four characters.
    menu->SelectCharacter(1);
    menu->SelectCharacter(3);
    ASSERT_EQ(Squad(), (std::vector<std::string>{"A", "-", "C", "-", "-"}));

    menu->SaveSquad();

    // C moves up to position 1. The keys of positions 2 and 3 have to be deleted; the D stored
    // there on opening would otherwise come back on the next visit.
    EXPECT_EQ(Saved(), (std::vector<std::string>{"A", "C", "-", "-", "-"}));
}

TEST_F(SquadSelectUITest, TapsThatCannotChangeTheSquadChangeNothing) {
    Roster({{"A", 90.0f}, {"B", 80.0f}, {"C", 70.0f}, {"D", 60.0f}, {"E", 50.0f}, {"Sixth", 40.0f},
            {"Locked", 30.0f, true}, {"Hero", 20.0f, false, kHero}});
    Select(Mission(kVillainsOnly));
    Open();
    const auto before = Squad();

    // Three separate reasons to refuse: the squad is full, the character is locked, and the
    // mission does not accept heroes.
    for (const char* name : {"Sixth", "Locked", "Hero"}) {
        SCOPED_TRACE(name);
        // Goes through the button of the thumbnail, so the wiring from tap to selection is tested
        // as well.
        Thumb(name)->Button->InternalOnTouchUp.Invoke();
        EXPECT_EQ(Squad(), before);
        EXPECT_FALSE(Thumb(name)->Selected());
    }
    // Taking one out frees the slot for the next tap, which fills it.
    Thumb("B")->Button->InternalOnTouchUp.Invoke();
    Thumb("Sixth")->Button->InternalOnTouchUp.Invoke();
    // Sixth takes the freed slot 1, not the end of the squad; the others keep their slots.
    EXPECT_EQ(Squad(), (std::vector<std::string>{"A", "Sixth", "C", "D", "E"}));
    EXPECT_TRUE(menu->RunnerWeaponAbilities[1]->gameObject()->activeSelf());
}

TEST_F(SquadSelectUITest, TheReadyButtonWaitsForTheCharactersTheMissionNeeds) {
    Roster({{"A", 90.0f}, {"B", 80.0f}, {"C", 70.0f}});
    // The mission needs 3 characters, and the roster has exactly 3 to pick.
    Select(Mission({}, 3));
    Open();
    EXPECT_TRUE(menu->ReadyButton->Interactable);

    // Two of the three needed remain, so the button goes off.
    menu->SelectCharacter(2);
    EXPECT_FALSE(menu->ReadyButton->Interactable);
    // The pointer's tap on start does not go past the rule either.
    menu->StartGame();
    EXPECT_EQ(starts, 0);
    // The refusal has to come before the payment, or the player would lose 5 energy for nothing.
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 20);

    menu->SelectCharacter(0);
    menu->SelectCharacter(1);
    EXPECT_EQ(menu->SelectedCharacterCount(), 0);
    // An empty squad is refused by a rule of its own, so lowering the mission's number would not
    // enable the button.
    EXPECT_FALSE(menu->ReadyButton->Interactable) << "never with no character, whatever the mission asks";
}

TEST_F(SquadSelectUITest, RequirementsAreNamedAboveTheGrid) {
    Roster({{"A", 90.0f}});
    Select(Mission(kVillainsOnly));
    Open();
    EXPECT_EQ(menu->RequirementsText->Key(), "Villain characters only");
    EXPECT_TRUE(menu->RequirementsText->gameObject()->activeSelf());
}

// ---- The unavailable marker ----

struct MarkerCase {
    const char* name;
    int available;      // characters the mission accepts, listed first
    float gridWidth;    // cells are 90 wide with 10 between
    size_t spacers;
};

// Takes the screen's setup from SquadSelectUITest and adds only the parameter, so the fixture
// needs no copy.
class UnavailableMarker : public SquadSelectUITest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(UnavailableMarker, CompletesTheRowAndAddsOneEmptyRow) {
    const MarkerCase c = GetParam();
    std::vector<Hero> heroes;
    // Falling attack keeps V0, V1 and so on in this order in the grid, with the two refused heroes
    // behind them. The first refused thumbnail is therefore at index c.available.
    for (int i = 0; i < c.available; ++i) heroes.push_back({"V" + std::to_string(i), 100.0f - static_cast<float>(i)});
    heroes.push_back({"Hero", 1.0f, false, kHero});
    heroes.push_back({"Hero2", 0.5f, false, kHero});
    Roster(heroes);
    menu->Rect->SetSizeDelta({c.gridWidth, 1000});
    Select(Mission(kVillainsOnly));
    Open();
    EXPECT_EQ(menu->SpacerCount(), 0u) << "the grid is laid out first";

    // The spacers need two frames and the marker two more. A change in these waits has to be
    // carried over to the other tests that step four frames.
    Frames(2);
    ASSERT_EQ(menu->SpacerCount(), c.spacers);
    // The spacers follow the first unavailable thumbnail's place.
    engine::Transform* grid = menu->CharacterContainer.Get();
    // Starts at 1 because child c.available is the first unavailable thumbnail itself. With 5
    // available and 7 spacers, children 6 to 12 have no CharThumb.
    for (size_t k = 1; k <= c.spacers; ++k)
        EXPECT_EQ(grid->GetChild(c.available + static_cast<int>(k))->gameObject()->GetComponent<CharThumb>(), nullptr);
    EXPECT_FALSE(menu->UnavailableObject->gameObject()->activeSelf());

    Frames(2);
    EXPECT_TRUE(menu->UnavailableObject->gameObject()->activeSelf());
    EXPECT_EQ(menu->UnavailableObject->anchoredPosition().x, 0.0f);
}

// With four columns, 5 available characters leave 3 cells to complete the row, and the empty row
// adds 4, making 7. When 4 are available the row is already full and only the 4 are added. A grid
// 50 wide fits no whole cell but still counts as one column, which gives a single spacer.
INSTANTIATE_TEST_SUITE_P(Table, UnavailableMarker, ::testing::Values(
    MarkerCase{"AtTheStartOfARow", 4, 400.0f, 4},
    MarkerCase{"InsideARow", 5, 400.0f, 3 + 4},
    MarkerCase{"AtTheEndOfARow", 3, 400.0f, 1 + 4},
    MarkerCase{"NarrowerThanACell", 2, 50.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SquadSelectUITest, WithEveryCharacterAvailableNoMarkerIsPlaced) {
    Roster({{"A", 90.0f}, {"B", 80.0f}});
    Select(Mission(kVillainsOnly));
    Open();
    // As many frames as the marker takes to appear in the tests above, so its absence here is not
    // just a matter of waiting.
    Frames(4);
    EXPECT_EQ(menu->SpacerCount(), 0u);
    EXPECT_FALSE(menu->UnavailableObject->gameObject()->activeSelf());
}

// ---- Back from the character screen, and closing ----

TEST_F(SquadSelectUITest, TheWayBackSortsTheGridAgainAndKeepsTheSquad) {
    Roster({{"A", 90.0f}, {"B", 80.0f}, {"C", 70.0f}, {"Hero", 60.0f, false, kHero}});
    Select(Mission(kVillainsOnly));
    Open();
    menu->SelectCharacter(0);  // A out
    Frames(4);
    // Three villains leave one cell in the row, plus a row of four. The deselected A still counts,
    // because the number depends on who is available, not on who is picked.
    ASSERT_EQ(menu->SpacerCount(), 5u);

    // C grew stronger on the character screen.
    roster->chars[2]->BaseData = Make({"C", 95.0f})->BaseData;
    // Any menu on top will do: closing it sends the player back to this screen without building it
    // anew.
    home->menu->OpenMenu(Object::Create("Character")->AddComponent<MenuBase>());
    home->menu->CloseMenu();

    EXPECT_EQ(Grid(), (std::vector<std::string>{"C", "A", "B", "Hero"}));
    // Slots do not follow the new order of the grid. B and C keep slots 1 and 2, and the empty
    // slot 0 is not filled again.
    EXPECT_EQ(Squad(), (std::vector<std::string>{"-", "B", "C", "-", "-"}));
    // The objects under the grid have to be moved as well as the list, since the layout follows
    // the order of the children.
    EXPECT_EQ(menu->CharacterContainer->GetChild(0)->gameObject()->GetComponent<CharThumb>(), Thumb("C"));
    // A thumbnail's border is flipped by its place. A moved from 0 to 1, so the flip must be set
    // again after sorting.
    EXPECT_EQ(Thumb("A")->CharBorderImage->transform()->localScale.y, -1.0f) << "now at an odd place";
    EXPECT_FALSE(menu->UnavailableObject->gameObject()->activeSelf());
    Frames(4);
    EXPECT_EQ(menu->SpacerCount(), 5u) << "the old spacers went, new ones came once";
    // Four thumbnails and five spacers. Old spacers left behind would raise the count to 14.
    EXPECT_EQ(menu->CharacterContainer->childCount(), 4 + 5);
}

TEST_F(SquadSelectUITest, ClosingEmptiesTheGridAndDropsAPendingMarker) {
    Roster({{"A", 90.0f}, {"Hero", 60.0f, false, kHero}});
    Select(Mission(kVillainsOnly));
    Open();
    // Closed before any frame has passed, so the marker's waits are still running. They must not
    // add spacers to a grid that has been emptied.
    home->menu->CloseMenu();
    Frames(4);

    EXPECT_TRUE(menu->CharThumbs().empty());
    EXPECT_EQ(menu->SpacerCount(), 0u);
    EXPECT_EQ(menu->CharacterContainer->childCount(), 0);
    EXPECT_FALSE(menu->UnavailableObject->gameObject()->activeSelf());
}

// ---- Starting ----

TEST_F(SquadSelectUITest, StartingPaysTheEntryWithoutAReportCountsTheAttemptAndHandsOverThePackedSquad) {
    Roster({{"A", 90.0f}, {"B", 80.0f}, {"C", 70.0f}});
    Open();
    // Leaves slot 0 empty, so the squad handed over shows whether it was packed.
    menu->SelectCharacter(0);
    ASSERT_FALSE(campaign->Campaign->Missions[1]->ServerCampaignMissionData);

    menu->StartGame();

    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 15);
    const auto routes = server->Routes();
    // The wallet falls at once, but no spending request may go to the server. The analytics event
    // is sent all the same, with its reason.
    EXPECT_EQ(std::count(routes.begin(), routes.end(), "metagame.wallet.spendCurrencies"), 0);
    const auto spent = analytics->Named("CurrencyVariation");
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_NE(std::find(spent[0].parameters.begin(), spent[0].parameters.end(),
                        std::make_pair(std::string("reason"), std::string("Start Mission"))),
              spent[0].parameters.end());
    const auto& record = campaign->Campaign->Missions[1]->ServerCampaignMissionData;
    ASSERT_TRUE(record) << "a missing record is created";
    EXPECT_EQ(record->attempts(), 1);
    // Compares the pointers, so the mission gets the roster's own objects and not copies. B and C
    // have moved up to places 0 and 1, and the place after them is empty.
    EXPECT_EQ(SessionData::MissionCharData[0], roster->chars[1]);
    EXPECT_EQ(SessionData::MissionCharData[1], roster->chars[2]);
    EXPECT_FALSE(SessionData::MissionCharData[2]);
    // The patrol characters of this screen are switched off once the mission starts.
    EXPECT_FALSE(battlefield->PatrolContainer->activeSelf());
    EXPECT_EQ(Saved(), (std::vector<std::string>{"B", "C", "-", "-", "-"}));
    EXPECT_EQ(TutorialSteps(), (std::vector<std::string>{"readySquadSelect+flag"}));
}

TEST_F(SquadSelectUITest, WithoutAStartActionTheEntryIsPaidButNoAttemptCounted) {
    Roster({{"A", 90.0f}});
    // Opened without a start action. The payment does not depend on it, but the attempt does.
    home->menu->OpenSquadSelectMenu(nullptr);
    menu->StartGame();
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 15);
    EXPECT_FALSE(campaign->Campaign->Missions[1]->ServerCampaignMissionData);
}

TEST_F(SquadSelectUITest, AnEntryThePlayerCanNoLongerPayStartsNothing) {
    Roster({{"A", 90.0f}});
    // One energy short of the cost of 5. The squad itself is valid, so only the payment can stop
    // the start.
    Wallet::UpdateValueFromServer(protos::ENERGY_CURRENCY, 4);
    Open();
    menu->StartGame();
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(campaign->Campaign->Missions[1]->ServerCampaignMissionData);
    EXPECT_EQ(Wallet::Currency(protos::ENERGY_CURRENCY), 4);
}

struct AutoPlayCase {
    const char* name;
    bool patrol;
    int32_t missionKey;
    // Attempts on record before this start. StartGame adds its own, so 1 here makes this the
    // second attempt.
    int32_t earlierAttempts;
    bool unlocks;
};

class AutoPlayUnlock : public SquadSelectUITest, public ::testing::WithParamInterface<AutoPlayCase> {};

TEST_P(AutoPlayUnlock, ComesWithThePatrolsSecondMissionOrASecondAttempt) {
    const AutoPlayCase c = GetParam();
    Roster({{"A", 90.0f}});
    auto* campaigns = Object::Create("Campaigns")->AddComponent<CampaignManager>();
    campaigns->CampaignsSO = std::make_shared<AllCampData>();
    // The patrol is recognised by its type and by its place in the campaign list; the other cases
    // leave the campaign out of that list.
    if (c.patrol) {
        campaign->CampaignType = AllCampData::StoryCampaign::Patrol;
        campaigns->CampaignsSO->StoryCampaigns[4] = campaign;
    }
    SessionData::IntDict["MissionKey"] = c.missionKey;
    // A reference to the mission's own field, so the new record lands in the campaign and
    // StartGame raises its count.
    auto& record = campaign->Campaign->Missions[static_cast<size_t>(c.missionKey)]->ServerCampaignMissionData;
    record = std::make_shared<protos::ProtoPlayerMission>();
    record->set_attempts(c.earlierAttempts);
    Open();

    menu->StartGame();

    // The lock, the flag for the pointer and the request to the server have to agree: all three
    // come together or not at all.
    EXPECT_EQ(PlayerLocks::AreUnlocked(PlayerLocks::Locks::AutoPlay), c.unlocks);
    EXPECT_EQ(SessionData::Flag("ShowAutoPlayPointer"), c.unlocks);
    const auto routes = server->Routes();
    EXPECT_EQ(std::count(routes.begin(), routes.end(), "metagame.playerUnlocks.setPlayerUnlocks"), c.unlocks ? 1 : 0);
}

// In the patrol, mission 1 unlocks on its first attempt while mission 0 does not. Elsewhere the
// mission's number plays no part and the count decides: 0 + 1 is too few, 1 + 1 is enough.
INSTANTIATE_TEST_SUITE_P(Table, AutoPlayUnlock, ::testing::Values(
    AutoPlayCase{"PatrolMissionOne", true, 1, 0, true},
    AutoPlayCase{"PatrolMissionZero", true, 0, 0, false},
    AutoPlayCase{"OtherCampaignFirstAttempt", false, 1, 0, false},
    AutoPlayCase{"OtherCampaignSecondAttempt", false, 0, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SquadSelectUITest, ThePatrolsFirstMissionsSendTheirLaunchSteps) {
    Roster({{"A", 90.0f}});
    auto* campaigns = Object::Create("Campaigns")->AddComponent<CampaignManager>();
    campaigns->CampaignsSO = std::make_shared<AllCampData>();
    campaigns->CampaignsSO->StoryCampaigns[4] = campaign;
    // The screen is opened and started twice in one session, yet the step for the ready button
    // appears only once in the result. The wallet's 20 energy covers both entries.
    for (int32_t key : {0, 1}) {
        SessionData::IntDict["MissionKey"] = key;
        Open();
        menu->StartGame();
        home->menu->CloseMenu();
    }
    // Each step is sent once; the second mission's step carries no flag of its own.
    EXPECT_EQ(TutorialSteps(),
              (std::vector<std::string>{"readySquadSelect+flag", "launchPatrol0+flag", "launchPatrol1"}));
}

TEST_F(SquadSelectUITest, ThePointerFindsAndPicksQuilla) {
    // Quilla is the weakest, so the sorted grid puts her at index 2, behind Ombry and B.
    Roster({{"Ombry", 90.0f, false, kVillain, 1}, {"B", 80.0f}, {"Quilla", 10.0f, false, kVillain, 5}});
    Open();
    EXPECT_TRUE(menu->SelectQuillaBypassCheck()) << "three slots filled";
    // Taking out B and Quilla leaves only Ombry in slot 0, so the bypass no longer applies.
    menu->SelectCharacter(1);
    menu->SelectCharacter(2);
    EXPECT_FALSE(menu->SelectQuillaBypassCheck());
    CharThumb* quilla = Thumb("Quilla");
    // Placed by hand, so the position that comes back can be told from the zero vector returned
    // when there is no thumbnail.
    quilla->CharImageTransform->transform()->SetPosition({5.0f, 6.0f, 0.0f});
    EXPECT_EQ(menu->GetQuillaPos(), engine::Vector3(5.0f, 6.0f, 0.0f));

    menu->SelectQuilla();

    EXPECT_TRUE(quilla->Selected());
    // Quilla goes into slot 1, the first free one, although she was in slot 2 before.
    EXPECT_EQ(Squad(), (std::vector<std::string>{"Ombry", "Quilla", "-", "-", "-"}));
    home->menu->CloseMenu();
    // Closing removed the thumbnails, so the lookup has to return a zero vector and must not
    // follow a destroyed object.
    EXPECT_EQ(menu->GetOmbryPos(), engine::Vector3{});
}

}  // namespace
