/*
 * Builds an upgrade card, a passive badge, an icon row and a combo view from bare engine objects,
 * and reads back what they show as sprite names, label keys and active flags. An ability is first
 * wrapped in UpgradeWeaponData or UpgradePassiveData, which picks the level on offer, and
 * Initialize then puts that data on the card. The fixture supplies three squad members with known
 * traits and portraits. The application object, the squads manager and the open draft are reached
 * through statics, so tests that touch them have to reset them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/combat/Ability.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadsManager.h"
#include "game/mission/App.h"
#include "game/presentation/AbilityComboView.h"
#include "game/presentation/AbilityIconLevel.h"
#include "game/presentation/AbilityUpgradeItem.h"
#include "game/presentation/AbilityUpgradeModal.h"
#include "game/presentation/PassiveAbilityIcon.h"
#include "game/ui/EnumToSpriteMapper.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/WeaponLevels.h"

namespace {

engine::SpritePtr MakeSprite(const std::string& name) { return engine::Sprite::Create(name, {0, 0, 8, 8}); }

// A missing image and an image without a sprite both read as "-", so "nothing shown" can be
// compared like any other name.
std::string SpriteName(const engine::ObjRef<engine::Image>& image) {
    return image && image->sprite ? image->sprite->name : std::string("-");
}

// A card and a passive badge built as the designer's objects are, plus a small roster.
class AbilityCardTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The application object holds the trait icons; it is not booted here.
        engine::Object* appObject = engine::Object::Create("App");
        // The object is switched off before App is added, which keeps the component from booting.
        // Instance is then set by hand below, because the icon lookups go through it.
        appObject->SetActive(false);
        App* app = appObject->AddComponent<App>();
        app->EnumToSpriteMapper = std::make_shared<EnumToSpriteMapper>();
        app->EnumToSpriteMapper->Mapping = {{"Bird", MakeSprite("bird")}, {"Mammal", MakeSprite("mammal")},
                                            {"Techy", MakeSprite("techy")}};
        App::Instance = app;

        engine::Object* o = engine::Object::Create("Card");
        card = o->AddComponent<AbilityUpgradeItem>();
        card->CharacterImage = ImageChild(o, "Character");
        card->ItemImage = ImageChild(o, "Item");
        card->ItemNameText = MakeLocalizedLabel("Name", o->transform());
        card->ItemDescriptionText = MakeLocalizedLabel("Desc", o->transform());
        card->NewCharacterName = MakeLocalizedLabel("NewName", o->transform());
        card->NewText = engine::Object::Create("New", o->transform());
        // Five pips of each kind, one more than the four-level weapon in the first test uses, so
        // that test also shows that surplus pips stay hidden.
        for (int i = 0; i < 5; ++i) {
            card->DisabledLevelImages.emplace_back(engine::Object::Create("Off", o->transform()));
            card->EnabledLevelImages.emplace_back(engine::Object::Create("On", o->transform()));
        }
        // Four portrait slots for a squad of three, so at least one slot always has to be hidden
        // when affected members are shown.
        for (int i = 0; i < 4; ++i) {
            card->NewSurvivorAbilities.emplace_back(ImageChild(o, "Survivor"));
            card->AffectedCharacterImages.emplace_back(ImageChild(o, "Affected"));
        }
        // The same badge is kept in icon, so a test can call it directly without going through the
        // card.
        card->PassiveAbilityIcon = icon = MakeIcon(o);

        for (int i = 0; i < 3; ++i) {
            auto base = std::make_shared<CharBaseData>();
            base->DisplayName = "Member" + std::to_string(i);
            base->MainImage = MakeSprite("portrait" + std::to_string(i));
            members[i] = engine::Object::Create("Member")->AddComponent<PlayableChar>();
            members[i]->CharBaseData = base;
            // Mammal for member 1, Bird otherwise.
            members[i]->TraitTwo = i == 1 ? CharTraits::TypeTwo::Mammal : CharTraits::TypeTwo::Bird;
            // The link runs both ways: the member points to the squad and the squad lists the
            // member. The card needs both directions to get from an ability's owner to the other
            // members.
            members[i]->Squad = &squad;
            squad.squad.push_back(members[i]);
            squad.unlockedChars.push_back(members[i]);
        }
    }
    void TearDown() override {
        // App::Instance and the squads manager are static and outlive the fixture. Left set, they
        // would carry this test's objects into the next one.
        EngineFixture::TearDown();
        App::Instance = nullptr;
        SquadsManager::ResetForTests();
    }

    static engine::Image* ImageChild(engine::Object* parent, const char* name) {
        return engine::Object::Create(name, parent->transform())->AddComponent<engine::Image>();
    }

    PassiveAbilityIcon* MakeIcon(engine::Object* parent) {
        auto* badge = engine::Object::Create("Badge", parent->transform())->AddComponent<PassiveAbilityIcon>();
        badge->TraitContainer = engine::Object::Create("Traits", badge->gameObject()->transform());
        badge->CumulativeContainer = engine::Object::Create("Cumulative", badge->gameObject()->transform());
        badge->PassiveIcon = ImageChild(badge->gameObject(), "Icon");
        badge->TraitBasedImage = ImageChild(badge->gameObject(), "Trait");
        badge->CumulativePlusImage = ImageChild(badge->gameObject(), "Plus");
        badge->CumulativeTraitImages = {ImageChild(badge->gameObject(), "T0"), ImageChild(badge->gameObject(), "T1")};
        badge->BirdPlusIcon = MakeSprite("bird+");
        badge->MammalPlusIcon = MakeSprite("mammal+");
        badge->TraitThreePlusIcon = MakeSprite("three+");
        return badge;
    }

    // Puts the level index into both the sprite name and the description, so an expected value
    // such as "Rifle2" or "Rifle level 2" tells exactly which level was read. Lock state and level
    // stay at their defaults for the test to set, and the owner may be null.
    static WeaponAbility Weapon(const std::string& name, int levels, PlayableChar* owner) {
        WeaponAbility w;
        w.WeaponName = name;
        w.parentChar = owner;
        for (int i = 0; i < levels; ++i) {
            w.UpgradeTree.push_back(MakeWeaponLevel(MakeSprite(name + std::to_string(i)), name + " level " + std::to_string(i)));
        }
        return w;
    }

    // The passive counterpart: each level has its own name, description and sprite, all ending in
    // the level index. This lets a test see when a card mixes two levels.
    static PassiveAbility Passive(const std::string& name, int levels, PlayableChar* owner) {
        PassiveAbility p;
        p.Owner = owner;
        for (int i = 0; i < levels; ++i) {
            const std::string n = std::to_string(i);
            p.Data.push_back({name + " name " + n, name + " desc " + n, MakeSprite(name + n)});
        }
        return p;
    }

    // Shown pips as "disabled/enabled" counts plus whether the marker is shown.
    std::string Pips() const {
        int off = 0, on = 0;
        for (const auto& pip : card->DisabledLevelImages) off += pip->activeSelf() ? 1 : 0;
        for (const auto& pip : card->EnabledLevelImages) on += pip->activeSelf() ? 1 : 0;
        // For example "4/2" means four frames and two filled pips, and "0/0 new" means no pips but
        // a visible marker.
        return std::to_string(off) + "/" + std::to_string(on) + (card->NewText->activeSelf() ? " new" : "");
    }

    AbilityUpgradeItem* card = nullptr;
    PassiveAbilityIcon* icon = nullptr;
    PlayableChar* members[3] = {};
    SquadController squad;
};

TEST_F(AbilityCardTest, WeaponOfASquadMemberShowsItsPipsAndTheNextLevel) {
    WeaponAbility w = Weapon("Rifle", 4, members[0]);
    w.IsLocked = false;
    w.Level = 1;
    card->Initialize(UpgradeWeaponData(w));

    // Level is counted from zero. Four levels give four frames, and level index 1 gives 1 + 1 = 2
    // filled pips, while picture and description already come from the next level, index 2.
    EXPECT_EQ(Pips(), "4/2");
    EXPECT_EQ(SpriteName(card->ItemImage), "Rifle2");
    EXPECT_EQ(card->ItemDescriptionText->Key(), "Rifle level 2");
    EXPECT_EQ(card->ItemNameText->Key(), "Rifle");
    EXPECT_EQ(SpriteName(card->CharacterImage), "portrait0");
    // The card keeps the address of the ability, not a copy, so the ability has to outlive the
    // card's use of it.
    EXPECT_EQ(card->TheAbility, &w);

    w.Level = 3;  // the last level leads nowhere
    EXPECT_EQ(UpgradeWeaponData(w).Sprite, nullptr);
}

TEST_F(AbilityCardTest, LockedSecondWeaponShowsNoPipsButTheNewMarker) {
    WeaponAbility w = Weapon("Shotgun", 5, members[0]);
    w.IsLocked = true;
    card->Initialize(UpgradeWeaponData(w));

    // Being locked is enough to swap the pips for the marker, even though the owner is an active
    // squad member.
    EXPECT_EQ(Pips(), "0/0 new");
    EXPECT_EQ(SpriteName(card->ItemImage), "Shotgun0");  // a locked weapon offers its current level
}

TEST_F(AbilityCardTest, WeaponOfAMemberNotInTheSquadShowsTheMembersFourAbilitiesAndName) {
    // Copying the base data keeps the display name that is checked below, while the ability lists
    // are replaced with known ones.
    auto base = std::make_shared<CharBaseData>(*members[2]->CharBaseData);
    auto w1 = std::make_shared<WeaponAbility>(Weapon("Bow", 3, nullptr));
    auto w2 = std::make_shared<WeaponAbility>(Weapon("Axe", 3, nullptr));
    auto p1 = std::make_shared<PassiveAbility>(Passive("Luck", 3, nullptr));
    auto p2 = std::make_shared<PassiveAbility>(Passive("Grit", 3, nullptr));
    base->WeaponAbilities = {w1, w2};
    base->PassivesAbilities = {p1, p2};
    members[2]->CharBaseData = base;
    // Member 2 stays in both squad lists. Its inactive object is what makes the card treat it as a
    // newcomer.
    members[2]->gameObject()->SetActive(false);

    WeaponAbility w = Weapon("Bow", 3, members[2]);
    w.IsLocked = false;
    card->Initialize(UpgradeWeaponData(w));

    std::vector<std::string> shown;
    for (const auto& image : card->NewSurvivorAbilities) shown.push_back(SpriteName(image));
    // Weapons come before passives, each in list order and each with the sprite of its first
    // level.
    EXPECT_EQ(shown, (std::vector<std::string>{"Bow0", "Axe0", "Luck0", "Grit0"}));
    EXPECT_EQ(card->NewCharacterName->Key(), "Member2");
    EXPECT_EQ(SpriteName(card->ItemImage), "Bow0");  // an inactive owner's weapon offers its current level
}

TEST_F(AbilityCardTest, PassiveCardNamesTheCurrentLevelAndDescribesTheNext) {
    PassiveAbility p = Passive("Haste", 5, members[0]);
    p.IsLocked = false;
    p.Level = 2;
    card->Initialize(UpgradePassiveData(p));
    // Five levels give five frames, and level index 2 gives 2 + 1 = 3 filled pips.
    EXPECT_EQ(Pips(), "5/3");
    EXPECT_EQ(card->ItemNameText->Key(), "Haste name 2");
    EXPECT_EQ(card->ItemDescriptionText->Key(), "Haste desc 3");

    // Lock state and level are left at their defaults, which makes this a locked passive at level
    // 0. Nothing has been gained yet, so name, description and sprite all come from level 0,
    // unlike the unlocked case above, where name and description are one level apart.
    PassiveAbility locked = Passive("Haste", 5, members[0]);
    UpgradePassiveData lockedData(locked);
    EXPECT_EQ(lockedData.ItemName, "Haste name 0");
    EXPECT_EQ(lockedData.Description, "Haste desc 0");
    EXPECT_EQ(lockedData.Sprite->name, "Haste0");
    card->Initialize(lockedData);
    EXPECT_EQ(Pips(), "0/0 new");
}

TEST_F(AbilityCardTest, PassiveCardShowsTheMembersWithItsTraitsInSquadOrder) {
    PassiveAbility p = Passive("Flock", 3, members[0]);
    p.IsLocked = false;
    p.PassiveType = PassiveAbility::PassiveTypeEnum::Trait;
    p.TraitTwo = 4;  // Bird
    card->Initialize(UpgradePassiveData(p));

    std::vector<std::string> shown;
    for (const auto& image : card->AffectedCharacterImages) {
        shown.push_back(image->gameObject()->activeSelf() ? SpriteName(image) : "hidden");
    }
    // Members 0 and 2 are Birds and member 1 is a Mammal. The matches are packed to the front
    // without a gap for member 1, and the unused slots are hidden.
    EXPECT_EQ(shown, (std::vector<std::string>{"portrait0", "portrait2", "hidden", "hidden"}));

    card->InitializeGold(10.0f, true);
    // With no ability there is nothing to match members against. The refresh must also hide the
    // two portraits left from the passive shown before.
    card->TheAbility = nullptr;
    card->SetAffectedCharacters();
    for (const auto& image : card->AffectedCharacterImages) EXPECT_FALSE(image->gameObject()->activeSelf());
}

TEST_F(AbilityCardTest, FallbackCardsFormatTheAmountIntoTheirTexts) {
    struct Case {
        // A plain function rather than a member pointer: the undefined-behaviour sanitizer of this
        // compiler misreads calls through member pointers of this class as misaligned.
        void (*init)(AbilityUpgradeItem&, float, bool);
        float amount;
        const char* description;
        const char* title;
    };
    // The percent card turns a fraction into whole percent, 0.15 into "15%". The other two print
    // the amount without trailing zeros, 250 as "250" and 1.5 as "1.5".
    const Case cases[] = {
        {[](AbilityUpgradeItem& item, float amount, bool title) { item.InitializeHealth(amount, title); },
         250.0f, "Heal\n<size=150%>250</size>\nHP", "Emergency Medkit"},
        {[](AbilityUpgradeItem& item, float amount, bool title) { item.InitializeHealthPercent(amount, title); },
         0.15f, "Heal\n<size=150%>15%", "Emergency Medkit"},
        {[](AbilityUpgradeItem& item, float amount, bool title) { item.InitializeGold(amount, title); },
         1.5f, "Get\n<size=150%>1.5</size>\nGold", "Pile of Gold"},
    };
    for (const Case& c : cases) {
        // A marker text: if the flag is false the title must keep it. It is set again for each
        // case because the previous case ended by writing a real title.
        card->ItemNameText->SetKey("kept");
        c.init(*card, c.amount, false);
        EXPECT_EQ(card->ItemDescriptionText->Key(), c.description);
        EXPECT_EQ(card->ItemNameText->Key(), "kept");
        c.init(*card, c.amount, true);
        EXPECT_EQ(card->ItemNameText->Key(), c.title);
    }
}

TEST_F(AbilityCardTest, BadgeShowsTraitMarkersByPassiveKind) {
    struct Case {
        PassiveAbility::PassiveTypeEnum type;
        int32_t two, three;
        bool traitShown, cumulativeShown;
        const char* traitImage;
        const char* plus;
        const char* cumulativeImage;
    };
    using K = PassiveAbility::PassiveTypeEnum;
    // Two and three are the trait values of the second and third kind, with 0 for none. A value of
    // 16 means Mammal in the second kind but Techy in the third, so the kind matters as much as
    // the number. Global and individual passives ignore their traits, trait passives use the plain
    // container, and the cumulative types use the other container, which is shown even when no
    // trait is set.
    const Case cases[] = {
        {K::Global, 4, 0, false, false, "-", "-", "-"},
        {K::Individual, 4, 16, false, false, "-", "-", "-"},
        {K::Trait, 4, 16, true, false, "bird", "-", "-"},  // the second kind wins
        {K::Trait, 0, 16, true, false, "techy", "-", "-"},
        {K::GlobalCumulative, 16, 0, false, true, "-", "mammal+", "mammal"},
        {K::TraitCumulative, 0, 16, false, true, "-", "three+", "techy"},
        {K::IndividualCumulative, 0, 0, false, true, "-", "-", "-"},
    };
    for (const Case& c : cases) {
        // A new badge for each case, so a sprite or container left over from the previous case
        // cannot make a check pass.
        engine::Object* holder = engine::Object::Create("Holder");
        PassiveAbilityIcon* badge = MakeIcon(holder);
        PassiveAbility p = Passive("P", 2, nullptr);
        p.PassiveType = c.type;
        p.TraitTwo = c.two;
        p.TraitThree = c.three;
        badge->Initialize(p);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(SpriteName(badge->PassiveIcon), "P0");
        EXPECT_EQ(badge->TraitContainer->activeSelf(), c.traitShown);
        EXPECT_EQ(badge->CumulativeContainer->activeSelf(), c.cumulativeShown);
        EXPECT_EQ(SpriteName(badge->TraitBasedImage), c.traitImage);
        EXPECT_EQ(SpriteName(badge->CumulativePlusImage), c.plus);
        // Both trait images of the cumulative container carry the same sprite.
        for (const auto& image : badge->CumulativeTraitImages) EXPECT_EQ(SpriteName(image), c.cumulativeImage);
    }
}

TEST_F(AbilityCardTest, PlusImageIsNoneForNoTraitAndUnknownValues) {
    EXPECT_EQ(icon->GetPlusImage(CharTraits::TypeTwo::Bird), icon->BirdPlusIcon);
    EXPECT_EQ(icon->GetPlusImage(CharTraits::TypeTwo::None), nullptr);
    // 20 is the sum of the values for Bird (4) and Mammal (16). Values are matched whole, so a
    // combination has no plus image; a test of single bits would have found one.
    EXPECT_EQ(icon->GetPlusImage(static_cast<CharTraits::TypeTwo>(20)), nullptr);
}

TEST_F(AbilityCardTest, IconRowShowsOneStarMoreThanTheLevelIndex) {
    engine::Object* o = engine::Object::Create("Row");
    // The row and its stars start switched off, so the checks below prove that Initialize turns on
    // the row itself and the right number of stars.
    o->SetActive(false);
    auto* row = o->AddComponent<AbilityIconLevel>();
    row->IconImage = ImageChild(o, "Icon");
    row->PassiveAbilityIcon = MakeIcon(o);
    row->Title = MakeLocalizedLabel("Title", o->transform());
    for (int i = 0; i < 5; ++i) {
        engine::Object* star = engine::Object::Create("Star", o->transform());
        star->SetActive(false);
        row->Stars.emplace_back(star);
    }
    WeaponAbility w = Weapon("Rifle", 5, members[0]);
    // The stars follow the level given here, not one set on the weapon: index 2 lights 2 + 1 = 3
    // of the five.
    AbilityData data("Rifle", 2, 40.0f);
    data.Sprite = MakeSprite("rifle-icon");
    data.Ability = &w;
    row->Initialize(data);

    std::string stars;
    for (const auto& star : row->Stars) stars += star->activeSelf() ? '*' : '.';
    EXPECT_EQ(stars, "***..");
    EXPECT_EQ(SpriteName(row->IconImage), "rifle-icon");
    EXPECT_EQ(row->Title->Key(), "Rifle");
    EXPECT_TRUE(o->activeSelf());

    PassiveAbility p = Passive("Aura", 2, members[0]);
    AbilityData passiveData("Aura", 0, 0.0f);
    passiveData.Ability = &p;
    // This data has no sprite of its own. A passive is drawn through the badge, which takes its
    // icon from the ability's first level.
    row->Initialize(passiveData);
    EXPECT_EQ(SpriteName(row->PassiveAbilityIcon->PassiveIcon), "Aura0");
}

TEST_F(AbilityCardTest, ComboViewCountsTheDelayDownThenFliesInFromBelow) {
    engine::Object* o = engine::Object::Create("Combo");
    auto* view = o->AddComponent<AbilityComboView>();
    view->Group = o->AddComponent<engine::CanvasGroup>();
    view->GoldHealthUpgrade = card;
    // Position and scale are set before Init because they are the resting state: the animation has
    // to end at exactly these values.
    o->transform()->localPosition = {10.0f, 50.0f, 0.0f};
    o->transform()->localScale = {2.0f, 2.0f, 1.0f};
    view->Init(0.5f);
    EXPECT_EQ(card->ItemNameText->Key(), "Emergency Medkit");

    // The delay of 0.5 is used up by the first two steps of 0.25, during which the curve stays at
    // 0. The third step moves it to 0.5 and the fourth completes it.
    view->InitPresentation(0.5f, Hash32());
    EXPECT_FLOAT_EQ(view->Group->alpha, 0.0f);
    EXPECT_FALSE(view->FrameUpdate(0.25f));
    EXPECT_FALSE(view->FrameUpdate(0.25f));
    EXPECT_FLOAT_EQ(view->fCurvePos, 0.0f);
    EXPECT_FALSE(view->FrameUpdate(0.25f));  // the third step starts the curve
    EXPECT_FLOAT_EQ(view->fCurvePos, 0.5f);
    // Halfway along the curve the view is still 150 units below its resting height of 50, at half
    // its vertical scale and half its opacity.
    EXPECT_FLOAT_EQ(o->transform()->localPosition.y, -100.0f);
    EXPECT_FLOAT_EQ(o->transform()->localScale.y, 1.0f);
    EXPECT_FLOAT_EQ(view->Group->alpha, 0.5f);
    // FrameUpdate returns true from the step that completes the curve, and goes on returning true
    // when it is called after that.
    EXPECT_TRUE(view->FrameUpdate(0.25f));
    EXPECT_FLOAT_EQ(o->transform()->localPosition.y, 50.0f);
    EXPECT_FLOAT_EQ(o->transform()->localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(o->transform()->localScale.y, 2.0f);
    EXPECT_TRUE(view->FrameUpdate(0.25f));  // over
}

TEST_F(AbilityCardTest, TouchDuringAutoplayOverridesTheOpenDraftsCountdown) {
    struct Case {
        bool autoPlay, modalOpen, overridden;
    };
    // The countdown is overridden only when autoplay is on and a draft is open; each of the other
    // two rows takes away one of these conditions.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autoPlay << c.modalOpen);
        // Both singletons are static and the previous case has filled them, so they are cleared
        // before this case sets up its own.
        SquadsManager::ResetForTests();
        AbilityUpgradeModal::Instance = nullptr;
        engine::Object::Create("Squads")->AddComponent<SquadsManager>()->AutoPlayMode = c.autoPlay;
        auto* draft = engine::Object::Create("Draft")->AddComponent<AbilityUpgradeModal>();
        // Adding the component makes the draft the current instance. Clearing the pointer stands
        // for a closed draft, while the object stays alive so its flag can still be read.
        if (!c.modalOpen) AbilityUpgradeModal::Instance = nullptr;
        card->OnTouchDown();
        EXPECT_EQ(draft->bAutoPlayOverridden, c.overridden);
    }
}

TEST_F(AbilityCardTest, DebugCardTakesThePickOfTheOpenDraftOnce) {
    card->DEBUGSelectItem();  // no draft open: nothing to pick on
    // Creating the draft registers it as the open one, which is how the card finds it; the two are
    // not linked directly here.
    auto* draft = engine::Object::Create("Draft")->AddComponent<AbilityUpgradeModal>();
    card->DEBUGSetIndex(2);
    EXPECT_EQ(card->DEBUGindex, 2);
    card->DEBUGSelectItem();
    EXPECT_TRUE(draft->bSelectionMade);
}

}  // namespace
