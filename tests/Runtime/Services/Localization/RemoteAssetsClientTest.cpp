/*
 * Drives RemoteAssetsClient against a local HTTP service, first alone and then through
 * Localization::DownloadFromRemoteAssetsAsync. A download runs in stages: the info request, the
 * comparison with the stored download's version, a check supplied by the caller, the file
 * transfer, and last the status callback. The loader's check compares texts versions, which are
 * kept apart from the service's own file version. Tasks finish while the main queue is pumped, so
 * the tests pump until completion and then read the results. A refusal or a broken transfer
 * arrives as a status in the callback.
 */
#include "Runtime/Services/Localization/RemoteAssetsClient.h"

#include <gtest/gtest.h>

#include <future>

#include "tests/Runtime/Services/Localization/LocalizationFixture.h"
#include "tests/support/PlatformServiceBackend.h"
#include "tests/support/PumpUntil.h"

namespace {

using namespace Orvane::Localization;
using namespace Orvane::Localization::Internal;
using platform::backend::CapturedRequest;
using platform::backend::RouteScript;
using Status = RemoteAssetsClient::LocalizationStatus;
using DownloadInfo = RemoteAssetsClient::DownloadInfo;

constexpr const char* kInfoRoute = "/api/url/localization";

// An install that ships "en" and "pt-BR" (texts version 1.3) beside a local remote-assets
// service; its own address is trusted as if it were https.
class RemoteAssetsClientTest : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        ASSERT_TRUE(backend.StartAs());
        // The base address ends in a slash here and has none in the info request test; both must
        // reach the same route.
        client = std::make_shared<RemoteAssetsClient>(backend.BaseUrl() + "/", "survivor", 1234);
        StringsLoadedCount = 0;
        subscription = Localization::StringsLoaded().Subscribe([this] { ++StringsLoadedCount; });
    }
    // The subscription goes first because its callback writes to this fixture. A test may have
    // stopped the service already, so Stop must bear a second call.
    void TearDown() override {
        subscription = {};
        backend.Stop();
        LocalizationFixture::TearDown();
    }

    // Three languages are listed but pt-PT gets no table, which lets a test select a language with
    // nothing shipped. The version goes into the metadata and into both tables.
    void Install(const std::string& version = "1.3") {
        Metadata(R"(["en","pt-BR","pt-PT"])", version);
        Shipped("en.json", R"({"hello":"Hello","bye":"Bye","kmr_i18n_version":")" + version + R"("})");
        Shipped("pt-BR.json", R"({"hello":"Olá","bye":"Tchau","kmr_i18n_version":")" + version + R"("})");
    }
    // metadata is spliced in as raw JSON, so a caller can pass an object or null. assetSize is a
    // fixed 64, not the real length: the default file at version 1.4 has 42 bytes. The stored
    // metadata must repeat the 64 unchanged.
    std::string InfoJson(const std::string& language, int64_t version, const std::string& metadata) const {
        return R"({"url":")" + backend.BaseUrl() + "/files/" + language + R"(.json","language":")" + language +
               R"(","version":)" + std::to_string(version) + R"(,"assetSize":64,"metadata":)" + metadata + "}";
    }
    // Two versions play a part. version is the service's number for the file, compared with the
    // metadata of an earlier download; textsVersion sits under kmr_i18n_version and is compared
    // with the shipped texts. The same textsVersion goes into the info answer and into the file.
    void Serve(const std::string& language, int64_t version, const std::string& textsVersion,
               const std::string& texts = R"("hello":"Olá!")") {
        backend.SetRoute("GET", kInfoRoute,
                         RouteScript::Reply(200, InfoJson(language, version,
                                                          R"({"kmr_i18n_version":")" + textsVersion + R"("})")));
        backend.SetRoute("GET", "/files/" + language + ".json",
                         RouteScript::Reply(200, FileJson(textsVersion, texts)));
    }
    // texts is a list of members without braces and must not be empty, since a comma follows it.
    // Being static, the function can be called from a route handler that does not capture the
    // fixture.
    static std::string FileJson(const std::string& textsVersion, const std::string& texts) {
        return "{" + texts + R"(,"kmr_i18n_version":")" + textsVersion + R"("})";
    }
    size_t FileRequests() const {
        size_t count = 0;
        for (const auto& r : backend.Requests()) count += r.path.rfind("/files/", 0) == 0;
        return count;
    }
    std::string Raw(const std::string& lang, const std::string& key) const {
        std::optional<std::string> value;
        DataHolder::Container().TryGetRawValue(lang, key, value);
        return value.value_or("<none>");
    }

    // The loader's download for the selected language, run to its end.
    struct Finished {
        // Stays 0 when the callback is not run, which the status cannot show, since it starts as a
        // real value.
        int calls = 0;
        Status status = Status::ServerError;
        std::optional<DownloadInfo> info;
    };
    // The callback writes through a reference, so finished must outlive the task.
    engine::Task<void> StartDownload(Finished& finished) {
        return Localization::DownloadFromRemoteAssetsAsync(
            client,
            [&finished](Status status, std::optional<DownloadInfo> info) {
                ++finished.calls;
                finished.status = status;
                finished.info = std::move(info);
            },
            10);
    }
    Finished Download() {
        Finished finished;
        auto task = StartDownload(finished);
        EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // A completed task may still have left callbacks or events in the main queue; draining
        // runs them before the result is returned.
        engine::MainThread::Drain();
        return finished;
    }
    // The info request alone, for `language`.
    std::pair<std::optional<LocalizationInfo>, Status> AskInfo(RemoteAssetsClient& asking, const std::string& language) {
        // Latest is a value no caller expects from the info request, so a callback that did not
        // run fails the comparison.
        std::pair<std::optional<LocalizationInfo>, Status> got{std::nullopt, Status::Latest};
        auto task = asking.GetLocalizationInfoFromServer(
            language, [&](std::optional<LocalizationInfo> info, Status status) { got = {std::move(info), status}; }, 10);
        EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));
        engine::MainThread::Drain();
        return got;
    }

    PlatformServiceBackend backend;
    std::shared_ptr<RemoteAssetsClient> client;
    int StringsLoadedCount = 0;
    engine::Subscription subscription;
};

