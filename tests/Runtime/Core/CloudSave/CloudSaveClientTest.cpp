/*
 * Checks the cloud-save client from both ends: the requests it sends and the documents or errors
 * it hands back. Most tests set a route on a local backend, start one operation, pump the main
 * queue until a callback has filled an Outcome, and then compare. The test of error texts uses a
 * recording network layer instead, which it answers by hand without any HTTP. Callbacks write to
 * locals by reference, so an operation has to be waited for before its test goes on.
 */
#include "Runtime/Core/CloudSave/CloudSaveClient.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Networking/PlatformNetworking.h"
#include "platform/java/JavaVm.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/support/PlatformServiceBackend.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingNetworking.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::CloudSave;
using namespace networking_test;
using platform::backend::RouteScript;

struct Save {
    int level = 0;
    std::string name;
};
// The ordered JSON type keeps insertion order, so "level" comes before "name" in the body. The
// tests compare bodies as exact text and rely on this.
void to_json(nlohmann::ordered_json& j, const Save& s) { j = {{"level", s.level}, {"name", s.name}}; }
void from_json(const nlohmann::ordered_json& j, Save& s) {
    // at() throws on a missing key and get_to() on a wrong type, so a malformed save cannot pass
    // as a default one.
    j.at("level").get_to(s.level);
    j.at("name").get_to(s.name);
}

// What one operation handed to its callbacks.
struct Outcome {
    bool succeeded = false;
    std::shared_ptr<const IPlatformCloudSaveError> error;
    // Either callback ends the wait. An error counts only if it is not null.
    bool Done() const { return succeeded || error; }
};

// The client over the real HTTP client against a local backend that counts as the cloud-save
// service (so the platform headers go to it); the player is "player-1" of tenant "P:production"
// on device "device-1".
class CloudSaveClientTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        // The backend starts first because the client is built with its base URL.
        ASSERT_TRUE(backend.StartAs(&Networking::PlatformServiceHosts::CloudSaveHost));
        client = std::make_unique<CloudSaveClient>(networking, identification, backend.BaseUrl());
    }
    void TearDown() override {
        backend.Stop();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    CloudSaveErrorCallback OnError(Outcome& outcome) {
        // The outcome is captured by reference and must stay alive until the callback has run.
        return [&outcome](std::shared_ptr<const IPlatformCloudSaveError> e) { outcome.error = std::move(e); };
    }
    // Callbacks arrive through the main queue, so waiting means pumping it. A timeout marks the
    // test as failed but returns only from this helper, so callers still check the outcome
    // themselves.
    void Wait(const Outcome& outcome) { ASSERT_TRUE(PumpUntil([&] { return outcome.Done(); }, Pump::MainQueue)); }

    PlatformServiceBackend backend;
    // Declared before `networking`, whose initialiser uses it. Client and network layer share the
    // one identity.
    std::shared_ptr<TestIdentification> identification = std::make_shared<TestIdentification>();
    std::shared_ptr<Networking::PlatformNetworking> networking = std::make_shared<Networking::PlatformNetworking>(
        std::make_shared<RecordingThreading>(), identification, std::make_shared<AndroidDeviceInfo>(), std::nullopt,
        std::make_shared<RecordingBinding>());
    std::unique_ptr<CloudSaveClient> client;
};

