/*
 * Checks the clan client without a server: a recording networking object keeps what would be sent,
 * and the tests decide when and how to answer it. The first tests look at routes alone, that is
 * verb, host, port, path and the encoding of ids. The fixture tests then run whole operations,
 * comparing the sent request, feeding a JSON reply and inspecting the result or the mapped error.
 * Operations with several steps send the next request only from the previous reply, so the order
 * of answers in a test is part of its meaning. The configuration read by Initialize is shared
 * state: later replies take the member capacity and level numbers from it.
 */
#include "Runtime/Services/Clans/Handlers/ClansHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Networking/PlatformServices.h"
#include "tests/support/CountingIdGenerator.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform::Clans;
using namespace Orvane::Platform::Clans::Handlers;
using Orvane::Platform::Networking::HTTPMethod;
namespace Models = Orvane::Platform::Clans::API::Models;

// The port is part of the expected text even though it is the https default, because the route
// providers write it out in full.
const std::string kClans = "https://clans.test:443";
const std::string kRecommend = "https://recommend.test:443";
// The colon in the game id is deliberate: it must reach the path as it is, not as %3A.
const std::string kGame = "P:production";
const std::string kGamePath = kClans + "/games/P:production";

TEST(ClansRouteProvider, SixteenRoutesOnTheirBackends) {
    // One provider gets the port from DefaultPort and the other as a literal. The prefix check
    // below therefore also pins DefaultPort to 443.
    const ClansRouteProvider clans("https://clans.test", ClansRouteProvider::DefaultPort);
    const RecommendationsRouteProvider recommend("https://recommend.test", "443");
    EXPECT_EQ(clans.GetRoutePrefix(), kClans);
    const std::string c = kGamePath + "/clans/c1";
    // Pairs the built route with the expected one. Some paths occur twice with different verbs,
    // such as Get and Put on a single clan, so the path alone does not identify an operation and
    // both fields are compared.
    const std::vector<std::pair<ServiceRoute, ServiceRoute>> table = {
        {clans.GetGameConfig(kGame), {HTTPMethod::Get, kGamePath}},
        {clans.RetrievePlayer(kGame, "acc-1"), {HTTPMethod::Get, kGamePath + "/players/acc-1"}},
        {clans.UpsertPlayer(kGame, "acc-1"), {HTTPMethod::Put, kGamePath + "/players/acc-1"}},
        {clans.CreateClan(kGame), {HTTPMethod::Post, kGamePath + "/clans"}},
        {clans.UpdateClan(kGame, "c1"), {HTTPMethod::Put, c}},
        {clans.GetClanById(kGame, "c1"), {HTTPMethod::Get, c}},
        {clans.SearchClans(kGame, "wolves"), {HTTPMethod::Get, kGamePath + "/clans/search"}},
        {clans.JoinClan(kGame, "c1"), {HTTPMethod::Post, c + "/memberships/application"}},
        {clans.LeaveClan(kGame, "c1"), {HTTPMethod::Post, c + "/leave"}},
        {clans.RemoveMember(kGame, "c1"), {HTTPMethod::Post, c + "/memberships/delete"}},
        {clans.PromoteMember(kGame, "c1"), {HTTPMethod::Post, c + "/memberships/promote"}},
        {clans.DemoteMember(kGame, "c1"), {HTTPMethod::Post, c + "/memberships/demote"}},
        {clans.TransferOwnership(kGame, "c1"), {HTTPMethod::Post, c + "/transfer-ownership"}},
        {clans.ApproveMembership(kGame, "c1"), {HTTPMethod::Post, c + "/memberships/application/approve"}},
        {clans.DenyMembership(kGame, "c1"), {HTTPMethod::Post, c + "/memberships/application/deny"}},
        {recommend.RecommendClan(kGame), {HTTPMethod::Post, kRecommend + "/clans/games/P:production/recommend"}},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists every wrong
    // route.
    for (const auto& [route, expected] : table) {
        EXPECT_EQ(route.Path, expected.Path);
        EXPECT_EQ(route.Method, expected.Method) << expected.Path;
    }
}

// An id must stay inside its own path segment whatever characters it holds. Without the encoding,
// "a/b?c#d e" would add a segment, start a query and then a fragment, and the request would
// address something else.
TEST(ClansRouteProvider, AnIdIsOnePercentEncodedSegment) {
    const ClansRouteProvider clans("https://clans.test", "443");
    // Letters, digits, "-", ".", "_", "~", "@" and ":" pass unchanged here. An id of just ".." is
    // the special case: its dots are encoded, since URL normalisation would otherwise take it as a
    // step to the parent path, while the dot in "a.b~_" stays. The last row is one accented letter
    // in UTF-8, encoded byte by byte with uppercase hex digits.
    const std::pair<std::string, std::string> table[] = {
        {"3f2a9c1e-0b7d-4e5f-8a6b-1c2d3e4f5a6b", "3f2a9c1e-0b7d-4e5f-8a6b-1c2d3e4f5a6b"},
        {"user@P:production", "user@P:production"},
        {"a/b?c#d e", "a%2Fb%3Fc%23d%20e"},
        {"..", "%2E%2E"},
        {"a.b~_", "a.b~_"},
        {"\xC3\xA9", "%C3%A9"},
    };
    for (const auto& [id, segment] : table) {
        EXPECT_EQ(clans.GetClanById(kGame, id).Path, kGamePath + "/clans/" + segment) << id;
    }
}

TEST(ClansRouteProvider, DefaultHostsComeFromTheDeployment) {
    Orvane::Platform::Networking::PlatformServiceHosts hosts;
    hosts.ClansHost = "clans.example.test";
    hosts.ClanRecommendationHost = "recommend.example.test";
    // Configure has to come before the handler is built, because the constructor without route
    // providers takes its hosts from this global setting.
    Orvane::Platform::Networking::PlatformServices::Configure(hosts);
    auto networking = std::make_shared<RecordingNetworking>();
    ClansHandler handler(networking);
    // Resetting before any request is sent shows that the handler fixed its hosts at construction.
    // It also keeps the global setting from leaking into other tests.
    Orvane::Platform::Networking::PlatformServices::ResetForTests();

    // Both callbacks are null and no answer is given, as only the URLs matter here.
    handler.RetrievePlayer(kGame, "acc-1", nullptr, nullptr);
    handler.GetClanRecommendation(kGame, {}, nullptr, nullptr);
    ASSERT_EQ(networking->Requests().size(), 2u);
    EXPECT_EQ(networking->Requests()[0].url, "https://clans.example.test:443/games/P:production/players/acc-1");
    EXPECT_EQ(networking->Requests()[1].url, "https://recommend.example.test:443/clans/games/P:production/recommend");
    // The fixture's destructor does this for the other handler tests. This test makes its own
    // networking object, so it has to call it itself.
    networking->Forget();
}

// The handler against a client that records requests and answers when told.
class ClansHandlerTest : public ::testing::Test {
protected:
    // Reads networking while initialising handler, which works because networking is declared
    // first and members are initialised in declaration order. Swapping the two declarations would
    // hand an unset pointer to the handler. GoogleTest builds a new fixture for each test, so the
    // id counter starts afresh and the first clan created gets "clan-1".
    ClansHandlerTest()
        : handler(std::make_shared<ClansHandler>(
              networking, std::make_shared<ClansRouteProvider>("https://clans.test", "443"),
              std::make_shared<RecommendationsRouteProvider>("https://recommend.test", "443"),
              std::make_shared<CountingIdGenerator>("clan-"))) {}
    ~ClansHandlerTest() override { networking->Forget(); }

    using Request = RecordingNetworking::Request;

    // Returns a copy, so a list held by a test does not grow when later calls send more requests.
    // Answered requests stay in the list, which keeps the indexes stable.
    std::vector<Request> Requests() const { return networking->Requests(); }
    // Needs at least one recorded request, as back() on an empty vector is undefined.
    Request Last() const { return Requests().back(); }
    // Answers the newest request. The answer can make the handler send a follow-up before this
    // returns, so the next Last() or AnswerLast() may already mean a different request. An absent
    // error stands for a transfer that the networking itself regards as successful.
    void AnswerLast(std::int32_t status, const std::string& body, std::optional<std::string> error = std::nullopt) {
        networking->Answer(Requests().size() - 1, status, std::move(error), body);
    }
    // An HTTP error status: the networking reports an error beside the body.
    void FailLast(std::int32_t status, const std::string& body) { AnswerLast(status, body, "ProtocolError"); }

    // The callback captures the fixture, so it must not run after the test has ended. Errors are
    // appended rather than replaced, which lets ExpectOneError notice a failure that is reported
    // twice.
    ClanErrorCallback RecordError() {
        return [this](const ClanError& e) { errors.push_back(e); };
    }
    // Expects exactly one error since the last clear, so a test with several failing cases clears
    // the list between them. The ASSERT guards errors[0], but it leaves only this helper and not
    // the calling test.
    void ExpectOneError(ClanErrorType type, const std::string& reason) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Error(), type) << errors[0].ToString();
        EXPECT_EQ(errors[0].Reason(), reason);
    }

    // Sets the configuration through a full initialize.
    void Initialize(const std::string& config) {
        // The three answers belong to the configuration read, the player upsert and the player
        // read, in that order. The last one needs both "clans" and "memberships", even if empty,
        // or an error would be recorded and upset later ExpectOneError checks. Three requests are
        // added to the list, which matters to tests that answer by index.
        handler->Initialize(kGame, "acc-1", nullptr, RecordError());
        AnswerLast(200, config);
        AnswerLast(200, R"({"success":true})");
        AnswerLast(200, R"({"success":true,"publicID":"acc-1","clans":{},"memberships":[]})");
    }

    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<ClansHandler> handler;
    std::vector<ClanError> errors;
};

