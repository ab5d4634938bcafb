/*
 * Checks that starting the reporter is logged on each call and that a forced crash does not hand
 * control back, with the shared reporter reset around each fixture test.
 */
#include "platform/crash/CrashReporter.h"

#include <gtest/gtest.h>

namespace {

using platform::crash::CrashReporter;

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override { CrashReporter::ResetForTests(); }
    void TearDown() override { CrashReporter::ResetForTests(); }
};

TEST_F(CrashReporterTest, StartIsRecordedEveryTimeAndLeavesReportingOn) {
    EXPECT_FALSE(CrashReporter::Get().IsStarted());
    CrashReporter::Get().Start();
    CrashReporter::Get().Start();
    EXPECT_TRUE(CrashReporter::Get().IsStarted());
    EXPECT_EQ(CrashReporter::Get().Calls().All(), (std::vector<std::string>{"Start()", "Start()"}));
}

TEST_F(CrashReporterTest, ForcedCrashNeverReturnsToTheCaller) {
    int handled = 0;
    CrashReporter::Get().SetForcedCrashHandler([&] { ++handled; });
    // The handler runs first and returns normally; the exception is what keeps the caller from
    // going on.
    EXPECT_THROW(CrashReporter::Get().ForceCrash(), platform::crash::ForcedCrash);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(CrashReporter::Get().Calls().Count("ForceCrash"), 1u);
}

TEST(CrashReporterDeathTest, ForcedCrashWithoutAHandlerEndsTheProcess) {
    // This style runs the test binary afresh for the child process instead of continuing from a
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(CrashReporter::Get().ForceCrash(), "");
}

}  // namespace
