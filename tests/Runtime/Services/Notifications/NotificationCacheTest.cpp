/*
 * Tests how NotificationCache keeps scheduled notifications in a map and stores them as JSON in
 * the persistent data folder. Constructing a cache reads the file, so the tests build a second
 * instance to see what really reached the disk, or write a file by hand before building the first
 * one. Save writes the map out, while Clear empties it and deletes the file. The environment
 * member supplies a temporary data folder and a fixed clock, which lets the expected dates be
 * written as literal text.
 */
#include "Runtime/Services/Notifications/NotificationCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "tests/Runtime/Services/Notifications/NotificationTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Orvane::Platform::Notifications;

DateTime Now() { return DateTime(std::chrono::milliseconds(NotificationEnvironment::kNowMs)); }

class NotificationCacheTest : public ::testing::Test {
protected:
    std::string File() const { return engine::PathCombine(engine::Folders::PersistentDataPath(), "ScheduledNotifications.json"); }

    NotificationEnvironment env;
};

TEST_F(NotificationCacheTest, SavesTheCompactFileAndReadsItBack) {
    {
        NotificationCache cache;
        // "3" goes in before "1" on purpose: the file and the reread map must keep insertion
        // order, which sorting by id would break.
        cache.Add("3", Now() + std::chrono::hours(1), std::string("general"), std::nullopt);
        cache.Add("1", Now() + std::chrono::milliseconds(250), std::string("store"), std::string("c1"));
        cache.Save();
    }
    // Dates are written in the local zone. The test clock stands at 03:00 UTC with an offset of
    // minus three hours, so now plus one hour becomes 01:00:00-03:00. The 250 ms fraction is
    // written as .25, without trailing zeros, and an absent campaign as null.
    EXPECT_EQ(engine::ReadFile(File()),
              R"({"3":{"fireDate":"2025-12-26T01:00:00-03:00","channelId":"general","campaignId":null},)"
              R"("1":{"fireDate":"2025-12-26T00:00:00.25-03:00","channelId":"store","campaignId":"c1"}})");

    NotificationCache reread;
    ASSERT_EQ(reread.ScheduledNotifications().size(), 2u);
    EXPECT_EQ(reread.ScheduledNotifications().begin()->first, "3");
    EXPECT_EQ(reread.ScheduledNotifications().at("3"),
              (ScheduledNotification{Now() + std::chrono::hours(1), std::string("general"), std::nullopt}));
    EXPECT_EQ(reread.ScheduledNotifications().at("1"),
              (ScheduledNotification{Now() + std::chrono::milliseconds(250), std::string("store"), std::string("c1")}));
}

TEST_F(NotificationCacheTest, ReadsUtcDatesAndAbsentMembers) {
    // 03:00 with a Z suffix is the same instant as the test's now, so the offset in the text must
    // be honoured. Members left out of the record are read as nullopt, just like null.
    ASSERT_TRUE(engine::AtomicWrite(File(), R"({"5":{"fireDate":"2025-12-26T03:00:00Z"}})"));
    NotificationCache cache;
    EXPECT_EQ(cache.ScheduledNotifications().at("5"), (ScheduledNotification{Now(), std::nullopt, std::nullopt}));
}

struct BadFile {
    // Becomes the test name suffix, so it has to stay unique and use characters that GoogleTest
    // accepts in names.
    const char* what;
    const char* content;
};

class UnreadableCacheFiles : public NotificationCacheTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableCacheFiles, StartEmptyAndAreOverwrittenAtTheNextSave) {
    ASSERT_TRUE(engine::AtomicWrite(File(), GetParam().content));
    // Must exist before the cache, because the warning is logged while the constructor reads the
    // file.
    LogCapture log;
    NotificationCache cache;
    EXPECT_TRUE(cache.ScheduledNotifications().empty());
    // One warning for the whole file, and one bad record is enough to start with an empty map.
    EXPECT_EQ(log.Warnings().size(), 1u);
    cache.Add("2", Now(), std::string("general"), std::nullopt);
    cache.Save();
    NotificationCache reread;
    EXPECT_EQ(reread.ScheduledNotifications().size(), 1u);
}

