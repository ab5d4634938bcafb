/*
 * Drives the character screen through opening, promoting, levelling, gear, the arrows and the
 * trait pulse, and checks both what it draws and what it changes. SetUp builds a home menu with
 * the screen wired in and fills the static App tables. A test then makes characters with
 * Character(), opens one through the main menu and calls the screen's button methods directly.
 * Results are read from labels, sprites and badges, and from the wallet, the inventory, the noted
 * modals and the sent routes. Tables, wallet values and character fields have to be set before
 * Open or InitMenu, since those calls are what draw them.
 */
#include "game/ui/CharacterMenu.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/PlayableChar.h"
#include "game/meta/GearInventory.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/RedBadgeManager.h"
#include "game/meta/Wallet.h"
#include "game/mission/App.h"
#include "game/mission/CharData.h"
#include "game/mission/CharacterLevelingConfig.h"
#include "game/mission/StarConfig.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/AnimBase.h"
#include "game/presentation/CommonAudio.h"
#include "game/presentation/FadeGraphic.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ScaleObject.h"
#include "game/ui/BorderFrameCharacterMenu.h"
#include "game/ui/CharThumb.h"
#include "game/ui/CollectionMenu.h"
#include "game/ui/CurrencyToSpriteMapper.h"
#include "game/ui/DKButtonLocs.h"
#include "game/ui/EnumToSpriteMapper.h"
#include "game/ui/FinderMenu.h"
#include "game/ui/UIProgressBar.h"
#include "tests/game/combat/SquadRecords.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundBank.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;
using Sound = CommonAudio::CommonAudioEnums;

constexpr int32_t kMammal = 16;  // levels with currency 8
const auto kMammalCurrency = static_cast<protos::ProtoCurrencyType>(8);

engine::SpritePtr Sprite(const char* name) { return engine::Sprite::Create(name, {0, 0, 10, 10}); }

// A null object counts as hidden. The check reads the object's own active flag, so a piece can
// count as shown even if its parent is inactive.
bool Shown(const engine::Object* o) { return o && o->activeSelf(); }
template <class T>
bool Shown(const engine::ObjRef<T>& c) {
    return c && c->gameObject()->activeSelf();
}

// A gear slot as the designer builds it: icon, finder badge, button and the two pulse animations.
BorderFrameCharacterMenu* MakeGearFrame(engine::Transform* parent) {
    Object* root = Object::Create("Gear", parent);
    // The slot stays inactive until its fields are filled, so anything that runs on activation
    // finds a complete slot.
    root->SetActive(false);
    auto* frame = root->AddComponent<BorderFrameCharacterMenu>();
    Object* icon = Object::Create("Icon", root->transform());
    frame->IconImage = icon->AddComponent<engine::Image>();
    frame->LightEdge = Object::Create("Light", root->transform())->AddComponent<engine::Image>();
    frame->FinderBadge = Object::Create("Finder badge", root->transform());
    frame->Button = root->AddComponent<DKButton>();
    frame->IconScale = icon->AddComponent<ScaleObject>();
    frame->IconScale->ObjectToScale = icon->transform();
    // The pulse waits for code to start it. That lets the gear table read IsAnimating as the
    // slot's own decision.
    frame->IconScale->WhenToStart = UIAnimationBase::StartType::FromScript;
    icon->AddComponent<engine::CanvasGroup>();
    frame->IconFadeGraphic = icon->AddComponent<FadeGraphic>();
    frame->IconFadeGraphic->WhenToStart = UIAnimationBase::StartType::FromScript;
    // The gear table recognises these two pictures by name, so the names must match its rows.
    frame->CanCraftIcon = Sprite("Can craft");
    frame->CanCraftNoSlotLevelIcon = Sprite("Can craft, level short");
    root->SetActive(true);
    return frame;
}

CharacterMenu::ButtonComponents MakeButton(const char* name, engine::Transform* parent) {
    CharacterMenu::ButtonComponents b;
    Object* root = Object::Create(name, parent);
    b.Button = root->AddComponent<DKButtonLocs>();
    b.Button->LocalizedText = MakeLocalizedLabel("Label", root->transform());
    // The text is taken from the label's own object, so the button's Text and its localised label
    // are one and the same label.
    b.Text = b.Button->LocalizedText->GetComponent<engine::Text>();
    b.Image = root->AddComponent<engine::Image>();
    Object* badge = Object::Create("Badge", root->transform());
    b.RedBadge = badge->AddComponent<RedBadgeComponent>();
    b.RedBadge->RedBadgeObject = Object::Create("Dot", badge->transform());
    return b;
}

