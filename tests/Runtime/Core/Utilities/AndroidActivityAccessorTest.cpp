/*
 * Checks that AndroidActivityAccessor reads the current activity from the Java VM once, keeps it
 * for later uses, and does not keep a failed read.
 */
#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"

#include <gtest/gtest.h>

#include "engine/async/MainThread.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"

namespace {

using Orvane::Platform::AndroidActivityAccessor;
using namespace platform::java;

class AndroidActivityAccessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        JavaVm::ResetForTests();
        AndroidActivityAccessor::ResetForTests();
    }
    // The accessor holds an object of the VM, so it is reset before the VM is.
    void TearDown() override {
        AndroidActivityAccessor::ResetForTests();
        JavaVm::ResetForTests();
    }
};

TEST_F(AndroidActivityAccessorTest, ReadsTheCurrentActivityOnceAndKeepsIt) {
    const JavaObject current = JavaClass(classes::EnginePlayer).GetStatic<JavaObject>("currentActivity");
    // Guards the comparison below, which would prove little with an empty activity.
    ASSERT_TRUE(current);
    AndroidActivityAccessor& first = AndroidActivityAccessor::Instance();
    EXPECT_EQ(first.Context(), current);
    // Forgets the reads made so far, so the empty list below speaks for the second Instance call
    // alone.
    JavaVm::Get().ClearCalls();
    EXPECT_EQ(&AndroidActivityAccessor::Instance(), &first);
    EXPECT_TRUE(JavaVm::Get().CallsTo(classes::EnginePlayer, "currentActivity").empty());
}

// The class load fails first and then works again. The second call succeeds only because the
// failure left no half-made instance behind.
TEST_F(AndroidActivityAccessorTest, AFailedReadIsRaisedAndRetriedOnTheNextUse) {
    JavaVm::Get().SetClassLoadFailure(classes::EnginePlayer, true);
    EXPECT_THROW(AndroidActivityAccessor::Instance(), JavaException);
    JavaVm::Get().SetClassLoadFailure(classes::EnginePlayer, false);
    EXPECT_TRUE(AndroidActivityAccessor::Instance().Context());
}

}  // namespace
