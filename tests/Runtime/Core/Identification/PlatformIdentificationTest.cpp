#include "Runtime/Core/Identification/PlatformIdentification.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Core/Utilities/Exception.h"
#include "engine/io/File.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/CountingIdGenerator.h"
#include "tests/support/FakeAccount.h"
#include "tests/support/FakeFileSavers.h"
#include "tests/support/FakePlayer.h"
#include "tests/support/FakeTrackingTransparency.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedAccountManager.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform;
using nlohmann::ordered_json;
using platform::java::AndroidDevice;
using platform::java::AndroidDeviceState;

constexpr std::int64_t kFirstLaunch = 1766700000;

// The player the identification is built with; its token must never reach the file.
std::shared_ptr<FakePlayer> PhonePlayer() {
    auto player = std::make_shared<FakePlayer>("acc-1");
    player->name = "Headless Phone";
    player->privateId = "private-1";
    player->token = "secret-token";
    return player;
}

// Consent granted, with the advertising id the identification reports.
std::shared_ptr<FakeTrackingTransparency> GrantedTracking() {
    auto tracking = std::make_shared<FakeTrackingTransparency>();
    tracking->adId = "consent-ad-id";
    tracking->Resolve(TrackingTransparency::TrackingTransparencyStatus::Granted);
    return tracking;
}

class FixedDates : public IDateGenerator {
public:
    std::chrono::system_clock::time_point Now() override {
        return std::chrono::system_clock::time_point(std::chrono::seconds(now));
    }
    std::int64_t NowUnixTimeInSeconds() override { return now; }
    std::int64_t now = kFirstLaunch;
};

class FixedGameData : public IGameData {
public:
    std::string Version() const override { return "3.0"; }
    std::string BundleId() const override { return "com.orvaneworks.game"; }
};

class PlatformIdentificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::java::JavaVm::ResetForTests();
        AndroidActivityAccessor::ResetForTests();
    }
    void TearDown() override {
        AndroidActivityAccessor::ResetForTests();
        platform::java::JavaVm::ResetForTests();
    }

    std::string Storage() const { return folder / "Production-Data"; }
    std::string File() const { return Storage() + "/platform_identification.json"; }
    ordered_json Stored() const { return ordered_json::parse(engine::ReadFile(File()).value_or("null")); }
    void WriteStored(const std::string& text) const {
        ASSERT_TRUE(engine::CreateFolder(Storage()));
        ASSERT_TRUE(engine::AtomicWrite(File(), text));
    }

    std::unique_ptr<PlatformIdentification> Make(PlatformEnvironment environment = PlatformEnvironment::Production,
                                                 std::optional<std::string> legacyZarvoId = std::nullopt,
                                                 std::shared_ptr<IIdentificationService> service = nullptr,
                                                 std::shared_ptr<IPlatformPlayer> who = nullptr) {
        return std::make_unique<PlatformIdentification>(
            "P", environment, who ? who : player, tracking,
            PlatformIdentificationOptions("platform_identification.json", Storage()), std::move(service),
            std::make_shared<FixedGameData>(), dates, ids, std::move(legacyZarvoId));
    }

    TempFolder folder;
    std::shared_ptr<FakePlayer> player = PhonePlayer();
    std::shared_ptr<FakeTrackingTransparency> tracking = GrantedTracking();
    std::shared_ptr<FixedDates> dates = std::make_shared<FixedDates>();
    std::shared_ptr<CountingIdGenerator> ids = std::make_shared<CountingIdGenerator>("install-");
};

ordered_json StoredPlayerJson(const std::string& type = "PlatformPlayer") {
    return {{"$type", type},       {"name", "Headless Phone"},    {"accountId", "acc-1"},
            {"privateId", "private-1"}, {"publicId", "acc-1"}, {"authenticationToken", ""},
            {"banReason", ""}};
}

ordered_json StoredInstall(const std::string& id, std::int64_t time) {
    return {{"player", StoredPlayerJson()}, {"platformVersion", "1.33.1"}, {"gameVersion", "3.0"},
            {"gameBuildNumber", "1"},       {"gameInstallId", id},         {"gameInstallTimestamp", time}};
}

ordered_json StoredRecord(const std::string& current, const std::string& first, std::int64_t sessions) {
    return {{"player", StoredPlayerJson()},
            {"currentInstall", StoredInstall(current, kFirstLaunch)},
            {"firstInstall", StoredInstall(first, kFirstLaunch)},
            {"sessionCount", sessions},
            {"lastSessionStartTimestamp", kFirstLaunch}};
}

