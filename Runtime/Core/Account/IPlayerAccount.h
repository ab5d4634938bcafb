#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Orvane::Platform::Account {

// The device data an account is created or authenticated with.
class IPlayerAccountData {
public:
    virtual ~IPlayerAccountData() = default;
    virtual const std::string& Fiu() const = 0;
    virtual void SetFiu(std::string value) = 0;
    virtual const std::string& BundleId() const = 0;
    virtual void SetBundleId(std::string value) = 0;
    virtual const std::string& Platform() const = 0;
    virtual void SetPlatform(std::string value) = 0;
    virtual const std::string& BuildNumber() const = 0;
    virtual void SetBuildNumber(std::string value) = 0;
    virtual const std::string& DeviceType() const = 0;
    virtual void SetDeviceType(std::string value) = 0;
    virtual const std::string& ClientVersion() const = 0;
    virtual void SetClientVersion(std::string value) = 0;
    virtual const std::string& Language() const = 0;
    virtual void SetLanguage(std::string value) = 0;
    virtual const std::string& OsVersion() const = 0;
    virtual void SetOsVersion(std::string value) = 0;
    virtual const std::string& Region() const = 0;
    virtual void SetRegion(std::string value) = 0;
};

// The platform account as the backend returns it and the device keeps it. The dates and the ban
// reason are filled only when the record is read from JSON.
class IPlayerAccount {
public:
    virtual ~IPlayerAccount() = default;
    virtual std::string TenantId() const = 0;
    virtual void SetTenantId(std::string value) = 0;
    // The account id (UUID text).
    virtual std::string Id() const = 0;
    virtual void SetId(std::string value) = 0;
    // The account's secret credential.
    virtual std::optional<std::string> SecurityToken() const = 0;
    virtual void SetSecurityToken(std::optional<std::string> value) = 0;
    // The zero date (the Unix epoch) when never set, as for the other dates.
    virtual std::chrono::system_clock::time_point BannedUntil() const = 0;
    virtual std::optional<std::string> BanReason() const = 0;
    virtual std::chrono::system_clock::time_point LastLogin() const = 0;
    virtual std::chrono::system_clock::time_point CreatedAt() const = 0;
    virtual std::chrono::system_clock::time_point UpdatedAt() const = 0;
    virtual const IPlayerAccountData& AccountData() const = 0;
    // Copies the values of `value`.
    virtual void SetAccountData(const IPlayerAccountData& value) = 0;
};

}  // namespace Orvane::Platform::Account
