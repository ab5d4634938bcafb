/*
 * Checks the ability sheet: a template is built once per test, cloned, and filled from a weapon or
 * a passive through Initialize. Level texts go into five rows, while title, picture and background
 * depend on the kind of ability, and the expanded flag decides scrolling, borders and maximum
 * height. The last test takes the full path instead, from a card or icon row through the
 * ModalManager to an opened copy of the template.
 */
#include "game/presentation/AbilityInfoModal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "game/combat/Ability.h"
#include "game/mission/GameManager.h"
#include "game/presentation/AbilityIconLevel.h"
#include "game/presentation/AbilityUpgradeItem.h"
#include "game/presentation/ModalManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WeaponLevels.h"

namespace {

engine::SpritePtr MakeSprite(const std::string& name) { return engine::Sprite::Create(name, {0, 0, 8, 8}); }

std::string SpriteName(const engine::ObjRef<engine::Image>& image) {
    return image && image->sprite ? image->sprite->name : std::string("-");
}

// The designer's sheet as a template with five level rows.
class AbilityInfoModalTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Both managers are held in statics, so they are reset before the test as well as after
        // it; a manager left over from elsewhere would otherwise receive the calls.
        ModalManager::ResetForTests();
        GameManager::ResetForTests();
        engine::Object* t = engine::Object::CreateTemplate("AbilityInfoModal");
        t->AddComponent<engine::RectTransform>();
        sheet = t->AddComponent<AbilityInfoModal>();
        // The tests read the sheet straight after Initialize and step no frames, so it must not
        // depend on an opening animation.
        sheet->ModalAppearsInstantly = true;
        sheet->NoBackground = true;
        // Two different heights, so the cap found on the size fitter tells which form was applied.
        sheet->LevelUpEnabledHeight = 900.0f;
        sheet->LevelUpDisabledHeight = 600.0f;
        engine::Object* container = Child(t, "Container");
        sheet->ContainerRectTransform = container->AddComponent<engine::RectTransform>();
        sheet->BackgroundImage = Child(t, "Background")->AddComponent<engine::Image>();
        sheet->WeaponImage = Child(t, "Weapon")->AddComponent<engine::Image>();
        sheet->PassiveDamageImage = Child(t, "DamageKind")->AddComponent<engine::Image>();
        sheet->PassiveAbilityIcon = Child(t, "Badge")->AddComponent<PassiveAbilityIcon>();
        sheet->PassiveAbilityIcon->PassiveIcon = Child(t, "BadgeIcon")->AddComponent<engine::Image>();
        sheet->TitleText = MakeLocalizedLabel("Title", t->transform());
        for (int i = 0; i < 5; ++i) {
            engine::Object* row = Child(container, "Row");
            auto* info = row->AddComponent<AbilityInfo>();
            row->AddComponent<engine::Text>();
            info->InfoText = row->AddComponent<Orvane::Localization::LocalizedText>();
            // Marks a row that has not been filled. It shows up again where an ability has too few
            // levels, and on the template after a copy was opened.
            info->InfoText->SetKey("designed");
            info->RectTransform = row->AddComponent<engine::RectTransform>();
            sheet->AbilityInfo.emplace_back(info);
        }
        sheet->ContentSizeFitterWithMax = container->AddComponent<ContentSizeFitterWithMax>();
        sheet->TopBorder = Child(t, "Top");
        sheet->BottomBorder = Child(t, "Bottom");
        sheet->ScrollRect = Child(t, "Scroll")->AddComponent<engine::ScrollRect>();
        sheet->LevelUpContainer = Child(t, "LevelUp");
        sheet->WeaponBackground = MakeSprite("weapon-bg");
        sheet->PassiveBackground = MakeSprite("passive-bg");
        sheet->WeaponIcon = MakeSprite("weapon-kind");
        sheet->PassiveIcon = MakeSprite("passive-kind");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ModalManager::ResetForTests();
        GameManager::ResetForTests();
    }

    static engine::Object* Child(engine::Object* parent, const char* name) {
        return engine::Object::Create(name, parent->transform());
    }

    // Returns a copy, so Initialize changes the clone and leaves the template as it was built.
    AbilityInfoModal* Sheet() { return engine::Instantiate(*sheet); }

    std::vector<std::string> Rows(const AbilityInfoModal* modal) const {
        std::vector<std::string> keys;
        for (const auto& row : modal->AbilityInfo) keys.push_back(row->InfoText->Key());
        return keys;
    }

    AbilityInfoModal* sheet = nullptr;
};

