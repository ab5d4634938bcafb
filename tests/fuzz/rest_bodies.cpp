// Response bodies of the maker's REST backends, read as each client reads them: the first input
// byte picks the response record, the rest is the body. Unreadable bodies must end as the
// response's deserialization error (or, for error bodies, the clients' fallback error).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Account/AccountModels.h"
#include "Runtime/Core/CloudSave/CloudSaveDocument.h"
#include "Runtime/Core/Logging/Remote/LoggingResponse.h"
#include "Runtime/Core/Networking/IPlatformNetworking.h"
#include "Runtime/Core/Telemetry/TelemetryServiceClient.h"
#include "Runtime/Core/Utilities/Error.h"
#include "Runtime/Core/Environment/DeploymentConfig.h"
#include "Runtime/Services/ABTest/DefaultConfig.h"
#include "Runtime/Services/Audience/Audiences.h"
#include "Runtime/Services/Clans/API/Models/Recommendation.h"
#include "Runtime/Services/Clans/API/Models/Responses.h"
#include "Runtime/Services/Configuration/ConfigurationApiException.h"
#include "Runtime/Services/Configuration/GetScopesResponse.h"
#include "Runtime/Services/DeepLink/DeepLinkModels.h"
#include "Runtime/Services/Friends/FriendsModels.h"
#include "Runtime/Services/Leaderboards/Entity.h"
#include "Runtime/Services/RemoteConfig/RemoteConfig.h"
#include "Runtime/Services/Store/API/Service/StoreServiceModels.h"
#include "Runtime/Services/UserReport/UserReportRequests.h"
#include "Runtime/Services/Wallet/API/Service/WalletServiceModels.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

namespace P = Orvane::Platform;

// The template gives each response record its own plain function, so its address fits the
// fuzz::Reader entries of kReaders. A new record needs an entry there and no code here, as long as
// ResponseDelivery can read the type.
template <class T>
void ReadAs(const std::string& body) {
    // The callback stands in for a client's handler. It touches both the data and the
    // deserialization exception without asking which one is set, so a readable and an unreadable
    // body take the same way through it.
    P::Networking::detail::ResponseDelivery<T> delivery([](P::Networking::IPlatformNetworkResponse<T>& response) {
        (void)response.Data;
        (void)response.DeserializationException;
    });
    // Parsing and delivering are two steps on the same delivery object, and the parse has to come
    // first so that its outcome is there to hand over.
    delivery.Parse(body);
    // Status 200 with no error presents the body as a successful reply, so what the callback gets
    // is decided by the body alone and not by a transport failure.
    delivery.Deliver(body, 200, std::nullopt);
}

// Takes the body of a failed configuration call. There is no catch here, so an exception leaving
// FromResponse ends the run as a finding.
void ReadConfigurationError(const std::string& body) {
    (void)P::Configuration::ConfigurationApiException::FromResponse(body, std::nullopt);
}

// Works in two stages: the text must be JSON first, and then any JSON value, not just an object,
// is offered to the error reader.
void ReadSdkError(const std::string& body) {
    // The false turns exceptions off, so malformed text comes back as a discarded value instead of
    // a throw.
    const auto document = nlohmann::ordered_json::parse(body, nullptr, false);
    // A body such as {"a": is discarded and stops here, while null or [] is valid JSON and goes
    // on, so ErrorFromJson also meets documents of the wrong shape.
    if (!document.is_discarded()) (void)P::Utilities::ErrorFromJson(document);
}

// The remote configuration document as its download gives it: kept, then read through the A/B
// tests' roots as the game reads them.
class SilentRemoteConfigBinding : public P::RemoteConfig::INativeRemoteConfigBinding {
public:
    // A fixed platform name keeps the result the same on whatever machine the target runs.
    std::string PlatformIdentifier() const override { return "android"; }
    // Updates meant for the native side are dropped, as there is none in this process.
    void UpdateData(const std::string&) override {}
};

// Ties a remote configuration to the A/B test defaults that read from it. The members are
// initialized in the order they are declared, so remote has to stay above abTests.
struct RemoteConfigReader {
    // The four services are null and the function passed after them does nothing and never calls
    // its callback. Documents therefore come in through UpdateLocalConfig and not from a download.
    std::shared_ptr<P::RemoteConfig::RemoteConfig> remote = std::make_shared<P::RemoteConfig::RemoteConfig>(
        nullptr, nullptr, nullptr, nullptr,
        [](const std::string&, const std::string&, const std::string&, const std::string&,
           std::function<void(bool, const std::string&)>, const P::Networking::NameValueCollection&) {},
        std::make_shared<SilentRemoteConfigBinding>());
    // Shares ownership of the same remote object, so a document given to remote is the one these
    // defaults look at.
    P::ABTest::DefaultConfig abTests{remote};
};

