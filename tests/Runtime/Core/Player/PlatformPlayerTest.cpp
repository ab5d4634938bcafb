/*
 * Checks how PlatformPlayer obtains its record at construction and keeps it on disk afterwards.
 * Construction either loads player_data.json or, when the record is absent, unusable or not
 * wanted, generates a new one and saves it; UpdatePlayer then copies an account into the record
 * and saves again. Most tests seed the file or the legacy preference keys first, build the player
 * with Make, and compare its getters, the log and the stored JSON. Seeding has to come before
 * Make, since the constructor does the reading. A second Make on the same folder plays the part of
 * a restart.
 */
#include "Runtime/Core/Player/PlatformPlayer.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Runtime/Core/Persistency/FilePersistency.h"
#include "Runtime/Core/Utilities/Exception.h"
#include "Runtime/Core/Utilities/PlatformConstants.h"
#include "engine/io/File.h"
#include "engine/io/Prefs.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"
#include "tests/support/CountingIdGenerator.h"
#include "tests/support/FakeAccount.h"
#include "tests/support/FakeFileSavers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform;
using nlohmann::ordered_json;

constexpr const char* kUuidA = "0b6f1e9c-3c2a-4d7e-9f10-2a3b4c5d6e7f";
constexpr const char* kUuidB = "7c1d2e3f-4a5b-4c6d-8e9f-0a1b2c3d4e5f";

class PlatformPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::java::JavaVm::ResetForTests();
        engine::Prefs::DeleteAll();
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        platform::java::JavaVm::ResetForTests();
    }

    std::string Storage() const { return folder / "Production-Data"; }
    // Must be the very path PlatformPlayer uses inside its storage folder, otherwise seeded
    // records would go unnoticed and the tests would see a generated player.
    std::string PlayerFile() const { return Storage() + "/player_data.json"; }
    std::string AccountFile() const { return Storage() + "/platform_account_manager.json"; }

    // A failed ASSERT leaves only this helper, not the test that called it; the test then carries
    // on without the seeded record.
    void WriteRecord(const std::string& text) const { ASSERT_TRUE(engine::AtomicWrite(PlayerFile(), text)); }
    // A file that cannot be read becomes JSON null, so a lookup such as
    // StoredRecord()["accountId"] yields null and the comparison fails, instead of the parser
    // throwing on empty text.
    ordered_json StoredRecord() const { return ordered_json::parse(engine::ReadFile(PlayerFile()).value_or("null")); }

    // Builds a player on the fixture's storage folder with the shared id generator. Because the
    // generator is shared, ids keep counting across calls in one test: the first generated record
    // takes gen-1 and gen-2, and a later one continues from there.
    std::unique_ptr<PlatformPlayer> Make(std::optional<std::string> customId = std::nullopt, bool allowCache = true,
                                         std::shared_ptr<IFileSaver> saver = nullptr) {
        auto accounts = std::make_shared<Orvane::Persistency::FilePersistency>(
            AccountFile(), std::make_shared<Orvane::Persistency::Json::JsonSerializer>());
        return std::make_unique<PlatformPlayer>(std::move(customId), Storage(), allowCache, accounts, std::move(saver),
                                                ids);
    }

    TempFolder folder;
    std::shared_ptr<CountingIdGenerator> ids = std::make_shared<CountingIdGenerator>();
};