TEST_F(AbilityInfoModalTest, WeaponFillsTheRowsFromItsLevelsInTheNormalForm) {
    WeaponAbility w;
    w.WeaponName = "Flamer";
    for (int i = 0; i < 5; ++i)
        w.UpgradeTree.push_back(MakeWeaponLevel(MakeSprite("flamer" + std::to_string(i)), "F" + std::to_string(i)));
    // The list of rebuild requests is static. It is cleared before the sheet is created, so the
    // count below covers this sheet alone.
    engine::LayoutRebuilder::ResetForTests();
    AbilityInfoModal* modal = Sheet();
    modal->Initialize(w, false);

    EXPECT_EQ(Rows(modal), (std::vector<std::string>{"F0", "F1", "F2", "F3", "F4"}));
    EXPECT_EQ(modal->TitleText->Key(), "Flamer");
    EXPECT_TRUE(modal->WeaponImage->gameObject()->activeSelf());
    // The picture is that of the first level, whichever level the weapon has reached.
    EXPECT_EQ(SpriteName(modal->WeaponImage), "flamer0");
    EXPECT_FALSE(modal->PassiveAbilityIcon->gameObject()->activeSelf());
    EXPECT_EQ(SpriteName(modal->PassiveDamageImage), "weapon-kind");
    EXPECT_EQ(SpriteName(modal->BackgroundImage), "weapon-bg");

    EXPECT_FALSE(modal->LevelUpContainer->activeSelf());
    EXPECT_FALSE(modal->TopBorder->activeSelf());
    EXPECT_FALSE(modal->BottomBorder->activeSelf());
    EXPECT_FALSE(modal->ScrollRect->enabled());
    EXPECT_FLOAT_EQ(modal->ContentSizeFitterWithMax->MaxHeight, 600.0f);
    int containerRebuilds = 0;
    // Adds 1 for each request that is both for the container and immediate; deferred requests and
    // those for other objects add 0.
    for (const auto& r : engine::LayoutRebuilder::requests()) containerRebuilds += r.name == "Container" && r.immediate;
    EXPECT_EQ(containerRebuilds, 4);
}

TEST_F(AbilityInfoModalTest, ExpandedFormScrollsWithBordersAndTheLargerCap) {
    WeaponAbility w;
    w.WeaponName = "Flamer";
    // Five levels without picture or text are enough here, since this test looks only at the form
    // of the sheet.
    for (int i = 0; i < 5; ++i) w.UpgradeTree.push_back(MakeWeaponLevel(nullptr, ""));
    AbilityInfoModal* modal = Sheet();
    modal->Initialize(w, true);
    EXPECT_TRUE(modal->LevelUpContainer->activeSelf());
    EXPECT_TRUE(modal->TopBorder->activeSelf());
    EXPECT_TRUE(modal->ScrollRect->enabled());
    EXPECT_FLOAT_EQ(modal->ContentSizeFitterWithMax->MaxHeight, 900.0f);
}