// The main menu with the character screen as the scene wires it, a collection screen whose
// thumbnails the arrows walk, a modal manager that notes its spawns, a sound bank, the star table
// (locked: 10 shards unlock; star 0 -> 1 takes 20 more; star 2 is the top), a levelling table whose
// rows differ, and a player at level 20.
class CharacterMenuTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        RedBadgeManager::ResetForTests();
        GearInventory::ResetForTests();
        ModalManager::ResetForTests();
        CreateDormantApp();
        // The home screen must exist before BuildScreen and the menus below, which store
        // themselves in home->menu.
        home = std::make_unique<HomeScreen>();
        Object* modalHolder = Object::Create("Modals");
        modalHolder->SetActive(false);
        modals = modalHolder->AddComponent<ModalManager>();
        modalHolder->SetActive(true);

        BuildScreen();
        Object* collection = Object::Create("Collection");
        // The menus start inactive, so they are not already open when a test opens the character
        // screen.
        collection->SetActive(false);
        home->menu->CollectionMenu = collection->AddComponent<CollectionMenu>();
        Object* finder = Object::Create("Finder");
        finder->SetActive(false);
        home->menu->FinderMenu = finder->AddComponent<FinderMenu>();

        roster = Object::Create("Roster")->AddComponent<PlayerManager>();
        auto stars = std::make_shared<StarConfig>();
        // A row holds the shards, then the health factor, then the attack factor. With all factors
        // at 1 a star leaves the stats alone, and the promote test brings its own table.
        stars->ShardsPerLevel = {{10, 1.0f, 1.0f}, {20, 1.0f, 1.0f}, {30, 1.0f, 1.0f}};
        App::ShardsConfig = stars;
        // A row holds the gold price, the material price, the attack gained and the health gained.
        // Row 0 is paid to go from level 0 to level 1: 100 gold and 5 material for 3 attack and 30
        // health.
        App::CharacterLevelingConfig = std::make_shared<CharacterLevelingConfig>(CharacterLevelingConfig{
            {{100, 5, 3, 30}, {200, 6, 7, 70}, {300, 7, 11, 110}}});
        // High enough that the player's level does not hold back the low-level characters used
        // here. The gate tests set their own value.
        SessionData::ServerPlayerData->set_level(20);
        material = std::make_shared<GameMaterial>();
        material->Type = static_cast<GameMaterial::MatType>(45);
        material->Init();

        auto traits = std::make_shared<EnumToSpriteMapper>();
        traits->TraitOnes = {{CharTraits::TypeOne::Hero, Sprite("Hero")}};
        traits->TraitTwos = {{CharTraits::TypeTwo::Mammal, Sprite("Mammal")}};
        // Runs after both lists are filled, so the mapper is set up from complete lists.
        traits->Initialize();
        App::Instance->EnumToSpriteMapper = traits;
        auto currencies = std::make_shared<CurrencyToSpriteMapper>();
        currencies->Mappings = {{kMammalCurrency, Sprite("Mammal material")}};
        App::CurrencyToMenuSpriteMap = currencies;

        sound = MakeSoundBank({"Unlock", "Upgrade", "Click", "Tier", "Gear"});
        Bind(Sound::CharacterCharUnlock, "Unlock");
        Bind(Sound::CharacterCharUpgrade, "Upgrade");
        Bind(Sound::GeneralClick, "Click");
        Bind(Sound::CharacterGearTierUpgrade, "Tier");
        Bind(Sound::GearUpgrade, "Gear");
    }
    void TearDown() override {
        // The menus go first, while the App statics they may refer to are still set.
        home.reset();
        App::Instance = nullptr;
        App::Menu = {};
        App::CurrencyToMenuSpriteMap.reset();
        App::ShardsConfig.reset();
        App::CharacterLevelingConfig.reset();
        ModalManager::ResetForTests();
        GearInventory::ResetForTests();
        RedBadgeManager::ResetForTests();
        // Clears just the valid flags. The hashes keep their last value until Bind writes them
        // again.
        for (auto& valid : CommonAudio::AudioIsValid) valid = false;
        MetaFixture::TearDown();
    }

    static void Bind(Sound id, const char* name) {
        CommonAudio::AudioHashes[static_cast<int>(id)] = Hash32::Compute(name);
        CommonAudio::AudioIsValid[static_cast<int>(id)] = true;
    }
    // Counts plays by the hash of the name, so it works for the names given to MakeSoundBank.
    int Played(const char* name) const { return sound->PlayCount(Hash32::Compute(name)); }

    void BuildScreen() {
        Object* root = Object::Create("Character");
        root->SetActive(false);
        screen = root->AddComponent<CharacterMenu>();
        engine::Transform* t = root->transform();
        const auto object = [&](const char* name) { return Object::Create(name, t); };
        const auto text = [&](const char* name) { return object(name)->AddComponent<engine::Text>(); };
        screen->TitleText = MakeLocalizedLabel("Title", t);
        screen->CharRect = object("Figure")->AddComponent<engine::RectTransform>();
        // A start position away from zero, so that the figure's offset can be seen to be added to
        // it rather than to replace it.
        screen->CharRect->SetAnchoredPosition({100.0f, 50.0f});
        screen->ShadowTransform = object("Shadow")->transform();
        screen->MainImage = screen->CharRect->gameObject()->AddComponent<engine::Image>();
        screen->LockedIcon = object("Lock");
        // One picture for each star level from 0 to 2, to match the three rows of the star table.
        for (int i = 0; i < 3; ++i) screen->Stars.emplace_back(object("Star")->AddComponent<engine::Image>());
        screen->ShardIcon = object("Shard icon")->AddComponent<engine::Image>();
        screen->ProgressBar = object("Shard bar")->AddComponent<UIProgressBar>();
        screen->ProgressBar->ProgressText = MakeLocalizedLabel("Shard text", screen->ProgressBar->transform());
        screen->AttackValue = text("Attack");
        screen->HealthValue = text("Health");
        screen->PowerValue = text("Power");
        screen->StatsContainer = object("Stats");
        screen->LeftBubble = object("Left bubble");
        screen->RightBubble = object("Right bubble");
        screen->AttackUpgradeText = MakeLocalizedLabel("Attack up", t);
        screen->HealthUpgradeText = MakeLocalizedLabel("Health up", t);
        for (auto& frame : screen->GearIcons) frame = MakeGearFrame(t);
        screen->GatedTextContainer = object("Gated");
        screen->CurrencyContainer = object("Costs");
        screen->GoldCostText = text("Gold cost");
        screen->MatCostText = text("Material cost");
        screen->MatImage = object("Material")->AddComponent<engine::Image>();
        screen->CharacterLevelText = MakeLocalizedLabel("Level", t);
        screen->TopLevelCurrencyContainer = object("Top currencies");
        screen->PromoteFindButton = MakeButton("Promote", t);
        screen->LevelUpButton = MakeButton("Level up", t);
        screen->UpgradeTierEquipButton = MakeButton("Tier", t);
        screen->LeftArrow = object("Left");
        screen->RightArrow = object("Right");
        // One picture more than the hero's two traits, so a test can check that the spare one is
        // hidden.
        for (int i = 0; i < 3; ++i) screen->TraitIconImages.emplace_back(text("Trait")->gameObject()->AddComponent<engine::Image>());
        for (auto& icon : screen->TraitIconImages) icon->gameObject()->AddComponent<engine::RectTransform>();
        // The sprites are kept in the fixture as well, so tests compare the very same pointers and
        // not just names.
        screen->EnabledGoldButtonInfo.ButtonSprite = gold = Sprite("Gold");
        screen->EnabledPurpleButtonInfo.ButtonSprite = purple = Sprite("Purple");
        screen->DisabledButtonInfo.ButtonSprite = grey = Sprite("Grey");
        home->menu->CharacterMenu = screen;
    }

    // A roster character: a mammal hero whose six gear slots each take `perSlot` of the material
    // at tier 0 and add 1 attack (slots 0-2) or 2 health (slots 3-5).
    std::shared_ptr<CharData> Character(const std::string& name, bool locked, int64_t shards, int32_t perSlot = 3) {
        auto base = TemplateBase(name, 1, kMammal);
        base->DisplayName = name;
        // The id grows with the roster: the first character gets 10, the second 11. Ids stay
        // distinct because characters are added and never removed here.
        base->ID = static_cast<protos::ProtoCharacterId>(10 + roster->chars.size());
        base->BaseAttack = 10.0f;
        base->BaseHealth = 100.0f;
        base->ShardIcon = Sprite("Shards");
        for (size_t slot = 0; slot < base->Gear.size(); ++slot) {
            GearTierUpgrade tier{slot < 3 ? 1.0f : 0.0f, slot < 3 ? 0.0f : 2.0f, 0, {{material, perSlot}}, {}};
            // Two equal tiers, so the slots still have data after the first tier is completed.
            base->Gear[slot].UpgradeData.Tiers = {tier, tier};
            base->Gear[slot].Image = Sprite("Piece");
        }
        // Each row holds health first and attack second, so completing tier 0 gives 40 health and
        // 4 attack.
        base->GearTierUpgradeBonus = {{40, 4}, {80, 8}};
        protos::ProtoCharacter server;
        server.set_locked(locked);
        server.set_shards(shards);
        // The six entries must exist before set_gear_slots(slot, ...) can change one, since that
        // setter does not add any.
        for (int i = 0; i < 6; ++i) server.add_gear_slots(false);
        auto character = std::make_shared<CharData>(base, server);
        character->Init();
        roster->chars.push_back(character);
        return character;
    }
    // The collection's thumbnails, in the order given.
    void Collection(const std::vector<std::shared_ptr<CharData>>& order) {
        auto& thumbs = home->menu->CollectionMenu->CharThumbs;
        // The list is replaced, not extended. Its order is what the arrows follow, and a thumbnail
        // needs no more than its CharData for that.
        thumbs.clear();
        for (const auto& c : order) {
            auto* thumb = Object::Create("Thumb")->AddComponent<CharThumb>();
            thumb->CharData = c;
            thumbs.emplace_back(thumb);
        }
    }
    void Open(const std::shared_ptr<CharData>& c, bool fromSquadSelect = false) {
        // Goes through the main menu rather than calling InitMenu, so the open-menu stack is right
        // as well and CloseMenu works later.
        home->menu->OpenCharacterMenu(c, fromSquadSelect);
    }
    // Returns the localisation key, which does not depend on the language, instead of the text on
    // screen.
    static const std::string& Key(const CharacterMenu::ButtonComponents& b) { return b.Button->LocalizedText->Key(); }
    static bool Badged(const CharacterMenu::ButtonComponents& b) { return b.RedBadge->GetRedBadged(); }
    size_t Sent(const std::string& route) const {
        size_t n = 0;
        // Adds 1 for each exact match, because a true comparison counts as 1. Repeated requests
        // are therefore counted.
        for (const auto& r : server->Routes()) n += r == route;
        return n;
    }

    std::unique_ptr<HomeScreen> home;
    ModalManager* modals = nullptr;
    CharacterMenu* screen = nullptr;
    PlayerManager* roster = nullptr;
    SFXManager* sound = nullptr;
    std::shared_ptr<GameMaterial> material;
    engine::SpritePtr gold, purple, grey;
};

