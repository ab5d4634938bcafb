/*
 * Checks that a changed clock or a restart is noticed by comparing the stored boot instant, which
 * is the wall clock minus the time since boot, with the same difference worked out now.
 */
#include "Runtime/Core/Time/DateChangedDetector.h"

#include <gtest/gtest.h>

#include "engine/io/Prefs.h"
#include "engine/loop/Clock.h"
#include "tests/support/TempFolder.h"

namespace {

using Orvane::Platform::Time::DateChangedDetector;

TEST(DateChangedDetector, TheDevicesOwnClocksMatchRightAfterValidation) {
    TempFolder folder;
    engine::Clock::ResetForTests();
    DateChangedDetector detector;
    EXPECT_FALSE(detector.IsDateSameSinceLastValidation());  // nothing stored yet
    detector.ValidateDate();
    EXPECT_TRUE(detector.IsDateSameSinceLastValidation());
    EXPECT_TRUE(DateChangedDetector(nullptr).IsDateSameSinceLastValidation());  // read back from the preference
    EXPECT_GT(DateChangedDetector::SystemElapsedSinceBoot(), 0);
}

TEST(DateChangedDetector, AClockChangeOrARestartBreaksTheMatch) {
    TempFolder folder;
    engine::Clock::SetNowForTests(1767225600000);
    int64_t uptime = 50000;
    DateChangedDetector detector([&] { return uptime; });
    detector.ValidateDate();
    EXPECT_EQ(engine::Prefs::GetString("SafeDateTimeBoot"), "12/31/2025 23:59:10");  // booted 50 s before now
    // The boot instant shifts by 9 s, which still matches; one second more makes 10 s and no
    // longer does.
    engine::Clock::AdvanceForTests(9000);
    EXPECT_TRUE(detector.IsDateSameSinceLastValidation());
    engine::Clock::AdvanceForTests(1000);  // 10 s ahead of the up time
    EXPECT_FALSE(detector.IsDateSameSinceLastValidation());
    // The up time catches up by the same 10 s, so the boot instant is back at 23:59:10.
    uptime += 10000;
    EXPECT_TRUE(detector.IsDateSameSinceLastValidation());
    // With 20 ms of up time the boot instant lands 59.98 s after the stored one.
    uptime = 20;  // restarted
    EXPECT_FALSE(detector.IsDateSameSinceLastValidation());
    engine::Clock::ResetForTests();
}

}  // namespace
