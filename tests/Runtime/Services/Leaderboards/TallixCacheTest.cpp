/*
 * Checks the leaderboard cache that is kept in a file: how keys are formed, what is written, when
 * entries expire and what happens with bad files or failed writes. Tests store rows through one
 * TallixCache and look them up there, or open another on the same path to make it load the file.
 * Loading is where old entries are dropped; lookups don't look at age. The fixture shares its path
 * and telemetry between the caches it opens, and tests move time by advancing the engine clock.
 */
#include "Runtime/Services/Leaderboards/TallixCache.h"

#include <gtest/gtest.h>

#include "engine/io/File.h"
#include "tests/Runtime/Services/Leaderboards/TrophyMetadata.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingTelemetry.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Orvane::Platform;
using namespace Orvane::Platform::Leaderboards;
using leaderboard_test::Trophy;
using Json = nlohmann::ordered_json;

// One hour in milliseconds, 3,600,000, which is the unit AdvanceForTests takes.
constexpr std::int64_t Hour = 60LL * 60 * 1000;

// Without the last argument the row's metadata stays unset, which is not the same as holding a
// JSON null.
Entity<Object> Row(std::string id, std::int64_t score, std::int32_t rank, std::optional<Json> metadata = std::nullopt) {
    Entity<Object> row;
    row.id = std::move(id);
    row.score = score;
    row.rank = rank;
    if (metadata) row.metadata = Object(*metadata);
    return row;
}

std::vector<std::string> Ids(const std::vector<Entity<Object>>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.id.value_or(""));
    return ids;
}

class TallixCacheTest : public EngineFixture {
protected:
    // The constructor loads the file and writes it back, so each call acts like a new start of the
    // program over the same path.
    std::unique_ptr<TallixCache> Open() {
        return std::make_unique<TallixCache>(
            std::make_shared<Orvane::Persistency::FilePersistency>(
                path, std::make_shared<Orvane::Persistency::Json::JsonSerializer>()),
            telemetry);
    }
    // The marker tells a file that can't be read from one that holds an empty cache, {}.
    std::string FileText() const { return engine::ReadFile(path).value_or("<none>"); }
    // Gives one value per addition in the order made, so a test can tell two additions of 1 from
    // one of 2. The counter must exist by then, as the lookup is used directly.
    std::vector<double> Additions(const std::string& counter) const {
        std::vector<double> values;
        for (const auto& added : telemetry->CounterNamed(counter)->Additions()) values.push_back(added.value);
        return values;
    }

    TempFolder folder;
    std::string path = folder / "platform_leaderboard_cache.json";
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
};

// Hashes are the keys in saved files, so a changed result would make entries written earlier
// impossible to find. The last two values agree because GetKey hashes the joined text
// TopNMembers_weekly_Object_10.
TEST(TallixCacheKey, HashesAreFixedForever) {
    EXPECT_EQ(TallixCache::Hash(""), 371857150);
    EXPECT_EQ(TallixCache::Hash("abc"), 1099313834);
    EXPECT_EQ(TallixCache::Hash("TopNMembers_weekly_Object_10"), 1375015044);
    EXPECT_EQ(TallixCache::GetKey<Object>("TopNMembers", "weekly", {"10"}, {}), 1375015044);
    // Units past the first zero take no part.
    EXPECT_EQ(TallixCache::Hash(std::string("abc\0def", 7)), 1099313834);
}

TEST(TallixCacheKey, ArgumentsAreSortedAndTheMetadataTypeCounts) {
    struct Case {
        std::vector<std::string> extra;
        std::vector<std::string> ids;
        std::string text;
    };
    const Case cases[] = {
        {{"50", "10"}, {}, "M_w_Object_10_50"},
        {{"10", "50"}, {}, "M_w_Object_10_50"},
        {{}, {"c", "a"}, "M_w_Object_a_c"},
        {{"x"}, {"b", "a"}, "M_w_Object_x_a_b"},  // extra part first, each sorted on its own
        {{}, {}, "M_w_Object"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TallixCache::KeyText("M", "w", "Object", c.extra, c.ids), c.text);
    }
    // The namespace is left out of the name that goes into the key.
    EXPECT_EQ(TallixCache::SimpleTypeName<Trophy>(), "Trophy");
    // The same request with another metadata type needs its own key, or a typed lookup would meet
    // rows of a different shape.
    EXPECT_NE(TallixCache::GetKey<Trophy>("TopNMembers", "weekly", {"10"}, {}),
              TallixCache::GetKey<Object>("TopNMembers", "weekly", {"10"}, {}));
}

