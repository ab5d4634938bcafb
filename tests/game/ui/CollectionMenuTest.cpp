/*
 * Checks the order of the character collection and the screen that displays it. The first half
 * feeds pairs of characters straight to the comparer; the second opens the real menu over a roster
 * and reads the thumbnails it builds, their order, template, mirroring and cleanup. Both halves
 * rely on a shard table placed in the static App state, since the progress of a locked character
 * is measured against it. In the screen tests the roster has to be filled before the menu opens,
 * because opening is what builds the grid.
 */
#include "game/ui/CollectionMenu.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/RedBadgeManager.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/StarConfig.h"
#include "game/ui/CharThumb.h"
#include "game/ui/CharacterCollectionOrderComparer.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/DKButton.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/StandInApp.h"
#include "tests/support/ThumbTemplate.h"

namespace {

using engine::Object;

// A roster character. The star table below gives a locked character at star 0 a goal of 100
// shards, so `shards` is its progress in thousandths.
struct Hero {
    std::string name;
    bool locked = false;
    int64_t shards = 0;
    float attack = 0.0f;
    // Left empty, the name doubles as the identifier; {"The Ombry", ..., "Ombry"} makes the two
    // differ.
    std::string id = {};
};

// Attack is the one stat copied from the hero, so differences in power between two heroes come
// from it alone.
std::shared_ptr<CharData> Make(const Hero& h) {
    auto base = std::make_shared<CharBaseData>();
    base->DisplayName = h.name;
    base->InternalIdentifier = h.id.empty() ? h.name : h.id;
    base->BaseAttack = h.attack;
    protos::ProtoCharacter server;
    server.set_locked(h.locked);
    server.set_shards(h.shards);
    return std::make_shared<CharData>(base, server);
}

// Installs the shard table for as long as the object lives. The destructor clears the static
// rather than restoring an earlier value, so two of these must not overlap.
class StarTable {
public:
    StarTable() {
        auto stars = std::make_shared<StarConfig>();
        // The first row is the goal at star 0: 500 shards make a progress of 0.5, and 1000 or more
        // make a character ready.
        stars->ShardsPerLevel = {{1000}, {50}, {50}};
        App::ShardsConfig = stars;
    }
    ~StarTable() { App::ShardsConfig.reset(); }
};

// ---- The order ----

struct OrderCase {
    // Also becomes the test's name through the suite's name generator, so it must be unique and
    // made of letters, digits or underscores.
    const char* name;
    Hero x;
    Hero y;
    int expected;  // the sign of Compare(x, y)
};

class CollectionOrder : public ::testing::TestWithParam<OrderCase> {};

// Reduces a result to -1, 0 or 1, so the table depends on its direction and not its size: Sign(7)
// is 1 - 0 = 1.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST_P(CollectionOrder, ComparesAsTheCollectionShowsThem) {
    // Must exist before the comparisons, which look up shard goals for locked characters.
    StarTable table;
    const OrderCase c = GetParam();
    const auto x = Make(c.x);
    const auto y = Make(c.y);
    EXPECT_EQ(Sign(CharacterCollectionOrderComparer::Compare(x.get(), y.get())), c.expected);
    EXPECT_EQ(Sign(CharacterCollectionOrderComparer::Compare(y.get(), x.get())), -c.expected) << "antisymmetric";
}

