/*
 * Checks how analytics events are built, filtered, queued and sent, reading the result from a
 * recording platform. Parameters are collected in order as text, and sending appends the shared
 * values such as currency and test group. One-time events are validated and then remembered in
 * preferences, so repeats are held back even after a restart. Queued events leave one by one as
 * the queue is processed. The later tests cover the helpers that pack abilities, weapon damage,
 * characters and rewards into parameters.
 */
#include "game/meta/AnalyticsWrapper.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "game/combat/SquadController.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/AnalyticsStrings.h"
#include "game/meta/SessionData.h"
#include "tests/game/meta/MetaFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WeaponLevels.h"

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

class AnalyticsWrapperTest : public MetaFixture {};

const std::vector<std::string> kEveryEventKeys = {"currentGems", "currentEnergy", "currentStatus",
                                                  "clientVersionNumber", "clientVersionTag", "ABTestOne"};

TEST_F(AnalyticsWrapperTest, EveryEventCarriesTheSharedDataInOrder) {
    Wallet::UpdateDiffFromServer(protos::GEM_CURRENCY, 40);
    Wallet::UpdateDiffFromServer(protos::ENERGY_CURRENCY, 12);
    ABTestManager::SetTestOne(ABTestManager::TestValue::GroupB);

    // The event's own parameters come first and the shared ones are appended on sending. Params is
    // a list of pairs, so the comparison covers the order as well as the values.
    AnalyticsWrapper("BeforeLogin").AddParameters("mine", "x").Send();
    EXPECT_EQ(Only("BeforeLogin"), (Params{{"mine", "x"},
                                           {"currentGems", "40"},
                                           {"currentEnergy", "12"},
                                           {"currentStatus", "0"},
                                           {"clientVersionNumber", "3.0"},
                                           {"clientVersionTag", "A8"},
                                           {"ABTestOne", "GroupB"}}));

    // Once a player record is held its level comes before the group.
    SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
    SessionData::ServerPlayerData->set_level(7);
    // The status is read when the event is sent; the event above found nothing stored and reported
    // 0.
    engine::Prefs::SetInt("CurrentStatus", 1);
    AnalyticsWrapper("AfterLogin").Send();
    EXPECT_EQ(Only("AfterLogin"), (Params{{"currentGems", "40"},
                                          {"currentEnergy", "12"},
                                          {"currentStatus", "1"},
                                          {"clientVersionNumber", "3.0"},
                                          {"clientVersionTag", "A8"},
                                          {"playerLevel", "7"},
                                          {"ABTestOne", "GroupB"}}));
    EXPECT_FALSE(analytics->events[1].oneTime);
}

TEST_F(AnalyticsWrapperTest, BlankPairsAreDroppedAndValuesAreText) {
    // The list is read as alternating names and values. The trailing "odd" has no value and is
    // left out, while "first" keeps its empty one.
    AnalyticsWrapper event("E", {"first", "", "odd"});  // constructor pairs skip the blank test
    // The first four calls add nothing, since an empty or whitespace-only name or value counts as
    // blank. The name "k" can therefore be tried twice without counting as a duplicate. The large
    // number does not fit in 32 bits and checks the wide overload.
    event.AddParameters("", "v").AddParameters("k", "").AddParameters("  ", "v").AddParameters("k", " \t")
        .AddParameters("int", -3).AddParameters("big", int64_t{9000000000}).AddParameters("yes", true)
        .AddParameters("no", false).AddParameters("share", 0.25f);
    EXPECT_EQ(Params(event.GetParameters().begin(), event.GetParameters().end()),
              (Params{{"first", ""}, {"int", "-3"}, {"big", "9000000000"}, {"yes", "True"}, {"no", "False"},
                      {"share", "0.25"}}));
    // Adding a name that is already present throws; it neither overwrites the value nor drops the
    // new one silently.
    EXPECT_THROW(event.AddParameters("int", "again"), std::invalid_argument);
    EXPECT_EQ(event.ChangeEventName("F").Name(), "F");
}

