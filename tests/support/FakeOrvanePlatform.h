/*
 * Lets a test supply just the platform services its code touches. Each settable service is a
 * public shared_ptr that its getter copies out on every call, so an assignment counts from the
 * next call on, while earlier callers keep the object they were given. The pointers start null, so
 * a service the test forgot to set reads the same as one that has no field here.
 */
#pragma once

#include <memory>

#include "Runtime/Core/IOrvanePlatform.h"

// A platform SDK facade whose services are whatever the test puts in; the rest read as null.
class FakeOrvanePlatform : public Orvane::Platform::IOrvanePlatform {
public:
    // A constant, so code that branches on the environment takes its production path in tests that
    // use this facade.
    Orvane::Platform::PlatformEnvironment Environment() const override {
        return Orvane::Platform::PlatformEnvironment::Production;
    }
    std::shared_ptr<Orvane::Platform::Account::IPlatformAccountManager> Account() const override { return account; }
    // No field stands behind this getter, so a test that needs the service overrides it in a
    // subclass. The same holds for the other getters that return nullptr.
    std::shared_ptr<Orvane::Platform::IPlatformDeviceInfo> DeviceInfo() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::IPlatformIdentification> Identification() const override { return identification; }
    std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> Logger() const override { return logger; }
    std::shared_ptr<Orvane::Platform::IPlatformNetworking> NetworkClient() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::Telemetry::IPlatformTelemetry> Telemetry() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::PlayerConsent::IPlayerConsent> PlayerConsent() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::TrackingTransparency::ITrackingTransparency> TrackingTransparency() const override {
        return nullptr;
    }
    std::shared_ptr<Orvane::Platform::Adjust::IAdjust> Adjust() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::DeepLink::IDeepLinkService> DeepLink() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::UserReport::IUserReport> UserReport() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::Analytics::IAnalytics> Analytics() const override { return nullptr; }
    std::shared_ptr<KMR::Modules::IAnalytics> LegacyAnalytics() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::Leaderboards::ILeaderboardsService> Leaderboards() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::Friends::IFriendsService> Friends() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::Notifications::INotificationCenter> NotificationCenter() const override {
        return nullptr;
    }
    std::shared_ptr<Orvane::Platform::Audience::IAudiences> Audiences() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::Purchases::IPurchases> Purchases() const override { return purchases; }
    std::shared_ptr<Orvane::Platform::Wallet::IWallet> Wallet() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::Store::IStore> Store() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::Clans::IClansCenter> Clans() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnection> MetagameConnection() const override {
        return connection;
    }
    std::shared_ptr<Orvane::Platform::Singular::ISingular> Singular() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::Configuration::IConfiguration> Configuration() const override { return nullptr; }
    std::shared_ptr<Orvane::Platform::IPlatformExperimental> Experimental() const override { return nullptr; }
    // Counted only: the service pointers are neither reset nor disposed, so they can still be read
    // afterwards and a test can check that disposal happened exactly once.
    void Dispose() override { ++disposals; }

    // A FakeAccountManager fits here. Fill its sets before handing the platform over if the code
    // under test asks about providers as it starts.
    std::shared_ptr<Orvane::Platform::Account::IPlatformAccountManager> account;
    std::shared_ptr<Orvane::Platform::IPlatformIdentification> identification;
    std::shared_ptr<Orvane::Platform::Logging::IPlatformLogger> logger;
    // Getters expose the interface type, so a test that stores a FakeMetagameConnection here keeps
    // its own pointer of that type to reach Reply, Fail and Push.
    std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnection> connection;
    std::shared_ptr<Orvane::Platform::Purchases::IPurchases> purchases;
    int disposals = 0;
};