// The cases go from text that does not parse, through a wrong top-level or record type, to single
// bad members. 4294967296 is 2 to the power of 32, so it is a whole number but does not fit a
// 32-bit id.
INSTANTIATE_TEST_SUITE_P(Table, UnreadableCacheFiles, ::testing::Values(
    BadFile{"NotJson", "this is not json"},
    BadFile{"Array", "[1,2]"},
    BadFile{"RecordNotObject", R"({"1":"2025-12-26T03:00:00Z"})"},
    BadFile{"IdNotAnInteger", R"({"abc":{"fireDate":"2025-12-26T03:00:00Z","channelId":null,"campaignId":null}})"},
    BadFile{"IdOutOfRange", R"({"4294967296":{"fireDate":"2025-12-26T03:00:00Z"}})"},
    BadFile{"DateMissing", R"({"1":{"channelId":"general"}})"},
    BadFile{"DateMalformed", R"({"1":{"fireDate":"12/26/2025 03:00:00"}})"},
    BadFile{"ChannelNotText", R"({"1":{"fireDate":"2025-12-26T03:00:00Z","channelId":4}})"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(NotificationCacheTest, JsonNullIsAnEmptyCacheWithoutComplaint) {
    ASSERT_TRUE(engine::AtomicWrite(File(), "null"));
    LogCapture log;
    NotificationCache cache;
    EXPECT_TRUE(cache.ScheduledNotifications().empty());
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(NotificationCacheTest, ClearDeletesTheFileAndSaveCreatesItAgain) {
    NotificationCache cache;
    cache.Add("1", Now(), std::nullopt, std::nullopt);
    cache.Save();
    ASSERT_TRUE(engine::FileExists(File()));
    cache.Clear();
    EXPECT_TRUE(cache.ScheduledNotifications().empty());
    EXPECT_FALSE(engine::FileExists(File()));
    // Saving an empty map writes an empty object instead of leaving the file absent.
    cache.Save();
    EXPECT_EQ(engine::ReadFile(File()), "{}");
}

TEST_F(NotificationCacheTest, AddReplacesInPlaceAndExpiryIncludesNow) {
    NotificationCache cache;
    cache.Add("1", Now() - std::chrono::seconds(1), std::nullopt, std::nullopt);
    cache.Add("2", Now() + std::chrono::seconds(1), std::nullopt, std::nullopt);
    cache.Add("3", Now(), std::nullopt, std::nullopt);
    cache.Add("1", Now() + std::chrono::hours(2), std::string("news"), std::nullopt);  // replaced, keeps its place
    EXPECT_EQ(cache.ScheduledNotifications().begin()->first, "1");
    EXPECT_EQ(cache.ScheduledNotifications().at("1").channelId, "news");
    // "3" is due exactly now and counts as expired. "1" was a second overdue until the second Add
    // moved it two hours ahead, so it no longer does.
    EXPECT_EQ(cache.GetExpiredNotifications(), std::vector<std::string>{"3"});

    engine::Clock::AdvanceForTests(1000);
    // One second later "2" is due exactly now as well. The result follows map order, not due time:
    // "3" was due first but is listed second.
    EXPECT_EQ(cache.GetExpiredNotifications(), (std::vector<std::string>{"2", "3"}));
    cache.ClearExpiredNotifications();
    ASSERT_EQ(cache.ScheduledNotifications().size(), 1u);
    EXPECT_EQ(cache.ScheduledNotifications().count("1"), 1u);
    cache.Remove("1");
    // Removing an id that is not in the map does nothing.
    cache.Remove("missing");
    EXPECT_TRUE(cache.ScheduledNotifications().empty());
}

TEST_F(NotificationCacheTest, AFailedSaveWarnsAndKeepsTheMap) {
    std::filesystem::create_directories(File() + "/blocked");  // a folder where the file should be
    NotificationCache cache;
    cache.Add("1", Now(), std::nullopt, std::nullopt);
    // Created after the cache, so that the count below covers the warning from Save and nothing
    // logged during loading.
    LogCapture log;
    cache.Save();
    ASSERT_EQ(log.Warnings().size(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the message depends on the system's
    // error text.
    EXPECT_EQ(log.Warnings()[0].rfind("[NotificationCenter] Failed to save data due to IO error: ", 0), 0u);
    EXPECT_EQ(cache.ScheduledNotifications().size(), 1u);
}

}  // namespace