// Unlike the other readers this one keeps its object between inputs, so whatever one document
// leaves in it is still there when the next arrives.
void ReadRemoteConfig(const std::string& body) {
    // Built on the first call and not at program start, which puts it after LLVMFuzzerInitialize
    // has set the preferences file and the deployment.
    static auto* const reader = new RemoteConfigReader();  // never destroyed, as the SDK's own copy
    // The update has to come before Get, which then reads through the configuration just given.
    reader->remote->UpdateLocalConfig(body);
    (void)reader->abTests.Get();
}

// The place of an entry is what the first input byte selects, so inserting or reordering entries
// changes which reader a saved input reaches. Append new readers at the end to keep a collected
// corpus meaningful.
const std::vector<fuzz::Reader> kReaders{
    &ReadAs<P::Account::Entities::Models::CreateResponse>,
    &ReadAs<P::Account::Entities::Models::AuthenticateResponse>,
    &ReadAs<P::Account::Models::RecoverAccountResponse>,
    &ReadAs<P::Account::Models::GetPlayerProvidersResponse>,
    &ReadAs<P::CloudSave::PublishDocumentResponse>,
    &ReadAs<P::Logging::Remote::LoggingResponse>,
    &ReadAs<P::Telemetry::TelemetryResponse>,
    &ReadAs<P::Audience::EvaluateResponse>,
    &ReadAs<P::Clans::API::Models::ClanRecommendationResponse>,
    &ReadAs<P::Clans::API::Models::RecommendationErrorResponse>,
    &ReadAs<P::Clans::API::Models::RetrievePlayerResponse>,
    &ReadAs<P::Clans::API::Models::GetGameConfigResponse>,
    &ReadAs<P::Clans::API::Models::CreateClanResponse>,
    &ReadAs<P::Clans::API::Models::GetClanByIdResponse>,
    &ReadAs<P::Clans::API::Models::SearchClansResponse>,
    &ReadAs<P::Clans::API::Models::JoinClanResponse>,
    &ReadAs<P::Clans::API::Models::LeaveClanResponse>,
    &ReadAs<P::Clans::API::Models::TransferOwnershipResponse>,
    &ReadAs<P::Clans::API::Models::ErrorResponse>,
    &ReadAs<P::Configuration::GetScopesApiResponse>,
    &ReadAs<P::DeepLink::CreateDeepLinkResponse>,
    &ReadAs<P::DeepLink::CreateInstallEventResponse>,
    &ReadAs<P::DeepLink::ListInstallsResponse>,
    &ReadAs<P::Friends::ClaimTokenResponse>,
    &ReadAs<P::Friends::CreateTokenResponse>,
    &ReadAs<P::Friends::AcceptRelationshipInviteResponse>,
    &ReadAs<P::Friends::ListRelationshipsResponse>,
    &ReadAs<P::Leaderboards::TallixResponse<P::Leaderboards::Object>>,
    &ReadAs<P::Store::API::Service::BuyProductResponse>,
    &ReadAs<P::Store::API::Service::ClaimIapOrderResponse>,
    &ReadAs<P::UserReport::CreateUserReportResponse>,
    &ReadAs<P::Wallet::API::Service::InitializeResponse>,
    &ReadAs<P::Wallet::API::Service::GetWalletBalanceResponse>,
    &ReadAs<P::Wallet::API::Service::GetConversionRatesResponse>,
    &ReadConfigurationError,
    &ReadSdkError,
    &ReadRemoteConfig,
};

}  // namespace

// libFuzzer calls this once before the first input, so the settings made here hold for the whole
// run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The path lies in the fuzz data folder, which keeps the run away from any real preferences.
    engine::Folders::SetPrefsFile(fuzz::DataFolder() + "/prefs.json");  // the kept document goes there
    // A default-constructed deployment replaces whatever configuration would otherwise be looked
    // up.
    P::DeploymentConfig::SetForTests(P::DeploymentConfig());
    // Unreadable bodies are the common case here, and echoing their log lines would slow the run
    // and bury its report.
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::Dispatch(kReaders, data, size); }