TEST_F(RemoteAssetsClientTest, TheInfoRequestEncodesEachValueAndA404IsNotLogged) {
    // A space becomes %20 and an ampersand %26, so pt BR&x stays one value instead of opening a
    // second parameter. No route is set, and that gives the 404.
    RemoteAssetsClient asking(backend.BaseUrl(), "my game&co", 1234);
    const auto [info, status] = AskInfo(asking, "pt BR&x");
    EXPECT_FALSE(info);
    EXPECT_EQ(status, Status::NotFound);
    ASSERT_EQ(backend.RequestCount(), 1u);
    EXPECT_EQ(backend.Requests()[0].path, kInfoRoute);
    EXPECT_EQ(backend.Requests()[0].query, "language=pt%20BR%26x&platform=android&buildNumber=1234&projectName=my%20game%26co");
    EXPECT_TRUE(log.Errors().empty());
}

// One answer of the service to a request for en. An empty error means that info is expected;
// otherwise no info may come back.
struct InfoCase {
    const char* name;
    std::int32_t status;
    std::string body;  // "{url}" stands for the service's own file address
    Status expected;
    std::string error;  // the start of the one error line, or empty for none
};

class InfoCases : public RemoteAssetsClientTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(InfoCases, AnswersAreReadOrRefusedWithTheirStatus) {
    const InfoCase& c = GetParam();
    Install();
    Localization::LoadMetaDataAsync();
    std::string body = c.body;
    // The table is built before the service has an address, so the mark is replaced at run time; 5
    // is its length.
    if (const auto at = body.find("{url}"); at != std::string::npos) body.replace(at, 5, backend.BaseUrl() + "/f.json");
    backend.SetRoute("GET", kInfoRoute, RouteScript::Reply(c.status, body));

    const auto [info, status] = AskInfo(*client, "en");

    EXPECT_EQ(status, c.expected);
    EXPECT_EQ(info.has_value(), c.error.empty());
    const auto errors = log.Errors();
    if (c.error.empty()) {
        EXPECT_TRUE(errors.empty());
    } else {
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back().rfind("[Orvane.Localization.RemoteAssetsClient] " + c.error, 0), 0u) << errors.back();
    }
}

