#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace engine {
class Object {};
}  // namespace engine

namespace {

TEST(Log, CaptureRecordsLevelTextAndContext) {
    LogCapture log;
    engine::Object obj;
    engine::Log::Info("started");
    engine::Log::Warning("{0} left", 3);
    engine::Log::Error(&obj, "failed: {0}", "x");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"started"});
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"3 left"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"failed: x"});
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].context, nullptr);
    EXPECT_EQ(entries[2].context, &obj);
    EXPECT_EQ(entries[2].level, engine::LogLevel::Error);
}

TEST(Log, LinesGoThroughTheCompositeFormatter) {
    LogCapture log;
    engine::Log::Info("Action refused, {0:0.##} s left", 1.5f);
    engine::Log::Info("{0:N0} coins, {1}", 1234567, true);
    engine::Log::Info("{x} stays as written without arguments");
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Action refused, 1.5 s left", "1,234,567 coins, True",
                                                     "{x} stays as written without arguments"}));
}

TEST(Log, ABrokenFormatKeepsTheLineAndReportsIt) {
    LogCapture log;
    engine::Log::Warning("missing {1}", 1);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"missing {1}"});
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].starts_with("Log format error: "));
}

}  // namespace
