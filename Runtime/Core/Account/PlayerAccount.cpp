/*
 * Converts accounts, their device data and provider links to and from JSON, and copies accounts
 * and device data out of their interfaces into plain values. Reading accepts absent and null
 * members, but a text member of another kind throws; dates never throw for their kind and become
 * unset instead. Writing an account puts out every member, with null for a missing optional text
 * and a fixed date for an unset one, so the readers here get the same state back. Member names
 * appear once in a reader and once in a writer, and the two must stay equal.
 */
#include "Runtime/Core/Account/PlayerAccount.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/loop/Clock.h"

namespace Orvane::Platform::Account::Entities {

namespace {

// Stands for an unset date in the JSON. It lies before 1970, so ReadDate turns it back into unset.
constexpr const char* kUnsetDate = "0001-01-01T00:00:00";

// A text member; absent and null keep the default, any other kind is a type error.
void ReadText(const nlohmann::ordered_json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    out = it->get<std::string>();
}

// Absent and null both give no value, while an empty string counts as present and stays an empty
// text.
std::optional<std::string> ReadOptionalText(const nlohmann::ordered_json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    return it->get<std::string>();
}

// The clock's epoch, a default time_point, means unset. A member that is absent, not a string or
// not parseable gives that value, so one bad date doesn't reject the whole account.
std::chrono::system_clock::time_point ReadDate(const nlohmann::ordered_json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return {};
    const auto milliseconds = engine::ParseRoundTrip(it->get<std::string>());
    // Outside what the clock can hold (the year-1 minimum among them) counts as unset.
    constexpr std::int64_t kLimit = 9'000'000'000'000LL;  // about the year 2255
    // On a clock that counts nanoseconds in 64 bits, the limit of 9e12 ms becomes 9e18 ns, just
    // under the maximum of about 9.22e18; a larger value could overflow in the conversion below.
    // Zero is refused along with negatives because it equals the unset value.
    if (!milliseconds || *milliseconds <= 0 || *milliseconds > kLimit) return {};
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(*milliseconds));
}

// Keeps whole milliseconds; anything finer is dropped.
std::string WriteDate(std::chrono::system_clock::time_point value) {
    if (value == std::chrono::system_clock::time_point{}) return kUnsetDate;
    return engine::FormatRoundTrip(
        std::chrono::duration_cast<std::chrono::milliseconds>(value.time_since_epoch()).count());
}

}  // namespace

// Copies through the getters, so any implementation can be the source. A new field has to be added
// to this list too, or copies lose it.
PlayerAccountData::PlayerAccountData(const IPlayerAccountData& other)
    : fiu(other.Fiu()),
      bundleId(other.BundleId()),
      platform(other.Platform()),
      buildNumber(other.BuildNumber()),
      deviceType(other.DeviceType()),
      clientVersion(other.ClientVersion()),
      language(other.Language()),
      osVersion(other.OsVersion()),
      region(other.Region()) {}

void from_json(const nlohmann::ordered_json& j, PlayerAccountData& data) {
    // find on a non-object just reports the key as absent, so without this check an array or a
    // number would pass as empty data.
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "accountData is not an object", &j);
    // Each call starts from an empty text and always runs the setter, so an absent or null member
    // clears what the target held before.
    const auto read = [&](const char* key, void (PlayerAccountData::*set)(std::string)) {
        std::string text;
        ReadText(j, key, text);
        (data.*set)(std::move(text));
    };
    read("fiu", &PlayerAccountData::SetFiu);
    read("bundleId", &PlayerAccountData::SetBundleId);
    read("platform", &PlayerAccountData::SetPlatform);
    read("buildNumber", &PlayerAccountData::SetBuildNumber);
    read("deviceType", &PlayerAccountData::SetDeviceType);
    read("clientVersion", &PlayerAccountData::SetClientVersion);
    read("language", &PlayerAccountData::SetLanguage);
    read("osVersion", &PlayerAccountData::SetOsVersion);
    read("region", &PlayerAccountData::SetRegion);
}

PlayerAccount::PlayerAccount(const IPlayerAccount& other)
    : tenantId(other.TenantId()),
      id(other.Id()),
      securityToken(other.SecurityToken()),
      bannedUntil(other.BannedUntil()),
      banReason(other.BanReason()),
      lastLogin(other.LastLogin()),
      createdAt(other.CreatedAt()),
      updatedAt(other.UpdatedAt()),
      accountData(other.AccountData()) {}

void from_json(const nlohmann::ordered_json& j, PlayerAccount& account) {
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "the account is not an object", &j);
    // Fills a local first, so a type error in any member, nested device data included, leaves the
    // caller's account unchanged.
    PlayerAccount read;
    ReadText(j, "tenantId", read.tenantId);
    ReadText(j, "id", read.id);
    read.securityToken = ReadOptionalText(j, "securityToken");
    read.bannedUntil = ReadDate(j, "bannedUntil");
    read.banReason = ReadOptionalText(j, "banReason");
    read.lastLogin = ReadDate(j, "lastLogin");
    read.createdAt = ReadDate(j, "createdAt");
    read.updatedAt = ReadDate(j, "updatedAt");
    if (auto it = j.find("accountData"); it != j.end() && !it->is_null()) it->get_to(read.accountData);
    account = std::move(read);
}

void to_json(nlohmann::ordered_json& j, const Provider& provider) {
    // The library turns a list made up only of pairs with a text first into an object, not an
    // array.
    j = {{"providerName", provider.ProviderName}, {"providerUserId", provider.ProviderUserId}};
}

// Writes straight into the target: an absent or null member keeps its earlier value, and a type
// error in the second member comes after the first was set.
void from_json(const nlohmann::ordered_json& j, Provider& provider) {
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "the provider is not an object", &j);
    ReadText(j, "providerName", provider.ProviderName);
    ReadText(j, "providerUserId", provider.ProviderUserId);
}

}  // namespace Orvane::Platform::Account::Entities

namespace Orvane::Platform::Account {

// Takes the interface and sits in its namespace, so the library's argument-dependent lookup finds
// it for every implementation.
void to_json(nlohmann::ordered_json& j, const IPlayerAccountData& data) {
    j = nlohmann::ordered_json::object();
    j["fiu"] = data.Fiu();
    j["bundleId"] = data.BundleId();
    j["platform"] = data.Platform();
    j["buildNumber"] = data.BuildNumber();
    j["deviceType"] = data.DeviceType();
    j["clientVersion"] = data.ClientVersion();
    j["language"] = data.Language();
    j["osVersion"] = data.OsVersion();
    j["region"] = data.Region();
}

void to_json(nlohmann::ordered_json& j, const IPlayerAccount& account) {
    j = nlohmann::ordered_json::object();
    j["tenantId"] = account.TenantId();
    j["id"] = account.Id();
    // The token is written as the account holds it, so any protection has to be applied before
    // this conversion.
    j["securityToken"] = account.SecurityToken() ? nlohmann::ordered_json(*account.SecurityToken()) : nullptr;
    j["bannedUntil"] = Entities::WriteDate(account.BannedUntil());
    j["banReason"] = account.BanReason() ? nlohmann::ordered_json(*account.BanReason()) : nullptr;
    j["lastLogin"] = Entities::WriteDate(account.LastLogin());
    j["createdAt"] = Entities::WriteDate(account.CreatedAt());
    j["updatedAt"] = Entities::WriteDate(account.UpdatedAt());
    j["accountData"] = account.AccountData();
}

}  // namespace Orvane::Platform::Account