// The request asks for en. A readable answer gives SameLanguageDownloaded even when it names
// pt-BR, and nothing has been transferred at this stage. The language has to be a supported one,
// which matters because the id becomes part of the stored file's path: ../../x would lead out of
// the folder. The array in NoRecord is valid JSON but no object, so it has a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, InfoCases,
    ::testing::Values(
        InfoCase{"Asked", 200, R"({"url":"{url}","language":"en","version":3,"metadata":{}})",
                 Status::SameLanguageDownloaded, ""},
        InfoCase{"Supported", 200, R"({"url":"{url}","language":"pt-BR","version":3})", Status::SameLanguageDownloaded,
                 ""},
        InfoCase{"ServerFailure", 500, "", Status::ServerError, "Failed to get Localization Info from server (500): "},
        InfoCase{"Unreadable", 200, "not json", Status::ServerError, "Failed to deserialize Localization Info: "},
        InfoCase{"NoRecord", 200, "[1]", Status::ServerError, "Failed to deserialize Localization Info json from server"},
        InfoCase{"PathLanguage", 200, R"({"url":"{url}","language":"../../x","version":3})", Status::ServerError,
                 "Refused the language ../../x named by the server"},
        InfoCase{"UnsupportedLanguage", 200, R"({"url":"{url}","language":"fr","version":3})", Status::ServerError,
                 "Refused the language fr named by the server"},
        InfoCase{"PlainHttp", 200, R"({"url":"http://cdn.example/en.json","language":"en","version":3})",
                 Status::ServerError, "Refused to download a language file from an address that is not https"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no answer there is no HTTP status: the log shows 0 and the result is NetworkError, apart
// from the ServerError of a 500.
TEST_F(RemoteAssetsClientTest, AnUnreachableServiceIsANetworkError) {
    backend.Stop();
    const auto [info, status] = AskInfo(*client, "en");
    EXPECT_FALSE(info);
    EXPECT_EQ(status, Status::NetworkError);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("[Orvane.Localization.RemoteAssetsClient] Failed to get Localization Info from "
                                    "server (0): ",
                                    0),
              0u);
}

struct StoredCase {
    std::optional<int64_t> stored;  // the version of the metadata kept from an earlier download
    Status expected;
    int asked;
    size_t transfers;
    std::string line;
};

class StoredCases : public RemoteAssetsClientTest, public ::testing::WithParamInterface<StoredCase> {};

// A stored download as new as the service's, or newer, ends as Latest before the check is asked.
TEST_P(StoredCases, TheStoredVersionDecidesBeforeTheCheck) {
    const StoredCase& c = GetParam();
    if (c.stored) {
        Downloaded("pt-BR_meta.json", JsonApi::SerializeLocalizationInfo(
                                          {"https://old", "pt-BR", *c.stored, 10, {{"kmr_i18n_version", "1.2"}}}));
    }
    Serve("pt-BR", 42, "1.4");
    int asked = 0;
    std::optional<Status> status;
    auto task = client->DownloadLocalizationFile(
        "pt-BR", [&](Status s, std::optional<DownloadInfo>) { status = s; },
        [&](const LocalizationInfo& info) {
            ++asked;
            // Accepts 42 alone, so the download goes ahead just when the check is given the
            // service's record and not the stored one, which holds 41 in one case.
            return info.version == 42;
        },
        10);
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));
    engine::MainThread::Drain();
    EXPECT_EQ(status, c.expected);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(FileRequests(), c.transfers);
    if (!c.line.empty()) {
        EXPECT_TRUE(log.Contains("[Orvane.Localization.RemoteAssetsClient] " + c.line));
    }
}

// 42 equals and 43 exceeds the service's 42: no check, no transfer. 41 is older and an absent
// record has nothing to compare, so the check runs once and one file is fetched.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredCases,
    ::testing::Values(StoredCase{42, Status::Latest, 0, 0, "Local version is the same as the remote, skipping download"},
                      StoredCase{43, Status::Latest, 0, 0, "Local version is larger than the remote, skipping download"},
                      StoredCase{41, Status::SameLanguageDownloaded, 1, 1, ""},
                      StoredCase{std::nullopt, Status::SameLanguageDownloaded, 1, 1, ""}));

