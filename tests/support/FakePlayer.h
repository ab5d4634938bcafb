#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "Runtime/Core/Player/IPlatformPlayer.h"

// A player record holding what the test gives it; its public id is its account id. Set the
// fields before the record is shared with code under test.
class FakePublicPlayer : public Orvane::Platform::IPlatformPlayer {
public:
    explicit FakePublicPlayer(std::string accountId = "acc-1") : accountId(std::move(accountId)) {}

    std::string Name() const override { return name; }
    std::string PrivatePlayerId() const override { return privateId; }
    std::string PublicPlayerId() const override { return accountId; }
    std::string AccountId() const override { return accountId; }
    std::optional<std::string> AuthenticationToken() const override { return token; }
    std::chrono::system_clock::time_point BannedUntil() const override { return {}; }
    std::optional<std::string> BanReason() const override { return std::nullopt; }

    std::string accountId;
    std::string name;
    std::string privateId;
    std::optional<std::string> token;
};

// The same record, taking account data as the SDK's own player does: the account's id becomes
// its account id.
class FakePlayer : public FakePublicPlayer, public Orvane::Platform::IPlatformPrivatePlayer {
public:
    using FakePublicPlayer::FakePublicPlayer;

    void UpdatePlayer(const Orvane::Platform::Account::IPlayerAccount& account) override { accountId = account.Id(); }
};