TEST_F(ClansHandlerTest, AnEmptyClanIdIsRefusedWithoutARequest) {
    // With six arguments the first is the id, here empty. UpdateClan has no separate clan id
    // parameter and takes it from this object.
    Clan unnamed("", "Wolves", PrivacySettings::Public, {}, "", "");
    // The position of the clan id differs between methods: third for JoinClan and RemoveMember,
    // but last before the callbacks for TransferOwnership, ApproveMembership and DenyMembership.
    // Both ids are plain strings, so the compiler would not notice a swap.
    const std::vector<std::function<void(ClanErrorCallback)>> calls = {
        [&](auto f) { handler->UpdateClan(kGame, "acc-1", unnamed, nullptr, f); },
        [&](auto f) { handler->GetClanById(kGame, "", nullptr, f); },
        [&](auto f) { handler->JoinClan(kGame, "acc-1", "", "Member", "", nullptr, f); },
        [&](auto f) { handler->LeaveClan(kGame, "acc-1", "", nullptr, f); },
        [&](auto f) { handler->RemoveMember(kGame, "acc-1", "", "acc-2", nullptr, f); },
        [&](auto f) { handler->PromoteMember(kGame, "acc-1", "", "acc-2", nullptr, f); },
        [&](auto f) { handler->DemoteMember(kGame, "acc-1", "", "acc-2", nullptr, f); },
        [&](auto f) { handler->TransferOwnership(kGame, "acc-2", "", nullptr, f); },
        [&](auto f) { handler->ApproveMembership(kGame, "acc-1", "acc-2", "", nullptr, f); },
        [&](auto f) { handler->DenyMembership(kGame, "acc-1", "acc-2", "", nullptr, f); },
        [&](auto f) { handler->GetClanMembershipRequests(kGame, "", nullptr, f); },
    };
    for (const auto& call : calls) {
        errors.clear();
        call(RecordError());
        // The error is already there when the call returns, so the refusal is reported
        // synchronously and not through the networking.
        ExpectOneError(ClanErrorType::Forbidden, "Clan has invalid identifier");
        call(nullptr);  // no failure callback: nothing to report to
    }
    // Checked once after the loop, so it covers the calls with a failure callback and those
    // without.
    EXPECT_TRUE(Requests().empty());
}

