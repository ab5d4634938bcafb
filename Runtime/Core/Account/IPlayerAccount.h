#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Orvane::Platform::Account {

// The account record the account manager hands out after a successful create or authenticate.
class IPlayerAccount {
public:
    virtual ~IPlayerAccount() = default;
    // The account id (UUID text).
    virtual std::string Id() const = 0;
    // The tenant the account belongs to.
    virtual std::string TenantId() const = 0;
    virtual std::optional<std::string> SecurityToken() const = 0;
    virtual std::chrono::system_clock::time_point BannedUntil() const = 0;
    virtual std::optional<std::string> BanReason() const = 0;
};

}  // namespace Orvane::Platform::Account
