#pragma once

#include <optional>
#include <string>
#include <utility>

#include "Runtime/Core/Account/PlayerAccount.h"

// An account record holding what the test gives it. Counts how often its id, tenant and token
// are read, for code that must read them once.
class FakeAccount : public Orvane::Platform::Account::Entities::PlayerAccount {
public:
    explicit FakeAccount(std::string id = "acc-1", std::optional<std::string> token = "t",
                         std::optional<std::string> banReason = std::nullopt, TimePoint bannedUntil = {})
        : id(std::move(id)), token(std::move(token)), banReason(std::move(banReason)), bannedUntil(bannedUntil) {}

    std::string Id() const override { return ++reads, id; }
    std::string TenantId() const override { return ++reads, tenant; }
    std::optional<std::string> SecurityToken() const override { return ++reads, token; }
    TimePoint BannedUntil() const override { return bannedUntil; }
    std::optional<std::string> BanReason() const override { return banReason; }

    std::string id;
    std::string tenant;
    std::optional<std::string> token;
    std::optional<std::string> banReason;
    TimePoint bannedUntil;
    mutable int reads = 0;
};
