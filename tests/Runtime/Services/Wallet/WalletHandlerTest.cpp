/*
 * Runs the wallet request handlers over HTTP against a backend in the test process and checks both
 * directions: the method, path, header and body sent, and the decoded value or error handed back.
 * A call returns before its reply, so the fixture pumps the main queue until one of the two
 * callbacks marks the outcome as done. Error metadata has a fixed order: status code, raw
 * response, parse failure. The last test needs no network and checks how decoded replies become
 * wallet entities.
 */
#include "Runtime/Services/Wallet/Handlers/WalletHandler.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Networking/PlatformNetworking.h"
#include "Runtime/Core/Networking/PlatformServices.h"
#include "Runtime/Services/Wallet/Encoders/WalletEncoder.h"
#include "Runtime/Services/Wallet/Handlers/WalletCheatsHandler.h"
#include "platform/java/JavaVm.h"
#include "tests/support/NetworkingFakes.h"
#include "tests/Runtime/Services/Wallet/WalletTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/PlatformServiceBackend.h"

namespace {

using namespace Orvane::Platform;
using namespace networking_test;
using platform::backend::RouteScript;
namespace W = Orvane::Platform::Wallet;
namespace Models = W::API::Models;
using W::Handlers::ServiceRouteProvider;
using W::Handlers::WalletHandler;

// What one handler call ended with: the error, or a short text of what the success received.
struct Outcome {
    // Set last by the callbacks, after the error or value is stored, since it is what ends the
    // wait in Finish.
    bool done = false;
    std::optional<Utilities::Error> error;
    std::string value;
};

std::string Text(const Models::WalletBalance& balance) {
    std::string out;
    // Prints the member name of the map, not the currency's own type, and keeps the map's order,
    // so expectations depend on the order in the reply.
    for (const auto& [key, currency] : balance.Currencies.value()) {
        out += (out.empty() ? "" : ",") + key + "=" + std::to_string(currency.Amount);
    }
    return out;
}

std::string Text(const std::vector<Models::WalletConversionDefinition>& definitions) {
    std::string out;
    for (const auto& d : definitions) {
        // Formatted with the engine's formatter for the shortest text, such as 0.5 or 2.5;
        // std::to_string would give 0.500000.
        out += (out.empty() ? "" : ",") + d.From + ">" + d.To + ":" + engine::Format("{0}", d.Ratio);
    }
    return out;
}

// The metadata as (key, text) pairs in order; a null value shows as "<null>".
std::vector<std::pair<std::string, std::string>> MetadataOf(const Utilities::Error& error) {
    // Null needs its own marker because an empty string is a distinct, expected value: a refused
    // call has a null response but an empty parse failure.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, value] : error.Metadata()) out.emplace_back(key, value.IsNull() ? "<null>" : value.ToString());
    return out;
}

// The handlers over the real HTTP client against a local backend that counts as the wallet service.
class WalletHandlerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::java::JavaVm::ResetForTests();
        // Must precede the routes, which need the port of the running backend. Registering it
        // under the wallet host member is what makes the networking treat the local address as the
        // wallet service.
        ASSERT_TRUE(backend.StartAs(&Networking::PlatformServiceHosts::WalletHost));
        routes = std::make_shared<ServiceRouteProvider>("http://127.0.0.1", std::to_string(backend.Port()));
        handler = std::make_shared<WalletHandler>(networking, routes);
        cheats = std::make_shared<W::Handlers::WalletCheatsHandler>(networking, routes);
    }
    // Undoes SetUp in reverse, stopping the backend before the Java state and the engine go away.
    void TearDown() override {
        backend.Stop();
        platform::java::JavaVm::ResetForTests();
        EngineFixture::TearDown();
    }

    // The callback holds the outcome by reference, so the outcome has to outlive the call; callers
    // keep it in a local variable while Finish pumps.
    static W::Handlers::ErrorCallback Failure(Outcome& o) {
        return [&o](const Utilities::Error& e) {
            o.error.emplace(e);
            o.done = true;
        };
    }
    static W::Handlers::BalanceCallback Balance(Outcome& o) {
        return [&o](const Models::WalletBalance& b) {
            o.value = Text(b);
            o.done = true;
        };
    }
    static Outcome Finish(Outcome& o) {
        // A wait that runs out is recorded as a failure, and the outcome is returned as it stands,
        // with neither value nor error.
        EXPECT_TRUE(PumpUntil([&] { return o.done; }, Pump::MainQueue));
        return o;
    }
    Outcome GetBalance() {
        Outcome o;
        handler->GetWalletBalance(Balance(o), Failure(o));
        return Finish(o);
    }
    Outcome Initialize() {
        Outcome o;
        // Success carries two results, joined as balance, bar, rates: "gold=100|gold>gems:0.5".
        handler->Initialize(
            [&o](const Models::WalletInitializationData& data) {
                o.value = Text(data.walletBalance) + "|" + Text(data.walletConfig.ConversionRates.value());
                o.done = true;
            },
            Failure(o));
        return Finish(o);
    }

    PlatformServiceBackend backend;
    // Declared before the networking object, whose initializer takes it.
    std::shared_ptr<TestIdentification> identification = std::make_shared<TestIdentification>();
    std::shared_ptr<Networking::PlatformNetworking> networking = std::make_shared<Networking::PlatformNetworking>(
        std::make_shared<RecordingThreading>(), identification, std::make_shared<AndroidDeviceInfo>(), std::nullopt,
        std::make_shared<RecordingBinding>());
    // Left empty until SetUp, because the port is not known when the members are constructed.
    std::shared_ptr<ServiceRouteProvider> routes;
    std::shared_ptr<WalletHandler> handler;
    std::shared_ptr<W::Handlers::WalletCheatsHandler> cheats;
};