// Ready characters come first, then unlocked ones by falling power, then locked ones by falling
// progress, with the name breaking ties. Near values count as ties: powers 10.0 and 10.9 fall back
// to the name, as do 505 and 500 shards (0.505 and 0.500), whereas 520 against 500 is decided by
// progress. Shards beyond the goal give no lead, so 1000 and 3000 tie as well. Ordinal order puts
// "Zed" before "abe" because 'Z' is 90 and 'a' is 97.
INSTANTIATE_TEST_SUITE_P(Table, CollectionOrder, ::testing::Values(
    OrderCase{"ReadyToUnlockBeforeUnlocked", {"Z", true, 1000}, {"A", false, 0, 900.0f}, -1},
    OrderCase{"MoreThanEnoughShardsCountsAsReady", {"Z", true, 2500}, {"A", false, 0, 900.0f}, -1},
    OrderCase{"AlmostReadyAfterUnlocked", {"A", true, 990}, {"Z", false, 0, 1.0f}, 1},
    OrderCase{"UnlockedByPower", {"Z", false, 0, 20.0f}, {"A", false, 0, 10.0f}, -1},
    OrderCase{"EqualPowerByName", {"Abe", false, 0, 10.0f}, {"Bea", false, 0, 10.9f}, -1},
    OrderCase{"NameIsOrdinal", {"Zed", false, 0, 5.0f}, {"abe", false, 0, 5.0f}, -1},
    OrderCase{"LockedByProgress", {"Z", true, 500}, {"A", true, 300}, -1},
    OrderCase{"LockedProgressTwoHundredthsApart", {"Z", true, 520}, {"A", true, 500}, -1},
    OrderCase{"LockedProgressWithinOneHundredthByName", {"B", true, 505}, {"A", true, 500}, 1},
    OrderCase{"BothReadyByName", {"A", true, 1000}, {"B", true, 3000}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CollectionOrderMissing, AMissingCharacterGoesLast) {
    const auto hero = Make({"A"});
    // Compared without Sign: for a null on one side the result is exactly 1 or -1.
    EXPECT_EQ(CharacterCollectionOrderComparer::Compare(nullptr, hero.get()), 1);
    EXPECT_EQ(CharacterCollectionOrderComparer::Compare(hero.get(), nullptr), -1);
}

// ---- The screen ----

class CollectionMenuTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        RedBadgeManager::ResetForTests();
        CreateDormantApp();
        home = std::make_unique<HomeScreen>();
        character = Object::Create("Character")->AddComponent<CharacterMenu>();
        character->gameObject()->SetActive(false);
        home->menu->CharacterMenu = character;

        Object* screen = Object::Create("Collection");
        // Kept inactive while its fields are filled in; opening the menu is what shows it.
        screen->SetActive(false);
        Object* view = Object::Create("ScrollView", screen->transform());
        auto* viewRect = view->AddComponent<engine::RectTransform>();
        viewRect->SetSizeDelta({400, 400});
        scroll = view->AddComponent<engine::ScrollRect>();
        Object* grid = Object::Create("Grid", view->transform());
        auto* gridRect = grid->AddComponent<engine::RectTransform>();
        // The content is 1600 taller than its view, so there is a real distance to scroll.
        gridRect->SetSizeDelta({400, 2000});
        scroll->content = gridRect;

        menu = screen->AddComponent<CollectionMenu>();
        menu->TitleText = MakeLocalizedLabel("Title", screen->transform());
        menu->LockedThumbTemplate = MakeThumbTemplate("Locked");
        menu->UnlockedThumbTemplate = MakeThumbTemplate("Unlocked", false);
        menu->GridContainer = grid->transform();
        menu->ScrollView = viewRect;
        home->menu->CollectionMenu = menu;

        roster = Object::Create("Roster")->AddComponent<PlayerManager>();
        // Has to last for the whole test, since opening the menu sorts locked characters by their
        // shard progress.
        table = std::make_unique<StarTable>();
    }
    void TearDown() override {
        home.reset();
        table.reset();
        App::Instance = nullptr;
        App::Menu = {};
        RedBadgeManager::ResetForTests();
        MetaFixture::TearDown();
    }

    // Replaces the roster but does not refresh a menu that is already open. Indices into
    // roster->chars follow the argument's order, while CharThumbs follows the sorted order.
    void Roster(const std::vector<Hero>& heroes) {
        roster->chars.clear();
        for (const auto& h : heroes) roster->chars.push_back(Make(h));
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& thumb : menu->CharThumbs) names.push_back(thumb ? thumb->CharData->BaseData->DisplayName : "?");
        return names;
    }
    // Thumbnails still under the grid once the frame's destroys have run.
    int GridChildren() {
        // Runs a whole engine frame as a side effect, so check anything that must hold before the
        // next frame ahead of this call.
        engine::Engine::Tick(0.016f);
        return menu->GridContainer->childCount();
    }

    std::unique_ptr<StarTable> table;
    std::unique_ptr<HomeScreen> home;
    // The pointers from here on do not own anything; the components belong to their engine
    // objects.
    CharacterMenu* character = nullptr;
    CollectionMenu* menu = nullptr;
    engine::ScrollRect* scroll = nullptr;
    PlayerManager* roster = nullptr;
};

