#include "game/meta/ABTestManager.h"

#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "game/meta/AnalyticsWrapper.h"

namespace {
constexpr const char* kABTestOneKey = "ABTestOneKey";
}

ABTestManager::TestValue ABTestManager::abTestOneInternal = ABTestManager::TestValue::Unset;

ABTestManager::TestValue ABTestManager::ABTestOne() {
    if (abTestOneInternal != TestValue::Unset) return abTestOneInternal;
    return static_cast<TestValue>(engine::Prefs::GetInt(kABTestOneKey, 0));
}

void ABTestManager::SetABTestOne(TestValue value) {
    if (abTestOneInternal != TestValue::Unset && abTestOneInternal != value) {
        // Reported, not thrown: the boot sequence must go on with the new group.
        engine::Log::Error("Tried to set different AB Group then already provided");
    }
    abTestOneInternal = value;
    engine::Prefs::SetInt(kABTestOneKey, static_cast<int32_t>(value));
}

const char* ABTestManager::Name(TestValue value) {
    switch (value) {
        case TestValue::Unset: return "Unset";
        case TestValue::GroupA: return "GroupA";
        case TestValue::GroupB: return "GroupB";
    }
    return "Unset";
}

void ABTestManager::AddABTestData(AnalyticsWrapper& wrapper) {
    const TestValue group = ABTestOne();
    // A stored number outside the enumeration prints its digits, as an enum without a name does.
    if (group == TestValue::Unset || group == TestValue::GroupA || group == TestValue::GroupB) {
        wrapper.AddParameters("ABTestOne", Name(group));
    } else {
        wrapper.AddParameters("ABTestOne", std::to_string(static_cast<int32_t>(group)));
    }
}
