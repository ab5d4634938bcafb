/*
 * Runs PlayerProfileManager against a fake cloud save that records requests and answers from what
 * the test has queued. A fetch is answered inside the call, so results can be checked right after
 * it, while a successful publish is held until the test completes it. The manager keeps the own
 * profile in memory and a local copy in the preferences, which its constructor reads; a test that
 * needs a local copy must therefore store it before calling Make. Own and foreign account ids are
 * mixed in the replies to show that profiles are chosen by account.
 */
#include "Runtime/Core/Player/PlayerProfileManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/io/Prefs.h"
#include "tests/support/IdentificationStub.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::CloudSave;
using nlohmann::ordered_json;

constexpr const char* kOwnId = "0b6f1e9c-3c2a-4d7e-9f10-2a3b4c5d6e7f";
constexpr const char* kOtherId = "7c1d2e3f-4a5b-4c6d-8e9f-0a1b2c3d4e5f";

// The player whose profile is managed.
std::shared_ptr<IdentificationStub> OwnIdentification() {
    auto identification = std::make_shared<IdentificationStub>();
    identification->player = std::make_shared<FakePublicPlayer>(kOwnId);
    identification->gameTokenId = "token";
    return identification;
}

// Records the requests and answers them with what the test queued (or holds them).
class FakeCloudSave : public IPlatformCloudSaveInternal {
public:
    // Arguments of one fetch, copied so that they can be checked after the call has returned.
    struct Fetch {
        std::string documentId;
        std::vector<std::string> accountIds;
    };
    struct Publish {
        std::string documentId;
        ordered_json document;
    };

    std::vector<Fetch> fetches;
    std::vector<Publish> publishes;
    // Answer given to each fetch. It may name accounts that were not asked for, or the same
    // account more than once, which the manager has to sort out.
    JsonDocuments reply;
    // While set, fetches and publishes alike fail with this very object, so tests can compare
    // pointers to show that the manager passes it on unwrapped.
    std::shared_ptr<CloudSaveError> failure;
    // A held publish completes when the test calls it.
    std::function<void()> completePublish;

protected:
    void FetchPublicJsonDocuments(const std::string& documentId, const std::vector<std::string>& accountIds,
                                  std::function<void(const JsonDocuments&)> success,
                                  CloudSaveErrorCallback error) override {
        // Recorded before the outcome is decided, so failed requests are counted too.
        fetches.push_back({documentId, accountIds});
        if (failure) {
            if (error) error(failure);
        } else if (success) {
            success(reply);
        }
    }
    void PublishPublicJsonDocument(const std::string& documentId, const ordered_json& document,
                                   std::function<void(const PublishDocumentResponse&)> success,
                                   CloudSaveErrorCallback error) override {
        publishes.push_back({documentId, document});
        if (failure) {
            if (error) error(failure);
            // Returns before a completion is stored, so a failed publish leaves nothing new to
            // complete.
            return;
        }
        // Captures the callback by value, because the parameter is gone by the time the test
        // completes the publish. One completion is held at a time; a further publish replaces it.
        completePublish = [success] {
            if (success) success(PublishDocumentResponse{"orvane-platform-player-profile", 1});
        };
    }
};

ordered_json ProfileDocument(const std::string& name, const std::string& accountId) {
    // The double braces of the metadata matter: a list of pairs that start with a string becomes a
    // JSON object, here {"k":"v"}, whereas a single pair of braces would give the array ["k","v"].
    return {{"name", name}, {"region", "EU"}, {"pictureURL", "https://pic/1"}, {"metadata", {{"k", "v"}}},
            {"accountId", accountId}};
}

class PlayerProfileManagerTest : public ::testing::Test {
protected:
    // The local copy lives in the process-wide preferences, so one left by another test would be
    // loaded by the next manager.
    void SetUp() override { engine::Prefs::DeleteAll(); }
    void TearDown() override { engine::Prefs::DeleteAll(); }

    std::unique_ptr<PlayerProfileManager> Make() {
        return std::make_unique<PlayerProfileManager>(folder / "Production-Data", cloud,
                                                      OwnIdentification());
    }
    // The suffix follows the folder path without a separator, giving a key that ends in
    // Production-Data-playerProfile. It has to match the manager's key exactly, or seeded copies
    // are not found.
    std::string StorageKey() const { return (folder / "Production-Data") + "-playerProfile"; }

    TempFolder folder;
    std::shared_ptr<FakeCloudSave> cloud = std::make_shared<FakeCloudSave>();
};