// ---- Opening ----

TEST_F(CharacterMenuTest, ALockedCharacterWithEveryShardIsUnlockedBeforeItIsDrawn) {
    // Ten shards are exactly the unlocking price, so this also checks that reaching it is enough.
    auto hero = Character("Hero", true, 10);
    Open(hero);

    EXPECT_FALSE(hero->ServerData.locked());
    EXPECT_EQ(analytics->Named("CharacterUnlocked").size(), 1u);
    EXPECT_EQ(Played("Unlock"), 1);
    EXPECT_EQ(Sent("metagame.character.updateCharacter"), 1u);
    EXPECT_FALSE(Shown(screen->LockedIcon.Get()));
    EXPECT_TRUE(Shown(screen->StatsContainer.Get()));
    // A character at star level 0 already shows one star once it is owned.
    EXPECT_TRUE(Shown(screen->Stars[0]));
    EXPECT_FALSE(Shown(screen->Stars[1]));
    // Tiers are stored from 0 but shown from 1.
    EXPECT_EQ(screen->TitleText->Key(), StaticUtils::CreateMenuTitleWithSubtitle("Hero", "Gear Tier 1"));
}

TEST_F(CharacterMenuTest, ALockedCharacterShowsItsLockTheFinderAndStillItsCosts) {
    auto hero = Character("Hero", true, 4);
    // More gold than row 0 asks for, but less material (2 of 5), so the two labels show both an
    // affordable and a short cost.
    Wallet::UpdateValueFromServer(protos::GOLD_CURRENCY, 1500);
    Wallet::UpdateValueFromServer(kMammalCurrency, 2);
    Open(hero);

    EXPECT_TRUE(hero->ServerData.locked());
    EXPECT_TRUE(Shown(screen->LockedIcon.Get()));
    EXPECT_FALSE(Shown(screen->StatsContainer.Get()));
    EXPECT_FALSE(Shown(screen->TopLevelCurrencyContainer.Get()));
    EXPECT_FALSE(Shown(screen->PromoteFindButton.Button));
    EXPECT_FALSE(Shown(screen->Stars[0]));
    EXPECT_EQ(screen->MainImage->color, screen->LockedCharacterColor);
    // For a locked character the level button takes over the finder's role, which is why the
    // promote button is hidden.
    EXPECT_EQ(Key(screen->LevelUpButton), "Find");
    EXPECT_EQ(screen->LevelUpButton.Image->sprite, gold);
    EXPECT_TRUE(screen->LevelUpButton.Button->Interactable);
    EXPECT_FALSE(Badged(screen->LevelUpButton));
    EXPECT_FLOAT_EQ(screen->ProgressBar->CurrentAmount(), 4.0f);
    EXPECT_FLOAT_EQ(screen->ProgressBar->GoalAmount(), 10.0f);
    EXPECT_EQ(screen->GoldCostText->text, StaticUtils::AbbreviateNumber(1500) + "/" + StaticUtils::AbbreviateNumber(100));
    EXPECT_EQ(screen->MatCostText->text, "2/5");
    EXPECT_EQ(screen->MatImage->sprite->name, "Mammal material");
    // Its shard, gold and level taps lead to the finders instead.
    screen->CharacterLevelUp();
    // The same method that levels an owned character opens the finder for a locked one.
    EXPECT_EQ(home->menu->TopMenu(), home->menu->FinderMenu.Get());
    EXPECT_EQ(home->menu->FinderMenu->Character, hero);
    EXPECT_EQ(Played("Click"), 1);
    screen->OpenGearSlot();
    EXPECT_TRUE(modals->Spawned().empty()) << "a locked character's gear is not tapped open";
}

