#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Core/Identification/IPlatformIdentification.h"
#include "tests/support/FakePlayer.h"

// An identification with fixed answers, for tests of the services that read it; the player and
// the game token are the fields below. Override what else a test needs.
class IdentificationStub : public Orvane::Platform::IPlatformIdentification {
public:
    std::shared_ptr<Orvane::Platform::IPlatformPlayer> Player() const override { return player; }
    engine::Event<std::shared_ptr<Orvane::Platform::IPlatformPlayer>>& PlayerUpdated() override { return updated; }
    std::string DeviceId() const override { return "device-1"; }
    std::string AdId() const override { return ""; }
    std::string BundleId() const override { return "com.orvaneworks.game"; }
    std::string GameTokenId() const override { return gameTokenId; }
    std::string TenantId() const override {
        return GameTokenId() + ":" + Orvane::Platform::PlatformEnvironmentExtension::ToLowercaseString(Environment());
    }
    Orvane::Platform::PlatformEnvironment Environment() const override {
        return Orvane::Platform::PlatformEnvironment::Production;
    }
    std::string PlatformVersion() const override { return "1.33.1"; }
    std::string GameVersion() const override { return "3.0"; }
    std::string GameBuildNumber() const override { return "1"; }
    std::shared_ptr<Orvane::Platform::IInstallInfo> CurrentInstall() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::IInstallInfo> FirstInstall() const override { return nullptr; }
    bool IsReinstall() const override { return false; }
    bool IsFirstSession() const override { return true; }
    std::int64_t SessionCount() const override { return 1; }
    std::chrono::system_clock::time_point CurrentSessionStartDate() const override { return {}; }
    std::chrono::system_clock::time_point PreviousSessionStartDate() const override { return {}; }

    std::shared_ptr<Orvane::Platform::IPlatformPlayer> player = std::make_shared<FakePlayer>("acc-1");
    std::string gameTokenId = "token-1";

private:
    engine::Event<std::shared_ptr<Orvane::Platform::IPlatformPlayer>> updated;
};