TEST_F(RemoteAssetsClientTest, ANewerFileIsStoredLoadedAndAnnounced) {
    Install("1.3");
    Select("pt-BR");
    // Read after Select, which raises StringsLoaded itself, so the difference belongs to the
    // download.
    const int loadedBefore = StringsLoadedCount;
    Serve("pt-BR", 7, "1.4");

    const auto finished = Download();

    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(finished.status, Status::SameLanguageDownloaded);
    const std::string path = FileProvider::DownloadedLanguagePath("pt-BR");
    EXPECT_EQ(finished.info, (DownloadInfo{path, "pt-BR"}));
    EXPECT_EQ(engine::ReadFile(path), FileJson("1.4", R"("hello":"Olá!")"));
    // The record is kept beside the texts; its 7 is what a later request compares with the
    // service's number.
    EXPECT_EQ(engine::ReadFile(FileProvider::DownloadedLanguageMetaDataPath("pt-BR")),
              JsonApi::SerializeLocalizationInfo(
                  {backend.BaseUrl() + "/files/pt-BR.json", "pt-BR", 7, 64, {{"kmr_i18n_version", "1.4"}}}));
    EXPECT_EQ(Raw("pt-BR", "hello"), "Olá!");
    // The download holds hello but not bye. The shipped bye still answers, so the file is laid
    // over the shipped table and does not replace it.
    EXPECT_EQ(Raw("pt-BR", "bye"), "Tchau");
    EXPECT_EQ(StringsLoadedCount, loadedBefore + 1);
    EXPECT_TRUE(log.Contains("[Orvane.Localization.Internal.DataLoader] Requesting download for pt-BR"));
    EXPECT_TRUE(log.Contains("[Orvane.Localization.Internal.DataLoader] Download finished: SameLanguageDownloaded"));
}

struct CheckCase {
    const char* name;
    std::string shipped;   // empty: no shipped metadata at all
    std::string metadata;  // the answer's "metadata"
    Status expected;
    engine::LogLevel level;
    std::string line;  // the start of the check's line
};

class CheckCases : public RemoteAssetsClientTest, public ::testing::WithParamInterface<CheckCase> {};

// The check compares the answer's texts version with the shipped one; a refusal is UserCancel.
TEST_P(CheckCases, OnlyTextsNewerThanTheShippedOnesAreDownloaded) {
    const CheckCase& c = GetParam();
    if (!c.shipped.empty()) Install(c.shipped);
    Select("pt-BR");
    backend.SetRoute("GET", kInfoRoute, RouteScript::Reply(200, InfoJson("pt-BR", 7, c.metadata)));
    backend.SetRoute("GET", "/files/pt-BR.json", RouteScript::Reply(200, FileJson("1.4", R"("hello":"Olá!")")));

    const auto finished = Download();

    EXPECT_EQ(finished.status, c.expected);
    EXPECT_EQ(FileRequests(), c.expected == Status::UserCancel ? 0u : 1u);
    bool found = false;
    // Level and text must match in the same entry: a refusal over equal versions is Info while a
    // missing texts version is an Error, though both end as UserCancel.
    for (const auto& entry : log.Entries()) {
        found = found || (entry.level == c.level &&
                          entry.text.rfind("[Orvane.Localization.Internal.DataLoader] " + c.line, 0) == 0);
    }
    EXPECT_TRUE(found) << c.line;
    if (c.expected == Status::SameLanguageDownloaded) {
        EXPECT_EQ(Raw("pt-BR", "hello"), "Olá!");
    }
}

