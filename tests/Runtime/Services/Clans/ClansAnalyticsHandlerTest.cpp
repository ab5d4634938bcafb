/*
 * Checks the analytics events that the clans handler builds: their ids, the exact order of their
 * parameters and the thread they are sent on. The tests call the handler, which passes events to a
 * recording fake through the real platform threading. A call made on the test's own thread is
 * recorded before it returns, whereas a call from a worker thread shows up after the main thread
 * has been pumped. A handler without an analytics service has to accept calls as well.
 */
#include "Runtime/Services/Clans/Analytics/AnalyticsHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "Runtime/Core/Threading/PlatformThreading.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingAnalytics.h"

namespace {

using Orvane::Platform::Clans::Analytics::AnalyticsHandler;
using Orvane::Platform::Clans::Analytics::IAnalyticsHandler;
using Parameters = std::vector<std::pair<std::string, std::string>>;

class ClansAnalyticsHandlerTest : public EngineFixture {
protected:
    // The handler takes both services in its initializer, so it has to stay the last of these
    // members.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Orvane::Platform::Threading::PlatformThreading> threading =
        std::make_shared<Orvane::Platform::Threading::PlatformThreading>();
    AnalyticsHandler handler{analytics, threading};
};

// Each shape of event: its id and every parameter in order, absent values and the placement as
// empty texts, the error where its event puts it.
TEST_F(ClansAnalyticsHandlerTest, EventsCarryTheirIdAndOrderedParameters) {
    // Parameters are compared as an ordered list of pairs, so moving one fails its row. Lists are
    // joined with commas: ids {"a", "b"} become "a,b", and an empty list becomes "". A failed sync
    // still carries clanIds and clanNames, both empty. The error follows the placement in the sync
    // and create events but precedes it in the join, leave, demote and transfer events.
    const struct {
        const char* name;
        // Takes the interface rather than the concrete class, so each row goes through the virtual
        // call that other callers of the interface use.
        std::function<void(IAnalyticsHandler&)> send;
        std::string id;
        Parameters parameters;
    } cases[] = {
        {"sync", [](IAnalyticsHandler& h) { h.PlayerSyncSucceeded("T", "p", {"a", "b"}, {"A", "B"}, ""); },
         "Clans:PlayerSyncSucceeded",
         {{"tenantId", "T"}, {"playerId", "p"}, {"placement", ""}, {"clanIds", "a,b"}, {"clanNames", "A,B"}}},
        {"sync without clans", [](IAnalyticsHandler& h) { h.PlayerSyncSucceeded("T", "p", {}, {}, ""); },
         "Clans:PlayerSyncSucceeded",
         {{"tenantId", "T"}, {"playerId", "p"}, {"placement", ""}, {"clanIds", ""}, {"clanNames", ""}}},
        {"sync failed", [](IAnalyticsHandler& h) { h.PlayerSyncFailed("T", "p", "Error ServerError: down", ""); },
         "Clans:PlayerSyncFailed",
         {{"tenantId", "T"}, {"playerId", "p"}, {"placement", ""}, {"clanIds", ""}, {"clanNames", ""},
          {"error", "Error ServerError: down"}}},
        {"create failed", [](IAnalyticsHandler& h) { h.CreateClanFailed("T", "o", "Wolves", "Private", "e", ""); },
         "Clans:ClanCreatedFailed",
         {{"tenantId", "T"}, {"clanId", ""}, {"clanName", "Wolves"}, {"ownerId", "o"}, {"privacySettings", "Private"},
          {"placement", ""}, {"error", "e"}}},
        {"update", [](IAnalyticsHandler& h) { h.UpdateClanSucceeded("T", "c", "Wolves", "o", "Public", ""); },
         "Clans:ClanUpdatedSucceeded",
         {{"tenantId", "T"}, {"clanId", "c"}, {"clanName", "Wolves"}, {"ownerId", "o"}, {"privacySettings", "Public"},
          {"placement", ""}}},
        {"join failed",
         [](IAnalyticsHandler& h) { h.RequestMembershipFailed("T", "c", "", "p", "member", "hi", "e", ""); },
         "Clans:MembershipRequestedFailed",
         {{"tenantId", "T"}, {"clanId", "c"}, {"clanName", ""}, {"playerId", "p"}, {"membershipLevel", "member"},
          {"message", "hi"}, {"error", "e"}, {"placement", ""}}},
        {"leave failed", [](IAnalyticsHandler& h) { h.LeaveClanFailed("T", "c", "", "p", "e", ""); },
         "Clans:MemberLeftClanFailed",
         {{"tenantId", "T"}, {"clanId", "c"}, {"clanName", ""}, {"playerId", "p"}, {"error", "e"}, {"placement", ""}}},
        {"demote failed", [](IAnalyticsHandler& h) { h.DemoteMemberFailed("T", "c", "", "p", "r", "", "", "e", ""); },
         "Clans:MemberDemotedFailed",
         {{"tenantId", "T"}, {"clanId", "c"}, {"clanName", ""}, {"playerId", "p"}, {"requesterId", "r"},
          {"currentLevel", ""}, {"previousLevel", ""}, {"error", "e"}, {"placement", ""}}},
        {"deny", [](IAnalyticsHandler& h) { h.DenyMembershipSucceeded("T", "c", "", "p", "r", ""); },
         "Clans:MembershipDeniedSucceeded",
         {{"tenantId", "T"}, {"clanId", "c"}, {"clanName", ""}, {"playerId", "p"}, {"requesterId", "r"},
          {"placement", ""}}},
        {"transfer failed", [](IAnalyticsHandler& h) { h.TransferClanOwnershipFailed("T", "c", "", "n", "o", "e", ""); },
         "Clans:ClanOwnershipTransferredFailed",
         {{"tenantId", "T"}, {"clanId", "c"}, {"clanName", ""}, {"currentOwnerId", "n"}, {"previousOwnerId", "o"},
          {"error", "e"}, {"placement", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by all rows; without clearing it, events[0] would remain the
        // first row's event and the size check would fail on the second row.
        analytics->events.clear();
        c.send(handler);
        // Fatal on purpose, because the lines below index element 0.
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].eventId, c.id);
        EXPECT_EQ(analytics->events[0].parameters, c.parameters);
        EXPECT_FALSE(analytics->events[0].oneTime);
    }
}

TEST_F(ClansAnalyticsHandlerTest, AnEventFromAnotherThreadIsSentOnTheMainThread) {
    std::thread worker([&] { handler.LeaveClanSucceeded("T", "c", "", "p", ""); });
    // Joining first means the handler call has fully returned and nothing else touches the
    // recorder. An empty list at this point shows that the event was queued and not sent from the
    // worker.
    worker.join();
    EXPECT_TRUE(analytics->events.empty());
    // Pumping lets the queued event run on this thread, after which it must be recorded under its
    // usual id.
    ASSERT_TRUE(PumpUntil([&] { return !analytics->events.empty(); }));
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"Clans:MemberLeftClanSucceeded"});
}

TEST_F(ClansAnalyticsHandlerTest, WithoutAnAnalyticsServiceEventsAreDropped) {
    // The threading service is still supplied, so the null analytics pointer is the one thing this
    // case varies.
    AnalyticsHandler withoutAnalytics(nullptr, threading);
    withoutAnalytics.CreateClanSucceeded("T", "c", "Wolves", "o", "Public", "");
    // There is no recorder to look at; the test passes if the call returns without crashing or
    // throwing.
    SUCCEED();
}

}  // namespace