TEST_F(PlayerProfileManagerTest, FetchingTheOwnProfileKeepsItAndSavesTheLocalCopyWithoutMetadata) {
    // The foreign profile comes first, so taking simply the first document of the reply would fail
    // the test.
    cloud->reply = {{kOtherId, ProfileDocument("Other", kOtherId)}, {kOwnId, ProfileDocument("Me", kOwnId)}};
    auto manager = Make();
    std::shared_ptr<IPlayerProfile> received;
    manager->FetchPlayerProfile([&](std::shared_ptr<IPlayerProfile> p) { received = p; }, nullptr);

    ASSERT_EQ(cloud->fetches.size(), 1u);
    EXPECT_EQ(cloud->fetches[0].documentId, "orvane-platform-player-profile");
    EXPECT_EQ(cloud->fetches[0].accountIds, std::vector<std::string>{kOwnId});
    ASSERT_TRUE(received);
    // Compares pointers: the callback receives the same object the manager keeps, not a copy.
    EXPECT_EQ(received, manager->PlayerProfile());
    EXPECT_EQ(received->Name(), "Me");
    EXPECT_EQ(received->Metadata().at("k"), "v");
    // An exact text comparison that fixes the key order and shows metadata left out of the local
    // copy, although the profile in memory still has it.
    EXPECT_EQ(engine::Prefs::GetString(StorageKey()),
              R"({"name":"Me","region":"EU","pictureURL":"https://pic/1","accountId":")" + std::string(kOwnId) + "\"}");

    // The local copy is loaded by the next manager.
    auto reloaded = Make();
    ASSERT_TRUE(reloaded->PlayerProfile());
    EXPECT_EQ(reloaded->PlayerProfile()->Name(), "Me");
    EXPECT_TRUE(reloaded->PlayerProfile()->Metadata().empty());
}

TEST_F(PlayerProfileManagerTest, AReplyWithoutTheOwnProfileIs404AndLeavesTheProfile) {
    // Stored before Make, since the local copy is loaded during construction.
    engine::Prefs::SetString(StorageKey(), R"({"name":"Local","region":"","pictureURL":"","accountId":""})");
    cloud->reply = {{kOtherId, ProfileDocument("Other", kOtherId)}};
    auto manager = Make();
    std::shared_ptr<const IPlatformCloudSaveError> error;
    bool succeeded = false;
    manager->FetchPlayerProfile([&](auto) { succeeded = true; }, [&](auto e) { error = e; });
    EXPECT_FALSE(succeeded);
    ASSERT_TRUE(error);
    // The cloud call itself succeeded; the manager turns a reply that lacks the own account into
    // this error.
    EXPECT_EQ(error->ErrorCode(), 404);
    EXPECT_EQ(error->ErrorMessage(), "Player Profile not found");
    EXPECT_EQ(manager->PlayerProfile()->Name(), "Local");
}

TEST_F(PlayerProfileManagerTest, FetchFailuresReachTheErrorCallbackUnchangedAndAbsentCallbacksAreSkipped) {
    cloud->failure = std::make_shared<CloudSaveError>(500, "Internal (500)");
    auto manager = Make();
    std::shared_ptr<const IPlatformCloudSaveError> error;
    manager->FetchPlayerProfile(nullptr, [&](auto e) { error = e; });
    EXPECT_EQ(error, cloud->failure);
    manager->FetchPlayerProfile(nullptr, nullptr);
    manager->FetchPublicPlayerProfiles({kOtherId}, nullptr, nullptr);
    // Requests without callbacks are still sent, so all three calls arrive.
    EXPECT_EQ(cloud->fetches.size(), 3u);
}

TEST_F(PlayerProfileManagerTest, PublicProfilesAreMappedByAccountWithTheLastDocumentOfAnAccountKept) {
    // Three documents for two accounts: the later "New" replaces "Old", leaving two entries.
    cloud->reply = {{kOtherId, ProfileDocument("Old", kOtherId)},
                    {kOwnId, ProfileDocument("Me", kOwnId)},
                    {kOtherId, ProfileDocument("New", kOtherId)}};
    auto manager = Make();
    std::map<std::string, std::shared_ptr<IPlayerProfile>> profiles;
    manager->FetchPublicPlayerProfiles({kOtherId, kOwnId}, [&](const auto& m) { profiles = m; }, nullptr);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles.at(kOtherId)->Name(), "New");
    EXPECT_EQ(profiles.at(kOwnId)->Name(), "Me");
    EXPECT_EQ(manager->PlayerProfile(), nullptr);  // only the own fetch changes it
}