TEST_F(ClansHandlerTest, InitializeReadsTheConfigurationUpsertsAndReadsThePlayer) {
    std::optional<Models::Player> player;
    handler->Initialize(kGame, "acc-1", [&](const Models::Player& p) { player = p; }, RecordError());
    // Just the configuration read is out at this point. The upsert must wait for its answer,
    // because a failed read has to stop the sequence.
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Last().method, HTTPMethod::Get);
    EXPECT_EQ(Last().url, kGamePath);
    EXPECT_FALSE(Last().body.has_value());
    EXPECT_FALSE(Last().hasOptions || Last().hasQuery || Last().hasHeaders);
    AnswerLast(200, R"({"success":true,"maxMembers":30,"membershipLevels":{"Elder":2}})");
    // The configuration is in place after the first answer, before the upsert and the player read
    // have finished.
    EXPECT_EQ(handler->GameClanConfig().MaxMembers, 30);
    EXPECT_EQ(handler->GameClanConfig().MembershipLevels.at("Elder"), 2);

    ASSERT_EQ(Requests().size(), 2u);
    EXPECT_EQ(Last().method, HTTPMethod::Put);
    EXPECT_EQ(Last().url, kGamePath + "/players/acc-1");
    // The upsert has no display name to send, so the account id serves as the name, with empty
    // metadata.
    EXPECT_EQ(Last().body, std::optional<std::string>(R"({"name":"acc-1","metadata":{}})"));
    FailLast(500, R"({"success":false,"reason":"boom"})");  // the upsert's answer is not examined

    // The player read goes out although the upsert got a 500, and errors is still empty at the
    // end.
    ASSERT_EQ(Requests().size(), 3u);
    EXPECT_EQ(Last().method, HTTPMethod::Get);
    EXPECT_EQ(Last().url, kGamePath + "/players/acc-1");
    AnswerLast(200, R"({"success":true,"publicID":"acc-1","name":"acc-1","metadata":{"k":"v"},"createdAt":5,)"
                    R"("updatedAt":6,"clans":{"owned":[{"publicID":"c1","name":"Wolves"}]},)"
                    R"("memberships":[{"approved":true,"clan":{"publicID":"c1"}}]})");
    ASSERT_TRUE(player.has_value());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(player->PublicID, "acc-1");
    EXPECT_EQ(player->Metadata.at("k"), "v");
    EXPECT_EQ(player->CreatedAt, 5);
    EXPECT_EQ(player->UpdatedAt, 6);
    EXPECT_EQ(player->Clans->Owned->at(0).Name, "Wolves");
    EXPECT_EQ(player->Memberships->at(0).Clan->PublicID, "c1");
}