TEST_F(PlatformPlayerTest, WithoutFileOrLegacyKeysANewRecordIsGeneratedAndSaved) {
    LogCapture log;
    // Constructed without the counting generator and without an account store, so the ids come
    // from the default generator and can be checked as real UUIDs.
    auto player = std::make_unique<PlatformPlayer>(std::nullopt, Storage(), true, nullptr);

    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"[Player] No data found on storage.",
                                                     "[Player] Generating new player data."}));
    EXPECT_TRUE(UUIDValidator::IsValidUUID(player->AccountId()));
    EXPECT_TRUE(UUIDValidator::IsValidUUID(player->PrivatePlayerId()));
    EXPECT_NE(player->AccountId(), player->PrivatePlayerId());
    EXPECT_EQ(player->PublicPlayerId(), player->AccountId());
    EXPECT_EQ(player->Name(), "Headless Phone");
    EXPECT_EQ(player->AuthenticationToken(), std::nullopt);
    EXPECT_EQ(player->BannedUntil(), std::chrono::system_clock::time_point{});

    const ordered_json expected = {{"name", "Headless Phone"},     {"accountId", player->AccountId()},
                                   {"privateId", player->PrivatePlayerId()}, {"publicId", player->AccountId()},
                                   {"authenticationToken", ""},    {"banReason", ""}};
    // Compares the exact text, so key order and compact formatting are part of the check;
    // ordered_json keeps the keys in the order listed above. The absent token is stored as an
    // empty string, not as null.
    EXPECT_EQ(engine::ReadFile(PlayerFile()), expected.dump());
}

// One combination of legacy keys. A nullopt means the key is not set at all, which differs from a
// key set to an empty or blank text.
struct LegacyCase {
    const char* name;
    std::optional<std::string> kmr;
    std::optional<std::string> orvane;
    std::string expectedAccountId;
};

class PlatformPlayerLegacyIds : public PlatformPlayerTest, public ::testing::WithParamInterface<LegacyCase> {};

TEST_P(PlatformPlayerLegacyIds, GeneratedAccountIdFollowsTheLegacyKeys) {
    const LegacyCase c = GetParam();
    if (c.kmr) engine::Prefs::SetString(PlatformPlayer::LegacyCorePlayerIdKey, *c.kmr);
    if (c.orvane) engine::Prefs::SetString(PlatformPlayer::LegacyPlayerProfilePlayerIdKey, *c.orvane);
    auto player = Make();
    // The private id is drawn from the generator first, whatever the legacy keys hold. That is why
    // a newly generated account id is gen-2 and not gen-1.
    EXPECT_EQ(player->PrivatePlayerId(), "gen-1");
    EXPECT_EQ(player->AccountId(), c.expectedAccountId);
    EXPECT_EQ(player->PublicPlayerId(), c.expectedAccountId);
}

INSTANTIATE_TEST_SUITE_P(Table, PlatformPlayerLegacyIds, ::testing::Values(
    LegacyCase{"KmrWins", kUuidA, kUuidB, kUuidA},
    LegacyCase{"BlankKmrGivesANewIdEvenWithOrvane", "   ", kUuidB, "gen-2"},
    LegacyCase{"EmptyKmrGivesANewId", "", std::nullopt, "gen-2"},
    LegacyCase{"OrvaneWithoutKmr", std::nullopt, kUuidB, kUuidB},
    LegacyCase{"BlankOrvaneGivesANewId", std::nullopt, " \t", "gen-2"},
    LegacyCase{"NoKeys", std::nullopt, std::nullopt, "gen-2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformPlayerTest, ACachedRecordIsLoadedWithoutLogging) {
    WriteRecord(ordered_json{{"name", "Kim"}, {"accountId", kUuidA}, {"privateId", "p-1"}, {"publicId", kUuidA},
                             {"authenticationToken", ""}, {"banReason", "cheating"}}
                    .dump());
    LogCapture log;
    auto player = Make();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(player->Name(), "Kim");
    EXPECT_EQ(player->AccountId(), kUuidA);
    EXPECT_EQ(player->PrivatePlayerId(), "p-1");
    EXPECT_EQ(player->BanReason(), "cheating");
    // A count of zero proves that no id was generated and then thrown away while loading.
    EXPECT_EQ(ids->count, 0);
}

TEST_F(PlatformPlayerTest, ACustomAccountIdBypassesTheCacheAndDropsTheStoredToken) {
    auto first = Make();
    // Leaves a stored record with a token for the first account, so there is something the custom
    // id has to override.
    first->UpdatePlayer(FakeAccount(kUuidA, "tok"));
    auto second = Make(std::string(kUuidB));
    EXPECT_EQ(second->AccountId(), kUuidB);
    EXPECT_EQ(second->AuthenticationToken(), std::nullopt);
    // The token belonged to the previous account, so the file must lose it too; otherwise the next
    // start would pair the old token with the new account.
    EXPECT_EQ(StoredRecord()["authenticationToken"], "");
    EXPECT_EQ(StoredRecord()["accountId"], kUuidB);
}

TEST_F(PlatformPlayerTest, CacheNotAllowedRegenerates) {
    WriteRecord(ordered_json{{"accountId", kUuidA}, {"publicId", kUuidA}}.dump());
    // The stored record is valid and would load with the cache allowed, so gen-2 can only come
    // from regeneration.
    EXPECT_EQ(Make(std::nullopt, false)->AccountId(), "gen-2");
}

TEST_F(PlatformPlayerTest, ANonUuidAccountIdIsIgnoredWithAWarning) {
    // The public id is empty, which leaves nothing to repair the account id from. Compare the
    // dirty account id test, where a UUID in publicId rescues the record.
    WriteRecord(R"({"name":"n","accountId":"not-a-uuid","privateId":"p","publicId":"","authenticationToken":"","banReason":""})");
    LogCapture log;
    auto player = Make();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"[Player] Cached AccountID is not UUID-compliant, ignoring cache"});
    EXPECT_EQ(player->AccountId(), "gen-2");
    EXPECT_EQ(StoredRecord()["accountId"], "gen-2");
}