TEST_F(PlatformIdentificationTest, FreshLaunchMakesOneInstallAndWritesTheRecord) {
    LogCapture log;
    auto identification = Make();

    EXPECT_EQ(identification->DeviceId(), "install-1");
    EXPECT_EQ(identification->CurrentInstall()->GameInstallId(), "install-1");
    EXPECT_FALSE(identification->IsReinstall());
    EXPECT_TRUE(identification->IsFirstSession());
    EXPECT_EQ(identification->SessionCount(), 1);
    EXPECT_EQ(identification->Player(), player);
    EXPECT_EQ(identification->AdId(), "consent-ad-id");
    EXPECT_EQ(identification->GameBuildNumber(), "1");
    EXPECT_EQ(identification->PlatformVersion(), "1.33.1");
    EXPECT_EQ(identification->CurrentSessionStartDate(),
              std::chrono::system_clock::time_point(std::chrono::seconds(kFirstLaunch)));
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{
                               "[Identification] Platform running for TenantID P:production",
                               "[Identification] No data found on storage. Generating new identification data."}));

    // The player is kept by type tag and without its token.
    EXPECT_EQ(engine::ReadFile(File()), StoredRecord("install-1", "install-1", 1).dump());
}

TEST_F(PlatformIdentificationTest, LaterLaunchesCountSessionsAndKeepTheInstall) {
    Make();
    dates->now = kFirstLaunch + 100;
    LogCapture log;
    auto second = Make();
    EXPECT_TRUE(log.Contains("[Identification] Loading stored data."));
    EXPECT_EQ(second->SessionCount(), 2);
    EXPECT_FALSE(second->IsFirstSession());
    EXPECT_EQ(second->DeviceId(), "install-1");
    EXPECT_EQ(second->CurrentInstall()->GameInstallId(), "install-1");
    EXPECT_EQ(ids->count, 1);
    // The live record replaces the stored copy.
    EXPECT_EQ(second->Player(), player);
    EXPECT_EQ(second->CurrentSessionStartDate(),
              std::chrono::system_clock::time_point(std::chrono::seconds(kFirstLaunch + 100)));

    // Only the stored start is kept, so the previous session stays the first one's.
    dates->now = kFirstLaunch + 200;
    auto third = Make();
    EXPECT_EQ(third->SessionCount(), 3);
    EXPECT_EQ(third->PreviousSessionStartDate(),
              std::chrono::system_clock::time_point(std::chrono::seconds(kFirstLaunch)));
    EXPECT_EQ(Stored()["sessionCount"], 3);
}

TEST_F(PlatformIdentificationTest, LegacyFirstInstallBecomesTheDevice) {
    AndroidDevice::Get().Script([](AndroidDeviceState& s) {
        s.legacyFirstInstallId = "legacy-first";
        s.legacyFirstInstallTimestamp = 1500000000;
    });
    auto identification = Make();
    EXPECT_EQ(identification->DeviceId(), "legacy-first");
    EXPECT_EQ(identification->FirstInstall()->GameInstallDate(),
              std::chrono::system_clock::time_point(std::chrono::seconds(1500000000)));
    EXPECT_EQ(identification->CurrentInstall()->GameInstallId(), "install-1");
    EXPECT_TRUE(identification->IsReinstall());
    EXPECT_EQ(Stored()["firstInstall"]["gameInstallId"], "legacy-first");
}

TEST_F(PlatformIdentificationTest, LegacyFirstInstallWithoutTimeOrIdIsIgnored) {
    AndroidDevice::Get().Script([](AndroidDeviceState& s) {
        s.legacyFirstInstallId = "legacy-first";
        s.legacyFirstInstallTimestamp = 0;
    });
    EXPECT_EQ(Make()->DeviceId(), "install-1");
}

