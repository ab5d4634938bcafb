/*
 * Feeds hand-built server offers to OfferManager and checks what it makes of them: remaining
 * seconds, purchasability, lists by location, pop-ups, menu buttons and pictures. The clock is
 * pinned, and calendar fields are read on the player's clock, two hours ahead of UTC. Asking about
 * an available offer is not a plain read: the first such question stamps its received time and
 * reports it to the server, so the order of calls in a test matters. Picture tests also fetch from
 * a local web server and must pump the main queue before a download counts as finished.
 */
#include "game/meta/OfferManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "engine/loop/Clock.h"
#include "game/meta/OfferCalendar.h"
#include "game/mission/OfferConfig.h"
#include "game/presentation/ModalManager.h"
#include "game/ui/MenuOfferHandler.h"
#include "platform/backend/LocalHttpBackend.h"
#include "protobuf/common.pb.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int32_t kOffsetMinutes = 120;  // the player's clock runs two hours ahead of UTC

// A player-local date as the UTC Unix seconds it stands for.
int64_t UtcOf(int64_t y, int64_t m, int64_t d, int64_t h, int64_t min = 0) {
    // 23:30 on the player's clock becomes 21:30 UTC. The fields must form a real date, because the
    // optional is dereferenced without a check.
    return *OfferCalendar::At(y, m, d, h) + min * 60 - kOffsetMinutes * 60;
}

// With the defaults an offer belongs to the main menu, starts when first asked about and ends at
// the player's next midnight.
protos::ProtoOffer Offer(int64_t id, protos::ProtoOfferLocation location = protos::MainMenu,
                         protos::ProtoOfferStartTimeType start = protos::Immediately,
                         protos::ProtoOfferDurationType duration = protos::ResetsDaily) {
    protos::ProtoOffer offer;
    offer.set_offer_id(id);
    offer.set_unlock_location(location);
    offer.set_start_time_type(start);
    offer.set_duration_type(duration);
    return offer;
}

// What the value means depends on the type: a level for PlayerLevelReached, an offer id for
// Purchase and DidNotPurchase. Add criteria before Setup, which copies the offer.
void AddCriterion(protos::ProtoOffer& offer, protos::ProtoOfferUnlockType type, int64_t value = 0) {
    auto* criterion = offer.add_all_unlock_criteria();
    criterion->set_type(type);
    criterion->set_value(value);
}

class OfferManagerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        SessionData::ServerPlayerData = std::make_shared<protos::ProtoPlayer>();
        SessionData::ServerPlayerData->set_timezone_offset(kOffsetMinutes);
        SessionData::ServerPlayerData->set_level(5);
        // Special-offer modals open only after the tutorial, so the pop-up tests need this lock
        // state.
        PlayerLocks::SetLocksFromServer(static_cast<int32_t>(PlayerLocks::Locks::TutorialCompleted));
        // Half an hour before the player's midnight, which is where the 1800 seconds in the daily
        // tests come from.
        SetNow(UtcOf(2024, 3, 20, 23, 30));
        auto* root = engine::Object::Create("MainMenu");
        modals = root->AddComponent<ModalManager>();
        offers = root->AddComponent<OfferManager>();
        menuOffers = root->AddComponent<MenuOfferHandler>();
        // The button handler is entered by hand here, while OfferManager registers itself when it
        // is added.
        App::Menu.MenuOfferHandler = menuOffers;
    }
    void TearDown() override {
        engine::Clock::ResetForTests();
        GameServerFixture::TearDown();
    }

    static void SetNow(int64_t utcSeconds) { engine::Clock::SetNowForTests(utcSeconds * 1000); }

    // Plays the start-up reply from the server. The snapshot is returned because the manager
    // writes received times into its records, and a test can pass it in again as the next reply.
    std::shared_ptr<protos::ProtosOffers> Setup(const std::vector<protos::ProtoOffer>& list) {
        auto snapshot = std::make_shared<protos::ProtosOffers>();
        for (const auto& offer : list) *snapshot->add_offers() = offer;
        offers->SetupOffers(snapshot);
        return snapshot;
    }
    // The id must come from the latest Setup, since the result of Find is dereferenced unchecked.
    OfferManager::OfferManagerLocalData& Local(int64_t id) { return *offers->Find(id); }
    double Seconds(int64_t id) { return offers->GetOfferSecondsRemaining(Local(id)); }
    bool Purchasable(int64_t id) { return offers->IsOfferPurchasable(Local(id)); }

    // Keeps the order of the list, so comparisons cover the sorting as well as the content.
    std::vector<int64_t> Ids(const std::vector<OfferManager::OfferPtr>& list) const {
        std::vector<int64_t> ids;
        for (const auto& o : list) ids.push_back(o->OfferProto->offer_id());
        return ids;
    }
    // Gives the offer ids reported to the server, in sending order. A message on any other route
    // fails the test, so this also shows that nothing else was sent.
    std::vector<int64_t> Reported() const {
        std::vector<int64_t> ids;
        for (const auto& s : server->sent) {
            EXPECT_EQ(s.route, "metagame.offers.setOfferReceivedTime");
            ids.push_back(s.As<protos::ProtoGeneric>().int64_val());
        }
        return ids;
    }

    TempFolder folder;
    ModalManager* modals = nullptr;
    OfferManager* offers = nullptr;
    MenuOfferHandler* menuOffers = nullptr;
};