TEST_F(ClansHandlerTest, AFailedConfigurationReadStopsInitializeAndKeepsTheOldConfiguration) {
    Initialize(R"({"success":true,"maxMembers":30})");
    // Counts the requests of the successful initialize, so that the final check sees only those of
    // the two failed ones.
    const size_t sent = Requests().size();

    // An error status fails even when its body claims success.
    handler->Initialize(kGame, "acc-1", nullptr, RecordError());
    // The body carries a capacity of 5 to show that it is not stored. It has no "reason", which
    // gives the fallback text for an error status. The 200 reply with success false further down
    // gives a different fallback.
    FailLast(503, R"({"success":true,"maxMembers":5})");
    ExpectOneError(ClanErrorType::ServerError, "Unknown reason");
    errors.clear();

    handler->Initialize(kGame, "acc-1", nullptr, RecordError());
    AnswerLast(200, R"({"success":false,"maxMembers":5})");
    ExpectOneError(ClanErrorType::ServerError, "An unknown error happened when making a request");

    // One configuration read per failed attempt.
    EXPECT_EQ(Requests().size(), sent + 2);  // no upsert, no player read
    EXPECT_EQ(handler->GameClanConfig().MaxMembers, 30);
}

TEST_F(ClansHandlerTest, AFailedOrIncompletePlayerReadIsReported) {
    // The first reply is a refusal by the service. The others claim success but lack "memberships"
    // or "clans", or hold a membership without its clan. They must fail as a whole rather than
    // hand out a half-filled player.
    const std::pair<std::string, std::string> replies[] = {
        {R"({"success":false})", "An unknown error happened when making a request"},
        // Replies that succeed without what the player is made of.
        {R"({"success":true,"memberships":[]})", "Deserialization exception for request to Clans service"},
        {R"({"success":true,"clans":{}})", "Deserialization exception for request to Clans service"},
        {R"({"success":true,"clans":{},"memberships":[{"approved":true}]})",
         "Deserialization exception for request to Clans service"},
    };
    for (const auto& [body, reason] : replies) {
        errors.clear();
        bool succeeded = false;
        handler->RetrievePlayer(kGame, "acc-1", [&](const Models::Player&) { succeeded = true; }, RecordError());
        AnswerLast(200, body);
        EXPECT_FALSE(succeeded) << body;
        ExpectOneError(ClanErrorType::ServerError, reason);
    }
}

// The id is fixed when the request is sent, but the capacity is looked up when the reply arrives.
// The test separates the two moments by loading a configuration in between.
TEST_F(ClansHandlerTest, CreateClanUsesTheClientsIdAndTheCapacityAtReplyTime) {
    std::optional<Clan> created;
    // No id check here: the client makes the id.
    const Clan asked("", "Wolves", PrivacySettings::Private, {{"tag", "W"}}, "eu", "pack");
    handler->CreateClan(kGame, "acc-1", asked, [&](const Clan& c) { created = c; }, RecordError());
    const Request create = Last();
    EXPECT_EQ(create.method, HTTPMethod::Post);
    EXPECT_EQ(create.url, kGamePath + "/clans");
    // Private is sent as two flags: applications are allowed, but joining is not automatic. Public
    // sets both to true, as the UpdateClan body in a later test shows.
    EXPECT_EQ(create.body, std::optional<std::string>(
                               R"({"publicID":"clan-1","name":"Wolves","metadata":{"tag":"W"},"ownerPublicID":"acc-1",)"
                               R"("allowApplication":true,"autoJoin":false,"region":"eu","description":"pack"})"));

    Initialize(R"({"success":true,"maxMembers":25})");
    // The create request is number 0, since Initialize added its three requests after it. The
    // reply names another id on purpose: the clan keeps "clan-1", the id the client sent.
    networking->Answer(0, 200, std::nullopt, R"({"success":true,"publicID":"server-id"})");
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->Id(), "clan-1");
    EXPECT_EQ(created->Name, "Wolves");
    EXPECT_EQ(created->PrivacySettings, PrivacySettings::Private);
    EXPECT_EQ(created->Metadata.at("tag"), "W");
    EXPECT_EQ(created->Region, "eu");
    EXPECT_EQ(created->Description, "pack");
    EXPECT_EQ(created->OwnerID(), "acc-1");
    // The result is built from the asked clan and the caller's id, not from the reply. The owner's
    // name is not known at this point, and the roster and member count stay empty.
    EXPECT_EQ(created->OwnerName(), "");
    EXPECT_EQ(created->MembershipCount(), 0);
    EXPECT_TRUE(created->Roster().empty());
    EXPECT_EQ(created->MaxMembers(), 25);

    handler->CreateClan(kGame, "acc-1", asked, nullptr, RecordError());
    // The error type follows the reason text here and not the status: another test gets
    // MaxLevelReached from the same 409 with a different reason.
    FailLast(409, R"({"reason":"player reached max clans"})");
    ExpectOneError(ClanErrorType::MaxClansReached, "player reached max clans");
}