TEST_F(PlatformIdentificationTest, StoredInstallTakesTheLegacyInstallIdAndKeepsItsTime) {
    WriteStored(StoredRecord("install-9", "install-9", 4).dump());
    AndroidDevice::Get().Script([](AndroidDeviceState& s) { s.legacyInstallIds["zarvo-app"] = "legacy-current"; });
    auto identification = Make(PlatformEnvironment::Production, "zarvo-app");
    EXPECT_EQ(identification->CurrentInstall()->GameInstallId(), "legacy-current");
    EXPECT_EQ(identification->CurrentInstall()->GameInstallDate(), std::chrono::system_clock::time_point(std::chrono::seconds(kFirstLaunch)));
    EXPECT_EQ(identification->DeviceId(), "install-9");
    EXPECT_EQ(identification->SessionCount(), 5);
    EXPECT_EQ(Stored()["currentInstall"]["gameInstallId"], "legacy-current");

    // Without the legacy analytics app id the legacy install is not asked for.
    WriteStored(StoredRecord("install-9", "install-9", 4).dump());
    EXPECT_EQ(Make()->CurrentInstall()->GameInstallId(), "install-9");
}

struct TenantCase {
    PlatformEnvironment environment;
    const char* tenant;
};

class TenantIds : public PlatformIdentificationTest, public ::testing::WithParamInterface<TenantCase> {};

TEST_P(TenantIds, AreTheProjectAndTheEnvironmentsServiceText) {
    EXPECT_EQ(Make(GetParam().environment)->TenantId(), GetParam().tenant);
}

INSTANTIATE_TEST_SUITE_P(Table, TenantIds, ::testing::Values(TenantCase{PlatformEnvironment::Production, "P:production"},
                                                              TenantCase{PlatformEnvironment::Internal, "P:staging"},
                                                              TenantCase{PlatformEnvironment::Sandbox, "P:development"},
                                                              TenantCase{PlatformEnvironment::Alpha, "P:alpha"}));

// The file is outside input: only the one player type this SDK writes may be read from it.
struct BadFileCase {
    const char* name;
    std::string text;
};

class BadFiles : public PlatformIdentificationTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFiles, AreDiscardedAndANewIdentificationIsMade) {
    WriteStored(GetParam().text);
    LogCapture log;
    auto identification = Make();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "[Identification] Failed to load stored data. Generating new identification data."});
    bool explained = false;
    for (const auto& line : log.Infos()) explained |= line.starts_with("[Identification] Error when loading data: ");
    EXPECT_TRUE(explained);
    EXPECT_EQ(identification->DeviceId(), "install-1");
    EXPECT_EQ(identification->SessionCount(), 1);
    EXPECT_EQ(identification->Player(), player);
    EXPECT_EQ(engine::ReadFile(File()), StoredRecord("install-1", "install-1", 1).dump());
}

ordered_json WithTopPlayer(ordered_json player) {
    auto record = StoredRecord("install-9", "install-9", 4);
    record["player"] = std::move(player);
    return record;
}

ordered_json WithInstallPlayer(ordered_json player) {
    auto record = StoredRecord("install-9", "install-9", 4);
    record["firstInstall"]["player"] = std::move(player);
    return record;
}

