/*
 * Checks the layer that sits on top of the backend client: what it passes down, which result or
 * error it hands to the caller, what it caches and which analytics events it sends. A scripted
 * client stores the continuations of a call, and the test fires one of them to play the backend's
 * answer, so each step happens exactly when the test wants it. Events are recorded in order and
 * read back by index and parameter name. No server or network takes part.
 */
#include "Runtime/Services/Clans/Providers/ClansProvider.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Threading/PlatformThreading.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLogger.h"

namespace {

using namespace Orvane::Platform::Clans;
using namespace Orvane::Platform::Clans::Handlers;
using Orvane::Platform::Clans::Providers::ClansProvider;
namespace Models = Orvane::Platform::Clans::API::Models;

// A backend client that keeps each call's continuations for the test to answer.
class ScriptedClansHandler : public IClansHandler {
public:
    // Counts Initialize only, which lets a test show that a second sync was answered without
    // reaching the backend client.
    int initializeCalls = 0;
    // Shared by Initialize and RetrievePlayer. A later call overwrites it, so a test must answer
    // one call before making the next.
    PlayerCallback playerSuccess;
    // Holds the continuation of the latest call that stored one, whichever method that was.
    ClanErrorCallback failure;
    // The flag's meaning depends on the call that stored it: for JoinClan, whether the player was
    // approved at once; for LeaveClan, whether the one leaving was the owner.
    FlagCallback flagSuccess;
    ClanCallback clanSuccess;
    std::vector<std::string> transferArguments;

    void Initialize(const std::string&, const std::string&, PlayerCallback s, ClanErrorCallback f) override {
        ++initializeCalls;
        playerSuccess = std::move(s);
        failure = std::move(f);
    }
    void RetrievePlayer(const std::string&, const std::string&, PlayerCallback s, ClanErrorCallback f) override {
        playerSuccess = std::move(s);
        failure = std::move(f);
    }
    void CreateClan(const std::string&, const std::string&, const Clan&, ClanCallback s, ClanErrorCallback f) override {
        clanSuccess = std::move(s);
        failure = std::move(f);
    }
    // The overrides with empty bodies drop their continuations, so a provider call that ends in
    // one of them never gets an answer. To test such a call, first store its continuations as
    // CreateClan does.
    void UpdateClan(const std::string&, const std::string&, const Clan&, DoneCallback, ClanErrorCallback) override {}
    void GetClanById(const std::string&, const std::string&, ClanCallback, ClanErrorCallback) override {}
    void SearchClans(const std::string&, const ClanQuery&, SummariesCallback, ClanErrorCallback) override {}
    void JoinClan(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                  FlagCallback s, ClanErrorCallback f) override {
        flagSuccess = std::move(s);
        failure = std::move(f);
    }
    void LeaveClan(const std::string&, const std::string&, const std::string&, FlagCallback s,
                   ClanErrorCallback f) override {
        flagSuccess = std::move(s);
        failure = std::move(f);
    }
    void RemoveMember(const std::string&, const std::string&, const std::string&, const std::string&, DoneCallback,
                      ClanErrorCallback) override {}
    void PromoteMember(const std::string&, const std::string&, const std::string&, const std::string&, DoneCallback,
                       ClanErrorCallback) override {}
    void DemoteMember(const std::string&, const std::string&, const std::string&, const std::string&, DoneCallback,
                      ClanErrorCallback) override {}
    // Unlike the methods that store their continuations, this one succeeds inside the call, so the
    // test has nothing to fire afterwards. The failure continuation is dropped, which means a
    // failed transfer cannot be played with this client.
    void TransferOwnership(const std::string& gameId, const std::string& userId, const std::string& clanId,
                           DoneCallback s, ClanErrorCallback) override {
        transferArguments = {gameId, userId, clanId};
        // An empty continuation is skipped, as calling an empty std::function would throw.
        if (s) s();
    }
    void ApproveMembership(const std::string&, const std::string&, const std::string&, const std::string&,
                           DoneCallback, ClanErrorCallback) override {}
    void DenyMembership(const std::string&, const std::string&, const std::string&, const std::string&, DoneCallback,
                        ClanErrorCallback) override {}
    void GetClanMembershipRequests(const std::string&, const std::string&, MembershipRequestsCallback,
                                   ClanErrorCallback) override {}
    void GetPlayerMembershipRequests(const std::string&, const std::string&, MembershipRequestsCallback,
                                     ClanErrorCallback) override {}
    void GetClanRecommendation(const std::string&, const Entities::ClanRecommendationFilter&, SummariesCallback,
                               ClanErrorCallback) override {}
};

// Takes the id first, while the model is filled with the name first; the swap is deliberate.
// Info("A", "Alpha") gives a clan named Alpha with id A.
Models::PlayerClanInfo Info(std::string id, std::string name) { return {std::move(name), std::move(id)}; }

// The three flags are neighbouring bools that the compiler cannot tell apart: approved, banned,
// denied. MembershipOf("b", true, true, false) is a member who was approved and later banned or at
// least carries both marks.
Models::Membership MembershipOf(std::string clanId, bool approved, bool banned, bool denied) {
    Models::Membership m;
    m.Approved = approved;
    m.Banned = banned;
    m.Denied = denied;
    m.Clan = Models::MembershipClan{{}, "name-" + clanId, clanId, 3};
    m.Level = "member";
    return m;
}

class ClansProviderTest : public EngineFixture {
protected:
    std::shared_ptr<ScriptedClansHandler> handler = std::make_shared<ScriptedClansHandler>();
    std::shared_ptr<Cache::ClansCache> cache = std::make_shared<Cache::ClansCache>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // Must stay below handler, cache and analytics: members are initialized in declaration order,
    // and this initializer copies those pointers.
    ClansProvider provider{handler, cache, std::make_shared<RecordingLogger>(),
                           std::make_shared<Analytics::AnalyticsHandler>(
                               analytics, std::make_shared<Orvane::Platform::Threading::PlatformThreading>())};
    std::vector<std::string> order;  // events and callbacks as they happened