TEST_F(ClansHandlerTest, GetClanByIdPutsTheOwnerFirstInTheRoster) {
    Initialize(R"({"success":true,"maxMembers":30,"membershipLevels":{"Elder":2,"Member":1}})");
    std::optional<Clan> clan;
    handler->GetClanById(kGame, "c1", [&](const Clan& c) { clan = c; }, RecordError());
    EXPECT_EQ(Last().url, kGamePath + "/clans/c1");
    // The service lists the owner apart from the roster. Three roster entries plus the owner make
    // the four members expected below. The capacity is not in this reply and comes from the
    // configuration.
    AnswerLast(200, R"({"success":true,"publicID":"c1","name":"Wolves","membershipCount":4,"allowApplication":true,)"
                    R"("autoJoin":true,"metadata":{"tag":"W"},"region":"eu","description":"pack",)"
                    R"("owner":{"publicID":"o1","name":"Olga"},"roster":[)"
                    R"({"level":"Elder","player":{"publicID":"p1","name":"Ann","approver":{"publicID":"o1","name":"Olga"}}},)"
                    R"({"level":"Member","player":{"publicID":"p2","name":"Bo"}},)"
                    R"({"level":"Legend","player":{"publicID":"p3","name":"Cy"}}]})");
    ASSERT_TRUE(clan.has_value());
    EXPECT_EQ(clan->Id(), "c1");
    EXPECT_EQ(clan->Name, "Wolves");
    EXPECT_EQ(clan->MembershipCount(), 4);
    EXPECT_EQ(clan->PrivacySettings, PrivacySettings::Public);
    EXPECT_EQ(clan->Metadata.at("tag"), "W");
    EXPECT_EQ(clan->Region, "eu");
    EXPECT_EQ(clan->Description, "pack");
    EXPECT_EQ(clan->MaxMembers(), 30);
    EXPECT_EQ(clan->OwnerID(), "o1");
    EXPECT_EQ(clan->OwnerName(), "Olga");
    const auto& roster = clan->Roster();
    ASSERT_EQ(roster.size(), 4u);
    // The owner's entry is made by the client: level 0, the title "Owner" and no approver.
    EXPECT_EQ(roster[0].MembershipLevel, 0);
    EXPECT_EQ(roster[0].MembershipLevelTitle, "Owner");
    EXPECT_EQ(roster[0].MemberID, "o1");
    EXPECT_EQ(roster[0].MemberName, "Olga");
    EXPECT_EQ(roster[0].ApproverID, "");
    std::vector<std::pair<std::string, std::int32_t>> members;
    for (size_t i = 1; i < roster.size(); ++i) members.emplace_back(roster[i].MemberID, roster[i].MembershipLevel);
    // Level names are turned into numbers through the configuration: Elder gives 2 and Member
    // gives 1. "Legend" is not configured and falls back to 0, the same number as the owner, so
    // level 0 alone does not identify the owner.
    EXPECT_EQ(members, (std::vector<std::pair<std::string, std::int32_t>>{{"p1", 2}, {"p2", 1}, {"p3", 0}}));
    EXPECT_EQ(roster[1].ApproverName, "Olga");

    // In turn these lack the owner, the roster, and the player inside a roster entry. An owner
    // object without fields is accepted as present, so the third reply fails because of its roster
    // entry.
    for (const char* incomplete : {R"({"success":true,"roster":[]})", R"({"success":true,"owner":{}})",
                                   R"({"success":true,"owner":{},"roster":[{"level":"Elder"}]})"}) {
        errors.clear();
        handler->GetClanById(kGame, "c1", [&](const Clan&) { ADD_FAILURE() << incomplete; }, RecordError());
        AnswerLast(200, incomplete);
        ExpectOneError(ClanErrorType::ServerError, "Deserialization exception for request to Clans service");
    }
}

