/*
 * Checks the gear upgrade modal through a modal manager, a character menu, an inventory and a
 * character record, with UI objects wired by hand where a designer would do it. SetUp builds one
 * modal template and one hero. A test changes the hero's record, the tier data or the held
 * materials before it calls Spawn, because the expected look follows from the state the modal
 * opens on. Assertions then read labels, sprites and visibility off the spawned modal, and some go
 * on to tap the upgrade or the finder. Managers and the open modal live in statics, so the fixture
 * clears them around each test.
 */
#include "game/ui/GearUpgradeModal.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Services/Localization/LocalizedText.h"
#include "engine/core/Object.h"
#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/GearInventory.h"
#include "game/mission/CharData.h"
#include "game/mission/GameMaterial.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/ScaleObject.h"
#include "game/ui/BorderFrame.h"
#include "game/ui/CharacterMenu.h"
#include "game/ui/DKButton.h"
#include "game/ui/FinderMenu.h"
#include "game/ui/GameMatUI.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/HomeScreen.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalOverlay.h"
#include "tests/support/StandInApp.h"

namespace {

using engine::Object;

// Seconds per pumped frame; the ten frames in CloseAll make half a second.
constexpr float kFrame = 0.05f;
// This is the level as the player sees it. The server record holds one less, so a hero who just
// qualifies has kLevelRequired - 1 = 6 in the record.
constexpr int32_t kLevelRequired = 7;

engine::SpritePtr Sprite(const char* name) { return engine::Sprite::Create(name, {0, 0, 10, 10}); }

// A null object counts as hidden, so a true result also proves that the reference is set, while a
// false one does not. Only the object's own flag is read, so an inactive parent does not change
// the answer.
bool Shown(const engine::Object* o) { return o && o->activeSelf(); }
template <class T>
bool Shown(const engine::ObjRef<T>& c) {
    return c && c->gameObject()->activeSelf();
}

// Wires each reference by hand, since no designer scene stands behind the widget. The two pins,
// the two text materials and the warning colour all differ from each other or from white, so a
// test can tell which branch the widget took.
GameMatUI* MakeMaterialWidget(engine::Transform* parent) {
    Object* root = Object::Create("Material", parent);
    auto* widget = root->AddComponent<GameMatUI>();
    Object* frame = Object::Create("Frame", root->transform());
    widget->BorderFrame = frame->AddComponent<BorderFrame>();
    widget->BorderFrame->IconImage = Object::Create("Icon", frame->transform())->AddComponent<engine::Image>();
    widget->Pin = Object::Create("Pin", root->transform())->AddComponent<engine::Image>();
    widget->AmountText = Object::Create("Amount", root->transform())->AddComponent<engine::Text>();
    widget->FinderIcon = Object::Create("Finder", root->transform());
    widget->InsufficientTextColor = engine::Color(0.9f, 0.1f, 0.1f, 1.0f);
    // The shader names are what the widget test reads back: the text gets its own copy of a
    // material, so the pointer cannot tell which of the two it came from.
    widget->ColorTextMat = std::make_shared<engine::Material>("UI/Colour");
    widget->BlackAndWhiteTextMat = std::make_shared<engine::Material>("UI/Grey");
    widget->FullPin = Sprite("Full pin");
    widget->EmptyPin = Sprite("Empty pin");
    return widget;
}

// The main menu with the character screen and the finder, a modal manager holding the gear
// modal's template (three material widgets), and a character whose every gear slot at tier 0
// takes 3 of material A and 2 of material B from character level 7 and adds 5.7 attack (slots
// 0-2) or 12.9 health (slots 3-5); tier 1 is the last.
class GearUpgradeModalTest : public MetaFixture {
protected:
    void SetUp() override {
        MetaFixture::SetUp();
        // Statics outlive a single test in the same process, so they are cleared here as well as
        // in TearDown and no earlier open modal or held material can colour the results.
        ModalManager::ResetForTests();
        GearInventory::ResetForTests();
        GearUpgradeModal::Instance = nullptr;
        CreateDormantApp();
        home = std::make_unique<HomeScreen>();
        Object* screen = Object::Create("Character");
        screen->SetActive(false);
        menu = screen->AddComponent<CharacterMenu>();
        menu->AttackUpgradeText = MakeLocalizedLabel("Attack up", screen->transform());
        menu->HealthUpgradeText = MakeLocalizedLabel("Health up", screen->transform());
        home->menu->CharacterMenu = menu;
        Object* finder = Object::Create("Finder");
        finder->SetActive(false);
        home->menu->FinderMenu = finder->AddComponent<FinderMenu>();

        Object* holder = Object::Create("Modals");
        // The holder stays inactive while its manager is wired and is switched on once the parent,
        // overlay and template are in place, so whatever the manager does on activation finds them
        // set.
        holder->SetActive(false);
        modals = holder->AddComponent<ModalManager>();
        modals->ModalParent = Object::Create("Modal parent")->transform();
        modals->ModalOverlayBackground = MakeModalOverlay();
        modals->GearUpgradeModalTemplate = Template();
        holder->SetActive(true);

        // Two distinct types, 40 and 41, keep the inventory counts apart. This loop must run
        // before Character(), which indexes materials[0] and materials[1] for the tier costs.
        for (int i = 0; i < 2; ++i) {
            auto material = std::make_shared<GameMaterial>();
            material->Type = static_cast<GameMaterial::MatType>(40 + i);
            material->Image = Sprite(i == 0 ? "Material A" : "Material B");
            material->Init();
            materials.push_back(material);
        }
        hero = Character();
        // Spawn hands the modal a menu and a slot but no character, so the menu has to be showing
        // the hero before any test spawns.
        home->menu->OpenCharacterMenu(hero, false);
    }
    // Undoes SetUp from the outside in: the home screen goes first, then the statics, and the base
    // fixture last, since its SetUp ran first.
    void TearDown() override {
        home.reset();
        GearUpgradeModal::Instance = nullptr;
        GearInventory::ResetForTests();
        ModalManager::ResetForTests();
        App::Instance = nullptr;
        App::Menu = {};
        MetaFixture::TearDown();
    }