TEST_F(CharacterMenuTest, StatsTraitsAndStarsOfAnOwnedCharacter) {
    auto hero = Character("Hero", false, 10);
    hero->ServerData.set_star_level(1);
    // With the base attack of 10 this makes 1244.9, shown as "1,244", so the fraction is dropped
    // and not rounded.
    hero->AttackPowerBonus = 1234.9f;
    // The character holds its base data as const, so the test casts that away to edit it, and does
    // so before Open draws it.
    auto base = std::const_pointer_cast<CharBaseData>(hero->BaseData);
    base->CharacterMenuScaleMultiplier = 2.0f;
    base->CharacterMenuOffset = {5.0f, 7.0f};
    // The value ends up as the shadow's x scale, not as a shift of its position.
    base->CharacterMenuShadowHorizontalOffset = 0.5f;
    auto idle = std::make_shared<AnimBase>();
    idle->Looping = true;
    idle->Frames = {Sprite("Idle 0"), Sprite("Idle 1")};
    base->InGameChar->Idle = idle;
    Open(hero);
    EXPECT_EQ(screen->MainImage->sprite->name, "Idle 0");
    engine::Engine::Tick(0.02f);
    EXPECT_EQ(screen->MainImage->sprite->name, "Idle 1") << "the screen steps its own copy of the idle";
    // The idle belongs to the shared base data, so stepping it directly would also move it for its
    // other users.
    EXPECT_EQ(idle->FrameNum(), 0);
    screen->InitMenu(false);  // every rebuild places the figure from where it started

    // The start (100, 50) plus the offset (5, 7). The screen has been built twice by now, so
    // adding to the last position instead would give (110, 64).
    EXPECT_EQ(screen->CharRect->anchoredPosition(), engine::Vector2(105.0f, 57.0f));
    // The negative x mirrors the figure. The multiplier 2 applies to all three axes.
    EXPECT_EQ(screen->CharRect->transform()->localScale, engine::Vector3(-2.0f, 2.0f, 2.0f));
    EXPECT_EQ(screen->ShadowTransform->localScale, engine::Vector3(0.5f, 1.0f, 1.0f));
    EXPECT_EQ(screen->MainImage->color, engine::Color::white);

    EXPECT_EQ(screen->AttackValue->text, "1,244");
    EXPECT_EQ(screen->HealthValue->text, "100");
    EXPECT_EQ(screen->PowerValue->text, engine::Format("{0:N0}", hero->GetTotalDisplayPower()));
    EXPECT_TRUE(Shown(screen->Stars[1]));
    EXPECT_FALSE(Shown(screen->Stars[2]));
    // Stops the test before the icons are compared if the count is wrong.
    ASSERT_EQ(screen->TraitIcons().size(), 2u);
    EXPECT_EQ(screen->TraitIconImages[0]->sprite->name, "Hero");
    EXPECT_EQ(screen->TraitIconImages[1]->sprite->name, "Mammal");
    EXPECT_FALSE(Shown(screen->TraitIconImages[2]));
    EXPECT_EQ(screen->CharacterLevelText->Key(), "Lv 1");
}