TEST_F(ClansHandlerTest, TheOwnerLeavesThroughLeaveAndAMemberThroughDelete) {
    // Has no "memberships", which RetrievePlayer would reject. Leaving needs just the list of
    // owned clans and must not ask for more.
    const std::string player = R"({"success":true,"clans":{"owned":[{"publicID":"c1"},{"publicID":"C2"}]}})";
    std::vector<bool> results;
    const auto record = [&](bool owner) { results.push_back(owner); };

    // Leaving takes two requests: the player is read first, and its owned clans decide which
    // endpoint comes next.
    handler->LeaveClan(kGame, "acc-1", "c1", record, RecordError());
    EXPECT_EQ(Last().url, kGamePath + "/players/acc-1");
    AnswerLast(200, player);
    EXPECT_EQ(Last().method, HTTPMethod::Post);
    EXPECT_EQ(Last().url, kGamePath + "/clans/c1/leave");
    EXPECT_FALSE(Last().body.has_value());
    // The callback's flag tells whether the owner's route was used, not whether the clan was
    // deleted: the result is true although isDeleted is false.
    AnswerLast(200, R"({"success":true,"isDeleted":false})");

    // The player owns "C2", so "c2" does not match and the call goes the member's way, with the
    // player as both the removed one and the requestor.
    handler->LeaveClan(kGame, "acc-1", "c2", record, RecordError());  // ids compare case-sensitively
    AnswerLast(200, player);
    EXPECT_EQ(Last().url, kGamePath + "/clans/c2/memberships/delete");
    EXPECT_EQ(Last().body, std::optional<std::string>(R"({"playerPublicID":"acc-1","requestorPublicID":"acc-1"})"));
    AnswerLast(200, R"({"success":true})");
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_TRUE(errors.empty());

    // The last step also needs a reply without a networking error.
    handler->LeaveClan(kGame, "acc-1", "c1", record, RecordError());
    AnswerLast(200, player);
    // Unlike the member actions tested below, success in the body is not enough here. The reason
    // text then decides the type, giving Forbidden despite the 500.
    FailLast(500, R"({"success":true,"reason":"doesn't own clan"})");
    ExpectOneError(ClanErrorType::Forbidden, "doesn't own clan");

    errors.clear();
    handler->LeaveClan(kGame, "acc-1", "c1", record, RecordError());
    // Taken after the player read of this failing call has gone out, so the later sent + 1 counts
    // only the read of the next call and proves that neither attempt sent a leave or delete
    // request.
    const size_t sent = Requests().size();
    FailLast(404, R"({"reason":"player was not found"})");
    ExpectOneError(ClanErrorType::UserNotFound, "player was not found");

    errors.clear();
    handler->LeaveClan(kGame, "acc-1", "c1", record, RecordError());
    AnswerLast(200, R"({"success":true,"clans":{"approved":[]}})");  // owned clans unknown: no guess
    ExpectOneError(ClanErrorType::ServerError, "Deserialization exception for request to Clans service");
    EXPECT_EQ(Requests().size(), sent + 1);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(ClansHandlerTest, JoinReportsTheApprovedFlag) {
    std::vector<bool> approved;
    handler->JoinClan(kGame, "acc-1", "c1", "Member", "let me in", [&](bool a) { approved.push_back(a); },
                      RecordError());
    EXPECT_EQ(Last().method, HTTPMethod::Post);
    EXPECT_EQ(Last().url, kGamePath + "/clans/c1/memberships/application");
    EXPECT_EQ(Last().body,
              std::optional<std::string>(R"({"level":"Member","playerPublicID":"acc-1","message":"let me in"})"));
    // A pending application is still a success. The callback gets false and no error is reported.
    AnswerLast(200, R"({"success":true,"approved":false})");
    handler->JoinClan(kGame, "acc-1", "c1", "Member", "", [&](bool a) { approved.push_back(a); }, RecordError());
    AnswerLast(200, R"({"success":true,"approved":true})");
    EXPECT_EQ(approved, (std::vector<bool>{false, true}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ClansHandlerTest, MemberActionsSendTheirBodiesAndReportDone) {
    Clan clan("c1", "Wolves", PrivacySettings::Public, {}, "eu", "");
    // Each row wraps one method behind the same pair of callbacks, so a single loop can check
    // them. The path leaves out the game prefix, which the loop adds.
    const struct {
        std::function<void(DoneCallback, ClanErrorCallback)> call;
        HTTPMethod method;
        std::string path;
        std::string body;
    } table[] = {
        {[&](auto s, auto f) { handler->UpdateClan(kGame, "acc-1", clan, s, f); }, HTTPMethod::Put, "/clans/c1",
         R"({"name":"Wolves","metadata":{},"ownerPublicID":"acc-1","allowApplication":true,"autoJoin":true,)"
         R"("region":"eu","description":""})"},
        {[&](auto s, auto f) { handler->RemoveMember(kGame, "acc-1", "c1", "acc-2", s, f); }, HTTPMethod::Post,
         "/clans/c1/memberships/delete", R"({"playerPublicID":"acc-2","requestorPublicID":"acc-1"})"},
        {[&](auto s, auto f) { handler->PromoteMember(kGame, "acc-1", "c1", "acc-2", s, f); }, HTTPMethod::Post,
         "/clans/c1/memberships/promote", R"({"playerPublicID":"acc-2","requestorPublicID":"acc-1"})"},
        {[&](auto s, auto f) { handler->DemoteMember(kGame, "acc-1", "c1", "acc-2", s, f); }, HTTPMethod::Post,
         "/clans/c1/memberships/demote", R"({"playerPublicID":"acc-2","requestorPublicID":"acc-1"})"},
        {[&](auto s, auto f) { handler->TransferOwnership(kGame, "acc-2", "c1", s, f); }, HTTPMethod::Post,
         "/clans/c1/transfer-ownership", R"({"playerPublicID":"acc-2"})"},
        {[&](auto s, auto f) { handler->ApproveMembership(kGame, "acc-1", "acc-2", "c1", s, f); }, HTTPMethod::Post,
         "/clans/c1/memberships/application/approve", R"({"playerPublicID":"acc-2","requestorPublicID":"acc-1"})"},
        {[&](auto s, auto f) { handler->DenyMembership(kGame, "acc-1", "acc-2", "c1", s, f); }, HTTPMethod::Post,
         "/clans/c1/memberships/application/deny", R"({"playerPublicID":"acc-2","requestorPublicID":"acc-1"})"},
    };
    for (const auto& row : table) {
        int done = 0;
        errors.clear();
        // Done is counted rather than flagged, so a callback that runs twice would show. The count
        // must still be 1 after the failing second call.
        row.call([&] { ++done; }, RecordError());
        EXPECT_EQ(Last().method, row.method) << row.path;
        EXPECT_EQ(Last().url, kGamePath + row.path);
        EXPECT_EQ(Last().body, std::optional<std::string>(row.body)) << row.path;
        // Judged by `success` alone.
        FailLast(500, R"({"success":true})");
        EXPECT_EQ(done, 1) << row.path;

        row.call([&] { ++done; }, RecordError());
        // This body has no "success" field, which counts as failure. The expected type comes from
        // a reason text that contains a level number.
        FailLast(409, R"({"reason":"cannot promote member that is already level 3"})");
        EXPECT_EQ(done, 1) << row.path;
        ExpectOneError(ClanErrorType::MaxLevelReached, "cannot promote member that is already level 3");
    }
}

TEST_F(ClansHandlerTest, SearchSendsOnlyTheTerm) {
    Initialize(R"({"success":true,"maxMembers":30})");
    std::vector<Entities::ClanSummary> found;
    ClanQuery query;
    query.Name = "wolves & co";
    query.Limit = 5;
    handler->SearchClans(kGame, query, [&](const auto& s) { found = s; }, RecordError());
    // The same query is sent with limits 5 and 50, and both requests must come out identical: the
    // limit never reaches the service.
    query.Limit = 50;
    handler->SearchClans(kGame, query, nullptr, RecordError());
    // Held in a local variable because the reference below points into it. Requests() returns a
    // temporary that would be gone after the statement.
    const auto requests = Requests();
    const Request& first = requests[requests.size() - 2];
    for (const Request& r : {first, requests.back()}) {
        EXPECT_EQ(r.method, HTTPMethod::Get);
        EXPECT_EQ(r.url, kGamePath + "/clans/search");
        EXPECT_FALSE(r.body.has_value());
        ASSERT_TRUE(r.query.has_value());
        ASSERT_EQ(r.query->Count(), 1u);
        // The term is handed over raw, with its space and ampersand, as a query value and not as
        // part of the URL.
        EXPECT_EQ(r.query->GetValues("term"), (std::vector<std::string>{"wolves & co"}));
    }
    // Answers the older of the two searches by index, while the newer one is still open.
    networking->Answer(requests.size() - 2, 200, std::nullopt,
                       R"({"success":true,"clans":[{"publicID":"c1","name":"Wolves","allowApplication":true}]})");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].ClanID, "c1");
    // Applications are allowed but "autoJoin" is absent, which counts as false and so gives
    // Private.
    EXPECT_EQ(found[0].PrivacySettings, PrivacySettings::Private);
    EXPECT_EQ(found[0].MaxMembers, 30);

    // This search has no success callback, yet a reply without "clans" is still reported as an
    // error.
    AnswerLast(200, R"({"success":true})");
    ExpectOneError(ClanErrorType::ServerError, "Deserialization exception for request to Clans service");
}

TEST_F(ClansHandlerTest, RecommendationRequestAndItsSummaries) {
    Initialize(R"({"success":true,"maxMembers":30})");
    std::vector<Entities::ClanSummary> summaries;
    // Empty strings mean no preference and are sent as null, and a maximum of 0 becomes the
    // default size of 20. The 30 comes from the configuration, not from the caller.
    handler->GetClanRecommendation(kGame, {"", "", 0}, [&](const auto& s) { summaries = s; }, RecordError());
    const Request request = Last();
    EXPECT_EQ(request.method, HTTPMethod::Post);
    EXPECT_EQ(request.url, kRecommend + "/clans/games/P:production/recommend");
    EXPECT_EQ(request.body,
              std::optional<std::string>(R"({"clanMaxPlayers":30,"region":null,"description":null,"size":20})"));
    ASSERT_TRUE(request.query.has_value());
    std::vector<std::pair<std::string, std::vector<std::string>>> query;
    for (const auto& entry : request.query->Entries()) query.emplace_back(entry.Key, entry.Values);
    // Compared as an ordered list, so the order of the query parameters is checked along with
    // their values.
    EXPECT_EQ(query, (std::vector<std::pair<std::string, std::vector<std::string>>>{
                         {"type", {"search"}}, {"simulation", {"false"}}, {"sync", {"true"}}, {"force", {"true"}}}));
    EXPECT_FALSE(request.hasHeaders || request.hasOptions);

    // Region and description arrive as objects with a Valid flag. With Valid false the text is
    // ignored, so the region is absent although String holds "eu". There is no "success" field, as
    // this backend is judged by its status. The second clan has neither flag and comes out as
    // Private.
    AnswerLast(200, R"({"isNewStrategy":true,"clans":[{"publicID":"c1","name":"Wolves","membershipCount":3,)"
                    R"("allowApplication":true,"autoJoin":true,"metadata":{"t":"1"},)"
                    R"("region":{"Valid":false,"String":"eu"},"description":{"Valid":true,"String":"pack"}},)"
                    R"({"publicID":"c2"}]})");
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0].ClanID, "c1");
    EXPECT_EQ(summaries[0].ClanName, "Wolves");
    EXPECT_EQ(summaries[0].MembershipCount, 3);
    EXPECT_EQ(summaries[0].Region, std::nullopt);
    EXPECT_EQ(summaries[0].Description, std::optional<std::string>("pack"));
    EXPECT_EQ(summaries[0].PrivacySettings, PrivacySettings::Public);
    EXPECT_EQ(summaries[0].Metadata.at("t"), "1");
    EXPECT_EQ(summaries[0].MaxMembers, 30);
    EXPECT_EQ(summaries[1].PrivacySettings, PrivacySettings::Private);

    // Values below 1 fall back to 20, and 1 is the smallest size that is sent as given.
    const std::pair<std::int32_t, std::string> sizes[] = {{-5, "20"}, {1, "1"}, {7, "7"}};
    for (const auto& [maxResults, size] : sizes) {
        handler->GetClanRecommendation(kGame, {"eu", "fun", maxResults}, nullptr, nullptr);
        EXPECT_EQ(Last().body, std::optional<std::string>(R"({"clanMaxPlayers":30,"region":"eu","description":"fun",)"
                                                          R"("size":)" + size + "}"));
    }
}

