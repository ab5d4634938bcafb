/*
 * Drives LeaderboardsService through the leaderboard objects it hands out and checks the requests
 * sent, the results returned and the cache left behind. A fetch gives a pending task, Answer
 * supplies the HTTP reply for the newest request, and Finish pumps the main queue until the task
 * has its result. The fixture owns the fakes, the cache path and the service, which share one
 * temporary folder. A test that changes the path or the account status has to build the service
 * again with Make, because the fixture has already made one from the earlier values.
 */
#include "Runtime/Services/Leaderboards/LeaderboardsService.h"

#include <gtest/gtest.h>

#include "engine/async/MainThread.h"
#include "engine/io/File.h"
#include "tests/Runtime/Services/Leaderboards/TrophyMetadata.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RecordingNetworking.h"
#include "tests/support/RecordingTelemetry.h"
#include "tests/support/ScriptedAccountManager.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Leaderboards;
using leaderboard_test::Trophy;
using Plain = std::vector<Entity<>>;

// Only p1 carries metadata, so one reply covers both a row with metadata and rows without it.
const std::string ThreeMembers =
    R"({"success":true,"members":[{"publicID":"p1","score":900,"rank":1,"metadata":{"name":"gold"}},)"
    R"({"publicID":"p2","score":800,"rank":2},{"publicID":"p3","score":700,"rank":3}]})";

// A row without an id becomes an empty string rather than being skipped, so positions and length
// still match the rows.
std::vector<std::string> Ids(const Plain& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.id.value_or(""));
    return ids;
}

// Completion can depend on work queued for the main thread, so waiting without pumping could never
// end. Get leaves the result in the task, which lets a test finish the same task twice.
template <class T>
Result<T> Finish(const engine::Task<Result<T>>& task) {
    EXPECT_TRUE(PumpUntil([&] { return task.IsCompleted(); }, Pump::MainQueue));
    return task.Get();
}

// The service over a recording HTTP client, a scripted account and a cache file in a fresh folder.
class LeaderboardsServiceTest : public EngineFixture {
protected:
    // Builds a new persistency over the current value of path but shares the fakes, so a service
    // made later still records into the same networking and telemetry objects.
    std::shared_ptr<LeaderboardsService> Make() {
        return std::make_shared<LeaderboardsService>(
            accounts, networking,
            std::make_shared<Orvane::Persistency::FilePersistency>(
                path, std::make_shared<Orvane::Persistency::Json::JsonSerializer>()),
            telemetry, "https://board.test");
    }
    // Getting a leaderboard needs no request and no pumping: the task must already be complete
    // when Fetch returns.
    std::shared_ptr<ILeaderboard<>> Board(const std::string& id = "w") {
        auto fetched = service->Fetch(id);
        EXPECT_TRUE(fetched.IsCompleted());
        return fetched.Get();
    }
    // Answers the latest request.
    void Answer(std::int32_t status, std::string body) {
        // The newest request has index count - 1. The assertion keeps zero requests from wrapping
        // that unsigned subtraction to a huge index. It leaves only this helper, not the calling
        // test.
        const size_t count = networking->Requests().size();
        ASSERT_GT(count, 0u);
        std::optional<std::string> error;
        // Any status but 200 also carries an error text, since the networking result reports the
        // two separately.
        if (status != 200) error = "ProtocolError";
        networking->Answer(count - 1, status, error, std::move(body));
    }

    // Members are initialised in this order, and the order matters: path needs folder, and Make
    // reads path and all three fakes, so service has to stay last.
    TempFolder folder;
    std::string path = folder / "platform_leaderboard_cache.json";
    std::shared_ptr<ScriptedAccountManager> accounts = std::make_shared<ScriptedAccountManager>();
    std::shared_ptr<RecordingNetworking> networking = std::make_shared<RecordingNetworking>();
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    std::shared_ptr<LeaderboardsService> service = Make();
};

TEST_F(LeaderboardsServiceTest, PageSizesOutsideOneToAHundredFailWithoutARequest) {
    auto board = Board();
    // The three bad sizes come first and send nothing, so the first recorded requests belong to
    // size 1. Sizes 1 and 100 check that both ends of the range are accepted.
    for (const std::int32_t size : {0, 101, -5, 1, 100}) {
        SCOPED_TRACE(size);
        const size_t before = networking->Requests().size();
        const bool valid = size >= 1 && size <= 100;
        // Both fetches run while the list is built, before the loop body, so the count afterwards
        // covers the pair: 2 requests for a valid size, 0 otherwise.
        for (auto pending : {board->FetchTopEntities(size), board->FetchEntitiesAroundEntity("p1", size)}) {
            if (valid) {
                EXPECT_FALSE(pending.IsCompleted());
                continue;
            }
            // A bad size is reported through the task's result and not thrown from the call, so
            // the caller handles it like any other failed fetch.
            const auto answer = Finish(pending);
            ASSERT_FALSE(answer.IsSuccessful());
            const auto* failure = dynamic_cast<const ArgumentOutOfRangeException*>(answer.Exception().get());
            ASSERT_NE(failure, nullptr);
            EXPECT_EQ(failure->ParamName(), "pageSize");
            EXPECT_EQ(failure->Message(), "page size must be between 1 and 100 (Parameter 'pageSize')");
        }
        EXPECT_EQ(networking->Requests().size() - before, valid ? 2u : 0u);
    }
    const auto sent = networking->Requests();
    EXPECT_EQ(sent[0].url, "https://board.test/l/w/top/1");
    EXPECT_EQ(sent[1].url, "https://board.test/l/w/members/p1/around");
    // Sizes 1 and 100 with two calls each leave four requests open. Answering them all means no
    // fetch is still waiting when the fixture goes away.
    for (size_t i = 0; i < sent.size(); ++i) networking->Answer(i, 200, std::nullopt, ThreeMembers);
}