TEST_F(AbilityInfoModalTest, ShortPassiveLogsEachMissingRowAndKeepsItAsDesigned) {
    PassiveAbility p;
    // Three levels for five rows, so the last two rows have no data.
    p.Data = {{"Thorns", "T0", MakeSprite("thorns")}, {"Thorns II", "T1", nullptr}, {"Thorns III", "T2", nullptr}};
    LogCapture log;
    AbilityInfoModal* modal = Sheet();
    modal->Initialize(p, false);

    EXPECT_EQ(Rows(modal), (std::vector<std::string>{"T0", "T1", "T2", "designed", "designed"}));
    // One error for each missing row, 5 - 3 = 2, both with the same text. The name in it is that
    // of the first level, as is the title below, and not "Thorns III".
    EXPECT_EQ(log.Errors(), (std::vector<std::string>(2, "Ability - Thorns does not have 5 levels")));
    EXPECT_EQ(modal->TitleText->Key(), "Thorns");
    EXPECT_FALSE(modal->WeaponImage->gameObject()->activeSelf());
    EXPECT_TRUE(modal->PassiveAbilityIcon->gameObject()->activeSelf());
    EXPECT_EQ(SpriteName(modal->PassiveAbilityIcon->PassiveIcon), "thorns");
    EXPECT_EQ(SpriteName(modal->PassiveDamageImage), "passive-kind");
    EXPECT_EQ(SpriteName(modal->BackgroundImage), "passive-bg");
}

TEST_F(AbilityInfoModalTest, CardsAndIconRowsOpenTheSheetOfTheirAbilityNotExpanded) {
    engine::Object* parent = engine::Object::Create("Modal parent");
    engine::Object* holder = engine::Object::Create("Modals");
    // The holder is inactive while the manager is wired, so the component wakes only once its
    // parent and template are in place. Activating it earlier would start it with both unset.
    holder->SetActive(false);
    auto* modals = holder->AddComponent<ModalManager>();
    modals->ModalParent = parent->transform();
    modals->AbilityInfoModalTemplate = sheet;
    holder->SetActive(true);
    engine::Object::Create("Mission")->AddComponent<GameManager>();

    WeaponAbility w;
    w.WeaponName = "Flamer";
    for (int i = 0; i < 5; ++i) w.UpgradeTree.push_back(MakeWeaponLevel(nullptr, "F" + std::to_string(i)));
    PassiveAbility p;
    p.Data = {{"Thorns", "T0", nullptr}, {"Thorns", "T1", nullptr}, {"Thorns", "T2", nullptr},
              {"Thorns", "T3", nullptr}, {"Thorns", "T4", nullptr}};
    auto* card = engine::Object::Create("Card")->AddComponent<AbilityUpgradeItem>();
    auto* row = engine::Object::Create("Row")->AddComponent<AbilityIconLevel>();

    card->OpenAbilityModal();  // a gold or health card has no ability to describe
    // Without an ability the call returns without opening or failing, so a card can forward the
    // tap whatever it shows.
    EXPECT_EQ(modals->OpenModals().size(), 0u);

    card->TheAbility = &w;
    card->OpenAbilityModal();
    ASSERT_EQ(modals->OpenModals().size(), 1u);
    // The manager's list holds modals of different types. The cast gives null for another type,
    // and the assertion then stops the test before the pointer is used.
    auto* opened = dynamic_cast<AbilityInfoModal*>(modals->OpenModals()[0].Modal.Get());
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, sheet);
    // The copy hangs under the manager's ModalParent, not under the card that asked for it.
    EXPECT_EQ(opened->gameObject()->transform()->parent(), parent->transform());
    EXPECT_EQ(Rows(opened)[4], "F4");
    EXPECT_FALSE(opened->bExpanded);
    EXPECT_EQ(Rows(sheet)[0], "designed");  // the template is untouched

    AbilityData data("Thorns", 0, 0.0f);
    data.Ability = &p;
    // The data is assigned directly instead of through Initialize, because this row has no images,
    // stars or title to fill.
    row->abilityData = data;
    row->OpenAbilityInfoModal();
    // The first sheet is still open, so the second may be shown or queued behind it. Adding both
    // counts gives 2 either way, and the test does not depend on that choice.
    EXPECT_EQ(modals->OpenModals().size() + modals->QueuedModalCount(), 2u);
}

}  // namespace
