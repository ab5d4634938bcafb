/*
 * Checks that the test group comes from the stored preference until the process sets one, that
 * setting writes it back, and that analytics events carry its name. The manager keeps static
 * state, so the fixture resets it around each test. A last test covers the single registered
 * HostClientManager instance.
 */
#include "game/meta/ABTestManager.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/io/Prefs.h"
#include "game/meta/AnalyticsWrapper.h"
#include "game/meta/HostClientManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Group = ABTestManager::TestValue;

class ABTestManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ABTestManager::ResetForTests();
    }
    void TearDown() override {
        ABTestManager::ResetForTests();
        EngineFixture::TearDown();
    }
    TempFolder folder;
};

TEST_F(ABTestManagerTest, ReadsTheStoredGroupUntilThisProcessSetsOne) {
    EXPECT_EQ(ABTestManager::ABTestOne(), Group::Unset);
    // Written behind the manager's back after a first read gave Unset, so that earlier read must
    // not have fixed the answer. The stored 2 maps to GroupB.
    engine::Prefs::SetInt("ABTestOneKey", 2);
    EXPECT_EQ(ABTestManager::ABTestOne(), Group::GroupB);

    ABTestManager::SetTestOne(Group::GroupA);
    EXPECT_EQ(ABTestManager::ABTestOne(), Group::GroupA);
    EXPECT_EQ(engine::Prefs::GetInt("ABTestOneKey"), 1);
}

TEST_F(ABTestManagerTest, SwitchingGroupsInOneProcessIsReportedAndStillDone) {
    LogCapture log;
    ABTestManager::SetTestOne(Group::GroupA);
    ABTestManager::SetTestOne(Group::GroupA);  // the same group again is no switch
    EXPECT_TRUE(log.Errors().empty());

    // A real switch logs one error but is not refused: both the value in memory and the stored
    // number move to GroupB.
    ABTestManager::SetTestOne(Group::GroupB);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Tried to set different AB Group then already provided"});
    EXPECT_EQ(ABTestManager::ABTestOne(), Group::GroupB);
    EXPECT_EQ(engine::Prefs::GetInt("ABTestOneKey"), 2);
}

TEST_F(ABTestManagerTest, EventsCarryTheGroupName) {
    const std::pair<Group, std::string> cases[] = {
        {Group::Unset, "Unset"}, {Group::GroupA, "GroupA"}, {Group::GroupB, "GroupB"}};
    for (const auto& [group, name] : cases) {
        ABTestManager::ResetForTests();
        // Storing the number directly takes the path of a group left by an earlier run, without
        // SetTestOne and its switch check.
        engine::Prefs::SetInt("ABTestOneKey", static_cast<int32_t>(group));
        AnalyticsWrapper event("E");
        ABTestManager::AddABTestData(event);
        EXPECT_EQ(event.GetParameters().at("ABTestOne"), name);
    }
}

TEST_F(ABTestManagerTest, SecondHostClientManagerWarnsAndStaysUnregistered) {
    LogCapture log;
    auto* first = engine::Object::Create("Net")->AddComponent<HostClientManager>();
    // The second component is still created; it only warns, and Instance keeps pointing at the
    // first.
    engine::Object::Create("Net 2")->AddComponent<HostClientManager>();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"HostClientManager has already been initialized!"});
    EXPECT_EQ(HostClientManager::Instance.Get(), first);

    first->Init(HostClientManager::ConnectionType::Host, HostClientManager::GameType::WithEnemies);
    EXPECT_EQ(first->Connection, HostClientManager::ConnectionType::Host);
    EXPECT_EQ(first->CurGameType, HostClientManager::GameType::WithEnemies);
}

}  // namespace
