/*
 * Converts the account calls' requests to JSON and their replies back, through to_json and
 * from_json functions that nlohmann finds by argument-dependent lookup. A reply must be a JSON
 * object, else a type_error is thrown; absent or null fields inside it are tolerated.
 */
#include "Runtime/Core/Account/AccountModels.h"

namespace Orvane::Platform::Account::Entities::Models {

namespace {
void RequireObject(const nlohmann::ordered_json& j) {
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "the reply is not an object", &j);
}
}  // namespace

void to_json(nlohmann::ordered_json& j, const CreateRequest& request) {
    j = nlohmann::ordered_json::object();
    j["tenantId"] = request.TenantId;
    j["id"] = request.Id;
    // The cast picks the conversion for the interface type rather than one for the concrete class.
    j["accountData"] = static_cast<const IPlayerAccountData&>(request.AccountData);
}

void from_json(const nlohmann::ordered_json& j, CreateResponse& response) {
    RequireObject(j);
    // Clears a reused response, so a reply without an account cannot leave the previous one
    // behind.
    response.Account.reset();
    if (auto it = j.find("account"); it != j.end() && !it->is_null()) response.Account = it->get<PlayerAccount>();
}

void to_json(nlohmann::ordered_json& j, const AuthenticateRequest& request) {
    j = nlohmann::ordered_json::object();
    j["tenantId"] = request.TenantId;
    j["accountId"] = request.AccountId;
    // A missing token is sent as an explicit JSON null; the key is present either way.
    j["securityToken"] = request.SecurityToken ? nlohmann::ordered_json(*request.SecurityToken) : nullptr;
    j["accountData"] = static_cast<const IPlayerAccountData&>(request.AccountData);
}

void from_json(const nlohmann::ordered_json& j, AuthenticateResponse& response) {
    RequireObject(j);
    // An absent or non-string id leaves Id as it was instead of failing the reply.
    if (auto it = j.find("accountId"); it != j.end() && it->is_string()) response.Id = it->get<std::string>();
}

}  // namespace Orvane::Platform::Account::Entities::Models

namespace Orvane::Platform::Account::Models {

namespace {
std::vector<Entities::Provider> ReadProviders(const nlohmann::ordered_json& j) {
    // Absent and null both mean no providers, but a value that is not an array makes get throw.
    auto it = j.find("providers");
    if (it == j.end() || it->is_null()) return {};
    return it->get<std::vector<Entities::Provider>>();
}
}  // namespace

void to_json(nlohmann::ordered_json& j, const DisassociateAccountRequest& request) {
    j = nlohmann::ordered_json::object();
    j["tenantId"] = request.TenantId();
    j["accountId"] = request.AccountId();
}

void from_json(const nlohmann::ordered_json& j, RecoverAccountResponse& response) {
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "the reply is not an object", &j);
    response.Account.reset();
    if (auto it = j.find("account"); it != j.end() && !it->is_null()) {
        response.Account = it->get<Entities::PlayerAccount>();
    }
    response.Providers = ReadProviders(j);
}

void from_json(const nlohmann::ordered_json& j, GetPlayerProvidersResponse& response) {
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "the reply is not an object", &j);
    response.Providers = ReadProviders(j);
}

}  // namespace Orvane::Platform::Account::Models
