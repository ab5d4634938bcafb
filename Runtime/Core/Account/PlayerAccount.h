#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Core/Account/IPlayerAccount.h"

namespace Orvane::Platform::Account {

// The device data under its JSON keys, in declaration order.
void to_json(nlohmann::ordered_json& j, const IPlayerAccountData& data);
// Keys "tenantId", "id", "securityToken", "bannedUntil", "banReason", "lastLogin", "createdAt",
// "updatedAt", "accountData". Dates are ISO 8601 round-trip text; an unset date is written as
// "0001-01-01T00:00:00" and any date that cannot be read counts as unset. Reading throws
// nlohmann's type error for a non-object or a non-text value.
void to_json(nlohmann::ordered_json& j, const IPlayerAccount& account);

}  // namespace Orvane::Platform::Account

namespace Orvane::Platform::Account::Entities {

class PlayerAccountData : public IPlayerAccountData {
public:
    PlayerAccountData() = default;
    // A copy of any device-data record.
    explicit PlayerAccountData(const IPlayerAccountData& other);

    const std::string& Fiu() const override { return fiu; }
    void SetFiu(std::string value) override { fiu = std::move(value); }
    const std::string& BundleId() const override { return bundleId; }
    void SetBundleId(std::string value) override { bundleId = std::move(value); }
    const std::string& Platform() const override { return platform; }
    void SetPlatform(std::string value) override { platform = std::move(value); }
    const std::string& BuildNumber() const override { return buildNumber; }
    void SetBuildNumber(std::string value) override { buildNumber = std::move(value); }
    const std::string& DeviceType() const override { return deviceType; }
    void SetDeviceType(std::string value) override { deviceType = std::move(value); }
    const std::string& ClientVersion() const override { return clientVersion; }
    void SetClientVersion(std::string value) override { clientVersion = std::move(value); }
    const std::string& Language() const override { return language; }
    void SetLanguage(std::string value) override { language = std::move(value); }
    const std::string& OsVersion() const override { return osVersion; }
    void SetOsVersion(std::string value) override { osVersion = std::move(value); }
    const std::string& Region() const override { return region; }
    void SetRegion(std::string value) override { region = std::move(value); }

private:
    std::string fiu, bundleId, platform, buildNumber, deviceType, clientVersion, language, osVersion, region;
};

// JSON keys "fiu", "bundleId", "platform", "buildNumber", "deviceType", "clientVersion",
// "language", "osVersion", "region"; missing keys stay empty.
void from_json(const nlohmann::ordered_json& j, PlayerAccountData& data);

class PlayerAccount : public IPlayerAccount {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    PlayerAccount() = default;
    PlayerAccount(const IPlayerAccount& other);  // NOLINT: a copy of any account record

    std::string TenantId() const override { return tenantId; }
    void SetTenantId(std::string value) override { tenantId = std::move(value); }
    std::string Id() const override { return id; }
    void SetId(std::string value) override { id = std::move(value); }
    std::optional<std::string> SecurityToken() const override { return securityToken; }
    void SetSecurityToken(std::optional<std::string> value) override { securityToken = std::move(value); }
    TimePoint BannedUntil() const override { return bannedUntil; }
    std::optional<std::string> BanReason() const override { return banReason; }
    TimePoint LastLogin() const override { return lastLogin; }
    TimePoint CreatedAt() const override { return createdAt; }
    TimePoint UpdatedAt() const override { return updatedAt; }
    const IPlayerAccountData& AccountData() const override { return accountData; }
    void SetAccountData(const IPlayerAccountData& value) override { accountData = PlayerAccountData(value); }

    friend void from_json(const nlohmann::ordered_json& j, PlayerAccount& account);

private:
    std::string tenantId;
    std::string id;
    std::optional<std::string> securityToken;
    TimePoint bannedUntil{};
    std::optional<std::string> banReason;
    TimePoint lastLogin{};
    TimePoint createdAt{};
    TimePoint updatedAt{};
    PlayerAccountData accountData;
};


// A provider linked to an account, as the backend lists it.
struct Provider {
    std::string ProviderName;
    std::string ProviderUserId;
};
void to_json(nlohmann::ordered_json& j, const Provider& provider);
void from_json(const nlohmann::ordered_json& j, Provider& provider);

}  // namespace Orvane::Platform::Account::Entities