TEST_F(CharacterMenuTest, WithoutACharacterTheScreenLogsAndDrawsNothing) {
    // Must be created before Open, because the error is logged while the screen opens.
    LogCapture log;
    Open(nullptr);
    EXPECT_EQ(home->menu->TopMenu(), screen);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"The character screen has no character to show"});
}

// ---- Promote or find ----

TEST_F(CharacterMenuTest, PromoteAddsAStarAndShowsTheRise) {
    auto hero = Character("Hero", false, 30);  // 10 through star 0, 20 more reach star 1
    // Replaced before Open. Star 1 has a different factor for each stat, so swapping health with
    // attack would show up in the two labels.
    App::ShardsConfig = std::make_shared<StarConfig>(StarConfig{{{10, 1.0f, 1.0f}, {20, 2.0f, 3.0f}, {30, 4.0f, 5.0f}}});
    Open(hero);
    EXPECT_EQ(Key(screen->PromoteFindButton), "Promote");
    EXPECT_EQ(screen->PromoteFindButton.Image->sprite, gold);
    EXPECT_TRUE(Badged(screen->PromoteFindButton));

    screen->PromoteOrFind();
    EXPECT_EQ(hero->ServerData.star_level(), 1);
    EXPECT_EQ(Played("Upgrade"), 1);
    EXPECT_EQ(screen->AttackUpgradeText->Key(), "+20\nAttack");   // 10 x 1 -> 10 x 3
    EXPECT_EQ(screen->HealthUpgradeText->Key(), "+100\nHealth");  // 100 x 1 -> 100 x 2
    EXPECT_TRUE(Shown(screen->AttackUpgradeText));
    // At the top star level there is nothing left to collect: the bar hides its figures.
    hero->ServerData.set_star_level(2);
    // The star level was changed behind the screen's back, so it has to be rebuilt before its
    // labels are read.
    screen->InitMenu(false);
    EXPECT_EQ(Key(screen->PromoteFindButton), "Find");
    EXPECT_EQ(screen->PromoteFindButton.Image->sprite, purple);
    EXPECT_FALSE(Badged(screen->PromoteFindButton));
    EXPECT_FLOAT_EQ(screen->ProgressBar->CurrentAmount(), -1.0f);
    EXPECT_FALSE(Shown(screen->ProgressBar->ProgressText));
    // The same button method now takes the finder branch, since there is no further star to buy.
    screen->PromoteOrFind();
    EXPECT_EQ(home->menu->FinderMenu->Character, hero);
}

// ---- Levels ----

struct GateCase {
    int32_t level;
    int32_t playerLevel;
    bool gated;
};