TEST_F(LeaderboardsServiceTest, AGoodAnswerWithoutMembersIsNotFoundAndCachesNothing) {
    auto board = Board();
    // An empty list, a refusal, a missing list and a list of the wrong type all arrive with status
    // 200, and all must end in the same 404 failure.
    for (const char* body : {R"({"success":true,"members":[]})", R"({"success":false})", "{}",
                             R"({"members":"unreadable"})"}) {
        SCOPED_TRACE(body);
        auto pending = board->FetchTopEntities(10);
        Answer(200, body);
        const auto answer = Finish(pending);
        ASSERT_FALSE(answer.IsSuccessful());
        const auto* failure = dynamic_cast<const LeaderboardException*>(answer.Exception().get());
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->StatusCode(), 404);
        EXPECT_EQ(failure->Message(), "success on communication, but no entity was found");
        EXPECT_EQ(failure->InnerException(), nullptr);
    }
    std::optional<Plain> rows;
    EXPECT_FALSE(board->TryGetCachedTopEntities(rows, 10));
    // Opening the cache writes an empty object, so a file that still reads {} shows that none of
    // the four answers was stored.
    EXPECT_EQ(engine::ReadFile(path), std::optional<std::string>("{}"));
}

TEST_F(LeaderboardsServiceTest, BackendFailuresPassOnUnchanged) {
    auto board = Board();
    auto pending = board->FetchEntities({"a"});
    Answer(500, "");
    const auto answer = Finish(pending);
    ASSERT_FALSE(answer.IsSuccessful());
    EXPECT_EQ(answer.Exception()->Message(), "internal server error");
    std::optional<Plain> rows;
    // The failed fetch must leave no entry, or a later lookup would present it as an answer.
    EXPECT_FALSE(board->TryGetCachedEntities({"a"}, rows));
}

// The reply deliberately holds three members for a request about one, to show that the other two
// reach neither the result nor the cache.
TEST_F(LeaderboardsServiceTest, FetchEntityReturnsAndCachesTheFirstMemberOnly) {
    auto board = Board();
    auto pending = board->FetchEntity("p1");
    EXPECT_EQ(networking->Requests().at(0).url, "https://board.test/l/w/members");
    Answer(200, ThreeMembers);
    const auto answer = Finish(pending);
    ASSERT_TRUE(answer.IsSuccessful());
    EXPECT_EQ(answer.Value().id, std::optional<std::string>("p1"));
    EXPECT_EQ(answer.Value().score, 900);

    Entity<> cached;
    ASSERT_TRUE(board->TryGetCachedEntity("p1", cached));
    EXPECT_EQ(cached.rank, 1);
    // The miss must also clear the output: cached still holds p1 from the lookup above, and
    // leaving it there would pass off old data as p2.
    EXPECT_FALSE(board->TryGetCachedEntity("p2", cached));
    EXPECT_FALSE(cached.id.has_value());
    EXPECT_EQ(cached.score, 0);
    // The file maps each key to one entry, so begin() is the single entry stored here and its
    // Entities list must have one row, not three.
    EXPECT_EQ(nlohmann::ordered_json::parse(*engine::ReadFile(path)).begin()->at("Entities").size(), 1u);
}

TEST_F(LeaderboardsServiceTest, AnswersAreCachedUnderTheirRequest) {
    auto board = Board();
    auto top = board->FetchTopEntities(10);
    Answer(200, ThreeMembers);
    ASSERT_TRUE(Finish(top).IsSuccessful());
    EXPECT_EQ(Ids(Finish(top).Value()), (std::vector<std::string>{"p1", "p2", "p3"}));
    std::optional<Plain> rows;
    ASSERT_TRUE(Board()->TryGetCachedTopEntities(rows, 10));  // another leaderboard object, same cache
    EXPECT_EQ(Ids(*rows), (std::vector<std::string>{"p1", "p2", "p3"}));
    // Page size and leaderboard id are both part of the key, so 20 instead of 10, or another id,
    // misses although the rows for w are cached.
    EXPECT_FALSE(board->TryGetCachedTopEntities(rows, 20));
    EXPECT_FALSE(Board("other")->TryGetCachedTopEntities(rows, 10));

    // Asked for a, b and c, the backend knows a and c: only that pair hits.
    auto several = board->FetchEntities({"a", "b", "c"});
    Answer(200, R"({"members":[{"publicID":"a","score":2,"rank":1},{"publicID":"c","score":1,"rank":2}]})");
    ASSERT_TRUE(Finish(several).IsSuccessful());
    EXPECT_FALSE(board->TryGetCachedEntities({"a", "b", "c"}, rows));
    // Ids are sorted before they form the key, so c, a finds what was stored as a, c.
    EXPECT_TRUE(board->TryGetCachedEntities({"c", "a"}, rows));

    auto around = board->FetchEntitiesAroundEntity("p2", 3);
    Answer(200, ThreeMembers);
    ASSERT_TRUE(Finish(around).IsSuccessful());
    EXPECT_TRUE(board->TryGetCachedEntitiesAroundEntity("p2", rows, 3));
    EXPECT_EQ(rows->size(), 3u);
}