TEST_F(PlatformPlayerTest, ADirtyAccountIdTakesThePublicIdAndDeletesTheAccountFile) {
    // The account file must exist beforehand, or its absence at the end would prove nothing.
    ASSERT_TRUE(engine::AtomicWrite(AccountFile(), "{}"));
    WriteRecord(ordered_json{{"name", "n"}, {"accountId", "legacy-local-id"}, {"privateId", "p"}, {"publicId", kUuidB},
                             {"authenticationToken", ""}, {"banReason", ""}}
                    .dump());
    auto player = Make();
    EXPECT_EQ(player->AccountId(), kUuidB);
    EXPECT_EQ(player->PrivatePlayerId(), "p");
    EXPECT_FALSE(engine::FileExists(AccountFile()));
    EXPECT_EQ(StoredRecord()["accountId"], kUuidB);
    // The record was repaired, not regenerated: the private id is kept, the account id comes from
    // publicId, and the generator stays untouched.
    EXPECT_EQ(ids->count, 0);
}

// One unusable record text with the log it must cause. Infos leaves out the closing "Generating
// new player data." line, which the test appends, and warnings are given as prefixes because the
// reason after the colon depends on the error.
struct BadRecordCase {
    const char* name;
    std::string text;
    std::vector<std::string> infos;
    std::vector<std::string> warningPrefixes;
    std::vector<std::string> errors;
};

class PlatformPlayerBadRecords : public PlatformPlayerTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(PlatformPlayerBadRecords, AreLoggedAndReplacedByANewRecord) {
    const BadRecordCase c = GetParam();
    WriteRecord(c.text);
    LogCapture log;
    auto player = Make();
    std::vector<std::string> infos = c.infos;
    infos.push_back("[Player] Generating new player data.");
    EXPECT_EQ(log.Infos(), infos);
    const auto warnings = log.Warnings();
    // Has to be an ASSERT: the loop below indexes both lists by the same i.
    ASSERT_EQ(warnings.size(), c.warningPrefixes.size());
    // Calling rfind with position 0 is a starts-with test, as a match can only begin at index 0.
    for (size_t i = 0; i < warnings.size(); ++i) EXPECT_EQ(warnings[i].rfind(c.warningPrefixes[i], 0), 0u) << warnings[i];
    EXPECT_EQ(log.Errors(), c.errors);
    EXPECT_EQ(player->AccountId(), "gen-2");
}