TEST_F(CloudSaveClientTest, EachOperationSendsItsRouteQueryAndBody) {
    backend.SetRoute("GET", "/documents/slot-1",
                     RouteScript::Reply(200, R"({"document":{"documentId":"slot-1","timestampMilli":1766700000123,)"
                                             R"("data":{"level":7,"name":"Ana"}}})"));
    backend.SetRoute("POST", "/documents/slot-1",
                     RouteScript::Reply(200, R"({"documentId":"slot-1","timestampMilli":1766700000456})"));
    backend.SetRoute("POST", "/public-documents/slot-1", RouteScript::Reply(200, R"({"documentId":"slot-1"})"));
    backend.SetRoute("POST", "/get-public-documents/slot-1", RouteScript::Reply(200, R"({"documents":[]})"));

    Outcome fetched, published, publishedPublic, fetchedPublic;
    std::optional<Document<Save>> document;
    std::optional<PublishDocumentResponse> publishResponse;
    std::optional<std::vector<PublicDocument<Save>>> publicDocuments;
    // The callback gets a reference, so the document is copied out to be checked later.
    client->FetchDocument<Save>("slot-1", [&](ICloudSaveDocument<Save>& d) {
        document = d;
        fetched.succeeded = true;
    },
                               OnError(fetched));
    // Each operation is finished before the next one starts. This fixes the order in which the
    // backend sees the requests, and the table below depends on it.
    Wait(fetched);
    client->PublishDocument("slot-1", Save{8, "Ana"},
                           [&](ICloudPublishDocumentResponse& r) {
                               publishResponse = r;
                               published.succeeded = true;
                           },
                           OnError(published));
    Wait(published);
    client->PublishPublicDocument("slot-1", Save{8, "Ana"},
                                 [&](ICloudPublishDocumentResponse&) { publishedPublic.succeeded = true; },
                                 OnError(publishedPublic));
    Wait(publishedPublic);
    client->FetchPublicDocuments<Save>("slot-1", {}, [&](const std::vector<PublicDocument<Save>>& d) {
        publicDocuments = d;
        fetchedPublic.succeeded = true;
    }, OnError(fetchedPublic));
    Wait(fetchedPublic);

    ASSERT_TRUE(document && publishResponse && publicDocuments);
    EXPECT_EQ(document->DocumentId, "slot-1");
    EXPECT_EQ(document->TimestampInMilliseconds, 1766700000123);
    EXPECT_EQ(document->Data.level, 7);
    EXPECT_EQ(document->Data.name, "Ana");
    EXPECT_EQ(publishResponse->TimestampInMilliseconds, 1766700000456);
    EXPECT_TRUE(publicDocuments->empty());

    // The GET carries account and tenant in its query, where the colon of "P:production" becomes
    // %3A. The POSTs have an empty query and put the same values in the body unescaped. The public
    // fetch sends no device id, and an empty account list still goes out as [].
    const struct {
        const char* method;
        const char* path;
        const char* query;
        const char* body;
    } expected[] = {
        {"GET", "/documents/slot-1", "account_id=player-1&tenant_id=P%3Aproduction", ""},
        {"POST", "/documents/slot-1", "",
         R"({"tenant_id":"P:production","account_id":"player-1","device_id":"device-1",)"
         R"("document":{"level":8,"name":"Ana"}})"},
        {"POST", "/public-documents/slot-1", "",
         R"({"tenant_id":"P:production","account_id":"player-1","device_id":"device-1",)"
         R"("document":{"level":8,"name":"Ana"}})"},
        {"POST", "/get-public-documents/slot-1", "",
         R"({"tenant_id":"P:production","account_id":"player-1","public_account_ids":[]})"},
    };
    const auto sent = backend.Requests();
    // Checked before the loop, which indexes the table by request number.
    ASSERT_EQ(sent.size(), std::size(expected));
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(sent[i].method, expected[i].method);
        EXPECT_EQ(sent[i].path, expected[i].path);
        EXPECT_EQ(sent[i].query, expected[i].query);
        EXPECT_EQ(sent[i].body, expected[i].body);
        EXPECT_EQ(sent[i].Header("Orvane-Platform-Tenant-Id"), "P:production");
    }
}

TEST_F(CloudSaveClientTest, PublicDocumentsOfTheListedAccountsArriveAsSent) {
    backend.SetRoute("POST", "/get-public-documents/profiles",
                     RouteScript::Reply(200, R"({"documents":[{"accountId":"b","data":{"level":2,"name":"B"}},)"
                                             R"({"accountId":"a","data":{"level":1,"name":"A"}}]})"));
    Outcome outcome;
    std::vector<PublicDocument<Save>> documents;
    client->FetchPublicDocuments<Save>("profiles", {"a", "b"}, [&](const std::vector<PublicDocument<Save>>& d) {
        documents = d;
        outcome.succeeded = true;
    }, OnError(outcome));
    Wait(outcome);
    ASSERT_EQ(documents.size(), 2u);
    // The accounts were asked for as a, b and the reply lists b, a. The client keeps the reply's
    // order, so callers must match entries by account id and not by position.
    EXPECT_EQ(documents[0].AccountId, "b");
    EXPECT_EQ(documents[1].Data.name, "A");
    EXPECT_EQ(nlohmann::json::parse(backend.Requests().at(0).body)["public_account_ids"],
              nlohmann::json::parse(R"(["a","b"])"));
}