    // Builds the modal that the manager spawns from. It relies on the purple and grey members,
    // which exist before SetUp because they are initialised with the fixture.
    GearUpgradeModal* Template() {
        Object* root = Object::CreateTemplate("Gear upgrade");
        auto* modal = root->AddComponent<GearUpgradeModal>();
        engine::Transform* t = root->transform();
        modal->TitleText = MakeLocalizedLabel("Title", t);
        Object* frame = Object::Create("Frame", t);
        modal->GearBorderFrame = frame->AddComponent<BorderFrame>();
        modal->GearBorderFrame->IconImage = Object::Create("Icon", frame->transform())->AddComponent<engine::Image>();
        modal->GearBorderFrame->LightEdge = Object::Create("Edge", frame->transform())->AddComponent<engine::Image>();
        for (auto& widget : modal->GameMats) widget = MakeMaterialWidget(t);
        Object* button = Object::Create("Upgrade", t);
        modal->UpgradeButtonImage = button->AddComponent<engine::Image>();
        modal->UpgradeButton = button->AddComponent<DKButton>();
        modal->UpgradeButtonScale = button->AddComponent<ScaleObject>();
        modal->UpgradeButtonScale->ObjectToScale = button->transform();
        modal->UpgradeButtonScale->WhenToStart = UIAnimationBase::StartType::FromScript;
        modal->UpgradeButtonText = MakeLocalizedLabel("Label", button->transform());
        // Label and text sit on the same object: tests read the localisation key from the first,
        // and the font size and font material from the second.
        modal->UpgradeButtonTextTMP = modal->UpgradeButtonText->GetComponent<engine::Text>();
        modal->AlreadyCraftedContainer = Object::Create("Crafted", t);
        modal->UpgradeRedBadge = Object::Create("Badge", t);
        modal->PowerIncreaseText = Object::Create("Increase", t)->AddComponent<engine::Text>();
        // A marker text. Finding it again after a spawn proves that the modal did not write the
        // label, which is what the last-tier test looks for.
        modal->PowerIncreaseText->text = "designer";
        modal->PurpleButton = purple;
        modal->GreyButton = grey;
        modal->ButtonMaterial = std::make_shared<engine::Material>("UI/Plain");
        modal->ButtonMaterialWithDropShadow = std::make_shared<engine::Material>("UI/DropShadow");
        return modal;
    }