INSTANTIATE_TEST_SUITE_P(Table, PlatformPlayerBadRecords, ::testing::Values(
    BadRecordCase{"WhiteSpaceOnly", " \n\t ", {"[Player] No data found on storage."}, {}, {}},
    BadRecordCase{"NotJson", "{name:", {}, {"[Player] Failed to load data: "}, {"[Player] Data load failed."}},
    BadRecordCase{"NotAnObject", "[1,2]", {}, {"[Player] Failed to load data: "}, {"[Player] Data load failed."}},
    BadRecordCase{"WrongType", R"({"accountId":5})", {}, {"[Player] Failed to load data: "},
                  {"[Player] Data load failed."}},
    BadRecordCase{"EmptyAccountId", R"({"name":"n","accountId":"","publicId":""})",
                  {"[Player] Error when loading data: Player AccountId is null or empty"}, {},
                  {"[Player] Data verification failed."}},
    BadRecordCase{"NullAccountId", R"({"accountId":null})",
                  {"[Player] Error when loading data: Player AccountId is null or empty"}, {},
                  {"[Player] Data verification failed."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformPlayerTest, UpdatePlayerTakesTheAccountAndKeepsTheTokenProtectedAtRest) {
    LogCapture log;
    auto player = Make();
    const auto until = std::chrono::system_clock::time_point(std::chrono::seconds(1767000000));
    player->UpdatePlayer(FakeAccount(kUuidA, "s3cret-token", "spam", until));
    EXPECT_EQ(player->AccountId(), kUuidA);
    EXPECT_EQ(player->PublicPlayerId(), kUuidA);
    EXPECT_EQ(player->AuthenticationToken(), "s3cret-token");
    EXPECT_EQ(player->BannedUntil(), until);
    EXPECT_EQ(player->BanReason(), "spam");

    const std::string bytes = engine::ReadFile(PlayerFile()).value_or("");
    // Searches the raw file text and not just the token field, so that the secret would be noticed
    // under any key.
    EXPECT_EQ(bytes.find("s3cret-token"), std::string::npos);
    const std::string stored = StoredRecord()["authenticationToken"];
    EXPECT_EQ(stored.rfind("pv1:", 0), 0u);
    EXPECT_EQ(StoredRecord()["publicId"], kUuidA);
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("s3cret"), std::string::npos);
    EXPECT_EQ(player->ToString().find("s3cret"), std::string::npos);

    // After a restart the token reads back; the ban end is not stored.
    auto restarted = Make();
    EXPECT_EQ(restarted->AuthenticationToken(), "s3cret-token");
    EXPECT_EQ(restarted->BannedUntil(), std::chrono::system_clock::time_point{});
    EXPECT_EQ(restarted->BanReason(), "spam");
}

TEST_F(PlatformPlayerTest, ALegacyPlainTokenIsReadAndRewrittenProtected) {
    WriteRecord(ordered_json{{"name", "n"}, {"accountId", kUuidA}, {"privateId", "p"}, {"publicId", kUuidA},
                             {"authenticationToken", "plain-legacy-token"}, {"banReason", ""}}
                    .dump());
    auto player = Make();
    EXPECT_EQ(player->AuthenticationToken(), "plain-legacy-token");
    // No UpdatePlayer call was made, so loading alone must have rewritten the plain token in its
    // protected form.
    const std::string stored = StoredRecord()["authenticationToken"];
    EXPECT_EQ(stored.rfind("pv1:", 0), 0u);
    EXPECT_EQ(Make()->AuthenticationToken(), "plain-legacy-token");
}

TEST_F(PlatformPlayerTest, AnAlteredProtectedTokenIsDroppedButTheRecordIsKept) {
    Make()->UpdatePlayer(FakeAccount(kUuidA, "tok"));
    ordered_json record = StoredRecord();
    std::string token = record["authenticationToken"];
    // Index 10 lies past the 4 characters of "pv1:", at offset 6 of the payload and so in its
    // second group of four. Choosing between A and B guarantees a real change, and within a full
    // group each changed character alters the decoded bytes.
    token[10] = token[10] == 'A' ? 'B' : 'A';  // inside a full base64 group
    record["authenticationToken"] = token;
    WriteRecord(record.dump());
    LogCapture log;
    auto player = Make();
    EXPECT_EQ(player->AccountId(), kUuidA);
    EXPECT_EQ(player->AuthenticationToken(), std::nullopt);
    // The single warning is about the token; the account id above shows that the rest of the
    // record was still loaded.
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(PlatformPlayerTest, AFailedSaveIsLoggedAndTheRecordStaysInMemory) {
    LogCapture log;
    auto player = Make(std::nullopt, true, std::make_shared<FailingFileSaver>());
    player->UpdatePlayer(FakeAccount(kUuidA, "tok"));
    // Two warnings for two saves: one when the constructor stores the generated record, one from
    // UpdatePlayer. Neither failure throws out of the player.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{
                                  "[Player] Failed to save data due to IO error: No space left on device",
                                  "[Player] Failed to save data due to IO error: No space left on device"}));
    EXPECT_EQ(player->AccountId(), kUuidA);
}