TEST_F(PlayerProfileManagerTest, ADocumentOfAnotherShapeIsAnError) {
    // The name is a number where text is expected. The error callback must report this; no
    // exception may leave the fetch.
    cloud->reply = {{kOwnId, ordered_json{{"name", 5}}}};
    auto manager = Make();
    std::shared_ptr<const IPlatformCloudSaveError> error;
    manager->FetchPublicPlayerProfiles({kOwnId}, [](const auto&) { FAIL(); }, [&](auto e) { error = e; });
    EXPECT_TRUE(error);
}

TEST_F(PlayerProfileManagerTest, PublishForcesTheOwnAccountIdAndTakesTheProfileBeforeCompletion) {
    auto manager = Make();
    auto profile = std::make_shared<PlayerProfile>();
    profile->SetName("Me");
    // Set to a foreign id on purpose, to show that the manager overwrites it.
    profile->SetAccountID(kOtherId);
    profile->SetMetadata({{"avatar", "3"}});
    std::shared_ptr<IPlayerProfile> published;
    manager->PublishPlayerProfile(profile, [&](auto p) { published = p; }, nullptr);

    // The caller's own object is changed, not a copy. This check and the next two run while the
    // publish is still held, so profile and local copy are already replaced before the cloud has
    // answered.
    EXPECT_EQ(profile->AccountID(), kOwnId);
    EXPECT_EQ(manager->PlayerProfile(), profile);
    EXPECT_EQ(ordered_json::parse(engine::Prefs::GetString(StorageKey()))["accountId"], kOwnId);
    ASSERT_EQ(cloud->publishes.size(), 1u);
    EXPECT_EQ(cloud->publishes[0].documentId, "orvane-platform-player-profile");
    // Unlike the local copy, the published document carries the metadata.
    EXPECT_EQ(cloud->publishes[0].document,
              (ordered_json{{"name", "Me"}, {"region", ""}, {"pictureURL", ""}, {"metadata", {{"avatar", "3"}}},
                            {"accountId", kOwnId}}));
    EXPECT_FALSE(published);
    cloud->completePublish();
    EXPECT_EQ(published, profile);
}

TEST_F(PlayerProfileManagerTest, PublishFailureReachesTheErrorCallback) {
    cloud->failure = std::make_shared<CloudSaveError>(-1, "Refused (-1)");
    auto manager = Make();
    std::shared_ptr<const IPlatformCloudSaveError> error;
    manager->PublishPlayerProfile(std::make_shared<PlayerProfile>(), nullptr, [&](auto e) { error = e; });
    EXPECT_EQ(error, cloud->failure);

    // Cleared so that the assertion below cannot pass on the error of the first publish.
    error = nullptr;
    manager->PublishPlayerProfile(nullptr, nullptr, [&](auto e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorCode(), 400);
    // Still 1 from the first publish: a null profile is refused with 400 before any request is
    // made.
    EXPECT_EQ(cloud->publishes.size(), 1u);
}

TEST_F(PlayerProfileManagerTest, AnUnreadableLocalCopyLeavesNoProfileAndIsLoggedOnceWithoutItsContent) {
    // Three ways to be unreadable: no JSON at all, JSON that is not an object, and an object with
    // a field of the wrong type.
    for (const char* stored : {"not json", "[1]", R"({"name":"secret name","region":7})"}) {
        engine::Prefs::SetString(StorageKey(), stored);
        // Created anew for each text, so the count of one warning holds per load.
        LogCapture log;
        EXPECT_EQ(Make()->PlayerProfile(), nullptr) << stored;
        const auto warnings = log.Warnings();
        ASSERT_EQ(warnings.size(), 1u) << stored;
        EXPECT_EQ(warnings[0].rfind("[Player] The local player profile " + StorageKey() +
                                        " could not be read and is discarded: ", 0), 0u) << warnings[0];
        EXPECT_EQ(warnings[0].find(stored), std::string::npos) << warnings[0];
        EXPECT_EQ(warnings[0].find("secret"), std::string::npos) << warnings[0];
        // The JSON library's parse errors quote the input after the words "last read", so their
        // absence shows that its message was not copied into the log.
        EXPECT_EQ(warnings[0].find("last read"), std::string::npos) << warnings[0];
    }
}

}  // namespace