TEST(WalletRoutes, EachRouteIsThePrefixThePortAndItsPath) {
    using Networking::HTTPMethod;
    // The port is written into the URL even when it is the default one for https.
    const ServiceRouteProvider routes("https://wallet.example", "443");
    const std::vector<std::pair<W::Handlers::ServiceRoute, W::Handlers::ServiceRoute>> cases = {
        {routes.InitializeRoute(), {HTTPMethod::Get, "https://wallet.example:443/v1/wallet/init"}},
        {routes.GetWalletRoute(), {HTTPMethod::Get, "https://wallet.example:443/v1/wallet"}},
        {routes.GetConversionRatesRoute(), {HTTPMethod::Get, "https://wallet.example:443/v1/wallet/conversions"}},
        {routes.DeductFundsRoute(), {HTTPMethod::Post, "https://wallet.example:443/v1/wallet/deduct"}},
        {routes.ConvertFundsRoute(), {HTTPMethod::Post, "https://wallet.example:443/v1/wallet/convert"}},
        {routes.AddFundsRoute(), {HTTPMethod::Post, "https://wallet.example:443/v1/wallet/add"}},
    };
    for (const auto& [route, expected] : cases) EXPECT_EQ(route, expected) << expected.Path;

    Networking::PlatformServiceHosts hosts;
    hosts.WalletHost = "wallet.platform.example";
    // Changes process-wide configuration, so the reset at the end is required to keep this host
    // out of later tests. The check in between is non-fatal, which lets the reset run even if it
    // fails.
    Networking::PlatformServices::Configure(hosts);
    EXPECT_EQ(ServiceRouteProvider::Production()->GetWalletRoute().Path, "https://wallet.platform.example:443/v1/wallet");
    Networking::PlatformServices::ResetForTests();
}