class LevelGate : public CharacterMenuTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LevelGate, TheLevelWaitsForThePlayerFromLevelNine) {
    const GateCase c = GetParam();
    // Twenty equal rows, for levels 0 to 19, so the price is the same at every level and cannot
    // influence the outcome.
    App::CharacterLevelingConfig = std::make_shared<CharacterLevelingConfig>(
        CharacterLevelingConfig{std::vector<PerLevelConfig>(20, PerLevelConfig{100, 5, 1, 10})});
    SessionData::ServerPlayerData->set_level(c.playerLevel);
    // Gold and material far exceed one row's price of 100 and 5. A disabled button can then come
    // just from the gate or from a missing row.
    Wallet::UpdateValueFromServer(protos::GOLD_CURRENCY, 1000);
    Wallet::UpdateValueFromServer(kMammalCurrency, 50);
    auto hero = Character("Hero", false, 10);
    hero->ServerData.set_level(c.level);
    Open(hero);

    EXPECT_EQ(Shown(screen->GatedTextContainer.Get()), c.gated);
    // The gate text takes the place of the costs, so exactly one of the two containers is visible.
    EXPECT_EQ(Shown(screen->CurrencyContainer.Get()), !c.gated);
    EXPECT_EQ(Key(screen->LevelUpButton), "Level Up");
    EXPECT_EQ(screen->LevelUpButton.Button->Interactable, !c.gated);
    EXPECT_EQ(Badged(screen->LevelUpButton), !c.gated);
    EXPECT_EQ(screen->LevelUpButton.Image->sprite, c.gated ? grey : gold);
}

// Levels are stored from 0 and shown one higher. Level 9 is shown as 10, so a player at 10 is
// refused and one at 11 is let through. Level 8 is shown as 9 and passes even though the player is
// also at 9.
INSTANTIATE_TEST_SUITE_P(Table, LevelGate, ::testing::Values(
    GateCase{9, 10, true},     // shown level 10 equals the player's
    GateCase{12, 10, true},
    GateCase{8, 9, false},     // up to level index 8 the player's level does not cap
    GateCase{9, 11, false},
    GateCase{20, 30, true}));  // the table has no row past its last level

TEST_F(CharacterMenuTest, LevelUpPaysTheRowAndShowsWhatTheNewLevelAdds) {
    auto hero = Character("Hero", false, 10);
    hero->CalculateNewBonus();
    Wallet::UpdateValueFromServer(protos::GOLD_CURRENCY, 250);
    Wallet::UpdateValueFromServer(kMammalCurrency, 8);
    Open(hero);
    // Taken before the purchase, so the real rise in attack can be compared with the figure in the
    // pop-up.
    const int32_t attack = static_cast<int32_t>(hero->GetAttackPower());

    screen->CharacterLevelUp();

    EXPECT_EQ(hero->ServerData.level(), 1);
    EXPECT_EQ(Wallet::Currency(protos::GOLD_CURRENCY), 150);
    EXPECT_EQ(Wallet::Currency(kMammalCurrency), 3);
    // One event and one spend request are sent for each currency, so a single level-up gives two
    // of both.
    EXPECT_EQ(SentValues("CurrencyVariation", "reason"),
              (std::vector<std::string>{"Upgrade Character Level", "Upgrade Character Level"}));
    EXPECT_EQ(Sent("metagame.wallet.spendCurrencies"), 2u);
    // The paid row's gain is what the stats rose by.
    EXPECT_EQ(screen->AttackUpgradeText->Key(), "+3\nAttack");
    EXPECT_EQ(screen->HealthUpgradeText->Key(), "+30\nHealth");
    EXPECT_EQ(static_cast<int32_t>(hero->GetAttackPower()) - attack, 3);
    EXPECT_EQ(Played("Upgrade"), 1);
    EXPECT_EQ(screen->CharacterLevelText->Key(), "Lv 2");
    EXPECT_EQ(screen->GoldCostText->text, "150/200");
    EXPECT_FALSE(screen->LevelUpButton.Button->Interactable) << "the next row costs more than is left";

    // A refused level-up changes nothing and shows no rise.
    LogCapture log;
    screen->InitMenu(true);  // an arrow step hides the pop-ups
    // Calling the method directly gets past the disabled button. It has to refuse by itself: 150
    // gold and 3 material are left, and row 1 costs 200 and 6.
    screen->CharacterLevelUp();
    EXPECT_EQ(hero->ServerData.level(), 1);
    EXPECT_FALSE(Shown(screen->AttackUpgradeText));
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Player is trying to upgrade character level but doesn't have enough gold or materials"});
}

TEST_F(CharacterMenuTest, AnAnimalKindOutsideTheSixKeepsTheMaterialPicture) {
    auto hero = Character("Hero", false, 10);
    hero->BaseData->InGameChar->TraitTwo = static_cast<CharTraits::TypeTwo>(3);
    // A picture set by hand before Open, so the test can tell one that was left alone from one
    // that was replaced or cleared.
    const auto before = Sprite("Designer's");
    screen->MatImage->sprite = before;
    Open(hero);
    EXPECT_EQ(screen->MatImage->sprite, before);
    EXPECT_FALSE(screen->LevelUpButton.Button->Interactable);
}

// ---- Gear ----

