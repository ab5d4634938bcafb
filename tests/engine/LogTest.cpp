/*
 * Checks that each message lands in the list of its own level, with its placeholders already
 * filled in.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

TEST(Log, CaptureRecordsLevelAndText) {
    LogCapture log;
    engine::Log::Info("started");
    // Numbers and strings both fill {0}: 3 gives "3 left".
    engine::Log::Warning("{0} left", 3);
    engine::Log::Error("failed: {0}", "x");
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"started"});
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"3 left"});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"failed: x"});
}

}  // namespace