TEST_F(CollectionMenuTest, OpeningShowsEveryCharacterInCollectionOrderAtTheTop) {
    Roster({{"Weak", false, 0, 10.0f}, {"Far", true, 200}, {"Ready", true, 1000}, {"Strong", false, 0, 90.0f},
            {"Near", true, 800}});
    // Starts at the bottom, so the 1.0 expected below can only come from opening the menu.
    scroll->SetVerticalNormalizedPosition(0.0f);

    home->menu->OpenCollectionsMenu();

    // Ready has its full 1000 shards, Strong and Weak follow with power 90 and 10, then Near at
    // 0.8 and Far at 0.2.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Ready", "Strong", "Weak", "Near", "Far"}));
    EXPECT_EQ(menu->TitleText->Key(), "COLLECTION");
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(GridChildren(), 5);
    // Locked characters are copies of the locked template (it has the progress bar).
    std::vector<bool> withBar;
    for (const auto& thumb : menu->CharThumbs) withBar.push_back(static_cast<bool>(thumb->ProgressBar));
    // Ready leads the list but is still locked, so it has the bar too, along with Near and Far at
    // the end.
    EXPECT_EQ(withBar, (std::vector<bool>{true, false, false, true, true}));
}

TEST_F(CollectionMenuTest, ThumbnailsAtOddPlacesAreMirrored) {
    // Falling powers keep the sorted order equal to the order given, so each index below is the
    // place in the grid.
    Roster({{"A", false, 0, 4.0f}, {"B", false, 0, 3.0f}, {"C", false, 0, 2.0f}, {"D", false, 0, 1.0f}});
    home->menu->OpenCollectionsMenu();
    std::vector<float> mirror;
    for (const auto& thumb : menu->CharThumbs) mirror.push_back(thumb->CharBorderImage->transform()->localScale.y);
    EXPECT_EQ(mirror, (std::vector<float>{1.0f, -1.0f, 1.0f, -1.0f}));
}

TEST_F(CollectionMenuTest, ATapOpensTheCharacterAndTheWayBackShowsAFreshGrid) {
    Roster({{"A", false, 0, 20.0f}, {"B", false, 0, 10.0f}});
    home->menu->OpenCollectionsMenu();
    ASSERT_EQ(GridChildren(), 2);

    // Index 1 is B in the grid and in the roster alike, since B's power of 10 sorts after A's 20.
    menu->CharThumbs[1]->Button->InternalOnTouchUp.Invoke();
    ASSERT_EQ(home->menu->TopMenu(), character);
    EXPECT_EQ(character->charData, roster->chars[1]);
    EXPECT_FALSE(character->FromSquadSelect);

    // B grew stronger on the character screen.
    roster->chars[1]->BaseData = Make({"B", false, 0, 30.0f})->BaseData;
    home->menu->CloseMenu();

    EXPECT_EQ(home->menu->TopMenu(), menu);
    // B now has 30 against A's 20, so the order flips only if the grid was sorted again on return.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(menu->CharThumbs[0]->PowerText->text, "30");
    // If the first pair had stayed, the count would be 4.
    EXPECT_EQ(GridChildren(), 2) << "the old thumbnails are gone";
}

TEST_F(CollectionMenuTest, ClosingEmptiesTheGridAndTheList) {
    Roster({{"A", false, 0, 20.0f}, {"Ombry", true, 100}});
    home->menu->OpenCollectionsMenu();
    ASSERT_EQ(GridChildren(), 2);

    home->menu->CloseMenu();

    EXPECT_TRUE(menu->CharThumbs.empty());
    EXPECT_EQ(GridChildren(), 0);
    // Ombry is still in the roster, so the zero position comes from the emptied thumbnail list.
    EXPECT_EQ(menu->GetOmbryPosition(), engine::Vector3{});
}

TEST_F(CollectionMenuTest, ThePointerFindsOmbrysThumbnail) {
    // The display name differs from the identifier, which shows that the lookup goes by
    // identifier.
    Roster({{"A", false, 0, 20.0f}, {"The Ombry", false, 0, 10.0f, "Ombry"}});
    home->menu->OpenCollectionsMenu();
    CharThumb* ombry = menu->CharThumbs[1].Get();
    ombry->transform()->SetPosition({12.0f, -40.0f, 0.0f});
    EXPECT_EQ(menu->GetOmbryPosition(), engine::Vector3(12.0f, -40.0f, 0.0f));
}

TEST_F(CollectionMenuTest, WithoutARosterTheGridStaysEmpty) {
    // Removes the roster at once instead of at the end of a frame, so it is already gone when the
    // menu opens. The roster pointer must not be used after this.
    engine::DestroyImmediate(roster->gameObject());
    home->menu->OpenCollectionsMenu();
    EXPECT_TRUE(menu->CharThumbs.empty());
    EXPECT_EQ(home->menu->TopMenu(), menu);
}

}  // namespace