TEST_F(AnalyticsWrapperTest, OneTimeTutorialStepReachesThePlatformOnceEvenAcrossRestarts) {
    // Builds a new event each time, so only the saved marker can stop the repeats and not the
    // state of one object.
    auto step = [] {
        AnalyticsWrapper(AnalyticsStrings::TutorialStep)
            .AddParameters(AnalyticsStrings::TutorialStepAttribute, AnalyticsStrings::TutorialOpenCollection)
            .AddParameters(AnalyticsStrings::TutorialOpenCollection, "true")
            .SetOneTime()
            .Send();
    };
    step();
    // The marker name ends in the step's value, openCollection, so each tutorial step is
    // remembered separately.
    EXPECT_EQ(engine::Prefs::GetInt("TutorialFunnelStepsopenCollection"), 1);
    EXPECT_TRUE(App::SavePreferencesOnLoseFocus);
    step();
    engine::Prefs::Reload();  // the marker was saved at once, so a restart keeps it
    step();
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_FALSE(analytics->events[0].oneTime);  // the platform's own flag is always false
    // The step name stays in front of the shared values that sending appends.
    EXPECT_EQ(Keys(analytics->events[0].parameters)[0], "stepName");
}

TEST_F(AnalyticsWrapperTest, OneTimeEventsThatFailValidationAreNeverSent) {
    LogCapture log;
    AnalyticsWrapper(AnalyticsStrings::TutorialStep).SetOneTime().Send();
    // The blank step is dropped when it is added, so this event fails just like the one above,
    // which never had a step.
    AnalyticsWrapper(AnalyticsStrings::TutorialStep).AddParameters("stepName", " ").SetOneTime().Send();
    // The campaign type is missing. The next test sends the same event with it and passes, so all
    // four values are needed.
    AnalyticsWrapper(AnalyticsStrings::MissionTimerEvent)
        .AddParameters("gameClock", 30).AddParameters("mission", 1).AddParameters("campaign", 2)
        .SetOneTime().Send();
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Tutorial Event doesn't have a tutorial Step",
                                                      "Tutorial Event doesn't have a tutorial Step",
                                                      "Failed to validate Analytic Event"}));
}

TEST_F(AnalyticsWrapperTest, OtherOneTimeEventsKeepTheirOwnMarkers) {
    for (int i = 0; i < 2; ++i) {
        // Added in the order clock, type, campaign, mission, but the marker has an order of its
        // own: 30, 1, 2 and 0 join to 30120. Changing that order would make markers already stored
        // useless.
        AnalyticsWrapper(AnalyticsStrings::MissionTimerEvent)
            .AddParameters("gameClock", 30).AddParameters("campaignType", 0).AddParameters("campaign", 2)
            .AddParameters("mission", 1).SetOneTime().Send();
        AnalyticsWrapper("Anything").SetOneTime().Send();
    }
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"MissionTimerEvent", "Anything"}));
    EXPECT_TRUE(engine::Prefs::HasKey("OneTimeMissionTimer_30120"));  // clock, mission, campaign, type
    // Events without a rule of their own are remembered by event name alone, whatever their
    // parameters are.
    EXPECT_TRUE(engine::Prefs::HasKey("OneTimeAnyEvent_Anything"));
    // The tutorial step turns this flag on; these markers leave it off.
    EXPECT_FALSE(App::SavePreferencesOnLoseFocus);
}