TEST_F(WalletHandlerTest, EachCallSendsItsRequestAndHandsOverTheReply) {
    // Gold is given first, yet the expected bodies list gems first: the order in the request does
    // not follow the order written here.
    const W::TransactionParams purchase("shop", {{"gold", 5}, {"gems", 2}});
    // A row runs one handler method against a scripted reply. Conversion posts the amount of the
    // destination currency to obtain, without a source price; the new balances are taken from the
    // reply, not computed by the handler.
    const struct {
        const char* name;
        std::function<Outcome()> call;
        std::string method;
        std::string path;
        std::string body;  // empty: none
        std::string reply;
        std::string received;
    } cases[] = {
        {"init", [this] { return Initialize(); }, "GET", "/v1/wallet/init", "",
         WalletTest::InitializeReply({{"gold", 100}}, {{"gold", "gems", 0.5f}}), "gold=100|gold>gems:0.5"},
        {"balance", [this] { return GetBalance(); }, "GET", "/v1/wallet", "",
         WalletTest::BalanceReply({{"gold", 7}, {"gems", 1}}), "gold=7,gems=1"},
        {"rates",
         [this] {
             Outcome o;
             handler->GetConversionRates(
                 [&o](const std::vector<Models::WalletConversionDefinition>& d) {
                     o.value = Text(d);
                     o.done = true;
                 },
                 Failure(o));
             return Finish(o);
         },
         "GET", "/v1/wallet/conversions", "",
         R"({"conversionRates":[{"from":"gold","to":"gems","ratio":2.5},{"from":"gems","to":"keys","ratio":0.1}]})",
         "gold>gems:2.5,gems>keys:0.1"},
        {"deduct",
         [&] {
             Outcome o;
             handler->DeductFunds(purchase, Balance(o), Failure(o));
             return Finish(o);
         },
         "POST", "/v1/wallet/deduct", R"({"currencies":{"gems":2,"gold":5},"reason":"shop"})",
         WalletTest::BalanceReply({{"gold", 95}}), "gold=95"},
        {"convert",
         [this] {
             Outcome o;
             handler->ConvertFunds("gold", "gems", 10, "offer", Balance(o), Failure(o));
             return Finish(o);
         },
         "POST", "/v1/wallet/convert",
         R"({"sourceCurrencyType":"gold","destinationCurrencyType":"gems","destinationCurrencyAmount":10,"reason":"offer"})",
         WalletTest::BalanceReply({{"gold", 0}, {"gems", 10}}), "gold=0,gems=10"},
        {"add",
         [&] {
             Outcome o;
             cheats->AddFunds(purchase, Balance(o), Failure(o));
             return Finish(o);
         },
         "POST", "/v1/wallet/add", R"({"currencies":{"gems":2,"gold":5},"reason":"shop"})",
         WalletTest::BalanceReply({{"gold", 105}}), "gold=105"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests pile up in the shared backend, so they are cleared for the count of 1 below to
        // mean this case alone.
        backend.ClearRequests();
        backend.SetRoute(c.method, c.path, RouteScript::Reply(200, c.reply));

        const Outcome outcome = c.call();

        // The streamed text is evaluated only if the check fails, so a success does not
        // dereference the empty error.
        EXPECT_FALSE(outcome.error.has_value()) << outcome.error->ToString();
        EXPECT_EQ(outcome.value, c.received);
        // Fatal, since the next line reads the first request.
        ASSERT_EQ(backend.RequestCount(), 1u);
        const auto sent = backend.Requests()[0];
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.path, c.path);
        EXPECT_EQ(sent.query, "");
        EXPECT_EQ(sent.body, c.body);
        EXPECT_EQ(sent.Header("Orvane-Platform-Tenant-Id"), "P:production");
    }
}

TEST_F(WalletHandlerTest, AFailedCallCarriesTheStatusTheRawBodyAndTheParseFailure) {
    // The error body is valid JSON, so the parse failure stays an empty string, but its key is
    // still present as the third entry.
    backend.SetRoute("GET", "/v1/wallet", RouteScript::Reply(404, R"({"message":"unknown game"})"));
    const Outcome notFound = GetBalance();
    ASSERT_TRUE(notFound.error.has_value());
    EXPECT_EQ(notFound.error->Code(), "NetworkResponseError");
    EXPECT_FALSE(notFound.error->Message().empty());
    EXPECT_EQ(MetadataOf(*notFound.error), (std::vector<std::pair<std::string, std::string>>{
                                               {"statusCode", "404"},
                                               {"response", R"({"message":"unknown game"})"},
                                               {"deserializationException", ""}}));

    // A body that is no JSON (a gateway's page): its parse failure joins the metadata.
    backend.SetRoute("GET", "/v1/wallet", RouteScript::Reply(403, "<html>denied</html>", "text/html"));
    const Outcome denied = GetBalance();
    ASSERT_TRUE(denied.error.has_value());
    const auto metadata = MetadataOf(*denied.error);
    // Fatal, because the three entries are read by position below.
    ASSERT_EQ(metadata.size(), 3u);
    EXPECT_EQ(metadata[0], (std::pair<std::string, std::string>{"statusCode", "403"}));
    EXPECT_EQ(metadata[1], (std::pair<std::string, std::string>{"response", "<html>denied</html>"}));
    EXPECT_EQ(metadata[2].first, "deserializationException");
    // The wording belongs to the JSON parser, so the test asks just for some text.
    EXPECT_NE(metadata[2].second, "");
}