    // Makes an unlocked hero at the required level with six uncrafted slots, so that only the
    // materials are lacking for an upgrade. Each call builds new base data, so a test may alter it
    // without touching another test's.
    std::shared_ptr<CharData> Character() {
        auto base = std::make_shared<CharBaseData>();
        base->InternalIdentifier = "Badger";
        for (size_t slot = 0; slot < base->Gear.size(); ++slot) {
            GearPiece& piece = base->Gear[slot];
            piece.Name = "Piece " + std::to_string(slot);
            piece.Image = Sprite("Piece");
            // The first number is attack and the second health, and just one of them is non-zero.
            // Slot 1 gets 5.7 and 0, slot 4 gets 0 and 12.9. The fractions are deliberate test
            // values: a label that rounded would read 6 and 13, one that drops them reads 5 and
            // 12.
            GearTierUpgrade tier{slot < 3 ? 5.7f : 0.0f, slot < 3 ? 0.0f : 12.9f, kLevelRequired,
                                 {{materials[0], 3}, {materials[1], 2}}, {}};
            tier.BorderColor.LightEdgeColor = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
            // Both tiers carry the same data, so when tier 1 shows no increase, the reason is its
            // place at the end and not a zero in its values.
            piece.UpgradeData.Tiers = {tier, tier};
        }
        protos::ProtoCharacter server;
        server.set_locked(false);
        server.set_level(kLevelRequired - 1);  // shown as level 7
        for (int i = 0; i < 6; ++i) server.add_gear_slots(false);
        auto character = std::make_shared<CharData>(base, server);
        character->Init();
        return character;
    }
    // Gives write access to the hero's shared base data. The cast is well defined because
    // Character() created the object as non-const. Edit it before Spawn, as the modal is expected
    // to react to it on opening.
    std::shared_ptr<CharBaseData> Base() const { return std::const_pointer_cast<CharBaseData>(hero->BaseData); }
    // Adds to what is already held and does not set a total; a zero skips the call, leaving that
    // material untouched.
    void Hold(int32_t a, int32_t b) {
        if (a) GearInventory::GainItem(*materials[0], a, false);
        if (b) GearInventory::GainItem(*materials[1], b, false);
    }
    // Takes the last open modal. The result is null both when nothing opened and when the last one
    // is of another class, so the callers' ASSERT_NE covers both cases before they dereference it.
    GearUpgradeModal* Spawn(int32_t slot) {
        modals->SpawnGearUpgradeModal(menu, slot);
        return modals->OpenModals().empty() ? nullptr
                                            : dynamic_cast<GearUpgradeModal*>(modals->OpenModals().back().Modal.Get());
    }
    // Closing is spread over frames, so they are pumped here to let it finish before the next
    // spawn.
    void CloseAll() {
        modals->CloseAllModals({});
        engine::Engine::PumpFrames(10, kFrame);
    }

    std::unique_ptr<HomeScreen> home;
    // The menu and the manager are components of engine objects; the fixture only points at them
    // and must not delete them.
    CharacterMenu* menu = nullptr;
    ModalManager* modals = nullptr;
    std::vector<std::shared_ptr<GameMaterial>> materials;
    std::shared_ptr<CharData> hero;
    engine::SpritePtr purple = Sprite("Purple");
    engine::SpritePtr grey = Sprite("Grey");
};

struct ButtonCase {
    const char* name;
    int32_t level;       // the record's level; shown one higher
    int32_t heldA, heldB;
    bool locked;
    const char* key;
    float fontSize;
    bool upgradable;
};

class GearUpgradeButton : public GearUpgradeModalTest, public ::testing::WithParamInterface<ButtonCase> {};

// The record and the inventory are set before the spawn. The button itself stays visible in each
// case; what changes is whether it can be tapped, how it is drawn and, for a missing level, what
// it says.
TEST_P(GearUpgradeButton, OffersTheUpgradeOnlyWithTheLevelTheMaterialsAndTheCharacter) {
    const ButtonCase c = GetParam();
    hero->ServerData.set_level(c.level);
    hero->ServerData.set_locked(c.locked);
    Hold(c.heldA, c.heldB);

    GearUpgradeModal* modal = Spawn(0);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->UpgradeButtonText->Key(), c.key);
    EXPECT_EQ(modal->UpgradeButtonTextTMP->fontSize, c.fontSize);
    EXPECT_EQ(modal->UpgradeButton->Interactable, c.upgradable);
    EXPECT_EQ(Shown(modal->UpgradeRedBadge.Get()), c.upgradable);
    EXPECT_EQ(modal->UpgradeButtonImage->sprite, c.upgradable ? purple : grey);
    EXPECT_EQ(modal->UpgradeButtonTextTMP->fontMaterial,
              c.upgradable ? modal->ButtonMaterialWithDropShadow : modal->ButtonMaterial);
    EXPECT_TRUE(Shown(modal->UpgradeButton));
    EXPECT_FALSE(Shown(modal->AlreadyCraftedContainer.Get()));
    EXPECT_TRUE(Shown(modal->GameMats[0]));
    EXPECT_TRUE(Shown(modal->GameMats[1]));
    EXPECT_FALSE(Shown(modal->GameMats[2])) << "two materials: the third widget is hidden";
}