TEST_F(CloudSaveClientTest, AnHttpFailureCarriesItsStatusInCodeAndMessage) {
    backend.SetRoute("GET", "/documents/missing", RouteScript::Reply(404, R"({"error":"no such document"})"));
    Outcome outcome;
    client->FetchDocument<Save>("missing", [&](ICloudSaveDocument<Save>&) { outcome.succeeded = true; },
                               OnError(outcome));
    Wait(outcome);
    ASSERT_TRUE(outcome.error);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.error->ErrorCode(), 404);
    // The message is built from the network layer's text and the status. The server's own "no such
    // document" does not appear in it.
    EXPECT_EQ(outcome.error->ErrorMessage(), "ProtocolError (404)");
}

// The message is the pipeline's text, a blank and the status in parentheses, whatever the text.
TEST(CloudSaveClientErrors, MessageIsTheNetworkTextAndTheStatus) {
    // Negative codes are formatted like HTTP ones, and an empty text leaves the blank at the
    // front: "" with 404 gives " (404)".
    const struct {
        std::int32_t status;
        std::string text;
        std::string message;
    } cases[] = {
        {404, "Not here", "Not here (404)"},
        {404, "", " (404)"},
        {-1, "Invalid request URL", "Invalid request URL (-1)"},
        {-2, "ConnectionError", "ConnectionError (-2)"},
    };
    auto networking = std::make_shared<RecordingNetworking>();
    CloudSaveClient client(networking, std::make_shared<TestIdentification>(), "https://cloud.test");
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].message);
        std::shared_ptr<const IPlatformCloudSaveError> error;
        client.PublishDocument("d", Save{}, nullptr, [&](auto e) { error = std::move(e); });
        // Answers the request by its index, so each round must send exactly one. The error is
        // there when Answer() returns, and nothing needs pumping.
        networking->Answer(i, cases[i].status, cases[i].text);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->ErrorCode(), cases[i].status);
        EXPECT_EQ(error->ErrorMessage(), cases[i].message);
    }
}

// A successful reply that does not hold what was fetched goes to the error callback with its
// status, never to the success callback with a missing document.
TEST_F(CloudSaveClientTest, ASuccessWithoutTheDocumentIsAnError) {
    // The replies fail at different stages: text that does not parse, an object without the
    // document, a null document, an empty 204. A document that is present but whose "level" is a
    // string fails only when it is converted to Save, and that row expects code 0 instead of the
    // HTTP status. The public fetch fails because its list is missing under the expected key.
    const struct {
        const char* route;
        RouteScript reply;
        std::int32_t code;
    } cases[] = {
        {"/documents/d", RouteScript::Reply(200, "not json"), 200},
        {"/documents/d", RouteScript::Reply(200, "{}"), 200},
        {"/documents/d", RouteScript::Reply(200, R"({"document":null})"), 200},
        {"/documents/d", RouteScript::Reply(204, ""), 204},
        {"/documents/d", RouteScript::Reply(200, R"({"document":{"data":{"level":"high"}}})"), 0},
        // A time stamp past 64 bits is refused, not cast.
        {"/documents/d", RouteScript::Reply(200, R"({"document":{"timestampMilli":1e30,"data":{"level":1,"name":"a"}}})"),
         200},
        {"/get-public-documents/d", RouteScript::Reply(200, R"({"items":[]})"), 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.body);
        // The wildcard covers both the GET of a single document and the POST of the public fetch.
        // Rows with the same path replace the previous reply.
        backend.SetRoute("*", c.route, c.reply);
        Outcome outcome;
        if (std::string(c.route) == "/documents/d") {
            client->FetchDocument<Save>("d", [&](ICloudSaveDocument<Save>&) { outcome.succeeded = true; },
                                       OnError(outcome));
        } else {
            client->FetchPublicDocuments<Save>("d", {"a"}, [&](const auto&) { outcome.succeeded = true; },
                                              OnError(outcome));
        }
        // The wait also ends on success, so a wrongly accepted reply shows up in the next check
        // and not as a timeout.
        Wait(outcome);
        EXPECT_FALSE(outcome.succeeded);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->ErrorCode(), c.code);
        // Only rows with an HTTP status have their message checked: it must end in " (200)" or "
        // (204)", whatever text comes before. The conversion failure is checked by its code alone.
        if (c.code != 0) {
            const std::string tail = " (" + std::to_string(c.code) + ")";
            EXPECT_TRUE(outcome.error->ErrorMessage().ends_with(tail)) << outcome.error->ErrorMessage();
        }
    }
}

}  // namespace