TEST_F(AnalyticsWrapperTest, QueuedEventsWaitFourEmptyEntriesThenGoOnePerCall) {
    // Queueing into an empty queue puts four empty entries in front of the event. Each call takes
    // one entry, so four calls send nothing and the fifth sends First.
    AnalyticsWrapper("First").QueueInGameEvent();
    for (int i = 0; i < 4; ++i) AnalyticsWrapper::ProcessQueuedEvents();
    EXPECT_TRUE(analytics->events.empty());
    AnalyticsWrapper("Second").QueueInGameEvent();  // joins behind the first, no new placeholders
    AnalyticsWrapper::ProcessQueuedEvents();
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"First"});
    AnalyticsWrapper::ProcessQueuedEvents();
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"First", "Second"}));
    AnalyticsWrapper::ProcessQueuedEvents();  // an empty queue is a no-op
    EXPECT_EQ(AnalyticsWrapper::QueuedCount(), 0u);

    // A queued one-time event meets its rule when it finally goes out.
    AnalyticsWrapper("Once").SetOneTime().QueueInGameEvent();
    AnalyticsWrapper("Once").SetOneTime().QueueInGameEvent();
    AnalyticsWrapper::SendAllQueuedEvents();
    EXPECT_EQ(analytics->Named("Once").size(), 1u);
}

TEST_F(AnalyticsWrapperTest, AbilitiesAndPassivesSkipEmptyEntriesWithoutShifting) {
    // The list has eight entries with a gap at the second. The names follow the position, so Saw
    // stays abilityThree, the extras fill four to six, and the last two are cut off.
    std::vector<std::optional<AbilityData>> abilities = {AbilityData{"Gun", 2, 0}, std::nullopt,
                                                         AbilityData{"Saw", 1, 0}};
    for (int i = 0; i < 5; ++i) abilities.push_back(AbilityData{"Extra", i, 0});  // only six slots
    AnalyticsWrapper event("E");
    event.AddAbilities(abilities).AddPassives({std::nullopt, AbilityData{"Armor", 3, 0}});
    EXPECT_EQ(Keys(Params(event.GetParameters().begin(), event.GetParameters().end())),
              (std::vector<std::string>{"abilityOne", "abilityOneLevel", "abilityThree", "abilityThreeLevel",
                                        "abilityFour", "abilityFourLevel", "abilityFive", "abilityFiveLevel",
                                        "abilitySix", "abilitySixLevel", "passiveTwo", "passiveTwoLevel"}));
    EXPECT_EQ(event.GetParameters().at("abilityThree"), "Saw");
    EXPECT_EQ(event.GetParameters().at("passiveTwoLevel"), "3");
}

TEST_F(AnalyticsWrapperTest, WeaponDamageGivesEachLivingWeaponsShareAsAFraction) {
    auto* squads = engine::Object::Create("Squads")->AddComponent<SquadsManager>();
    auto local = std::make_shared<SquadController>();
    squads->squads.push_back(local);
    // A plain pointer to the same squad; the shared pointers above keep it alive for the whole
    // test.
    squads->LocalSquad = local.get();
    auto* member = engine::Object::Create("Member")->AddComponent<PlayableChar>();
    local->unlockedChars.push_back(member);
    // The damage of the levels reached adds up; a weapon with no active level is left out.
    GiveWeapon(*member, "Gun", {20.0f, 30.0f, 99.0f}, 1);
    GiveWeapon(*member, "Dead", {20.0f}, -1);
    GiveWeapon(*member, "Saw", {50.0f, 50.0f, 50.0f}, 2);
    local->TotalDamageDone = 200.0f;
    AnalyticsWrapper event("E");
    event.AddWeaponDamage();
    // Shares are taken from the squad's total of 200: 50 / 200 = 0.25 and 150 / 200 = 0.75. The
    // text puts a percent sign after the fraction without multiplying by 100.
    EXPECT_EQ(event.GetParameters().at("weaponsDamage"), "Gun:50:0.25%|Saw:150:0.75%|");

    // With no damage done there is nothing to divide by, so the parameter is left out altogether.
    local->TotalDamageDone = 0.0f;
    AnalyticsWrapper none("E");
    none.AddWeaponDamage();
    EXPECT_TRUE(none.GetParameters().empty());
}