// The first row meets every condition, and each later row breaks one: record level 5 (shown as 6,
// below 7), one B where two are needed, or a locked hero. Only the missing level replaces the
// label and shrinks the font to 100; the other two keep "Upgrade" at 145 and just disable it.
INSTANTIATE_TEST_SUITE_P(Table, GearUpgradeButton, ::testing::Values(
    ButtonCase{"ready", kLevelRequired - 1, 3, 2, false, "Upgrade", 145.0f, true},
    ButtonCase{"level short with every material", kLevelRequired - 2, 3, 2, false, "Requires character level 7",
               100.0f, false},
    ButtonCase{"a material short", kLevelRequired - 1, 3, 1, false, "Upgrade", 145.0f, false},
    ButtonCase{"locked character", kLevelRequired - 1, 3, 2, true, "Upgrade", 145.0f, false}),
    [](const auto& info) {
        // Test names cannot hold spaces, so "a material short" becomes "a_material_short". The
        // results must stay unique after the replacement.
        std::string name = info.param.name;
        // The cast matters because std::isalnum is undefined for negative values, which a plain
        // char can have.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(GearUpgradeModalTest, ShowsThePieceAndTheIncreaseOfItsSlotKind) {
    GearUpgradeModal* attack = Spawn(1);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(GearUpgradeModal::Instance.Get(), attack);
    EXPECT_EQ(attack->TitleText->Key(), "Piece 1");
    EXPECT_EQ(attack->PowerIncreaseText->text, "+5 ATK");
    // Increase() keeps the fraction that the label drops, so code that needs the exact gain must
    // not parse the text.
    EXPECT_FLOAT_EQ(attack->Increase(), 5.7f);
    EXPECT_EQ(attack->GearBorderFrame->IconImage->sprite, hero->BaseData->Gear[1].Image);
    CloseAll();
    EXPECT_FALSE(GearUpgradeModal::Instance);

    GearUpgradeModal* health = Spawn(4);
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->PowerIncreaseText->text, "+12 HP");
    CloseAll();

    // At the last tier the label keeps its designer text and there is no increase.
    hero->ServerData.set_gear_tier(1);
    // Slot 4 again, which read "+12 HP" a moment ago, so the gear tier is the only thing that
    // differs.
    GearUpgradeModal* last = Spawn(4);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->PowerIncreaseText->text, "designer");
    EXPECT_EQ(last->Increase(), 0.0f);
}

TEST_F(GearUpgradeModalTest, ACraftedSlotShowsOnlyTheCraftedState) {
    hero->ServerData.set_gear_slots(2, true);
    // The full cost is held, so the hidden button and widgets follow from the crafted slot and not
    // from a shortage.
    Hold(3, 2);
    GearUpgradeModal* modal = Spawn(2);
    ASSERT_NE(modal, nullptr);
    EXPECT_TRUE(Shown(modal->AlreadyCraftedContainer.Get()));
    EXPECT_FALSE(Shown(modal->UpgradeButton));
    for (const auto& widget : modal->GameMats) EXPECT_FALSE(Shown(widget));
    EXPECT_EQ(modal->GearBorderFrame->LightEdge->color, engine::Color(0.0f, 0.0f, 1.0f, 1.0f)) << "the tier's colours";
}

// Without a material list nothing can be short, so the level alone decides, and the hero has it.
// The modal still opens, and the exact comparison of the log also fails on a second error.
TEST_F(GearUpgradeModalTest, InvalidTierDataIsLoggedAndLeavesTheButtonToTheLevel) {
    Base()->Gear[3].UpgradeData.Tiers[0].MaterialsRequired.clear();
    LogCapture log;
    GearUpgradeModal* modal = Spawn(3);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Gear Upgrade data invalid for Piece 3 at tier level 0"});
    EXPECT_TRUE(modal->UpgradeButton->Interactable);
    EXPECT_EQ(modal->UpgradeButtonText->Key(), "Upgrade");
}