TEST_F(TallixCacheTest, TheFileHoldsEveryEntryWithItsWriteTimeAndRows) {
    auto cache = Open();
    EXPECT_EQ(FileText(), "{}");  // written at load even when empty
    // Moves the clock by 0.12 s so that the write time has a fraction to show; it is written as
    // .12 without a trailing zero.
    engine::Clock::AdvanceForTests(120);
    cache->CacheTopNMembers<Object>("weekly", 10, std::vector{Row("p1", 900, 1, Json{{"lvl", 3}}), Row("p2", 5, 2)});
    EXPECT_EQ(FileText(),
              R"({"1375015044":{"WriteTime":"2024-03-01T12:00:00.12Z","Entities":[)"
              R"({"publicID":"p1","score":900,"rank":1,"metadata":{"lvl":3}},)"
              R"({"publicID":"p2","score":5,"rank":2,"metadata":null}]}})");

    // A second cache reads it back, metadata as JSON.
    auto reopened = Open();
    std::vector<Entity<Object>> rows;
    ASSERT_TRUE(reopened->TryGetCacheTopNMembers("weekly", 10, rows));
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(rows[0].score, 900);
    EXPECT_EQ(std::any_cast<Json>(*rows[0].metadata), (Json{{"lvl", 3}}));
    // Missing metadata is written as null and must come back as unset, not as an Object holding
    // null.
    EXPECT_FALSE(rows[1].metadata.has_value());
}

TEST_F(TallixCacheTest, LoadingDropsEntriesOlderThanTwelveHoursAndCountsBoth) {
    {
        auto writer = Open();
        // Each store is followed by one hour, so the loop ends with entries 3, 2 and 1 hours old.
        // The 10 hours added below make them 13, 12 and 11, as their names say.
        for (const char* board : {"thirteen", "twelve", "eleven"}) {
            writer->CacheTopNMembers<Object>(board, 10, std::vector{Row("p1", 1, 1)});
            engine::Clock::AdvanceForTests(Hour);
        }
    }
    // Now 13 h after "thirteen", 12 h after "twelve" (kept: not older than 12 h), 11 h after "eleven".
    engine::Clock::AdvanceForTests(10 * Hour);
    auto cache = Open();
    std::vector<Entity<Object>> rows;
    EXPECT_FALSE(cache->TryGetCacheTopNMembers("thirteen", 10, rows));
    EXPECT_TRUE(cache->TryGetCacheTopNMembers("twelve", 10, rows));
    EXPECT_TRUE(cache->TryGetCacheTopNMembers("eleven", 10, rows));
    // The expired entry has to be gone from the file as well as from memory, so loading must also
    // write back what it kept.
    EXPECT_EQ(FileText().find(std::to_string(TallixCache::GetKey<Object>("TopNMembers", "thirteen", {"10"}, {}))),
              std::string::npos);
    EXPECT_EQ(Json::parse(FileText()).size(), 2u);

    const auto valid = telemetry->CounterNamed("orvane.platform.sdk.leaderboards.cache_hits_valid");
    const auto expired = telemetry->CounterNamed("orvane.platform.sdk.leaderboards.cache_hits_expired");
    ASSERT_TRUE(valid && expired);
    EXPECT_EQ(valid->description, "Leaderboards SDK valid cache hits");
    EXPECT_EQ(expired->description, "Leaderboards SDK expired cache hits");
    EXPECT_EQ(valid->unit, "");
    // The first load (of an empty file) counted nothing.
    EXPECT_EQ(Additions(valid->name), (std::vector<double>{1, 1}));
    EXPECT_EQ(Additions(expired->name), (std::vector<double>{1}));
}