ordered_json WithoutTag() {
    auto player = StoredPlayerJson();
    player.erase("$type");
    return player;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFiles,
    ::testing::Values(
        BadFileCase{"OtherTypeName", WithTopPlayer(StoredPlayerJson("System.Diagnostics.Process, System")).dump()},
        BadFileCase{"QualifiedTypeName",
                    WithTopPlayer(StoredPlayerJson("Orvane.Platform.PlatformPlayer, Orvane.Platform")).dump()},
        BadFileCase{"TagInOtherCase", WithTopPlayer(StoredPlayerJson("platformplayer")).dump()},
        BadFileCase{"NoTag", WithTopPlayer(WithoutTag()).dump()},
        BadFileCase{"TagNotText", [] {
                        auto p = StoredPlayerJson();
                        p["$type"] = 1;
                        return WithTopPlayer(p).dump();
                    }()},
        BadFileCase{"OtherTypeInAnInstall", WithInstallPlayer(StoredPlayerJson("Evil")).dump()},
        BadFileCase{"PlayerNotAnObject", WithTopPlayer("acc-1").dump()},
        BadFileCase{"NotJson", "{\"player\": "},
        BadFileCase{"NotAnObject", "[1, 2]"},
        BadFileCase{"CountNotANumber", R"({"sessionCount": "many"})"},
        BadFileCase{"NegativeCount", R"({"sessionCount": -3})"},
        BadFileCase{"InstallNotAnObject", R"({"currentInstall": "x"})"},
        BadFileCase{"IdNotText", R"({"firstInstall": {"gameInstallId": 7}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformIdentificationTest, TheAcceptedTagRestoresThePlayerOfEachInstall) {
    auto record = StoredRecord("install-9", "install-9", 4);
    record["firstInstall"]["player"]["accountId"] = "older-account";
    WriteStored(record.dump());
    auto identification = Make();
    const auto stored = identification->FirstInstall()->Player();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->AccountId(), "older-account");
    EXPECT_EQ(stored->AuthenticationToken(), std::nullopt);
    EXPECT_EQ(identification->SessionCount(), 5);
}

TEST_F(PlatformIdentificationTest, ABlankFileCountsAsNoData) {
    WriteStored("  \n\t ");
    LogCapture log;
    Make();
    EXPECT_TRUE(log.Contains("[Identification] No data found on storage. Generating new identification data."));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PlatformIdentificationTest, VerificationProblemsAreLoggedAndTolerated) {
    tracking->adId = "";
    WriteStored(R"({"sessionCount": 6})");
    LogCapture log;
    auto identification = Make();
    EXPECT_TRUE(log.Contains(
        "[Identification] Error when verifying data: DeviceId is null or empty, AdId is null or empty"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[Identification] Data verification failed."});
    EXPECT_EQ(identification->SessionCount(), 7);
}

TEST_F(PlatformIdentificationTest, AnUnreadableFileIsTreatedAsACorruptOne) {
    auto saver = std::make_shared<UnreadableFileSaver>();
    LogCapture log;
    auto identification =
        Make(PlatformEnvironment::Production, std::nullopt, std::make_shared<IdentificationService>(saver));
    EXPECT_TRUE(log.Contains("[Identification] Error when loading data: Permission denied"));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "[Identification] Failed to load stored data. Generating new identification data."});
    EXPECT_EQ(identification->DeviceId(), "install-1");
    EXPECT_EQ(saver->written, StoredRecord("install-1", "install-1", 1).dump());
}

TEST_F(PlatformIdentificationTest, DefaultGameDataIsTheHostPackage) {
    AndroidDevice::Get().Script([](AndroidDeviceState& s) {
        s.packageName = "com.example.host";
        s.versionName = "3.1";
    });
    auto identification = std::make_unique<PlatformIdentification>(
        "P", PlatformEnvironment::Production, player, tracking,
        PlatformIdentificationOptions("platform_identification.json", Storage()), nullptr, nullptr, dates, ids);
    EXPECT_EQ(identification->BundleId(), "com.example.host");
    EXPECT_EQ(identification->GameVersion(), "3.1");
    EXPECT_EQ(identification->CurrentInstall()->GameVersion(), "3.1");
}

TEST_F(PlatformIdentificationTest, AFailedSaveRunsInMemory) {
    LogCapture log;
    auto identification =
        Make(PlatformEnvironment::Production, std::nullopt,
             std::make_shared<IdentificationService>(std::make_shared<FailingFileSaver>()));
    EXPECT_EQ(identification->SessionCount(), 1);
    EXPECT_EQ(log.Warnings(),
              (std::vector<std::string>{
                  "[Identification] Failed to save data due to IO error: No space left on device",
                  "[Identification] Identification will run in memory-only mode. No data will be stored."}));
}

TEST_F(PlatformIdentificationTest, AccountUpdateTellsSubscribersAndSaves) {
    auto identification = Make();
    std::vector<std::string> told;
    auto sub = identification->PlayerUpdated().Subscribe(
        [&](const std::shared_ptr<IPlatformPlayer>& p) { told.push_back(p->AccountId()); });
    LogCapture log;
    identification->UpdatePlayer(FakeAccount("acc-2"));
    EXPECT_EQ(told, std::vector<std::string>{"acc-2"});
    EXPECT_TRUE(log.Contains("[Identification] Player's AccountID is now acc-2"));
    EXPECT_EQ(Stored()["player"]["accountId"], "acc-2");
}

TEST_F(PlatformIdentificationTest, HookedToTheAccountManagerEachAccountUpdatesThePlayer) {
    ScriptedAccountManager manager;
    manager.received.Raise(FakeAccount("before-hook"));
    {
        auto identification = Make();
        identification->HookToAccountManager(manager);
        manager.received.Raise(FakeAccount("acc-3"));
        EXPECT_EQ(player->AccountId(), "acc-3");
        EXPECT_EQ(Stored()["player"]["accountId"], "acc-3");
    }
    // Gone with the identification.
    manager.received.Raise(FakeAccount("acc-4"));
    EXPECT_EQ(player->AccountId(), "acc-3");
}

TEST_F(PlatformIdentificationTest, AccountUpdateNeedsAPrivatePlayer) {
    auto identification =
        Make(PlatformEnvironment::Production, std::nullopt, nullptr, std::make_shared<FakePublicPlayer>("acc"));
    EXPECT_THROW(identification->UpdatePlayer(FakeAccount("acc-2")), InvalidCastException);
}

TEST_F(PlatformIdentificationTest, NoPlayerIsRefused) {
    EXPECT_THROW(std::make_unique<PlatformIdentification>("P", PlatformEnvironment::Production, nullptr, tracking,
                                                          PlatformIdentificationOptions("f.json", Storage()), nullptr,
                                                          std::make_shared<FixedGameData>(), dates, ids),
                 std::invalid_argument);
}

TEST_F(PlatformIdentificationTest, SessionDurationRunsFromThisSessionsStart) {
    auto identification = Make();
    dates->now = kFirstLaunch + 90;
    EXPECT_EQ(identification->SessionDuration(), std::chrono::seconds(90));
}

TEST_F(PlatformIdentificationTest, BindingTakesFallbacksForBlankAnswers) {
    AndroidDevice::Get().Script([](AndroidDeviceState& s) {
        s.buildNumber = "  ";
        s.adId = std::nullopt;
    });
    IdentificationAndroidBinding binding;
    EXPECT_EQ(binding.BuildNumber(), "build-number-not-available");
    EXPECT_EQ(binding.AdId(), "ad-id-not-available");
    EXPECT_EQ(Make()->GameBuildNumber(), "build-number-not-available");
    // The identification's advertising id is the consent service's, not the binding's.
    EXPECT_EQ(Make()->AdId(), "consent-ad-id");
}

// A binding that keeps a first-install record of its own.
class KeepingBinding : public IIdentificationBinding {
public:
    std::string BuildNumber() const override { return "7"; }
    std::string AdId() const override { return "ad"; }
    void SaveFirstInstallInfo(const InstallInfo& info) override { saved.push_back(info); }
    std::optional<InstallInfo> GetFirstInstallInfo() override { return first; }
    std::optional<InstallInfo> GetLegacyInstallInfo() override { return std::nullopt; }
    std::optional<InstallInfo> GetLegacyFirstInstallInfo() override { return std::nullopt; }

    std::optional<InstallInfo> first;
    std::vector<InstallInfo> saved;
};

TEST_F(PlatformIdentificationTest, AKeptFirstInstallFillsItsGapsFromTheNewInstall) {
    auto binding = std::make_shared<KeepingBinding>();
    binding->first = InstallInfo(nullptr, "1.20.0", "", "", "kept-first", 0);
    PlatformIdentification identification("P", PlatformEnvironment::Production, player, tracking,
                                          PlatformIdentificationOptions("platform_identification.json", Storage()),
                                          nullptr, std::make_shared<FixedGameData>(), dates, ids, std::nullopt, binding);
    const InstallInfo first = identification.StoredRecord().firstInstall;
    EXPECT_EQ(first.gameInstallId, "kept-first");
    EXPECT_EQ(first.platformVersion, "1.20.0");
    EXPECT_EQ(first.gameVersion, "3.0");
    EXPECT_EQ(first.gameBuildNumber, "7");
    EXPECT_EQ(first.gameInstallTimestamp, kFirstLaunch);
    EXPECT_EQ(first.player, player);
    EXPECT_EQ(identification.CurrentInstall()->GameInstallId(), "install-1");
    EXPECT_TRUE(identification.IsReinstall());
    ASSERT_FALSE(binding->saved.empty());
    EXPECT_EQ(binding->saved.back(), first);
}

TEST_F(PlatformIdentificationTest, TextFormNamesEveryIdentifier) {
    auto identification = Make();
    EXPECT_EQ(identification->ToString(),
              "PlatformIdentification: Player={ " + DemangledTypeName(typeid(*player)) +
                  " }, DeviceId=install-1, AdId=consent-ad-id, BundleId=com.orvaneworks.game, CurrentInstall={ " +
                  identification->StoredRecord().currentInstall.ToString() + " }, FirstInstall={ " +
                  identification->StoredRecord().firstInstall.ToString() +
                  " }, IsReinstall=False, IsFirstSession=True, SessionCount=1, "
                  "CurrentSessionStartDate=2025-12-25T22:00:00Z, PreviousSessionStartDate=2025-12-25T22:00:00Z");
}

}  // namespace