TEST_F(WalletHandlerTest, ACallRefusedBeforeSendingHasNoResponseText) {
    // Replaces the fixture's handler with one whose URL becomes "no-scheme:443/v1/wallet". It is
    // refused before anything is sent, which gives status -1 and a null response in place of an
    // empty body.
    handler = std::make_shared<WalletHandler>(networking, std::make_shared<ServiceRouteProvider>("no-scheme", "443"));
    const Outcome refused = GetBalance();
    ASSERT_TRUE(refused.error.has_value());
    EXPECT_EQ(refused.error->Message(), "Invalid request URL");
    EXPECT_EQ(MetadataOf(*refused.error), (std::vector<std::pair<std::string, std::string>>{
                                              {"statusCode", "-1"}, {"response", "<null>"}, {"deserializationException", ""}}));
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(WalletHandlerTest, AStartUpConfigurationThatYieldsNothingFailsWithTheFixedError) {
    // A valid, empty balance goes into all four replies, so the configuration is the sole reason
    // for failing.
    const std::string balance = R"("walletBalance":{"currencies":{}})";
    // The configuration is JSON text inside a JSON string, hence the double escaping. The rows
    // decode to null, to an array cut off after its bracket, to an object without rates, and to a
    // reply without the member.
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {
        {"null", "{\"walletConfigJson\":\"null\"," + balance + "}"},
        {"malformed", "{\"walletConfigJson\":\"{\\\"conversionRates\\\":[\"," + balance + "}"},
        {"no rates", "{\"walletConfigJson\":\"{\\\"currencyTypes\\\":{}}\"," + balance + "}"},
        {"no text", "{" + balance + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.SetRoute("GET", "/v1/wallet/init", RouteScript::Reply(200, c.reply));
        const Outcome outcome = Initialize();
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->Code(), "NetworkResponseError");
        EXPECT_EQ(outcome.error->Message(), "failed to deserialize wallet config JSON");
        // The backend answered 200, yet the error reports 500 and no response: these values are
        // fixed and do not describe the HTTP exchange. Other decoding failures keep the real
        // status and body.
        EXPECT_EQ(MetadataOf(*outcome.error), (std::vector<std::pair<std::string, std::string>>{
                                                  {"statusCode", "500"},
                                                  {"response", "<null>"},
                                                  {"deserializationException", "error wallet config deserialization"}}));
    }
}

TEST_F(WalletHandlerTest, AGoodReplyThatLacksWhatTheWalletDecodesIsAFailure) {
    // Missing members are named by their full path, including the currency key, as in
    // walletBalance.currencies.gold.metadata. An empty body and a null balance are reported just
    // like an absent balance. An amount of 1e30 must fail because it does not fit a 64-bit
    // integer. The start-up row has a valid configuration, so it reaches the check of the balance
    // and not the fixed configuration error.
    const struct {
        const char* name;
        std::string path;
        std::string reply;
        std::string why;  // empty: any parse failure
    } cases[] = {
        {"empty body", "/v1/wallet", "", R"("walletBalance" is missing)"},
        {"no balance", "/v1/wallet", "{}", R"("walletBalance" is missing)"},
        {"null balance", "/v1/wallet", R"({"walletBalance":null})", R"("walletBalance" is missing)"},
        {"no currencies", "/v1/wallet", R"({"walletBalance":{}})", R"("walletBalance.currencies" is missing)"},
        {"no metadata", "/v1/wallet", R"({"walletBalance":{"currencies":{"gold":{"type":"gold","amount":1}}}})",
         R"("walletBalance.currencies.gold.metadata" is missing)"},
        {"amount beyond 64 bits", "/v1/wallet",
         R"({"walletBalance":{"currencies":{"gold":{"type":"gold","amount":1e30,"metadata":{}}}}})", ""},
        {"no JSON", "/v1/wallet", "ok", ""},
        {"no balance at start-up", "/v1/wallet/init", R"({"walletConfigJson":"{\"conversionRates\":[]}"})",
         R"("walletBalance" is missing)"},
        {"no rates", "/v1/wallet/conversions", "{}", R"("conversionRates" is missing)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.SetRoute("GET", c.path, RouteScript::Reply(200, c.reply));
        // Picks the handler method that belongs to the path and runs it at once, so the outcome
        // can be const.
        const Outcome outcome = [&] {
            if (c.path == "/v1/wallet/init") return Initialize();
            if (c.path != "/v1/wallet/conversions") return GetBalance();
            Outcome o;
            // An unexpected success also ends the wait; the missing error then fails the check
            // below without waiting for a timeout.
            handler->GetConversionRates([&o](const auto&) { o.done = true; }, Failure(o));
            return Finish(o);
        }();
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->Code(), "NetworkResponseError");
        EXPECT_EQ(outcome.error->Message(), "failed to deserialize wallet response");
        const auto metadata = MetadataOf(*outcome.error);
        ASSERT_EQ(metadata.size(), 3u);
        // The exchange itself succeeded, so the real status stays in the error next to the
        // untouched body.
        EXPECT_EQ(metadata[0].second, "200");
        EXPECT_EQ(metadata[1].second, c.reply);
        if (c.why.empty()) {
            EXPECT_NE(metadata[2].second, "");
        } else {
            EXPECT_EQ(metadata[2].second, c.why);
        }
    }
}