TEST_F(ClansHandlerTest, RecommendationSucceedsOnlyWithStatus200) {
    // The rows cover a 2xx status other than 200, an HTTP error whose text is found under
    // "description" instead of "reason", and a 200 whose body lacks the clan list. None of them
    // may reach the success callback.
    const struct {
        std::int32_t status;
        std::optional<std::string> error;
        std::string body;
        ClanErrorType type;
        std::string reason;
    } table[] = {
        {204, std::nullopt, "", ClanErrorType::ServerError, "An unknown error happened when making a request"},
        {404, "ProtocolError", R"({"description":"d"})", ClanErrorType::AppNotFound, "d"},
        {200, std::nullopt, R"({"isNewStrategy":true})", ClanErrorType::ServerError,
         "Deserialization exception for request to Clans service"},
    };
    for (const auto& row : table) {
        errors.clear();
        handler->GetClanRecommendation(kGame, {}, [&](const auto&) { ADD_FAILURE() << row.status; }, RecordError());
        AnswerLast(row.status, row.body, row.error);
        ExpectOneError(row.type, row.reason);
    }
}

TEST_F(ClansHandlerTest, MembershipRequestsOfAClanAndOfAPlayer) {
    std::vector<Entities::ClanMembershipRequest> requests;
    handler->GetClanMembershipRequests(kGame, "c1", [&](const auto& r) { requests = r; }, RecordError());
    EXPECT_EQ(Last().url, kGamePath + "/clans/c1");
    AnswerLast(200, R"({"success":true,"memberships":{"pendingApplications":[)"
                    R"({"publicID":"m1","message":"hi","player":{"publicID":"p1","name":"Ann"}},)"
                    R"({"publicID":"m2","player":{"publicID":"p2","name":"Bo"}}]}})");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].ClanID, "m1");
    EXPECT_EQ(requests[0].Message, "hi");
    EXPECT_EQ(requests[0].MemberID, "p1");
    EXPECT_EQ(requests[0].MemberName, "Ann");
    EXPECT_EQ(requests[1].MemberID, "p2");

    handler->GetPlayerMembershipRequests(kGame, "acc-1", [&](const auto& r) { requests = r; }, RecordError());
    EXPECT_EQ(Last().url, kGamePath + "/players/acc-1");
    // Five memberships, of which the approved, banned and denied ones are dropped. The two that
    // carry no such flag are still pending and keep their order, c1 before c2.
    AnswerLast(200, R"({"success":true,"publicID":"acc-1","name":"Ann","memberships":[)"
                    R"({"approved":true,"clan":{"publicID":"c0"}},{"message":"one","clan":{"publicID":"c1"}},)"
                    R"({"banned":true,"clan":{"publicID":"c9"}},{"denied":true,"clan":{"publicID":"c8"}},)"
                    R"({"message":"two","clan":{"publicID":"c2"}}]})");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].ClanID, "c1");
    EXPECT_EQ(requests[0].Message, "one");
    EXPECT_EQ(requests[1].ClanID, "c2");
    for (const auto& r : requests) {
        // The memberships in this reply do not name the player, so the id and name come from the
        // player at the top level.
        EXPECT_EQ(r.MemberID, "acc-1");
        EXPECT_EQ(r.MemberName, "Ann");
    }
    EXPECT_TRUE(errors.empty());

    handler->GetClanMembershipRequests(kGame, "c1", nullptr, RecordError());
    // An object without "pendingApplications" is an incomplete reply, not an empty list of
    // requests.
    AnswerLast(200, R"({"success":true,"memberships":{}})");
    ExpectOneError(ClanErrorType::ServerError, "Deserialization exception for request to Clans service");
}

TEST_F(ClansHandlerTest, ARepliesArrivingAfterTheHandlerIsGoneStillReport) {
    Initialize(R"({"success":true,"maxMembers":12})");
    std::optional<Clan> created;
    // The constructor without an id is used here, as CreateClan assigns one anyway.
    handler->CreateClan(kGame, "acc-1", Clan("Wolves", PrivacySettings::Public, {}, "", ""),
                        [&](const Clan& c) { created = c; }, RecordError());
    // Drops the fixture's handler while the create request is still open. The pending reply must
    // not rely on the handler object, yet it still needs the configured capacity of 12, so what it
    // uses has to outlive the handler.
    handler.reset();
    AnswerLast(200, R"({"success":true})");
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->MaxMembers(), 12);
}

}  // namespace