// Before each call rows is set to the opposite of what is expected, filled where it should be
// unset and unset where it should be an empty list. A lookup that left its output alone would
// fail.
TEST_F(LeaderboardsServiceTest, PlainMissesGiveNoRowsOrAnEmptyListAsEachOperationDoes) {
    auto board = Board();
    std::optional<Plain> rows = Plain{};
    EXPECT_FALSE(board->TryGetCachedEntities({"a"}, rows));
    EXPECT_FALSE(rows.has_value());
    rows = Plain{};
    EXPECT_FALSE(board->TryGetCachedEntitiesAroundEntity("a", rows, 5));
    EXPECT_FALSE(rows.has_value());
    rows.reset();
    EXPECT_FALSE(board->TryGetCachedTopEntities(rows, 5));
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(rows->empty());
}

TEST_F(LeaderboardsServiceTest, TypedLeaderboardsReadTheirMetadataAndKeepKeysOfTheirOwn) {
    auto fetched = service->Fetch<Trophy>("w");
    ASSERT_TRUE(fetched.IsCompleted());
    auto board = fetched.Get();
    auto top = board->FetchTopEntities(10);
    Answer(200, ThreeMembers);
    const auto answer = Finish(top);
    ASSERT_TRUE(answer.IsSuccessful());
    // Trophy's from_json turns p1's {"name":"gold"} into Trophy{"gold"}. p2 has no metadata, so
    // its optional stays unset instead of holding a default Trophy.
    EXPECT_EQ(answer.Value()[0].metadata, std::optional<Trophy>(Trophy{"gold"}));
    EXPECT_FALSE(answer.Value()[1].metadata.has_value());

    std::vector<Entity<Trophy>> typed;
    ASSERT_TRUE(board->TryGetCachedTopEntities(typed, 10));
    EXPECT_EQ(typed[0].metadata, std::optional<Trophy>(Trophy{"gold"}));
    std::optional<Plain> plain;
    EXPECT_FALSE(Board()->TryGetCachedTopEntities(plain, 10));  // the type name is part of the key
}

TEST_F(LeaderboardsServiceTest, FetchesWaitForTheAccountToBeAuthenticated) {
    // The status has to change before Make, so that the new service meets an account that is still
    // authenticating.
    accounts->status = Account::AuthenticationStatus::Authenticating;
    service = Make();
    auto board = Board();
    auto pending = board->FetchTopEntities(5);
    std::optional<Plain> rows;
    EXPECT_FALSE(board->TryGetCachedTopEntities(rows, 5));  // the cache answers at once
    // Draining lets queued work run first, so the empty request list shows that the fetch is
    // really held back and not merely queued.
    engine::MainThread::Drain();
    EXPECT_TRUE(networking->Requests().empty());
    EXPECT_FALSE(pending.IsCompleted());

    accounts->authenticated.Raise();
    accounts->authenticated.Raise();  // a later authentication changes nothing
    // The held request leaves through the main queue, so it has to be pumped out before Answer can
    // find it. The count must be exactly 1 in spite of the two signals.
    ASSERT_TRUE(PumpUntil([&] { return networking->Requests().size() == 1; }, Pump::MainQueue));
    Answer(200, ThreeMembers);
    EXPECT_TRUE(Finish(pending).IsSuccessful());
    // Once authenticated, requests leave at once.
    auto next = board->FetchEntity("p9");
    EXPECT_EQ(networking->Requests().size(), 2u);
    Answer(200, ThreeMembers);
    EXPECT_TRUE(Finish(next).IsSuccessful());
}

TEST_F(LeaderboardsServiceTest, AFailedCacheWriteIsLoggedAndTheRowsAreStillReturned) {
    // The folder gone is never created, so writes to this path fail. The log capture starts before
    // Make because opening the cache already writes the file.
    path = folder / "gone/platform_leaderboard_cache.json";
    LogCapture log;
    service = Make();
    auto board = Board();
    auto top = board->FetchTopEntities(3);
    Answer(200, ThreeMembers);
    const auto answer = Finish(top);
    ASSERT_TRUE(answer.IsSuccessful());
    EXPECT_EQ(answer.Value().size(), 3u);
    EXPECT_TRUE(log.Contains("[Leaderboards] Could not write the leaderboard cache: "));
}

}  // namespace