TEST_F(PlatformPlayerTest, WithoutAKeyTheTokenIsKeptInMemoryButNeverWrittenInTheClear) {
    ASSERT_TRUE(engine::AtomicWrite(folder / "not-a-folder", "x"));
    auto saver = std::make_shared<MemoryFileSaver>();
    // The storage folder is really a file, so no key can be created there, while the in-memory
    // saver still accepts the record. This separates failing protection from failing storage.
    PlatformPlayer player(std::nullopt, folder / "not-a-folder", true, nullptr, saver, ids);
    // Capturing starts after construction, so the warning compared below comes from UpdatePlayer
    // alone.
    LogCapture log;
    player.UpdatePlayer(FakeAccount(kUuidA, "s3cret-token"));
    EXPECT_EQ(player.AuthenticationToken(), "s3cret-token");
    EXPECT_EQ(ordered_json::parse(saver->content)["authenticationToken"], "");
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"[Player] The authentication token could not be protected; it is not stored."});
}

TEST_F(PlatformPlayerTest, TextFormLeavesTheTokenOut) {
    auto player = Make();
    player->UpdatePlayer(FakeAccount(kUuidA, "tok", "spam"));
    // No ban end was set, so it prints as the epoch.
    EXPECT_EQ(player->ToString(), std::string("PlatformPlayer: AccountId=") + kUuidA +
                                      ", Name=Headless Phone, BannedUntil=1970-01-01T00:00:00Z, BanReason=spam");
}

TEST_F(PlatformPlayerTest, ReadersOnOtherThreadsSeeWholeValuesWhileTheRecordIsUpdated) {
    auto player = Make();
    const std::string a(64, 'a');
    const std::string b(64, 'b');
    // Done before the readers start; otherwise they could see the generated id or a missing token
    // and count it as torn.
    player->UpdatePlayer(FakeAccount(a, "tok-a"));
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const std::string id = player->AccountId();
                const auto token = player->AuthenticationToken();
                // Id and token are read by two separate calls, so an update may fall between them
                // and pair the id of one account with the token of the other. Only a value that is
                // neither of the two expected ones counts as torn.
                if ((id != a && id != b) || !token || (*token != "tok-a" && *token != "tok-b")) ++torn;
            }
        });
    }
    for (int i = 0; i < 200; ++i) player->UpdatePlayer(i % 2 ? FakeAccount(a, "tok-a") : FakeAccount(b, "tok-b"));
    // The readers loop until this is set, so it must come before the joins; the counter is final
    // only after them.
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(torn.load(), 0);
}

}  // namespace