TEST_F(TallixCacheTest, LookupsIgnoreAgeAndMatchTheIdsStoredNotTheIdsAsked) {
    auto cache = Open();
    // Asked for a, b and c; the backend knew a and c.
    cache->CacheMultipleMembersScoreAndRank<Object>("w", std::vector{Row("c", 3, 2), Row("a", 9, 1)});
    // Twenty hours is past the limit applied at load, yet the lookups below still hit, because
    // this cache stays open and isn't loaded again.
    engine::Clock::AdvanceForTests(20 * Hour);
    std::vector<Entity<Object>> rows;
    EXPECT_FALSE(cache->TryGetMultipleMembersScoreAndRank("w", {"a", "b", "c"}, rows));
    // A miss leaves the output empty, so a caller never mistakes earlier rows for an answer.
    EXPECT_TRUE(rows.empty());
    ASSERT_TRUE(cache->TryGetMultipleMembersScoreAndRank("w", {"a", "c"}, rows));
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"c", "a"}));  // in the order the backend sent
    EXPECT_TRUE(cache->TryGetMultipleMembersScoreAndRank("w", {"c", "a"}, rows));

    cache->CacheMembersAroundMember<Object>("w", "50", 10, std::vector{Row("50", 1, 1)});
    EXPECT_TRUE(cache->TryGetMembersAroundMember("w", "10", 50, rows));  // the same sorted key text

    Entity<Object> one;
    cache->CacheMemberScoreAndRank<Object>("w", Row("p1", 7, 4));
    ASSERT_TRUE(cache->TryGetMemberScoreAndRank("w", "p1", one));
    EXPECT_EQ(one.score, 7);
    EXPECT_FALSE(cache->TryGetMemberScoreAndRank("w", "p2", one));
    // one still held p1 from the hit above, so this shows that a miss resets a single entity too.
    EXPECT_FALSE(one.id.has_value());
}

TEST_F(TallixCacheTest, TypedRowsKeepTheirMetadataAndUnreadableMetadataIsAMiss) {
    auto cache = Open();
    Entity<Trophy> gold;
    gold.id = "p1";
    gold.metadata = Trophy{"gold"};
    cache->CacheTopNMembers<Trophy>("w", 5, std::vector{gold});
    EXPECT_NE(FileText().find(R"("metadata":{"name":"gold"})"), std::string::npos);
    std::vector<Entity<Trophy>> typed;
    ASSERT_TRUE(cache->TryGetCacheTopNMembers("w", 5, typed));
    EXPECT_EQ(typed.at(0).metadata, std::optional<Trophy>(Trophy{"gold"}));
    std::vector<Entity<Object>> plain;
    EXPECT_FALSE(cache->TryGetCacheTopNMembers("w", 5, plain));  // another key

    // Metadata of another shape stored under the typed key reads as a miss, not a crash.
    cache->AddCacheEntry(TallixCache::GetKey<Trophy>("TopNMembers", "w", {"6"}, {}),
                         {Row("p2", 1, 1, Json{{"name", 7}})});
    EXPECT_FALSE(cache->TryGetCacheTopNMembers("w", 6, typed));
    EXPECT_TRUE(typed.empty());
}

TEST_F(TallixCacheTest, AnUnreadableFileIsLoggedAndTheCacheStartsEmpty) {
    // Each text breaks at a later step: the syntax, the outer type, a key that isn't a number, the
    // write time, the type of an id, and a key too large to read.
    const char* files[] = {
        "{not json",
        "[1,2]",
        R"({"seven":{"WriteTime":"2024-03-01T12:00:00Z","Entities":[]}})",
        R"({"7":{"WriteTime":"yesterday","Entities":[]}})",
        R"({"7":{"WriteTime":"2024-03-01T12:00:00Z","Entities":[{"publicID":5}]}})",
        R"({"99999999999":{"WriteTime":"2024-03-01T12:00:00Z","Entities":[]}})",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        // Overwrites what the previous turn's cache left. The log capture is new in each turn too,
        // so exactly one warning must come from this file.
        ASSERT_TRUE(engine::AtomicWrite(path, text));
        LogCapture log;
        auto cache = Open();
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_TRUE(log.Warnings()[0].starts_with("[Leaderboards] Discarded the unreadable leaderboard cache: "));
        // The bad file is replaced at once and not just ignored.
        EXPECT_EQ(FileText(), "{}");
    }
}

TEST_F(TallixCacheTest, AFailedWriteIsLoggedAndTheEntryStaysInMemory) {
    // The folder missing is never created, so each write fails while the cache itself goes on
    // working.
    path = folder / "missing/platform_leaderboard_cache.json";
    LogCapture log;
    auto cache = Open();
    cache->CacheTopNMembers<Object>("w", 3, std::vector{Row("p1", 1, 1)});
    ASSERT_EQ(log.Warnings().size(), 2u);  // at load and at the store
    EXPECT_TRUE(log.Warnings()[1].starts_with("[Leaderboards] Could not write the leaderboard cache: "));
    std::vector<Entity<Object>> rows;
    EXPECT_TRUE(cache->TryGetCacheTopNMembers("w", 3, rows));
}

}  // namespace