TEST_F(CharacterMenuTest, EquipGearCraftsEverySlotItCanUntilTheMaterialRunsOut) {
    auto hero = Character("Hero", false, 10);
    GearInventory::GainItem(*material, 12, false);  // four slots' worth of the six that need it
    Open(hero);
    EXPECT_TRUE(screen->GearToCraft());
    EXPECT_EQ(Key(screen->UpgradeTierEquipButton), "Equip Gear");
    EXPECT_EQ(screen->UpgradeTierEquipButton.Image->sprite, purple);
    EXPECT_TRUE(screen->UpgradeTierEquipButton.Button->Interactable);
    EXPECT_TRUE(Badged(screen->UpgradeTierEquipButton));

    LogCapture log;
    screen->EquipAllGearOrUpgradeTier();

    std::vector<bool> crafted;
    for (int slot = 0; slot < 6; ++slot) crafted.push_back(hero->IsGearCrafted(slot));
    // Slots are crafted in ascending order, so the last two go without once the material is used
    // up.
    EXPECT_EQ(crafted, (std::vector<bool>{true, true, true, true, false, false}));
    // The two slots that cannot be paid for log one error each and do not undo the others.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(2, "Player is trying to spend more items than they own to upgrade gear"));
    // The pop-ups sum up all crafted slots: slots 0 to 2 give 1 attack each, and slot 3 alone
    // gives 2 health.
    EXPECT_EQ(screen->AttackUpgradeText->Key(), "+3\nAttack");
    EXPECT_EQ(screen->HealthUpgradeText->Key(), "+2\nHealth");
    // One press plays one sound, even though four slots were crafted.
    EXPECT_EQ(Played("Gear"), 1);
    // Nothing is left to craft: the button is greyed out and its dot off.
    EXPECT_FALSE(screen->GearToCraft());
    EXPECT_EQ(screen->UpgradeTierEquipButton.Image->sprite, grey);
    EXPECT_FALSE(screen->UpgradeTierEquipButton.Button->Interactable);
    EXPECT_FALSE(Badged(screen->UpgradeTierEquipButton));
    EXPECT_TRUE(Shown(screen->GearIcons[4]->FinderBadge.Get()));
}

TEST_F(CharacterMenuTest, SixCraftedSlotsUpgradeTheTier) {
    auto hero = Character("Hero", false, 10);
    // Marks the slots as crafted directly, without spending material, which puts the tier button
    // into its upgrade state.
    for (int slot = 0; slot < 6; ++slot) hero->ServerData.set_gear_slots(slot, true);
    Open(hero);
    EXPECT_EQ(Key(screen->UpgradeTierEquipButton), "Upgrade Tier");
    EXPECT_EQ(screen->UpgradeTierEquipButton.Image->sprite, gold);
    EXPECT_TRUE(screen->UpgradeTierEquipButton.Button->Interactable);
    EXPECT_FALSE(screen->GearIcons[0]->Button->Interactable) << "the slots wait for the tier";

    screen->EquipAllGearOrUpgradeTier();

    EXPECT_EQ(hero->ServerData.gear_tier(), 1);
    // A new tier starts with all six slots empty, so they can be crafted again.
    EXPECT_EQ(hero->NumberGearSlotsEquipped(), 0);
    EXPECT_EQ(screen->TitleText->Key(), StaticUtils::CreateMenuTitleWithSubtitle("Hero", "Gear Tier 2"));
    // The bonus of the tier just completed, which is what the new tier adds.
    EXPECT_EQ(screen->AttackUpgradeText->Key(), "+4\nAttack");
    EXPECT_EQ(screen->HealthUpgradeText->Key(), "+40\nHealth");
    EXPECT_EQ(Played("Tier"), 1);
    EXPECT_TRUE(screen->GearIcons[0]->Button->Interactable);
}

TEST_F(CharacterMenuTest, AGearTapOpensTheSlotsUpgrade) {
    Open(Character("Hero", false, 10));
    // The character is owned here. The same call on a locked one spawns nothing.
    screen->OpenGearSlot();
    EXPECT_EQ(modals->Spawned(), std::vector<std::string>{"SpawnGearUpgradeModal 2"});
}

struct FrameCase {
    const char* name;
    bool crafted;
    int32_t owned;
    int32_t levelRequired;
    const char* icon;  // none: hidden
    bool canCraft;
    bool finderBadge;
    bool pulsing;
};

class GearFrame : public CharacterMenuTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(GearFrame, ShowsTheSlotByCraftingAndMaterials) {
    const FrameCase c = GetParam();
    auto hero = Character("Hero", false, 10);
    auto base = std::const_pointer_cast<CharBaseData>(hero->BaseData);
    // Changed before Initialize, which compares it with the shown level. A character at level 0
    // counts as level 1.
    base->Gear[0].UpgradeData.Tiers[0].CharacterLevelRequired = c.levelRequired;
    base->Gear[0].UpgradeData.Tiers[0].BorderColor.LightEdgeColor = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    hero->ServerData.set_gear_slots(0, c.crafted);
    // Rows with nothing owned skip the call, so the inventory stays empty instead of gaining zero
    // items.
    if (c.owned) GearInventory::GainItem(*material, c.owned, false);
    BorderFrameCharacterMenu* frame = screen->GearIcons[0].Get();