TEST_F(OfferManagerTest, ImmediateDailyOfferFirstAskedAtHalfPastElevenHasHalfAnHourAndIsReportedOnce) {
    const auto snapshot = Setup({Offer(7)});
    const int64_t now = engine::Clock::UtcNowSeconds();

    EXPECT_DOUBLE_EQ(Seconds(7), 1800.0);
    EXPECT_TRUE(Purchasable(7));
    EXPECT_DOUBLE_EQ(Seconds(7), 1800.0);

    EXPECT_EQ(Reported(), std::vector<int64_t>{7});
    // The received time is written into the start-up snapshot's own record.
    EXPECT_EQ(snapshot->offers(0).received_time_unix(), now);

    // Once computed, the end stays: after midnight the offer has ended instead of starting a new day.
    engine::Clock::AdvanceForTests(1799 * 1000);
    // One second before midnight the offer still runs.
    EXPECT_DOUBLE_EQ(Seconds(7), 1.0);
    // At the end itself, with zero seconds left, the offer already counts as over.
    engine::Clock::AdvanceForTests(1000);
    EXPECT_EQ(Seconds(7), OfferManager::NotAvailableSeconds);
    EXPECT_FALSE(Purchasable(7));
    EXPECT_EQ(server->sent.size(), 1u);
}

// A received time from the server marks the offer as already reported. It arrived at 08:00 the
// same day, so its daily period still lasts until midnight.
TEST_F(OfferManagerTest, AReceivedOfferIsNotReportedAgain) {
    auto offer = Offer(3);
    offer.set_received_time_unix(UtcOf(2024, 3, 20, 8));
    Setup({offer});
    EXPECT_TRUE(Purchasable(3));
    EXPECT_TRUE(server->sent.empty());
}

// One row of the schedule table. A negative number of seconds means that the offer must be neither
// purchasable nor listed. The fill step may be null, and being a plain function pointer it takes
// lambdas without captures.
struct ScheduleCase {
    const char* name;
    protos::ProtoOfferStartTimeType start;
    protos::ProtoOfferDurationType duration;
    int64_t nowUtc;
    double seconds;
    void (*fill)(protos::ProtoOffer&);
};

class OfferSchedule : public OfferManagerTest, public ::testing::WithParamInterface<ScheduleCase> {};

// The clock is set and the extra fields are filled before Setup, because the manager works on a
// copy. The same row then checks three views of one schedule: the seconds, the purchasability and
// the menu list.
TEST_P(OfferSchedule, SecondsRemaining) {
    const ScheduleCase c = GetParam();
    SetNow(c.nowUtc);
    auto offer = Offer(1, protos::MainMenu, c.start, c.duration);
    if (c.fill) c.fill(offer);
    Setup({offer});
    LogCapture log;
    EXPECT_DOUBLE_EQ(Seconds(1), c.seconds);
    EXPECT_EQ(Purchasable(1), c.seconds >= 0);
    if (c.seconds < 0) {
        EXPECT_TRUE(Ids(offers->GetMenuOffers()).empty());
    }
}

// The fields are 64 bits wide on purpose of the table below: the year 4294969320 is 2^32 + 2024
// and would pass as 2024 if it were cut to 32 bits.
void StartAt(protos::ProtoOffer& o, int64_t y, int64_t m, int64_t d, int64_t h) {
    o.set_start_year(y);
    o.set_start_month(m);
    o.set_start_day(d);
    o.set_start_hour(h);
}
// The end is exclusive: an offer ending at 12:00 is already over at 12:00.
void EndAt(protos::ProtoOffer& o, int64_t y, int64_t m, int64_t d, int64_t h) {
    o.set_end_year(y);
    o.set_end_month(m);
    o.set_end_day(d);
    o.set_end_hour(h);
}