    // The returned callback keeps a reference to the given optional, so that variable has to
    // outlive every call of the callback.
    ClanErrorCallback RecordError(std::optional<ClanError>& into) {
        return [this, &into](const ClanError& e) {
            into = e;
            order.push_back("failure");
        };
    }
    // Returns a marker for a missing parameter, so that a test can tell it from one that was sent
    // empty. An event index out of range throws from at() and fails the test.
    std::string Parameter(std::size_t event, const std::string& name) const {
        for (const auto& [key, value] : analytics->events.at(event).parameters)
            if (key == name) return value;
        return "<absent>";
    }
};

// Clan A is in both lists and B only in the owned one. Approved clans come first and a repeat is
// dropped, so A then A, B is reported as "A,B", with the names in the same order.
TEST_F(ClansProviderTest, SyncListsApprovedThenOwnedClansOnceAndCachesThePlayer) {
    Models::Player model;
    model.PublicID = "acc-1";
    model.Clans = Models::PlayerClans{};
    model.Clans->Approved = std::vector{Info("A", "Alpha")};
    model.Clans->Owned = std::vector{Info("A", "Alpha"), Info("B", "Beta")};
    std::shared_ptr<Entities::IReadOnlyClansPlayer> synced;
    provider.Initialize("T", "acc-1", [&](const auto& p) { synced = p; }, nullptr);
    // Plays the backend's answer; until here the provider has only passed the request on.
    handler->playerSuccess(model);

    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"Clans:PlayerSyncSucceeded"});
    EXPECT_EQ(Parameter(0, "clanIds"), "A,B");
    EXPECT_EQ(Parameter(0, "clanNames"), "Alpha,Beta");
    ASSERT_TRUE(synced);
    EXPECT_EQ(synced->PublicID, "acc-1");
    // Compares pointers, so the cache must hold the very object the caller received, not an equal
    // copy.
    EXPECT_EQ(cache->Player(), synced);

    // A synced player answers at once: no second backend call, no second event.
    std::shared_ptr<Entities::IReadOnlyClansPlayer> again;
    provider.Initialize("T", "acc-1", [&](const auto& p) { again = p; }, nullptr);
    // No continuation was fired for the second call, so the value can only have been set inside
    // Initialize itself.
    EXPECT_EQ(again, synced);
    EXPECT_EQ(handler->initializeCalls, 1);
    EXPECT_EQ(analytics->events.size(), 1u);
}

// The caller and the event get different texts. For "boom" the caller sees the long explanation
// ending in ": boom", while the event carries the plain "Error ServerError: boom".
TEST_F(ClansProviderTest, FailedSyncWrapsTheReasonAndKeepsTheType) {
    std::optional<ClanError> error;
    // The success callback is null, which is fine here because only the failure is played.
    provider.Initialize("T", "acc-1", nullptr, RecordError(error));
    handler->failure(ClanError(ClanErrorType::ServerError, "boom"));

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Error(), ClanErrorType::ServerError);
    EXPECT_EQ(error->Reason(),
              "failed initializing clans from backend service. Please, check your internet connection, required for "
              "initializing Clans: boom");
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"Clans:PlayerSyncFailed"});
    EXPECT_EQ(Parameter(0, "error"), "Error ServerError: boom");
}

// Both answers count as a successful request: a pending join sends the same event as an approved
// one, and only the result given to the caller differs. The events are not cleared between rounds,
// hence two equal names at the end.
TEST_F(ClansProviderTest, JoinAnswerTurnsIntoItsResult) {
    for (const bool approved : {true, false}) {
        std::optional<JoinClanResult> result;
        provider.JoinClan("T", "acc-1", "c1", "member", "hi", [&](JoinClanResult r) { result = r; }, nullptr);
        handler->flagSuccess(approved);
        EXPECT_EQ(result, approved ? JoinClanResult::Approved : JoinClanResult::PendingApproval);
    }
    EXPECT_EQ(analytics->Names(),
              (std::vector<std::string>{"Clans:MembershipRequestedSucceeded", "Clans:MembershipRequestedSucceeded"}));
    EXPECT_EQ(Parameter(0, "playerId"), "acc-1");
    EXPECT_EQ(Parameter(0, "clanName"), "");
}

