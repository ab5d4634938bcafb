#pragma once

#include <cstdint>

class AnalyticsWrapper;

// The player's group of the game's one client-side A/B test. The application object picks the
// group at boot; readers choose between two variants by it and every analytics event carries it.
class ABTestManager {
public:
    enum class TestValue : int32_t { Unset = 0, GroupA = 1, GroupB = 2 };

    // The group of this process, or the stored one while this process has set none.
    static TestValue ABTestOne();
    // Stores the group for this process and in the preferences; switching to a different group
    // than one already set in this process is reported but still done.
    static void SetABTestOne(TestValue value);
    static void SetTestOne(TestValue inGroup) { SetABTestOne(inGroup); }

    // Adds "ABTestOne" with the group's name to an analytics event.
    static void AddABTestData(AnalyticsWrapper& wrapper);

    static const char* Name(TestValue value);

    static void ResetForTests() { abTestOneInternal = TestValue::Unset; }

private:
    static TestValue abTestOneInternal;
};