// Weeks begin on Sunday, so from Sunday 15:00 a weekly offer has 7 days less 15 hours, and from
// Saturday 15:00 it has 9 hours. A monthly offer received on 20 March ends on 1 April, giving 7
// days from 25 March and -86400 on 2 April. Three days from 19 March noon end on 22 March noon, 2
// days after the pinned now. The open-ended rows subtract two player-local times, so the offset
// cancels out.
INSTANTIATE_TEST_SUITE_P(Table, OfferSchedule, ::testing::Values(
    ScheduleCase{"WeeklyOnSundayRunsAWholeWeek", protos::Immediately, protos::ResetsWeekly,
                 UtcOf(2024, 3, 17, 15), 7 * 86400.0 - 15 * 3600.0, nullptr},
    ScheduleCase{"WeeklyOnSaturdayEndsThatNight", protos::Immediately, protos::ResetsWeekly,
                 UtcOf(2024, 3, 23, 15), 9 * 3600.0, nullptr},
    ScheduleCase{"MonthlyEndsOnTheFirstOfTheNextMonth", protos::Immediately, protos::ResetsMonthly,
                 UtcOf(2024, 3, 25, 0), 7 * 86400.0,
                 [](protos::ProtoOffer& o) { o.set_received_time_unix(UtcOf(2024, 3, 20, 10)); }},
    ScheduleCase{"MonthlyCountsFromTheStartNotFromNow", protos::Immediately, protos::ResetsMonthly,
                 UtcOf(2024, 4, 2, 0), -86400.0,
                 [](protos::ProtoOffer& o) { o.set_received_time_unix(UtcOf(2024, 3, 20, 10)); }},
    ScheduleCase{"SpecificStartTomorrowHasNotStarted", protos::SpecificStartTime, protos::Unlimited,
                 UtcOf(2024, 3, 20, 12), OfferManager::NotAvailableSeconds,
                 [](protos::ProtoOffer& o) { StartAt(o, 2024, 3, 21, 0); }},
    ScheduleCase{"SpecificEndInThePastHasEnded", protos::SpecificStartTime, protos::SpecificEndTime,
                 UtcOf(2024, 3, 20, 12), OfferManager::NotAvailableSeconds,
                 [](protos::ProtoOffer& o) { StartAt(o, 2024, 3, 1, 0); EndAt(o, 2024, 3, 20, 12); }},
    ScheduleCase{"SpecificEndLaterToday", protos::SpecificStartTime, protos::SpecificEndTime,
                 UtcOf(2024, 3, 20, 12), 2 * 3600.0,
                 [](protos::ProtoOffer& o) { StartAt(o, 2024, 3, 20, 12); EndAt(o, 2024, 3, 20, 14); }},
    ScheduleCase{"NumberOfDaysFromTheReceivedTime", protos::Immediately, protos::NumberOfDays,
                 UtcOf(2024, 3, 20, 12), 2 * 86400.0,
                 [](protos::ProtoOffer& o) { o.set_received_time_unix(UtcOf(2024, 3, 19, 12)); o.set_end_days_count(3); }},
    ScheduleCase{"NumberOfDaysOver", protos::Immediately, protos::NumberOfDays,
                 UtcOf(2024, 3, 20, 12), OfferManager::NotAvailableSeconds,
                 [](protos::ProtoOffer& o) { o.set_received_time_unix(UtcOf(2024, 3, 17, 12)); o.set_end_days_count(3); }},
    ScheduleCase{"HugeNumberOfDaysEndsAtTheLastDate", protos::Immediately, protos::NumberOfDays,
                 UtcOf(2024, 3, 20, 12),
                 static_cast<double>(OfferCalendar::MaxDate - *OfferCalendar::At(2024, 3, 20, 12)),
                 [](protos::ProtoOffer& o) { o.set_end_days_count(INT64_MAX); }},
    ScheduleCase{"UnlimitedRunsToTheLastDate", protos::SpecificStartTime, protos::Unlimited,
                 UtcOf(2024, 3, 20, 12),
                 static_cast<double>(OfferCalendar::MaxDate - *OfferCalendar::At(2024, 3, 20, 12)),
                 [](protos::ProtoOffer& o) { StartAt(o, 2024, 1, 1, 0); }},
    // Calendar fields that form no date make the offer unavailable instead of an undefined date.
    ScheduleCase{"StartMonthThirteen", protos::SpecificStartTime, protos::Unlimited,
                 UtcOf(2024, 3, 20, 12), OfferManager::NotAvailableSeconds,
                 [](protos::ProtoOffer& o) { StartAt(o, 2024, 13, 1, 0); }},
    ScheduleCase{"StartHourTwentyFour", protos::SpecificStartTime, protos::Unlimited,
                 UtcOf(2024, 3, 20, 12), OfferManager::NotAvailableSeconds,
                 [](protos::ProtoOffer& o) { StartAt(o, 2024, 3, 1, 24); }},
    ScheduleCase{"StartYearBeyondThirtyTwoBits", protos::SpecificStartTime, protos::Unlimited,
                 UtcOf(2024, 3, 20, 12), OfferManager::NotAvailableSeconds,
                 [](protos::ProtoOffer& o) { StartAt(o, 4294969320LL, 3, 1, 0); }},
    ScheduleCase{"EndOnThirtiethOfFebruary", protos::SpecificStartTime, protos::SpecificEndTime,
                 UtcOf(2024, 1, 20, 12), OfferManager::NotAvailableSeconds,
                 [](protos::ProtoOffer& o) { StartAt(o, 2024, 1, 1, 0); EndAt(o, 2024, 2, 30, 0); }},
    ScheduleCase{"AllZeroStartFields", protos::SpecificStartTime, protos::Unlimited,
                 UtcOf(2024, 3, 20, 12), OfferManager::NotAvailableSeconds, nullptr},
    ScheduleCase{"ReceivedTimeOutOfRange", protos::Immediately, protos::ResetsMonthly,
                 UtcOf(2024, 3, 20, 12), OfferManager::NotAvailableSeconds,
                 [](protos::ProtoOffer& o) { o.set_received_time_unix(INT64_MAX); }},
    ScheduleCase{"UndeclaredDurationType", protos::Immediately, static_cast<protos::ProtoOfferDurationType>(42),
                 UtcOf(2024, 3, 20, 12), OfferManager::NotAvailableSeconds, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Two different questions reach the bad date, 31 February, but the error is logged once. An offer
// without a valid start is not reported as received either.
TEST_F(OfferManagerTest, InvalidCalendarFieldsAreLoggedOnceAndNeverReported) {
    auto offer = Offer(9, protos::MainMenu, protos::SpecificStartTime, protos::Unlimited);
    StartAt(offer, 2024, 2, 31, 0);
    Setup({offer});
    LogCapture log;
    EXPECT_FALSE(offers->CheckForOfferToShow(protos::MainMenu));
    EXPECT_FALSE(Purchasable(9));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Offer 9 has an invalid start date; it stays unavailable"});
    EXPECT_TRUE(server->sent.empty());
}

// Offer 2 leaves the number of available purchases at zero, which means no limit, so five
// purchases do not use it up. Offer 1 has reached its limit of one. Listing is what triggers the
// reports, so the sold-out offer sends none.
TEST_F(OfferManagerTest, SoldOutOffersAreNeverListed) {
    auto soldOut = Offer(1);
    soldOut.set_purchases_available(1);
    soldOut.set_purchase_count(1);
    auto unlimited = Offer(2);
    unlimited.set_purchase_count(5);
    auto oneLeft = Offer(3);
    oneLeft.set_purchases_available(2);
    oneLeft.set_purchase_count(1);
    Setup({soldOut, unlimited, oneLeft});

    EXPECT_EQ(Ids(offers->GetMenuOffers()), (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(Reported(), (std::vector<int64_t>{2, 3}));
}

TEST_F(OfferManagerTest, LossOfferWaitsForTheFirstLostMissionAndStaysAvailable) {
    auto offer = Offer(4);
    AddCriterion(offer, protos::Loss);
    Setup({offer});

    EXPECT_FALSE(Purchasable(4));
    // Asking before a defeat must not create the key, or the later mark could not be told from it.
    EXPECT_FALSE(engine::Prefs::HasKey(OfferManager::FirstLossKey));

    engine::Prefs::SetInt(OfferManager::FirstLossKey, 1);  // the defeat modal's mark
    EXPECT_TRUE(Purchasable(4));
    // The successful check moves the mark from 1 to 2, and the offer stays available at 2.
    EXPECT_EQ(engine::Prefs::GetInt(OfferManager::FirstLossKey), 2);
    EXPECT_TRUE(Purchasable(4));

    // A received Loss offer holds on its own, also on a fresh preference.
    engine::Prefs::DeleteKey(OfferManager::FirstLossKey);
    EXPECT_TRUE(Purchasable(4));
    // The check that passes because the offer was received writes the mark again, so the
    // preference catches up with the server's record.
    EXPECT_EQ(engine::Prefs::GetInt(OfferManager::FirstLossKey), 2);
}

// Offers 10 to 13 exist to be pointed at by the criteria: bought, ended without purchase, still
// running and never received. DidNotPurchase holds for 11 alone, since the offer must have been
// received and be over without a sale. An id that is not in the list, 99, fails both purchase
// criteria, and an undeclared type counts as met.
TEST_F(OfferManagerTest, UnlockCriteria) {
    // Having no location keeps these offers out of the lists while criteria can still find them.
    auto bought = Offer(10, protos::OfferLocationNone);
    bought.set_purchase_count(1);
    auto ended = Offer(11, protos::OfferLocationNone, protos::SpecificStartTime, protos::SpecificEndTime);
    StartAt(ended, 2024, 3, 1, 0);
    EndAt(ended, 2024, 3, 10, 0);
    ended.set_received_time_unix(UtcOf(2024, 3, 2, 0));
    auto running = Offer(12, protos::OfferLocationNone);
    running.set_received_time_unix(UtcOf(2024, 3, 20, 8));
    auto neverReceived = Offer(13, protos::OfferLocationNone, protos::SpecificStartTime, protos::SpecificEndTime);

    struct Case { protos::ProtoOfferUnlockType type; int64_t value; bool holds; };
    const Case cases[] = {
        {protos::PlayerLevelReached, 5, true},  {protos::PlayerLevelReached, 6, false},
        {protos::Victory, 0, false},            {protos::Purchase, 10, true},
        {protos::Purchase, 11, false},          {protos::Purchase, 99, false},
        {protos::DidNotPurchase, 11, true},     {protos::DidNotPurchase, 12, false},
        {protos::DidNotPurchase, 13, false},    {protos::DidNotPurchase, 10, false},
        {protos::DidNotPurchase, 99, false},    {static_cast<protos::ProtoOfferUnlockType>(17), 0, true},
    };
    for (const Case& c : cases) {
        auto offer = Offer(1);
        AddCriterion(offer, c.type, c.value);
        // A fresh Setup for every case keeps the end times and received marks of one from reaching
        // the next.
        Setup({offer, bought, ended, running, neverReceived});
        EXPECT_EQ(offers->CheckUnlockCriteria(Local(1)), c.holds) << c.type << " " << c.value;
    }
}

// The player is at level 5, so the first criterion fails. The Loss check has a side effect, moving
// the mark from 1 to 2; finding it still at 1 proves that the second criterion was not evaluated.
TEST_F(OfferManagerTest, EveryCriterionMustHoldAndTheFirstFailureStops) {
    auto offer = Offer(1);
    AddCriterion(offer, protos::PlayerLevelReached, 9);
    AddCriterion(offer, protos::Loss);
    engine::Prefs::SetInt(OfferManager::FirstLossKey, 1);
    Setup({offer});
    EXPECT_FALSE(offers->CheckUnlockCriteria(Local(1)));
    EXPECT_EQ(engine::Prefs::GetInt(OfferManager::FirstLossKey), 1);
}

// DidNotPurchase needs to know whether offer 5 is over, its remaining time depends on eligibility,
// and eligibility leads back to DidNotPurchase. The manager must break that circle and log it once
// over both calls. The returned values are left open.
TEST_F(OfferManagerTest, CriteriaLeadingBackToTheOfferEndWithoutRecursing) {
    // Received but with no end computed yet: its remaining time asks its own criteria again.
    auto offer = Offer(5, protos::MainMenu, protos::UponEligibility, protos::ResetsDaily);
    offer.set_received_time_unix(UtcOf(2024, 3, 20, 8));
    AddCriterion(offer, protos::DidNotPurchase, 5);
    Setup({offer});
    LogCapture log;
    (void)Purchasable(5);
    (void)Purchasable(5);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Offer 5 has unlock criteria that lead back to itself"});
}

// At level 5 the offer has neither started nor been reported. Reaching level 6 starts it at the
// next question, at 23:30, so its daily period has 1800 seconds left.
TEST_F(OfferManagerTest, UponEligibilityStartsOnceTheCriteriaHold) {
    auto offer = Offer(6, protos::MainMenu, protos::UponEligibility, protos::ResetsDaily);
    AddCriterion(offer, protos::PlayerLevelReached, 6);
    Setup({offer});
    EXPECT_EQ(Seconds(6), OfferManager::NotAvailableSeconds);
    EXPECT_TRUE(server->sent.empty());

    SessionData::ServerPlayerData->set_level(6);
    EXPECT_DOUBLE_EQ(Seconds(6), 1800.0);
    EXPECT_EQ(Reported(), std::vector<int64_t>{6});
}

// Offers 1 and 2 take one call each and the third call finds nothing, because an offer waiting for
// a trigger is not popped for the main menu.
TEST_F(OfferManagerTest, PopsAtMostOneOfferPerCallAndEachOncePerStartupReply) {
    const auto snapshot = Setup({Offer(1), Offer(2), Offer(3, protos::OnTrigger)});

    EXPECT_TRUE(offers->CheckForOfferToShow(protos::MainMenu));
    EXPECT_TRUE(offers->CheckForOfferToShow(protos::MainMenu));
    EXPECT_FALSE(offers->CheckForOfferToShow(protos::MainMenu));
    EXPECT_EQ(Ids(modals->SpecialOffers()), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(modals->Spawned(), (std::vector<std::string>{"SpawnSpecialOfferModal", "SpawnSpecialOfferModal"}));
    EXPECT_EQ(Ids(menuOffers->SpawnedOffers()), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(Reported(), (std::vector<int64_t>{1, 2}));

    // The next start-up reply starts afresh; received offers are not reported again.
    offers->SetupOffers(snapshot);
    EXPECT_TRUE(offers->CheckForOfferToShow(protos::MainMenu));
    EXPECT_EQ(Ids(modals->SpecialOffers()), (std::vector<int64_t>{1, 2, 1}));
    // The modal opened again for offer 1, but its menu button is not added twice.
    EXPECT_EQ(Ids(menuOffers->SpawnedOffers()), (std::vector<int64_t>{1, 2}));
    // The snapshot carries the received times written during the first round, so no third report
    // goes out.
    EXPECT_EQ(server->sent.size(), 2u);
}

// The second call returns true as well: an offer whose modal was held back does not count as shown
// and can still pop up after the tutorial. Its button is added just once.
TEST_F(OfferManagerTest, BeforeTheTutorialIsCompletedTheButtonIsAddedButNoModalOpens) {
    PlayerLocks::SetLocksFromServer(0);
    Setup({Offer(1)});
    EXPECT_TRUE(offers->CheckForOfferToShow(protos::MainMenu));
    EXPECT_TRUE(offers->CheckForOfferToShow(protos::MainMenu));
    EXPECT_TRUE(modals->Spawned().empty());
    EXPECT_EQ(Ids(menuOffers->SpawnedOffers()), std::vector<int64_t>{1});
}

TEST_F(OfferManagerTest, ListsByLocation) {
    Setup({Offer(1, protos::MainMenu), Offer(2, protos::Store), Offer(3, protos::OnTrigger),
           Offer(4, protos::OfferLocationNone), Offer(5, static_cast<protos::ProtoOfferLocation>(9)),
           Offer(6, protos::MainMenu), Offer(7, protos::Store)});
    // Trigger offers come ahead of the main-menu ones, although offer 3 was third in the reply;
    // within a group the reply's order holds.
    EXPECT_EQ(Ids(offers->GetMenuOffers()), (std::vector<int64_t>{3, 1, 6}));
    EXPECT_EQ(Ids(offers->GetStoreOffers()), (std::vector<int64_t>{2, 7}));
    // Seven offers less the two without a usable location, 4 and 5.
    EXPECT_EQ(offers->GetAllOffers().size(), 5u);
    // Offers without a place are kept for criteria but never listed or popped.
    EXPECT_NE(offers->Find(4), nullptr);
    EXPECT_NE(offers->Find(5), nullptr);
    EXPECT_FALSE(offers->CheckForOfferToShow(protos::OfferLocationNone));
    EXPECT_FALSE(offers->CheckForOfferToShow(static_cast<protos::ProtoOfferLocation>(9)));
}

// A second offer with the same id is logged and must not replace the first, which other offers'
// criteria look up by that id.
TEST_F(OfferManagerTest, RepeatedIdKeepsTheFirstInTheMap) {
    auto first = Offer(1);
    first.set_offer_name("first");
    auto second = Offer(1);
    second.set_offer_name("second");
    LogCapture log;
    Setup({first, second});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Wrong"});
    EXPECT_EQ(Local(1).OfferProto->offer_name(), "first");
}

// A missing list is not an empty one: the offers from the last reply stay.
TEST_F(OfferManagerTest, AbsentListChangesNothing) {
    Setup({Offer(1)});
    offers->SetupOffers(nullptr);
    EXPECT_NE(offers->Find(1), nullptr);
}

TEST_F(OfferManagerTest, LinksTheLocalRecordForColoursAndTheBuiltInPicture) {
    auto info = std::make_shared<OfferInfo>();
    info->OfferId = 2;
    info->Color = ColorPalette::Purple;
    info->OfferTexture = std::make_shared<engine::Texture>("offer2", 512, 256);
    // The config is in place before Setup, which matches its records to the server's offers by id.
    App::OfferConfig = std::make_shared<OfferConfig>();
    App::OfferConfig->AllOffers = {info};
    Setup({Offer(1), Offer(2)});

    EXPECT_EQ(Local(2).OfferInfo, info);
    EXPECT_EQ(Local(2).ColorPalette, ColorPalette::Purple);
    EXPECT_EQ(Local(2).offerTexture, info->OfferTexture);
    // Without a local record: no palette, no picture, still offered.
    EXPECT_EQ(Local(1).OfferInfo, nullptr);
    EXPECT_EQ(Local(1).offerTexture, nullptr);
    EXPECT_EQ(Ids(offers->GetMenuOffers()), (std::vector<int64_t>{1, 2}));
}

// Destroying the component must also clear its registration, or the menu would keep pointing at a
// dead object.
TEST_F(OfferManagerTest, RegistersAsTheMenuOfferManager) {
    EXPECT_EQ(App::Menu.OfferManager.Get(), offers);
    engine::DestroyImmediate(offers);
    EXPECT_FALSE(App::Menu.OfferManager);
}

// External pictures, fetched from a local server.
class OfferPictureTest : public OfferManagerTest {
protected:
    void SetUp() override {
        OfferManagerTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its server.
        ASSERT_GT(web.Start(), 0);
        // The length is given explicitly because the literal contains zero bytes, and the
        // constructor without a length would stop at the first one.
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\xc8\x08\x06\0\0\0", 29);
        web.SetRoute("GET", "/offer.png", platform::backend::RouteScript::Reply(200, png + std::string(16, 'x'), "image/png"));
        // Answers with status 200 but no picture, so the download succeeds and the decoding is
        // what fails.
        web.SetRoute("GET", "/page", platform::backend::RouteScript::Reply(200, "<html>", "text/html"));
    }

    protos::ProtoOffer External(int64_t id, const std::string& url) {
        auto offer = Offer(id);
        offer.set_image_type(protos::External);
        offer.set_image_url(url);
        return offer;
    }
    // Completion arrives on the main queue, so it has to be pumped. A failed download also counts
    // as ready; tests must check separately whether there is a picture.
    bool WaitForDownload(int64_t id) {
        return PumpUntil([&] { return offers->IsReady(Local(id)); }, Pump::MainQueue);
    }

    // Outlives TearDown, as members are destroyed after it, so the server is still up while the
    // scene is taken down.
    platform::backend::LocalHttpBackend web;
};

TEST_F(OfferPictureTest, DownloadedPictureBecomesTheOfferTexture) {
    Setup({External(1, web.BaseUrl() + "/offer.png")});
    ASSERT_TRUE(WaitForDownload(1));
    // The picture is turned into a texture by this call; a false result would make the checks
    // below pointless, hence the ASSERT.
    ASSERT_TRUE(offers->OfferTextureHelper(Local(1)));
    ASSERT_NE(Local(1).offerTexture, nullptr);
    EXPECT_EQ(Local(1).offerTexture->width, 300);
    EXPECT_EQ(Local(1).offerTexture->height, 200);
    EXPECT_EQ(offers->GetTexture(Local(1)), Local(1).offerTexture);
    EXPECT_EQ(Ids(offers->GetMenuOffers()), std::vector<int64_t>{1});
}

// During the 300 ms delay the offer is not ready, listed, popped or reported. Holding back the
// report matters, because the received time starts the offer's period before the player could see
// it.
TEST_F(OfferPictureTest, OfferWaitsForItsDownload) {
    auto slow = platform::backend::RouteScript::Reply(200, "x", "image/png");
    slow.delay = std::chrono::milliseconds(300);
    web.SetRoute("GET", "/slow.png", slow);
    Setup({External(1, web.BaseUrl() + "/slow.png")});
    EXPECT_FALSE(offers->IsReady(Local(1)));
    EXPECT_TRUE(offers->GetMenuOffers().empty());
    EXPECT_FALSE(offers->CheckForOfferToShow(protos::MainMenu));
    EXPECT_TRUE(server->sent.empty());
    ASSERT_TRUE(WaitForDownload(1));
}

// A missing picture must not cost the sale: the offer becomes ready without a texture and is
// listed. Both paths, a failed request and a reply that is no image, log a single error.
TEST_F(OfferPictureTest, FailedOrUndecodableDownloadLeavesTheOfferWithoutItsPicture) {
    for (const std::string path : {"/missing.png", "/page"}) {
        Setup({External(1, web.BaseUrl() + path)});
        // The error is written when the completion is pumped, so capturing may begin after Setup.
        // A new capture per path keeps the counts apart.
        LogCapture log;
        ASSERT_TRUE(WaitForDownload(1)) << path;
        EXPECT_EQ(log.Errors().size(), 1u) << path;
        EXPECT_TRUE(log.Contains("Offer 1 picture could not be downloaded")) << path;
        EXPECT_EQ(offers->GetTexture(Local(1)), nullptr);
        EXPECT_EQ(Ids(offers->GetMenuOffers()), std::vector<int64_t>{1}) << path;
    }
}

TEST_F(OfferPictureTest, OnlyWebAddressesAreFetched) {
    for (const std::string url : {"file:///etc/passwd", "jar:file:///app.apk!/x.png", ""}) {
        // Here the capture must begin before Setup, which rejects the address itself and logs at
        // once.
        LogCapture log;
        Setup({External(1, url)});
        EXPECT_EQ(Local(1).request, nullptr) << url;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Offer 1 has no web address for its picture"}) << url;
        // With no request to wait for, the offer is ready immediately and is shown without its
        // picture.
        EXPECT_TRUE(offers->IsReady(Local(1)));
        EXPECT_EQ(Ids(offers->GetMenuOffers()), std::vector<int64_t>{1});
    }
    // The server's own count confirms that none of the three addresses led to a request.
    EXPECT_EQ(web.RequestCount(), 0u);
}

TEST_F(OfferPictureTest, ANewStartupReplyDropsTheRunningDownload) {
    auto slow = platform::backend::RouteScript::Reply(200, "x", "image/png");
    slow.delay = std::chrono::milliseconds(200);
    web.SetRoute("GET", "/slow.png", slow);
    Setup({External(1, web.BaseUrl() + "/slow.png")});
    // Keeps its own hold on the request, since the next Setup replaces the record it came from.
    const auto request = Local(1).request;
    Setup({Offer(1)});
    EXPECT_TRUE(request->isDisposed());
}

// One offer setup for the export check. An empty error text means that the check must succeed.
struct ExportCase {
    protos::ProtoOfferImageType image;
    bool texture;
    protos::ProtoOfferDurationType duration;
    int32_t endDay;
    int32_t startMonth;
    const char* error;
};

// The end day is checked before the start month: with 32 and 13 both wrong, the end-day message
// wins. These date checks apply to SpecificEndTime; the weekly row passes with the same bad
// values. A missing texture is an error for the internal image type.
TEST(OfferInfoExport, PreCheck) {
    for (const ExportCase c : {
             ExportCase{protos::Internal, true, protos::ResetsDaily, 1, 1, ""},
             ExportCase{protos::Internal, false, protos::ResetsDaily, 1, 1, "offer has no texture"},
             ExportCase{protos::External, true, protos::SpecificEndTime, 31, 1, ""},
             ExportCase{protos::Internal, true, protos::SpecificEndTime, 32, 1, "Invalid End Day Picked"},
             ExportCase{protos::Internal, true, protos::SpecificEndTime, 32, 13, "Invalid End Day Picked"},
             ExportCase{protos::Internal, true, protos::SpecificEndTime, 1, 13, "Invalid Start Day Picked"},
             ExportCase{protos::Internal, true, protos::ResetsWeekly, 32, 13, ""},
         }) {
        OfferInfo info;
        info.ImageType = c.image;
        if (c.texture) info.OfferTexture = std::make_shared<engine::Texture>("t", 1, 1);
        info.OfferDuration = c.duration;
        info.EndDay = c.endDay;
        info.StartMonth = c.startMonth;
        std::string error;
        EXPECT_EQ(info.ExportPreCheckOffer(error), std::string(c.error).empty()) << c.error;
        EXPECT_EQ(error, c.error);
        // An external offer loads its picture from the web, so the check also removes a texture
        // that was set.
        if (c.image == protos::External) {
            EXPECT_EQ(info.OfferTexture, nullptr);
        }
    }
}

}  // namespace