// The backend's flag decides whether a second event follows. With true, the leave event is at
// index 0 and the ownership event at index 1; with false there is only the first.
TEST_F(ClansProviderTest, AnOwnerLeavingAlsoReportsTheOwnershipHandedOn) {
    for (const bool asOwner : {true, false}) {
        // Needed because each round compares the complete list of names.
        analytics->events.clear();
        bool done = false;
        provider.LeaveClan("T", "acc-1", "c1", [&] { done = true; }, nullptr);
        handler->flagSuccess(asOwner);
        EXPECT_TRUE(done);
        if (asOwner) {
            ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"Clans:MemberLeftClanSucceeded",
                                                                    "Clans:ClanOwnershipTransferredSucceeded"}));
            EXPECT_EQ(Parameter(1, "previousOwnerId"), "acc-1");
            EXPECT_EQ(Parameter(1, "currentOwnerId"), "");
        } else {
            EXPECT_EQ(analytics->Names(), std::vector<std::string>{"Clans:MemberLeftClanSucceeded"});
        }
    }
}

// The event describes the clan as it was asked for, because a failed create has no created clan to
// describe. The local id "c-local" does not appear in it.
TEST_F(ClansProviderTest, FailedCreateReportsTheRequestedClanAndPassesTheErrorOn) {
    Clan asked("c-local", "Wolves", PrivacySettings::Private, {}, "EU", "");
    std::optional<ClanError> error;
    provider.CreateClan("T", "acc-1", asked, nullptr, [&](const ClanError& e) {
        // Notes the newest event at the moment the callback runs, which is how the test can tell
        // that the event preceded the callback.
        order.push_back(analytics->Names().back());
        error = e;
    });
    handler->failure(ClanError(ClanErrorType::MaxClansReached, "too many"));

    ASSERT_TRUE(error);
    // The text covers type and reason together, so it shows that the error arrives without the
    // extra explanation that a failed sync adds.
    EXPECT_EQ(error->ToString(), ClanError(ClanErrorType::MaxClansReached, "too many").ToString());
    EXPECT_EQ(order, std::vector<std::string>{"Clans:ClanCreatedFailed"});  // the event went out first
    EXPECT_EQ(Parameter(0, "clanId"), "");
    EXPECT_EQ(Parameter(0, "clanName"), "Wolves");
    EXPECT_EQ(Parameter(0, "ownerId"), "acc-1");
    EXPECT_EQ(Parameter(0, "privacySettings"), "Private");
    EXPECT_EQ(Parameter(0, "error"), "Error MaxClansReached: too many");
}

// The client is given the game, the new owner and the clan, but not acc-1, who asks for the
// transfer. That id is still needed above the client, as the event names it as the previous owner.
// Both callbacks are null, and the event must go out regardless.
TEST_F(ClansProviderTest, TransferSendsNoRequesterAndReportsBothOwners) {
    provider.TransferOwnership("T", "acc-1", "acc-2", "c1", nullptr, nullptr);
    EXPECT_EQ(handler->transferArguments, (std::vector<std::string>{"T", "acc-2", "c1"}));
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"Clans:ClanOwnershipTransferredSucceeded"});
    EXPECT_EQ(Parameter(0, "currentOwnerId"), "acc-2");
    EXPECT_EQ(Parameter(0, "previousOwnerId"), "acc-1");
}

// Being approved is not enough: a ban or a denial also excludes a membership. Of p, a, b, d and z,
// p was not approved, b is banned and d is denied, which leaves a and z in their original order.
TEST_F(ClansProviderTest, MembershipsKeepOnlyApprovedOnesInOrder) {
    Models::Player model;
    model.Memberships = std::vector{MembershipOf("p", false, false, false), MembershipOf("a", true, false, false),
                                    MembershipOf("b", true, true, false), MembershipOf("d", true, false, true),
                                    MembershipOf("z", true, false, false)};
    std::vector<Entities::ClanMembership> memberships;
    provider.RetrievePlayerMemberships("T", "acc-9", [&](const auto& m) { memberships = m; }, nullptr);
    handler->playerSuccess(model);
    ASSERT_EQ(memberships.size(), 2u);
    EXPECT_EQ(memberships[0].ClanID, "a");
    EXPECT_EQ(memberships[1].ClanID, "z");

    // Puts in a dummy entry, so that the empty list checked below can only come from the callback
    // and not from a list that was empty already.
    memberships.assign(1, {});
    model.Memberships = std::vector{MembershipOf("p", false, false, false), MembershipOf("b", true, true, false)};
    provider.RetrievePlayerMemberships("T", "acc-9", [&](const auto& m) { memberships = m; }, nullptr);
    handler->playerSuccess(model);
    EXPECT_TRUE(memberships.empty());
    // Reading memberships is silent: neither of the two calls may send an event.
    EXPECT_TRUE(analytics->events.empty());
}

}  // namespace
