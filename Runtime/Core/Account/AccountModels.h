/*
 * Plain carriers for the request and reply bodies exchanged with the account backend, paired with
 * JSON conversions declared in the same namespace so that nlohmann can find them. An empty
 * optional marks a value that the reply or the stored account did not have.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Core/Account/PlayerAccount.h"

// The JSON bodies of the account backend's calls.
namespace Orvane::Platform::Account::Entities::Models {

struct CreateRequest {
    std::string TenantId;
    std::string Id;  // the account id the device proposes
    PlayerAccountData AccountData;
};
void to_json(nlohmann::ordered_json& j, const CreateRequest& request);

struct CreateResponse {
    // Empty when the reply has no account or a null one; PlatformAccountManager::Create treats
    // that as a failure even without a network error.
    std::optional<PlayerAccount> Account;
};
void from_json(const nlohmann::ordered_json& j, CreateResponse& response);

struct AuthenticateRequest {
    std::string TenantId;
    std::string AccountId;
    std::optional<std::string> SecurityToken;
    PlayerAccountData AccountData;
};
void to_json(nlohmann::ordered_json& j, const AuthenticateRequest& request);

// Only the status of this reply is used.
struct AuthenticateResponse {
    std::string Id;
};
void from_json(const nlohmann::ordered_json& j, AuthenticateResponse& response);

}  // namespace Orvane::Platform::Account::Entities::Models

namespace Orvane::Platform::Account::Models {

// Both ids are fixed at construction; the accessors return references that stay valid only while
// the request lives.
class DisassociateAccountRequest {
public:
    DisassociateAccountRequest(std::string tenantId, std::string accountId)
        : tenantId(std::move(tenantId)), accountId(std::move(accountId)) {}
    const std::string& TenantId() const { return tenantId; }
    const std::string& AccountId() const { return accountId; }

private:
    std::string tenantId;
    std::string accountId;
};
void to_json(nlohmann::ordered_json& j, const DisassociateAccountRequest& request);

struct RecoverAccountResponse {
    std::optional<Entities::PlayerAccount> Account;
    // Empty both for a missing list and for an empty one, so the two cannot be told apart.
    std::vector<Entities::Provider> Providers;
};
void from_json(const nlohmann::ordered_json& j, RecoverAccountResponse& response);

struct GetPlayerProvidersResponse {
    std::vector<Entities::Provider> Providers;
};
void from_json(const nlohmann::ordered_json& j, GetPlayerProvidersResponse& response);

}  // namespace Orvane::Platform::Account::Models
