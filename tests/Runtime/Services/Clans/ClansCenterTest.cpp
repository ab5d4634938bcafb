/*
 * Drives the start-up of the clans service against scripted accounts and a networking fake that
 * holds requests until a test answers them. Initialize starts a sync once the account is
 * authenticated: a request for the game, then an upsert of the player, then a read of that player.
 * Each step is sent after the previous one is answered, and the outcome reaches the Initialized
 * callback, the log and analytics. The tests answer the steps by hand and compare the URLs,
 * reports and messages that result.
 */
#include "Runtime/Services/Clans/ClansCenter.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Threading/PlatformThreading.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/RecordingNetworking.h"
#include "tests/support/ScriptedAccountManager.h"

namespace {

using namespace Orvane::Platform::Clans;
using Orvane::Platform::Account::AuthenticationStatus;
using Orvane::Platform::Networking::HTTPMethod;

const std::string kGamePath = "/games/token-1:production";
const std::string kPlayerPath = kGamePath + "/players/acc-1";

// The service over a client that records requests and answers when told.
class ClansCenterTest : public EngineFixture {
protected:
    ClansCenterTest() {
        // The callback holds a plain this pointer and appends to reports, so it must not run after
        // the fixture is gone.
        options.Initialized = [this](const std::shared_ptr<IClansCenter>& service,
                                     const std::optional<ClanError>& error) {
            reports.push_back({service, error});
        };
    }
    // Runs in the destructor body, while reports and the other members that the callback touches
    // still exist.
    ~ClansCenterTest() override { networking->Forget(); }

    void Initialize() { center->Initialize(options, analytics, identification, networking, accounts); }
    std::vector<std::string> Urls() const {
        std::vector<std::string> urls;
        // Cuts off the host so that paths can be compared. A URL without "/games/" makes find
        // return npos, and substr then throws out_of_range.
        for (const auto& r : networking->Requests()) urls.push_back(r.url.substr(r.url.find("/games/")));
        return urls;
    }
    void AnswerLast(std::int32_t status, const std::string& body, std::optional<std::string> error = std::nullopt) {
        // Needs at least one recorded request: with none, size() - 1 wraps round to a huge index.
        networking->Answer(networking->Requests().size() - 1, status, std::move(error), body);
    }
    // Answers game, upsert and read in that order. Every call picks the newest request, which
    // works because answering one step makes the client send the next before Answer returns.
    void SyncSucceeds() {
        AnswerLast(200, R"({"success":true})");
        AnswerLast(200, R"({"success":true})");
        AnswerLast(200, R"({"success":true,"publicID":"acc-1","clans":{},"memberships":[]})");
    }

    // A success carries the service and no error; a failure carries a null service and the error.
    struct Report {
        std::shared_ptr<IClansCenter> service;
        std::optional<ClanError> error;
    };

    // The center's initializer uses identification and logger, so both must be declared above it.
    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<IdentificationStub> identification = std::make_shared<IdentificationStub>();
    std::shared_ptr<ScriptedAccountManager> accounts = std::make_shared<ScriptedAccountManager>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingLogger> logger = std::make_shared<RecordingLogger>();
    std::shared_ptr<ClansCenter> center = std::make_shared<ClansCenter>(
        std::make_shared<Orvane::Platform::Threading::PlatformThreading>(), identification, logger);
    ClansOptions options;
    std::vector<Report> reports;
};

TEST_F(ClansCenterTest, AnAuthenticatedAccountSyncsAtOnceAndReportsTheService) {
    Initialize();
    EXPECT_EQ(Urls(), std::vector<std::string>{kGamePath});
    SyncSucceeds();
    EXPECT_EQ(Urls(), (std::vector<std::string>{kGamePath, kPlayerPath, kPlayerPath}));
    // The two player requests share one path; the method tells the upsert from the read that
    // follows it.
    EXPECT_EQ(networking->Requests()[1].method, HTTPMethod::Put);

    EXPECT_TRUE(center->IsInitialized());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].service, center);
    EXPECT_FALSE(reports[0].error);
    EXPECT_EQ(logger->Texts(RecordingLogger::Level::Info),
              std::vector<std::string>{"Clans service was successfully initialized"});
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"Clans:PlayerSyncSucceeded"});
}

TEST_F(ClansCenterTest, SyncWaitsForTheFirstAuthenticationOnly) {
    accounts->status = AuthenticationStatus::Authenticating;
    Initialize();
    EXPECT_TRUE(networking->Requests().empty());
    // The first raise starts the sync and the second must not start another, even though the first
    // request is still unanswered.
    accounts->authenticated.Raise();
    accounts->authenticated.Raise();
    EXPECT_EQ(Urls(), std::vector<std::string>{kGamePath});
}

TEST_F(ClansCenterTest, ASecondInitializeIsIgnoredUntilTheSyncFails) {
    Initialize();
    Initialize();
    EXPECT_EQ(networking->Requests().size(), 1u);
    EXPECT_EQ(logger->Texts(RecordingLogger::Level::Error),
              std::vector<std::string>{"Ignoring request to initialize Clans because it was already requested before"});

    // Failing the very first step has to end the whole sync, so the request count stays at one.
    AnswerLast(500, R"({"success":false,"reason":"down"})", "ProtocolError");
    EXPECT_EQ(networking->Requests().size(), 1u);  // no upsert, no player read
    EXPECT_FALSE(center->IsInitialized());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].service, nullptr);
    ASSERT_TRUE(reports[0].error);
    const std::string reason = reports[0].error->Reason();
    EXPECT_TRUE(reason.starts_with("failed initializing clans from backend service. Please, check your internet "
                                   "connection, required for initializing Clans: "))
        << reason;
    const auto errors = logger->Texts(RecordingLogger::Level::Error);
    ASSERT_EQ(errors.size(), 2u);
    // Entry 0 is the complaint about the repeated Initialize, which puts the sync failure at index
    // 1.
    EXPECT_EQ(errors[1], "Failed to initialize the Clans service because the clans service could not "
                         "create/retrieve player: " + reports[0].error->ToString());
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"Clans:PlayerSyncFailed"});

    // A failed service accepts a new start.
    Initialize();
    EXPECT_EQ(networking->Requests().size(), 2u);
}

TEST_F(ClansCenterTest, OperationsCarryTheTenantAndTheCurrentPlayerWithoutWaitingForTheSync) {
    // Unauthenticated keeps the sync from sending anything, so the two URLs below come from the
    // operations alone.
    accounts->status = AuthenticationStatus::Unauthenticated;
    Initialize();
    // The first request of LeaveClan goes to the current player's path, acc-1, and not to a clan
    // path, while GetPlayerMemberships uses the id it is given.
    center->LeaveClan("c1", nullptr, nullptr);
    center->GetPlayerMemberships("acc-7", nullptr, nullptr);
    EXPECT_EQ(Urls(), (std::vector<std::string>{kGamePath + "/players/acc-1", kGamePath + "/players/acc-7"}));
}

}  // namespace