TEST(WalletEncoder, ABalanceIsKeyedByItsMembersInOrderAndEveryDecodingIsFresh) {
    // Parsed as ordered JSON because plain nlohmann::json sorts its keys, which would put gems
    // before gold and hide a lost order. The gold member has the type "coins" so that keying by
    // type instead of by member name would show.
    const auto balance = nlohmann::ordered_json::parse(R"({"currencies":{
        "gold":{"type":"coins","amount":-5,"metadata":{"look":{"propertyMap":{"icon":"g.png","tint":"red"}}}},
        "gems":{"type":"gems","amount":3,"metadata":{}}}})")
                             .get<Models::WalletBalance>();
    const W::Encoders::WalletEncoder encoder;

    const auto first = encoder.ToEntity(balance);
    // Decoded twice from the same input for the pointer comparison below: entities are mutable, so
    // sharing them would let a change in one balance leak into the other.
    const auto second = encoder.ToEntity(balance);

    // The negative amount passes through unchanged; a debt is valid input for the encoder.
    EXPECT_EQ(WalletTest::Amounts(*first), (std::vector<std::pair<std::string, std::int64_t>>{{"gold", -5}, {"gems", 3}}));
    const auto& gold = *first->Currencies().at("gold");
    EXPECT_EQ(gold.Type(), "coins");
    ASSERT_EQ(gold.Metadata().size(), 1u);
    EXPECT_EQ(gold.Metadata().at("look")->PropertyMap(), (W::CurrencyPropertyMap{{"icon", "g.png"}, {"tint", "red"}}));
    EXPECT_NE(first->Currencies().at("gold"), second->Currencies().at("gold"));

    const auto rates = encoder.ToEntity(std::vector<Models::WalletConversionDefinition>{{"gold", "gems", 0.25f}});
    // One definition gives one rate: the inverse direction is added by the conversion chart, not
    // here.
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0]->SourceCurrency(), "gold");
    EXPECT_EQ(rates[0]->DestinationCurrency(), "gems");
    // Exact comparison works because 0.25 has an exact float representation and the ratio is
    // passed on without arithmetic.
    EXPECT_EQ(rates[0]->Ratio(), 0.25f);
}

}  // namespace
