/*
 * Drives the upgrade draft that opens during a mission, from drawing candidates through picking
 * one to redrawing or closing. The fixture builds a small squad, a passives manager and a modal
 * with real slots and cards. Tests call Initialize to draw, then SelectItem with a position in the
 * modal's abilities list, or FrameStep to let autoplay count down and press for the player. Draws
 * are shuffled, so tests look candidates up or compare sets instead of assuming an order.
 * Managers, game mode and session data are static state shared between tests, which is why the
 * scene is reset both before and after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Prefs.h"
#include "engine/loop/Engine.h"
#include "engine/random/Random.h"
#include "game/combat/Ability.h"
#include "game/combat/PassiveAbilitiesManager.h"
#include "game/combat/PickupManager.h"
#include "game/combat/PlayableChar.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/DefenseSceneManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapDefense.h"
#include "game/presentation/AbilityUpgradeItem.h"
#include "game/presentation/AbilityUpgradeModal.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/PlayerLocks.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/TutorialSpeechBubble.h"
#include "game/ui/DKButton.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LocalizedLabel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PassiveHub.h"
#include "tests/support/WeaponLevels.h"

namespace {

using engine::Object;
using PassiveKind = PassiveAbilityType;

// A mission HUD that keeps the coins it is given.
class CoinCountingHud : public engine::Cloneable<CoinCountingHud, GameHUD> {
public:
    // Adds up instead of keeping the last amount, so a payout made twice would read 80 instead of
    // 40 in the gold test.
    void IncreaseCoinCount(int32_t coins) override { received += coins; }
    int32_t received = 0;
};

// A daily task that counts ability picks. Its goal of 10 lies above the three picks made by the
// test that uses it, so the quantity is read while the task is still running.
TaskPtr LevelAbilityTask() {
    auto task = std::make_shared<Task>();
    task->taskGUID = "level";
    task->TaskTypeInt = protos::Daily;
    task->SpecificTask = protos::GameplayLevelAbility;
    task->SpecificTaskInt = protos::GameplayLevelAbility;
    task->Goal = 10;
    return task;
}

// A local squad of two members (one weapon each, three levels), one member waiting to join, a
// leader with passives, and a draft modal of three slots built as the designer's object is.
class AbilityUpgradeModalTest : public MetaFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, then the static state is cleared, and only then are the
        // managers created, so that the reset cannot wipe what this test sets up.
        MetaFixture::SetUp();
        ResetScene();
        // A fixed seed makes the shuffles and autoplay rolls repeat from run to run, so a test
        // passes or fails the same way each time.
        engine::Random::InitState(7);
        squads = Object::Create("Squads")->AddComponent<SquadsManager>();
        squads->LocalSquad = &squad;
        // Members 0 and 1 take part from the start. Member 2 is the one waiting: it is in the
        // squad list but not in unlockedChars, its weapon is locked and its object is inactive.
        // All three marks are needed for its weapon to be offered as a new member.
        for (int i = 0; i < 3; ++i) {
            Object* o = Object::Create("Member" + std::to_string(i));
            members[i] = o->AddComponent<PlayableChar>();
            members[i]->Squad = &squad;
            auto weapon = std::make_shared<WeaponAbility>();
            weapon->WeaponName = "Weapon" + std::to_string(i);
            // Three entries give levels 0 to 2, so a weapon with Level 2 has nothing further to
            // offer.
            for (int level = 0; level < 3; ++level) weapon->UpgradeTree.push_back(MakeWeaponLevel(nullptr, "w"));
            weapon->parentChar = members[i];
            weapon->IsLocked = i == 2;
            members[i]->Weapons.push_back(weapon);
            members[i]->BaseHealth = 100.0f;
            squad.squad.push_back(members[i]);
            if (i < 2) {
                squad.unlockedChars.push_back(members[i]);
            } else {
                o->SetActive(false);
            }
        }
        // Member 0 is the leader: it is the local player, it owns the passives manager, and its
        // health drives the autoplay and health fallback tests.
        squads->LocalPlayer = members[0];
        passives = Object::Create("Passives")->AddComponent<PassiveAbilitiesManager>();
        members[0]->PassiveAbilitiesManager = passives;

        Object* m = Object::Create("Draft");
        modal = m->AddComponent<AbilityUpgradeModal>();
        modal->SelectText = MakeLocalizedLabel("Select", m->transform());
        modal->AbilitiesText = MakeLocalizedLabel("Abilities", m->transform());
        modal->AutoPlayTextContainer = Object::Create("AutoPlay", m->transform());
        modal->AutoPlayCountdown = MakeLocalizedLabel("Countdown", m->transform());
        for (int i = 0; i < 3; ++i) AddSlot();
    }
    void TearDown() override {
        ResetScene();
        MetaFixture::TearDown();
    }
    // Runs from both SetUp and TearDown, because the instances and the game mode are static and
    // outlive a test. The mode goes back to Game since some tests switch to Defense, where
    // passives are left out of the draw.
    static void ResetScene() {
        AbilityUpgradeModal::Instance = nullptr;
        SquadsManager::ResetForTests();
        PickupManager::ResetForTests();
        DefenseSceneManager::ResetForTests();
        GameHUD::ResetForTests();
        GameManager::Mode = GameManager::GameMode::Game;
        SessionData::ResetForTests();
        PlayerLocks::ResetForTests();
    }

    // Each slot holds one card per candidate kind, and a draw activates the one that fits. The
    // gold card exists on the first slot only and the health card on the second only, so the
    // fallback reads "GH-" and slots added later leave both pointers null.
    void AddSlot() {
        Object* s = Object::Create("Slot", modal->transform());
        AbilityUpgradeModal::UpgradeItemSlot slot;
        slot.SlotObject = s;
        slot.WeaponAbility = Card(s);
        slot.PassiveAbility = Card(s);
        slot.NewCharacterAbility = Card(s);
        const size_t index = modal->UpgradeItemSlots.size();
        if (index == 0) slot.GoldAbilityUpgradeItem = Card(s);
        if (index == 1) slot.HealthUpgradeItem = Card(s);
        modal->UpgradeItemSlots.push_back(slot);
    }
    // The card gets its own child object, so its active flag tells whether that kind is shown
    // without touching the slot or its other cards.
    static AbilityUpgradeItem* Card(Object* slot) {
        Object* o = Object::Create("Card", slot->transform());
        auto* card = o->AddComponent<AbilityUpgradeItem>();
        card->ItemNameText = MakeLocalizedLabel("Name", o->transform());
        card->ItemDescriptionText = MakeLocalizedLabel("Desc", o->transform());
        card->TheButton = o->AddComponent<DKButton>();
        return card;
    }
    std::shared_ptr<PassiveAbility> AddPassive(const std::string& name, PassiveKind kind) {
        auto passive = std::make_shared<PassiveAbility>();
        passive->Type = kind;
        // Two data entries mean the passive can be taken twice: the first pick unlocks it at level
        // 0, the second raises it to level 1.
        passive->Data = {{name, name + "_desc", nullptr}, {name, name + "_desc2", nullptr}};
        AddToPassiveHub(*passives, *members[0], passive);
        return passive;
    }
    // The squad reports `count` weapon records: the weapons of the members taking part stay active
    // in order while the count lasts, the others are switched off, and the leader makes up the
    // rest with finished weapons that no draft offers.
    void SetWeaponRecords(size_t count) {
        // Fillers from an earlier call are removed from the leader first, so that calls with
        // different counts do not pile up on each other.
        auto& leaderWeapons = members[0]->Weapons;
        for (const auto& extra : extras)
            leaderWeapons.erase(std::remove(leaderWeapons.begin(), leaderWeapons.end(), extra), leaderWeapons.end());
        extras.clear();
        size_t shown = 0;
        for (PlayableChar* member : squad.unlockedChars) {
            for (const auto& weapon : member->Weapons) {
                // The test uses the count before this weapon is added. With two members of two
                // weapons each and a count of 6, all four stay on and two fillers follow; with one
                // weapon each and a count of 1, only the leader's stays on.
                const bool on = shown < count;
                // The whole upgrade tree is switched, not just the current level, so the result
                // does not depend on which level the weapon has reached.
                for (WeaponBase* level : weapon->UpgradeTree) level->SetActive(on);
                shown += on;
            }
        }
        // Fillers are added after the walk, since they go into the leader's weapon list, which the
        // loop above iterates.
        for (; shown < count; ++shown) extras.push_back(GiveWeapon(*members[0], "Finished", {0.0f}, 0));
    }

    // Level 2 is the last of the three. The waiting member's weapon is unlocked as well, otherwise
    // it would still be offered as a new member and the draw would not be empty.
    void UpgradeAllWeaponsToTheTop() {
        for (PlayableChar* member : members) {
            member->Weapons[0]->IsLocked = false;
            member->Weapons[0]->Level = 2;
        }
    }

    // The null check comes first because most slots have no gold or health card.
    static bool Shown(const engine::ObjRef<AbilityUpgradeItem>& card) { return card && card->gameObject()->activeSelf(); }
    // What each slot shows: W weapon, P passive, N new member, G gold, H health, - nothing.
    std::string Slots() const {
        // One letter per slot, in slot order. Later checks overwrite earlier ones, so a slot with
        // two active cards reports the last match, not both.
        std::string out;
        for (const auto& slot : modal->UpgradeItemSlots) {
            char c = '-';
            if (Shown(slot.WeaponAbility)) c = 'W';
            if (Shown(slot.PassiveAbility)) c = 'P';
            if (Shown(slot.NewCharacterAbility)) c = 'N';
            if (Shown(slot.GoldAbilityUpgradeItem)) c = 'G';
            if (Shown(slot.HealthUpgradeItem)) c = 'H';
            out += c;
        }
        return out;
    }
    static std::string Value(const std::vector<std::pair<std::string, std::string>>& parameters, const std::string& key) {
        for (const auto& [k, v] : parameters) {
            if (k == key) return v;
        }
        // A marker instead of an empty string, so that a missing key cannot be mistaken for one
        // sent with an empty value.
        return "<absent>";
    }
    std::vector<std::string> StepNames() const {
        std::vector<std::string> steps;
        for (const auto& e : analytics->Named("TutorialFunnelSteps")) steps.push_back(Value(e.parameters, "stepName"));
        return steps;
    }
    // Campaign type and mission number live in two separate places in the session data, and the
    // analytics tests need both set before the modal is initialized.
    void StartCampaign(AllCampData::StoryCampaign campaign, int32_t mission) {
        auto story = std::make_shared<AllCampData::StoryStorageData>();
        story->CampaignType = campaign;
        SessionData::CampaignData = story;
        SessionData::IntDict["MissionKey"] = mission;
    }

    SquadController squad;
    SquadsManager* squads = nullptr;
    PlayableChar* members[3] = {};
    PassiveAbilitiesManager* passives = nullptr;
    // Fillers handed to the leader by SetWeaponRecords, kept here so the next call can find and
    // remove exactly those.
    std::vector<std::shared_ptr<WeaponAbility>> extras;
    AbilityUpgradeModal* modal = nullptr;
};

// With member 1 at its last level, two candidates remain, the leader's weapon and the waiting
// member, so the third slot has nothing to show and is switched off.
TEST_F(AbilityUpgradeModalTest, DrawOffersEveryCandidateKindOnItsCardAndHidesSpareSlots) {
    members[1]->Weapons[0]->Level = 2;  // at its last level: nothing to offer
    modal->Initialize(1);
    EXPECT_EQ(modal->SelectText->Key(), "Select 1");
    EXPECT_EQ(modal->AbilitiesText->Key(), "Ability");
    ASSERT_EQ(modal->abilities.size(), 2u);
    std::string expected;
    // The expected letters are built from the drawn order, because the shuffle decides which of
    // the two comes first.
    for (Ability* a : modal->abilities) expected += a == members[2]->Weapons[0].get() ? 'N' : 'W';
    EXPECT_EQ(Slots(), expected + "-");
    EXPECT_FALSE(modal->UpgradeItemSlots[2].SlotObject->activeSelf());
    // These are positions in the abilities list, and the new member's weapon counts as a weapon
    // here.
    EXPECT_EQ(modal->weaponIndices, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(modal->passiveIndices.empty());
    EXPECT_FALSE(modal->bIsHealthOrGold);
    EXPECT_EQ(AbilityUpgradeModal::Instance.Get(), modal);

    // Passives join the candidates outside the defence mode only.
    AddPassive("Tough", PassiveKind::ReducedDamageTaken);
    modal->Initialize(3);
    EXPECT_EQ(modal->abilities.size(), 3u);
    EXPECT_EQ(modal->passiveIndices.size(), 1u);
    EXPECT_EQ(modal->AbilitiesText->Key(), "Abilities");
    // Taking it twice lists it once among the leader's taken passives, at its new level.
    const auto tough = passives->Passives[0];
    // The index is read again for each pick because a pick redraws and may move the passive to
    // another slot. Three picks were granted, so the modal is still open after these two.
    for (int pick = 0; pick < 2; ++pick) modal->SelectItem(modal->passiveIndices.at(0));
    ASSERT_EQ(passives->GetUnlockedPassiveAbilityData().size(), 1u);
    EXPECT_EQ(passives->GetUnlockedPassiveAbilityData()[0].Ability, tough.get());
    EXPECT_EQ(passives->GetUnlockedPassiveAbilityData()[0].Level, 1);
    GameManager::Mode = GameManager::GameMode::Defense;
    modal->Initialize(3);
    EXPECT_EQ(modal->abilities.size(), 2u);
}

TEST_F(AbilityUpgradeModalTest, SecondWeaponsAreOfferedUntilOneIsTakenOrTheSquadHoldsMoreThanFive) {
    // With the first weapons finished, only the second weapons added below can be candidates.
    UpgradeAllWeaponsToTheTop();
    std::vector<WeaponAbility*> seconds;
    for (PlayableChar* member : members) {
        auto weapon = std::make_shared<WeaponAbility>();
        weapon->WeaponName = member->gameObject()->name + "Second";
        for (int level = 0; level < 3; ++level) weapon->UpgradeTree.push_back(MakeWeaponLevel(nullptr, "w"));
        weapon->parentChar = member;
        member->Weapons.push_back(weapon);
        seconds.push_back(weapon.get());
    }
    const auto offered = [&] {
        modal->Initialize(1);
        // A set, because only membership matters and the order is shuffled.
        return std::set<Ability*>(modal->abilities.begin(), modal->abilities.end());
    };
    // The waiting member's locked weapon comes as a new member's; the others' second weapons follow.
    EXPECT_EQ(offered(), (std::set<Ability*>{seconds[2], seconds[0], seconds[1]}));

    // The four weapons of the two active members plus two fillers make six records, which is over
    // the limit, so their second weapons drop out. The waiting member is still offered. Five
    // records, set next, is the highest count that still allows second weapons.
    SetWeaponRecords(6);
    EXPECT_EQ(offered(), (std::set<Ability*>{seconds[2]}));
    SetWeaponRecords(5);

    modal->Initialize(1);
    const auto it = std::find(modal->abilities.begin(), modal->abilities.end(), seconds[0]);
    ASSERT_NE(it, modal->abilities.end());
    // SelectItem takes a position in the drawn list, not a weapon, so the weapon has to be found
    // in this draw first.
    modal->SelectItem(static_cast<int32_t>(it - modal->abilities.begin()));
    EXPECT_FALSE(seconds[0]->IsLocked);
    EXPECT_TRUE(squads->SecondWeaponSelected);
    // The weapon just taken stays on offer because it can still be levelled, while member 1's
    // second weapon is gone, as one second weapon has been chosen. The waiting member is not
    // affected by that rule.
    EXPECT_EQ(offered(), (std::set<Ability*>{seconds[2], seconds[0]}));
}

TEST_F(AbilityUpgradeModalTest, MoreCandidatesThanSlotsShowADifferentShuffleAcrossDraws) {
    // Four passives and three weapons make seven candidates for three slots.
    for (const char* name : {"A", "B", "C", "D"}) AddPassive(name, PassiveKind::IncreasedDamage);
    std::vector<std::string> seen;
    for (int draw = 0; draw < 8; ++draw) {
        modal->Initialize(1);
        ASSERT_EQ(modal->abilities.size(), 7u);
        std::string shown;
        for (size_t i = 0; i < 3; ++i) shown += modal->abilities[i]->GetBaseName() + "|";
        seen.push_back(shown);
        // The index lists cover only what the slots show, three in total, although abilities keeps
        // all seven candidates.
        EXPECT_EQ(modal->weaponIndices.size() + modal->passiveIndices.size(), 3u);
    }
    // std::unique removes only neighbouring duplicates, so the list is sorted first. More than one
    // distinct entry left over eight draws shows that the shuffle varies.
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1);
}

TEST_F(AbilityUpgradeModalTest, NothingToOfferFallsBackToGoldAndHealth) {
    UpgradeAllWeaponsToTheTop();
    struct Case {
        GameManager::GameMode mode;
        bool usePercentage;
        float memberHealthAfter, baseHealthAfter;
    };
    // Member health starts at 50 of 100 and base health at 50 of 300. A quarter of the maximum
    // gives the member 25, for 75, or the base 75, for 125; the flat award gives 10.
    const Case cases[] = {
        {GameManager::GameMode::Game, true, 75.0f, 50.0f},     // 50 + 25% of 100
        {GameManager::GameMode::Game, false, 60.0f, 50.0f},    // 50 + 10 flat
        {GameManager::GameMode::Defense, true, 50.0f, 125.0f}, // the base heals, the squad does not
    };
    auto* map = Object::Create("Map")->AddComponent<MapDefense>();
    auto* defense = Object::Create("Defense")->AddComponent<DefenseSceneManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The defence map is present in all three cases, so the unchanged base health in the Game
        // cases shows that the mode picks the target, not the presence of a map.
        DefenseSceneManager::Instance = defense;
        DefenseSceneManager::TheMap = map;
        map->fMaxHealth = 300.0f;
        map->fCurHealth = 50.0f;
        members[0]->CurrentHealth = 50.0f;
        GameManager::Mode = c.mode;
        modal->UsePercentageForHealth = c.usePercentage;
        modal->HealthAwardAmount = 10;
        // The same modal serves all cases, and the single pick of the case before has closed it,
        // so the closing flag is cleared before the next draw.
        modal->bClosing = false;
        modal->Initialize(1);
        EXPECT_TRUE(modal->bIsHealthOrGold);
        EXPECT_EQ(Slots(), "GH-");
        // Index 1 is the health card and index 0 the gold card, as laid out by AddSlot.
        modal->SelectItem(1);
        EXPECT_FLOAT_EQ(members[0]->CurrentHealth, c.memberHealthAfter);
        EXPECT_FLOAT_EQ(map->fCurHealth, c.baseHealthAfter);
    }
    // Fallback awards are not abilities, so no choice event is sent for them.
    EXPECT_TRUE(analytics->Named("Abilities").empty());
}

TEST_F(AbilityUpgradeModalTest, GoldFallbackPaysThroughTheMissionHud) {
    // Leaves no candidates, so index 0 below is the gold card instead of an ability.
    UpgradeAllWeaponsToTheTop();
    auto* hud = Object::Create("HUD")->AddComponent<CoinCountingHud>();
    GameHUD::Instance = hud;
    modal->GoldAwardAmount = 40;
    modal->Initialize(1);
    modal->SelectItem(0);
    EXPECT_EQ(hud->received, 40);
    EXPECT_FLOAT_EQ(members[0]->CurrentHealth, 100.0f);
}

TEST_F(AbilityUpgradeModalTest, EachPickUpgradesCountsAndRedrawsUntilTheLastClosesAtOnce) {
    // The task has to be set up before the first pick, as its quantity is what shows at the end
    // how many picks were counted.
    App::TaskConfig = std::make_shared<Tasks>();
    App::TaskConfig->Dailies = {LevelAbilityTask()};
    App::TaskConfig->SetupTasks();
    auto* pickups = Object::Create("Pickups")->AddComponent<PickupManager>();
    modal->Initialize(2);
    EXPECT_TRUE(squads->AutoPlayToggleDisabled);
    // Adds one pick to the two already granted, as when another level is gained while the modal is
    // open.
    modal->UpdateModal(1);
    EXPECT_EQ(modal->SelectText->Key(), "Select 3");
    EXPECT_EQ(modal->abilities.size(), 3u);  // the count rises without a redraw

    // Take the new member's weapon: the member joins and its weapon can be levelled next draw.
    const auto it = std::find(modal->abilities.begin(), modal->abilities.end(), members[2]->Weapons[0].get());
    const auto joinSlot = static_cast<int32_t>(it - modal->abilities.begin());
    modal->SelectItem(joinSlot);
    EXPECT_FALSE(members[2]->Weapons[0]->IsLocked);
    EXPECT_TRUE(members[2]->IsActive());
    EXPECT_EQ(squad.unlockedChars.size(), 3u);
    EXPECT_TRUE(squad.GetLockedChars().empty());
    EXPECT_FALSE(modal->bSelectionMade);  // redrawn for the next pick
    EXPECT_EQ(modal->iNumberToSelect, 2);
    EXPECT_EQ(modal->abilities.size(), 3u);
    // The third member's weapon is now an ordinary upgrade, so its slot changes from the new
    // member card to the weapon card.
    EXPECT_EQ(Slots(), "WWW");
    EXPECT_TRUE(squads->AutoPlayToggleDisabled);  // for the whole life of the modal

    modal->FrameStep(0.1f);
    EXPECT_TRUE(pickups->InstaPickupCompletedForFrame);
    // Three candidates are on offer, so index 5 is out of range. The remaining count still drops
    // from 2 to 1, which makes the next pick the last one, but no choice event is sent.
    modal->SelectItem(5);  // no candidate there: nothing applied, the pick is still used
    EXPECT_EQ(analytics->Named("Abilities").size(), 1u);
    Ability* chosen = modal->abilities[0];
    // The level is copied beforehand because the pick raises it on the same object.
    const int32_t level = chosen->Level;
    modal->SelectItem(0);
    EXPECT_EQ(chosen->Level, level + 1);
    // The joining pick, the empty pick and the level-up each count towards the task, giving 3,
    // while only the two real choices send an event.
    EXPECT_EQ(Tasks::AllClientTasks->at("level")->Qty, 3);
    EXPECT_FALSE(AbilityUpgradeModal::Instance);
    EXPECT_FALSE(modal->gameObject()->activeSelf());
    // The flag was raised by FrameStep while the modal was open; closing has to lower it again,
    // just as it gives the autoplay toggle back.
    EXPECT_FALSE(pickups->InstaPickupCompletedForFrame);
    EXPECT_FALSE(squads->AutoPlayToggleDisabled);
    EXPECT_EQ(analytics->Named("Abilities").size(), 2u);
}

TEST_F(AbilityUpgradeModalTest, AbilitiesEventNamesTheOfferedAndChosenCandidatesInOrder) {
    StartCampaign(AllCampData::StoryCampaign::Birds, 3);
    squad.CurXP = 120;
    members[0]->NumEnemyKills = 4;
    members[1]->NumEnemyKills = 3;
    members[2]->NumEnemyKills = 9;  // counts only once the pick brings the member in
    // Finishing member 1's weapon leaves two candidates, so the third choice is reported as "N/A".
    members[1]->Weapons[0]->Level = 2;
    modal->Initialize(1);
    // Names are taken before the pick, since the modal's state may change once it is applied.
    const std::string first = modal->abilities[0]->GetBaseName();
    const std::string second = modal->abilities[1]->GetBaseName();
    modal->SelectItem(1);
    const auto parameters = Only("Abilities");
    std::vector<std::string> head = Keys(parameters);
    // Guards the resize below, which would otherwise pad a short list with empty names. Only the
    // first eleven keys and their order are checked here.
    ASSERT_GE(head.size(), 11u);
    head.resize(11);
    EXPECT_EQ(head, (std::vector<std::string>{"campaignType", "campaign", "mission", "gameClock", "abilityChoiceOne",
                                              "abilityChoiceTwo", "abilityChoiceThree", "chosenAbility",
                                              "attemptNumber", "kills", "xpCollected"}));
    // Kills are summed over the active members after the pick is applied: 4 + 3 = 7, or 16 with
    // the 9 of the member who may just have joined. The shuffle decides which of the two was at
    // index 1.
    EXPECT_EQ(Value(parameters, "kills"), members[2]->IsActive() ? "16" : "7");
    EXPECT_EQ(Value(parameters, "campaign"), "2");
    EXPECT_EQ(Value(parameters, "mission"), "3");
    EXPECT_EQ(Value(parameters, "abilityChoiceOne"), first);
    EXPECT_EQ(Value(parameters, "abilityChoiceTwo"), second);
    EXPECT_EQ(Value(parameters, "abilityChoiceThree"), "N/A");
    EXPECT_EQ(Value(parameters, "chosenAbility"), second);
    EXPECT_EQ(Value(parameters, "xpCollected"), "120");
}

TEST_F(AbilityUpgradeModalTest, TutorialFunnelCountsPopUpsAndPicksInTheEarlyMissionsOnly) {
    struct Case {
        AllCampData::StoryCampaign campaign;
        int32_t mission;
        size_t weaponRecords;
        std::vector<std::string> steps;
    };
    // The number in the step name follows the weapon record count, so one record gives Choice1 and
    // two give Choice2. A later mission, another campaign or a third record gives no steps at all.
    const Case cases[] = {
        {AllCampData::StoryCampaign::Heros, 0, 1, {"abilityHeros0Choice1PopUp", "abilityHeros0Choice1Selected"}},
        {AllCampData::StoryCampaign::Patrol, 1, 2, {"abilityPatrol1Choice2PopUp", "abilityPatrol1Choice2Selected"}},
        {AllCampData::StoryCampaign::Patrol, 2, 1, {}},
        {AllCampData::StoryCampaign::Villains, 0, 1, {}},
        {AllCampData::StoryCampaign::Heros, 0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.campaign) * 10 + c.mission);
        analytics->events.clear();
        // Sent steps are remembered in the preferences, so they are cleared for each case;
        // otherwise a step seen earlier would be suppressed.
        engine::Prefs::DeleteAll();
        StartCampaign(c.campaign, c.mission);
        // Set again for each case, because an earlier pick may have brought the waiting member in,
        // which changes whose weapons are counted.
        SetWeaponRecords(c.weaponRecords);
        modal->bClosing = false;
        modal->Initialize(1);
        modal->SelectItem(0);
        EXPECT_EQ(StepNames(), c.steps);
    }
    // Once per install.
    analytics->events.clear();
    engine::Prefs::DeleteAll();
    StartCampaign(AllCampData::StoryCampaign::Heros, 0);
    SetWeaponRecords(1);
    modal->Initialize(2);
    modal->Initialize(2);
    // Two draws without a pick report the pop-up once and no selection.
    EXPECT_EQ(StepNames(), std::vector<std::string>{"abilityHeros0Choice1PopUp"});
}

TEST_F(AbilityUpgradeModalTest, AutoplayCountsDownMarksTheCardsAndPressesTheChoice) {
    squads->AutoPlayMode = true;
    modal->DelayBeforeAutoPlaySelects = 1.5f;
    modal->Initialize(2);
    EXPECT_TRUE(modal->AutoPlayTextContainer->activeSelf());
    // The label rounds up: 1.5 seconds shows "2", and the 0.75 left after the next step shows "1".
    EXPECT_EQ(modal->AutoPlayCountdown->Key(), "2");
    modal->FrameStep(0.75f);
    EXPECT_EQ(modal->AutoPlayCountdown->Key(), "1");
    EXPECT_FALSE(modal->bButtonsDisabled);
    // Leaves 0.05 seconds. The buttons are locked and marked just before the press, so the player
    // cannot pick at the same moment as autoplay.
    modal->FrameStep(0.7f);
    EXPECT_TRUE(modal->bButtonsDisabled);
    for (const auto& slot : modal->UpgradeItemSlots) {
        // There are no passives in this test and three candidates fill three slots, so a card that
        // is not a weapon must be the new member.
        const AbilityUpgradeItem* card = Shown(slot.WeaponAbility) ? slot.WeaponAbility.Get() : slot.NewCharacterAbility.Get();
        EXPECT_TRUE(card->TheButton->IsAutoPlayButton());
    }
    modal->FrameStep(0.1f);  // presses the choice: the pick follows the button's release
    EXPECT_EQ(modal->iNumberToSelect, 2);
    // The press goes through the button's own release, so the engine has to run some frames before
    // the pick arrives; the limit keeps a lost press from hanging the test.
    EXPECT_TRUE(engine::Engine::PumpUntil([&] { return modal->iNumberToSelect == 1; }, 30));
    EXPECT_EQ(modal->iNumberToSelect, 1);  // picked; the next draw counts down again
    EXPECT_FLOAT_EQ(modal->fTimeBeforeAutoSelect, 1.5f);

    // A touch stops the countdown for this draw only.
    modal->OverrideAutoPlay();
    // Longer than the whole 1.5 second delay, so a countdown still running would have picked here.
    modal->FrameStep(2.0f);
    EXPECT_EQ(modal->iNumberToSelect, 1);
    modal->SelectItem(0);
    EXPECT_FALSE(AbilityUpgradeModal::Instance);
}

TEST_F(AbilityUpgradeModalTest, AutoplayChoiceFollowsHealthThenPreferencesThenChance) {
    AddPassive("Regen", PassiveKind::HealthRegeneration);
    AddPassive("Aura", PassiveKind::IncreasedDamage);
    // Five slots for three weapons and two passives, so no candidate is left out by the shuffle
    // and the choice depends on the rules alone.
    AddSlot();
    AddSlot();  // every candidate on offer
    squads->AutoPlayMode = true;
    struct Case {
        const char* name;
        float health;
        std::vector<std::string> primary, secondary;
        std::vector<PassiveKind> critical;
        std::vector<std::string> allowed;  // base names the choice may have
    };
    // Health 10 of 100 counts as critical, and a matching passive then beats the weapon
    // preferences. With no match, the choice falls through to the ordinary rules, where the
    // secondary list is used only if no primary weapon is on offer.
    const Case cases[] = {
        {"critical passive before weapons", 10.0f, {"Weapon0"}, {}, {PassiveKind::IncreasedDamage, PassiveKind::HealthRegeneration},
         {"Aura", "Regen"}},
        {"critical list without a match", 10.0f, {"Weapon0"}, {}, {PassiveKind::ReducedDamageTaken},
         {"Weapon0", "Regen", "Aura"}},
        {"primary weapon", 100.0f, {"Weapon1"}, {"Weapon0"}, {}, {"Weapon1", "Regen", "Aura"}},
        {"secondary when no primary on offer", 100.0f, {"Missing"}, {"Weapon0"}, {}, {"Weapon0", "Regen", "Aura"}},
        {"no preference: any card, new member included", 100.0f, {}, {}, {},
         {"Weapon0", "Weapon1", "Weapon2", "Regen", "Aura"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        members[0]->CurrentHealth = c.health;
        modal->PrimaryWeaponAutoChoices = c.primary;
        modal->SecondaryWeaponAutoChoices = c.secondary;
        modal->HealthCriticalPassiveAutoChoices = c.critical;
        std::set<std::string> chosen;
        for (int draw = 0; draw < 40; ++draw) {
            modal->Initialize(1);
            // Called directly, without the countdown, and nothing is selected, so the candidates
            // stay the same through all 40 draws.
            modal->PickAutoPlayChoice();
            chosen.insert(modal->abilities[static_cast<size_t>(modal->iChosenButtonIdx)]->GetBaseName());
        }
        // The critical passives are an even draw; elsewhere the passive side is a 25% roll.
        EXPECT_EQ(chosen, std::set<std::string>(c.allowed.begin(), c.allowed.end()));
    }
}

TEST_F(AbilityUpgradeModalTest, AutoplayOnASlotWithoutACardLogsAndLeavesThePickToThePlayer) {
    UpgradeAllWeaponsToTheTop();
    // The fallback is active but has no card to press, so whichever index autoplay picks leads
    // nowhere.
    for (auto& slot : modal->UpgradeItemSlots) slot.GoldAbilityUpgradeItem = slot.HealthUpgradeItem = nullptr;
    squads->AutoPlayMode = true;
    LogCapture log;
    modal->Initialize(1);
    modal->FrameStep(1.0f);
    modal->FrameStep(1.0f);
    // Two long steps, one message: the failed choice is not retried or logged again on later
    // frames.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "AbilityUpGradeModal() - none of the buttons are available for AutoPlay to select "
                               "(button idx " + std::to_string(modal->iChosenButtonIdx) + " was picked)");
    EXPECT_FALSE(modal->bSelectionMade);
    // The countdown is hidden but the modal stays open, so the player can still make the choice.
    EXPECT_FALSE(modal->AutoPlayTextContainer->activeSelf());
    EXPECT_TRUE(AbilityUpgradeModal::Instance);
}

TEST_F(AbilityUpgradeModalTest, AnOpenCrystalTutorialBubbleIsClearedOnceByTheFirstDraw) {
    struct Case {
        ABTestManager::TestValue group;
        bool unlocked;
    };
    // Both groups clear the bubble and report the step, but only GroupB also unlocks the crystal
    // message.
    for (const Case c : {Case{ABTestManager::TestValue::GroupB, true}, Case{ABTestManager::TestValue::GroupA, false}}) {
        SCOPED_TRACE(static_cast<int>(c.group));
        analytics->events.clear();
        engine::Prefs::DeleteAll();
        // Without this reset the unlock from the GroupB case would carry over into the GroupA
        // case, which expects it to be locked.
        PlayerLocks::ResetForTests();
        ABTestManager::SetABTestOne(c.group);
        auto* hud = Object::Create("HUD")->AddComponent<GameHUD>();
        auto* bubble = Object::Create("Bubble")->AddComponent<TutorialSpeechBubble>();
        bubble->SetEnabled(true);
        hud->TutorialSpeechBubble = bubble;
        GameHUD::Instance = hud;
        modal->Initialize(1);
        // The second draw finds the bubble already cleared, so the event count must stay at one.
        modal->Initialize(1);
        ASSERT_EQ(analytics->Named("TutorialFunnelSteps").size(), 1u);
        const auto parameters = analytics->Named("TutorialFunnelSteps")[0].parameters;
        EXPECT_EQ(Value(parameters, "clearedCrystalDialog"), "true");
        EXPECT_EQ(Value(parameters, "stepName"), "clearedCrystalDialog");
        EXPECT_EQ(PlayerLocks::AreUnlocked(PlayerLocks::Locks::CollectCrystalsMessage), c.unlocked);
        // Accepts either way of closing the bubble, by disabling the component or by hiding its
        // object.
        EXPECT_FALSE(bubble->enabled() && bubble->gameObject()->activeSelf());
    }
}

TEST_F(AbilityUpgradeModalTest, DebugListShowsEveryCandidateAtHalfScaleWithItsIndex) {
    AddPassive("Tough", PassiveKind::ReducedDamageTaken);
    GameManager::Mode = GameManager::GameMode::Defense;  // passives are listed even here
    Object* container = Object::Create("DebugCards");
    modal->DebugCardContainer = container->transform();
    // The list makes its cards from a template per kind, separate from the slot cards used by a
    // normal draw.
    modal->WeaponTemplate = Card(Object::Create("WeaponTemplate"));
    modal->NewCharacterTemplate = Card(Object::Create("NewTemplate"));
    modal->PassiveTemplate = Card(Object::Create("PassiveTemplate"));
    // Called without Initialize before it, so this call has to gather the candidates and fill the
    // index lists by itself.
    modal->DEBUGCheatAbilitySelectInitialize();
    const auto cards = container->GetComponentsInChildren<AbilityUpgradeItem>();
    ASSERT_EQ(cards.size(), 4u);
    const std::vector<std::string> names = {"Weapon0", "Weapon1", "Weapon2", "Tough"};  // source order, unshuffled
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->DEBUGindex, static_cast<int32_t>(i));
        EXPECT_EQ(cards[i]->TheAbility->GetBaseName(), names[i]);
        EXPECT_FLOAT_EQ(cards[i]->transform()->localScale.x, 0.5f);
    }
    EXPECT_EQ(modal->weaponIndices, (std::vector<int32_t>{0, 1, 2}));
    // The card passes its own index on to the modal, so the fourth card must unlock the passive
    // and not a weapon.
    cards[3]->DEBUGSelectItem();
    EXPECT_EQ(passives->Passives[0]->IsLocked, false);
}

TEST_F(AbilityUpgradeModalTest, AnAutoplayPickThatClosesLeavesInFlightPickupsToTheNextModal) {
    auto* pickups = Object::Create("Pickups")->AddComponent<PickupManager>();
    squads->AutoPlayMode = true;
    modal->Initialize(1);
    modal->FrameStep(0.5f);
    // While open, the modal keeps the flag raised on each frame step.
    EXPECT_TRUE(pickups->InstaPickupCompletedForFrame);
    modal->FrameStep(1.0f);  // presses the choice; its release picks and closes
    // The instance is cleared when the modal closes, so waiting for that covers the delay between
    // the press and the button's release. The flag must be down by then, or pickups would still be
    // completed at once with no modal open.
    EXPECT_TRUE(engine::Engine::PumpUntil([] { return !AbilityUpgradeModal::Instance; }, 30));
    EXPECT_FALSE(pickups->InstaPickupCompletedForFrame);
}

}  // namespace