TEST_F(GearUpgradeModalTest, UpgradingCraftsThePieceShowsTheIncreaseAndCloses) {
    // Two more of A than the cost of 3, so the check below can tell paying the cost (5 - 3 = 2)
    // from emptying the stock.
    Hold(5, 2);
    GearUpgradeModal* modal = Spawn(0);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(GearUpgradeModal::GetCraftPos(), modal->UpgradeButtonText->transform()->position());

    modal->OnUpgradeTapped();

    EXPECT_TRUE(hero->IsGearCrafted(0));
    int32_t held = 0;
    // Called for its out parameter: it reports the amount held, and the returned answer is
    // ignored.
    GearInventory::HasItem(*materials[0], 0, held);
    EXPECT_EQ(held, 2);
    EXPECT_EQ(menu->AttackUpgradeText->Key(), "+5\nAttack");
    // No frame has been pumped since the tap, so the closing modal can still be read, though
    // Instance is already cleared.
    EXPECT_TRUE(modal->bClosing);
    EXPECT_FALSE(GearUpgradeModal::Instance);
    EXPECT_EQ(GearUpgradeModal::GetCraftPos(), engine::Vector3::zero);
    const auto funnel = Only("TutorialFunnelSteps");
    // Guards the begin() + 2 below, which would run past the end of a shorter list. Later funnel
    // events are left unchecked.
    ASSERT_GE(funnel.size(), 2u);
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>(funnel.begin(), funnel.begin() + 2)),
              (std::vector<std::pair<std::string, std::string>>{{"upgradeGear", "true"}, {"stepName", "upgradeGear"}}));
    modal->OnUpgradeTapped();  // it acts on the open gear modal, and none is open
    EXPECT_EQ(hero->NumberGearSlotsEquipped(), 1);
}

// One B is held where two are needed. Calling the handler directly goes past the disabled button,
// so this shows that the craft itself refuses, and that the modal closes all the same.
TEST_F(GearUpgradeModalTest, ARefusedCraftShowsNoIncrease) {
    Hold(3, 1);
    GearUpgradeModal* modal = Spawn(3);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->GearBorderFrame->LightEdge->color, modal->GearBorderFrame->LockedBorderColor);
    const std::string before = menu->HealthUpgradeText->Key();
    LogCapture log;
    modal->OnUpgradeTapped();
    EXPECT_FALSE(hero->IsGearCrafted(3));
    EXPECT_EQ(menu->HealthUpgradeText->Key(), before);
    EXPECT_TRUE(modal->bClosing);
}

TEST_F(GearUpgradeModalTest, AMaterialWidgetShowsTheHeldAmountAndLeadsToTheFinder) {
    // One A of 3 is short, while two B of 2 is exactly enough, the boundary where a widget must
    // already count as filled.
    Hold(1, 2);
    GearUpgradeModal* modal = Spawn(0);
    ASSERT_NE(modal, nullptr);
    const GameMatUI& shortOne = *modal->GameMats[0];
    const GameMatUI& enough = *modal->GameMats[1];

    EXPECT_EQ(shortOne.AmountText->text, StaticUtils::ColorStringIfInsufficient(1, 3, true));
    EXPECT_EQ(shortOne.AmountText->color, shortOne.InsufficientTextColor);
    EXPECT_TRUE(Shown(shortOne.FinderIcon.Get()));
    EXPECT_EQ(shortOne.Pin->sprite, shortOne.EmptyPin);
    ASSERT_TRUE(shortOne.AmountText->fontMaterial);
    EXPECT_EQ(shortOne.AmountText->fontMaterial->shader, "UI/Grey");
    EXPECT_NE(shortOne.AmountText->fontMaterial, shortOne.BlackAndWhiteTextMat) << "a copy of its own";
    EXPECT_EQ(shortOne.BorderFrame->IconImage->sprite, materials[0]->Image);

    EXPECT_EQ(enough.AmountText->text, StaticUtils::ColorStringIfInsufficient(2, 2, true));
    EXPECT_EQ(enough.AmountText->color, engine::Color::white);
    EXPECT_FALSE(Shown(enough.FinderIcon.Get()));
    EXPECT_EQ(enough.Pin->sprite, enough.FullPin);
    EXPECT_EQ(enough.AmountText->fontMaterial->shader, "UI/Colour");

    // Going to the finder closes the modal and passes on the widget's own material, so the finder
    // opens on A, the one that is short.
    modal->GameMats[0]->OpenFinder();
    EXPECT_TRUE(modal->bClosing);
    EXPECT_EQ(home->menu->TopMenu(), home->menu->FinderMenu.Get());
    EXPECT_EQ(home->menu->FinderMenu->Material, materials[0]);
}

}  // namespace