// The fixed fields have different values, so a swap in the packed text would show. The asset name
// also differs from the identifier, because the roster uses the identifier and the collection the
// asset name.
AnalyticsWrapper::CharacterSummary Character(std::string id, int32_t level, int64_t power, bool locked = false) {
    AnalyticsWrapper::CharacterSummary c;
    c.assetName = id + "Asset";
    c.internalIdentifier = id;
    c.level = level;
    c.totalDisplayPower = power;
    c.starLevel = 2;
    c.gearTier = 1;
    c.gearSlotsEquipped = 3;
    c.shards = 40;
    c.locked = locked;
    return c;
}

TEST_F(AnalyticsWrapperTest, RosterStopsAtTheFirstEmptySlotAndTakesAtMostFive) {
    AnalyticsWrapper gap("E");
    // Unlike abilities, the roster ends at the first gap, so cat is not sent even though a slot
    // would be free.
    gap.AddRoster({Character("frog", 3, 120), Character("owl", 1, 80), std::nullopt, Character("cat", 2, 90)});
    EXPECT_EQ(Params(gap.GetParameters().begin(), gap.GetParameters().end()),
              (Params{{"rosterCharacterOne", "frog:3:120"}, {"rosterCharacterTwo", "owl:1:80"}}));

    std::vector<std::optional<AnalyticsWrapper::CharacterSummary>> seven;
    // Seven filled slots and no gap, so only the limit of five can end the list.
    for (int i = 0; i < 7; ++i) seven.push_back(Character("c" + std::to_string(i), i, i));
    AnalyticsWrapper full("E");
    full.AddRoster(seven);
    EXPECT_EQ(Keys(Params(full.GetParameters().begin(), full.GetParameters().end())),
              (std::vector<std::string>{"rosterCharacterOne", "rosterCharacterTwo", "rosterCharacterThree",
                                        "rosterCharacterFour", "rosterCharacterFive"}));
}

TEST_F(AnalyticsWrapperTest, CollectionListsUnlockedCharactersOfTheRosterHolder) {
    AnalyticsWrapper::CollectionSource = [] {
        return std::vector<AnalyticsWrapper::CharacterSummary>{Character("frog", 3, 120), Character("owl", 0, 0, true),
                                                              Character("cat", 2, 90)};
    };
    AnalyticsWrapper event("E");
    event.AddCollection();
    // Each entry holds asset name, level, power, stars, gear tier, equipped slots and shards, and
    // ends with a bar, the last one included. The locked owl is skipped without leaving an empty
    // entry.
    EXPECT_EQ(event.GetParameters().at("charactersOwned"), "frogAsset:3:120:2:1:3:40|catAsset:2:90:2:1:3:40|");

    // When every character is locked no parameter is added, not even an empty one.
    AnalyticsWrapper::CollectionSource = [] {
        return std::vector<AnalyticsWrapper::CharacterSummary>{Character("owl", 0, 0, true)};
    };
    AnalyticsWrapper none("E");
    none.AddCollection();
    EXPECT_TRUE(none.GetParameters().empty());
}

// A type that offers little more than a stream operator, which shows that the rewards helper
// accepts any list whose elements can be streamed.
struct Reward {
    std::string name;
    friend std::ostream& operator<<(std::ostream& out, const Reward& r) { return out << r.name; }
};

TEST_F(AnalyticsWrapperTest, RewardsAreJoinedByBarsAndAnEmptyListIsDropped) {
    AnalyticsWrapper event("E");
    event.AddRewardsString(std::vector<Reward>{{"Gold x5"}, {"Gem x1"}});
    // The bar follows every reward and does not merely separate them, so the text ends with one.
    EXPECT_EQ(event.GetParameters().at("rewards"), "Gold x5|Gem x1|");
    AnalyticsWrapper empty("E");
    empty.AddRewardsString(std::vector<Reward>{});
    EXPECT_TRUE(empty.GetParameters().empty());
}

}  // namespace