    // The slot is initialised by itself, without opening the screen. The result it returns and its
    // CanCraft field must agree.
    EXPECT_EQ(frame->Initialize(*hero, 0), c.canCraft);
    EXPECT_EQ(frame->CanCraft, c.canCraft);
    EXPECT_EQ(Shown(frame->FinderBadge.Get()), c.finderBadge);
    EXPECT_EQ(Shown(frame->IconImage), c.icon != nullptr);
    if (c.icon) {
        EXPECT_EQ(frame->IconImage->sprite->name, c.icon);
    }
    EXPECT_EQ(frame->IconScale->IsAnimating(), c.pulsing);
    // The tier's own colour is used for a crafted slot alone. A slot that could be crafted still
    // has the locked border.
    EXPECT_EQ(frame->LightEdge->color, c.crafted ? engine::Color(0.0f, 0.0f, 1.0f, 1.0f) : frame->LockedBorderColor);
}

// A slot takes 3 material. With 3 owned but level 2 required it shows the level-short picture and
// no finder badge, because there is nothing to look for. With 2 owned the picture is hidden and
// the badge leads to the finder.
INSTANTIATE_TEST_SUITE_P(Table, GearFrame, ::testing::Values(
    FrameCase{"Crafted", true, 0, 0, "Piece", false, false, false},
    FrameCase{"Craftable", false, 3, 1, "Can craft", true, false, true},  // shown level 1 reaches 1
    FrameCase{"LevelShort", false, 3, 2, "Can craft, level short", false, false, false},
    FrameCase{"MaterialShort", false, 2, 0, nullptr, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the default field values on a plain object, with no scene and no Initialize call.
TEST(BorderFrameCharacterMenuLook, GreysHalfAndShrinksTheGoldBorder) {
    BorderFrameCharacterMenu frame;
    EXPECT_FLOAT_EQ(frame.BrightnessWhenBW, 0.5f);
    EXPECT_FLOAT_EQ(frame.GoldScale.x, 0.875f);
    EXPECT_FLOAT_EQ(frame.GoldScale.y, 0.875f);
}

// ---- Arrows ----

TEST_F(CharacterMenuTest, TheArrowsWrapOverTheCollectionsOrder) {
    auto a = Character("A", false, 10);
    auto b = Character("B", false, 10);
    auto c = Character("C", true, 0);
    // Differs on purpose from the order in which the characters joined the roster, so walking the
    // roster instead would give other neighbours.
    Collection({b, a, c});
    Open(b);
    EXPECT_TRUE(Shown(screen->LeftArrow.Get()));
    EXPECT_EQ(screen->CharIndex(), 0);

    // From index 0 the left arrow wraps to the last thumbnail, index 2. That character is locked,
    // so locked ones are not skipped.
    screen->LeftArrowTapped();
    EXPECT_EQ(screen->charData, c);
    EXPECT_EQ(screen->CharIndex(), 2);
    screen->RightArrowTapped();
    EXPECT_EQ(screen->charData, b);
    screen->RightArrowTapped();
    EXPECT_EQ(screen->charData, a);

    // From the squad select the arrows are hidden, until the screen closes.
    home->menu->CloseMenu();
    Open(a, true);
    EXPECT_FALSE(Shown(screen->LeftArrow.Get()));
    EXPECT_FALSE(Shown(screen->RightArrow.Get()));
    // The place in the collection is still worked out when the arrows are hidden: a is second in
    // the order b, a, c.
    EXPECT_EQ(screen->CharIndex(), 1);
    home->menu->CloseMenu();
    EXPECT_FALSE(screen->FromSquadSelect);
}

// ---- The trait pulse ----

TEST_F(CharacterMenuTest, TraitIconsPulseOneAfterAnotherThenRest) {
    Open(Character("Hero", false, 10));
    ASSERT_EQ(screen->TraitIcons().size(), 2u);
    engine::Transform* first = screen->TraitIcons()[0]->transform();
    engine::Transform* second = screen->TraitIcons()[1]->transform();
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    // The phase starts at the end of a pulse, so the icons are at rest when the screen opens.
    EXPECT_FLOAT_EQ(screen->SinPos(), kTwoPi);

    // Resting: every phase is at 2 pi or more, the scales stay.
    engine::Engine::Tick(1.6f);
    EXPECT_FLOAT_EQ(first->localScale.x, 1.0f);
    // The phase moves at 8 radians a second: 6.283 + 12.8 is 19.083, and taking off three turns
    // (18.850) leaves about 0.234.
    const float phase = kTwoPi + 8.0f * 1.6f - 3.0f * kTwoPi;  // wrapped after three cycles
    EXPECT_NEAR(screen->SinPos(), phase, 1e-4f);

    engine::Engine::Tick(0.1f);
    // A tick sets the scale from the phase it finds and then moves the phase on, so the value
    // before this tick counts: 1 + 0.25 x sin(0.234) is about 1.058.
    const float grown = 1.0f + 0.25f * std::sin(phase);
    EXPECT_NEAR(first->localScale.x, grown, 1e-4f);
    EXPECT_NEAR(first->localScale.y, grown, 1e-4f);
    // The pulse grows x and y and leaves z alone.
    EXPECT_FLOAT_EQ(first->localScale.z, 1.0f);
    EXPECT_FLOAT_EQ(second->localScale.x, 1.0f) << "its phase is still in the falling half";
}

}  // namespace