// Against a shipped 1.3, the remote 1.3 and 1.2 are refused and 1.4 is taken. A missing key, null
// metadata or the unparsable v2 is refused as well, since nothing can be compared. With nothing
// shipped there is no lower bound, so 1.4 is downloaded with a warning. Newer looks for the
// loader's closing line instead of one from the check.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckCases,
    ::testing::Values(
        CheckCase{"Same", "1.3", R"({"kmr_i18n_version":"1.3"})", Status::UserCancel, engine::LogLevel::Info,
                  "Remote version is the same as local one, ignoring download (version: 1.3)"},
        CheckCase{"Smaller", "1.3", R"({"kmr_i18n_version":"1.2"})", Status::UserCancel, engine::LogLevel::Info,
                  "Remote version is the SMALLER than local one, ignoring download (local: 1.3, remote: 1.2)"},
        CheckCase{"NoTextsVersion", "1.3", R"({"other":"x"})", Status::UserCancel, engine::LogLevel::Error,
                  "File metadata does not contain the kmr_i18n_version key, it means it was updated without the i18n "
                  "command line tool, ignoring download"},
        CheckCase{"NoMetadata", "1.3", "null", Status::UserCancel, engine::LogLevel::Error,
                  "File metadata does not contain the kmr_i18n_version key"},
        CheckCase{"Incomparable", "1.3", R"({"kmr_i18n_version":"v2"})", Status::UserCancel, engine::LogLevel::Error,
                  "Failed to create version objects from strings 1.3 and v2, ignoring remote download: "},
        CheckCase{"NothingShipped", "", R"({"kmr_i18n_version":"1.4"})", Status::SameLanguageDownloaded,
                  engine::LogLevel::Warning,
                  "Local language version was not found, this implies that the language is not available locally or "
                  "it is incomplete (.localization.keep), will download it from the server."},
        CheckCase{"Newer", "1.3", R"({"kmr_i18n_version":"1.4"})", Status::SameLanguageDownloaded,
                  engine::LogLevel::Info, "Download finished: SameLanguageDownloaded"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteAssetsClientTest, AnotherLanguageIsStoredUnderItsOwnIdButNotLoaded) {
    Install("1.3");
    // pt-PT is listed but has no table, and the service answers with pt-BR. The transfer succeeds,
    // yet the file belongs to a language that is not selected, so neither its texts nor the event
    // may appear.
    Select("pt-PT");
    const int loadedBefore = StringsLoadedCount;
    Serve("pt-BR", 7, "1.4");

    const auto finished = Download();

    EXPECT_EQ(finished.status, Status::DifferentLanguageDownloaded);
    EXPECT_EQ(finished.info, (DownloadInfo{FileProvider::DownloadedLanguagePath("pt-BR"), "pt-BR"}));
    EXPECT_TRUE(engine::FileExists(FileProvider::DownloadedLanguagePath("pt-BR")));
    EXPECT_TRUE(engine::FileExists(FileProvider::DownloadedLanguageMetaDataPath("pt-BR")));
    EXPECT_FALSE(engine::FileExists(FileProvider::DownloadedLanguagePath("pt-PT")));
    EXPECT_EQ(Raw("pt-BR", "hello"), "<none>");
    EXPECT_EQ(StringsLoadedCount, loadedBefore);
}

TEST_F(RemoteAssetsClientTest, ALanguageChangeDuringTheTransferStoresTheFileButCallsNothing) {
    Install("1.3");
    Select("pt-BR");
    const int loadedBefore = StringsLoadedCount;
    Serve("pt-BR", 7, "1.4");
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    backend.SetHandler("GET", "/files/pt-BR.json", [released](const CapturedRequest&) {
        released.wait();
        return RouteScript::Reply(200, FileJson("1.4", R"("hello":"Olá!")"));
    });

    Finished finished;
    auto task = StartDownload(finished);
    // The handler holds its answer back, so the change below falls inside the transfer. The result
    // is asserted after the release, so that the handler is let go whichever way the wait ends.
    const bool transferring = PumpUntil([&] { return FileRequests() == 1; }, Pump::MainQueue);
    // Changes the cached id alone and loads nothing, which is why the shipped Olá is still in
    // memory afterwards and the event count stands.
    SelectedLanguageCache::SetSelectedLanguageId("en");
    release.set_value();
    ASSERT_TRUE(transferring);
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));
    engine::MainThread::Drain();

    EXPECT_EQ(finished.calls, 0);
    EXPECT_TRUE(log.Contains(
        "[Orvane.Localization.Internal.DataLoader] The language was changed before it was finished being downloaded!"));
    EXPECT_TRUE(engine::FileExists(FileProvider::DownloadedLanguagePath("pt-BR")));
    EXPECT_TRUE(engine::FileExists(FileProvider::DownloadedLanguageMetaDataPath("pt-BR")));
    EXPECT_EQ(Raw("pt-BR", "hello"), "Olá");
    EXPECT_EQ(StringsLoadedCount, loadedBefore);
}

TEST_F(RemoteAssetsClientTest, AnAbortedTransferLeavesNoFileAndNoMetadata) {
    Install("1.3");
    Select("pt-BR");
    Serve("pt-BR", 7, "1.4");
    RouteScript stalled = RouteScript::Reply(200, FileJson("1.4", R"("hello":"Olá!")"));
    stalled.stallAfter = 8;
    stalled.stallFor = std::chrono::seconds(30);
    backend.SetRoute("GET", "/files/pt-BR.json", stalled);
    const std::string path = FileProvider::DownloadedLanguagePath("pt-BR");

    Finished finished;
    auto task = StartDownload(finished);
    // The transfer is written under a .part name first. Waiting for that file makes sure the
    // service is stopped during the transfer and not before it.
    ASSERT_TRUE(PumpUntil([&] { return engine::FileExists(path + ".part"); }, Pump::MainQueue));
    backend.Stop();
    ASSERT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));

    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(finished.status, Status::DownloadS3Error);
    EXPECT_FALSE(finished.info);
    EXPECT_FALSE(engine::FileExists(path));
    EXPECT_FALSE(engine::FileExists(path + ".part"));
    // Metadata left behind would make the next request see version 7 as already stored and end as
    // Latest without a file.
    EXPECT_FALSE(engine::FileExists(FileProvider::DownloadedLanguageMetaDataPath("pt-BR")));
}

}  // namespace
