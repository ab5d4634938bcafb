/*
 * Checks how a permission request is answered, depending on the API level, earlier decisions and a
 * scripted or held dialog. Request registers three callbacks that write to one list, and Drained
 * runs the main-thread queue and takes what was written. An answer therefore never appears before
 * a drain. Separate counts of dialogs and requests show whether a request was settled without
 * asking the player.
 */
#include "platform/services/AndroidPermissions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/MainThread.h"
#include "platform/java/AndroidDevice.h"
#include "platform/java/JavaVm.h"

namespace {

using platform::services::AndroidPermissions;
using Answer = AndroidPermissions::Answer;
const std::string kPost = AndroidPermissions::kPostNotifications;

class AndroidPermissionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::ResetForTests();
        platform::java::JavaVm::ResetForTests();
        AndroidPermissions::ResetForTests();
    }
    void Request() {
        // The callbacks capture the fixture, so they must run while it is alive. The granted one
        // records the permission name as well; the two refusals record fixed texts.
        AndroidPermissions::RequestUserPermission(
            kPost, {[this](const std::string& p) { answers.push_back("granted " + p); },
                    [this](const std::string&) { answers.push_back("denied"); },
                    [this](const std::string&) { answers.push_back("denied, don't ask again"); }});
    }
    std::vector<std::string> Drained() {
        engine::MainThread::Drain();
        // Taking the list and leaving an empty one means each check sees the answers since the
        // previous drain.
        return std::exchange(answers, {});
    }
    std::vector<std::string> answers;
};

TEST_F(AndroidPermissionsTest, TheDialogsAnswerReachesTheCallbackOnMain) {
    struct Case {
        Answer answer;
        std::string callback;
        bool granted;
        bool dontAskAgain;
    };
    const std::vector<Case> cases = {
        {Answer::Grant, "granted " + kPost, true, false},
        {Answer::Deny, "denied", false, false},
        {Answer::DenyAndDontAskAgain, "denied, don't ask again", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callback);
        // Needed for each row, because a grant or a "don't ask again" from the previous row would
        // settle the next request without a dialog.
        AndroidPermissions::ResetForTests();
        AndroidPermissions::ScriptAnswer(kPost, c.answer);
        EXPECT_FALSE(AndroidPermissions::HasUserAuthorizedPermission(kPost));
        Request();
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(Drained(), std::vector<std::string>{c.callback});
        EXPECT_EQ(AndroidPermissions::HasUserAuthorizedPermission(kPost), c.granted);
        EXPECT_EQ(AndroidPermissions::IsDontAskAgain(kPost), c.dontAskAgain);
        EXPECT_EQ(AndroidPermissions::DialogCount(kPost), 1);
    }
}

TEST_F(AndroidPermissionsTest, LaterRequestsFollowWhatThePlayerDecided) {
    // Denied once: the next request opens the dialog again.
    AndroidPermissions::ScriptAnswer(kPost, Answer::Deny);
    Request();
    Request();
    // One scripted answer serves both requests; it isn't used up by the first dialog.
    EXPECT_EQ(Drained(), (std::vector<std::string>{"denied", "denied"}));
    EXPECT_EQ(AndroidPermissions::DialogCount(kPost), 2);

    // Don't ask again: refused at once, without a dialog, whatever the player would answer.
    AndroidPermissions::ScriptAnswer(kPost, Answer::DenyAndDontAskAgain);
    Request();
    AndroidPermissions::ScriptAnswer(kPost, Answer::Grant);
    Request();
    EXPECT_EQ(Drained(), (std::vector<std::string>{"denied, don't ask again", "denied, don't ask again"}));
    // Two dialogs for the plain denials and one for "don't ask again" make 3. The fourth request
    // was refused without one, so requests are one ahead.
    EXPECT_EQ(AndroidPermissions::DialogCount(kPost), 3);
    EXPECT_EQ(AndroidPermissions::RequestCount(kPost), 4);

    // Granted in the system settings: granted at once.
    AndroidPermissions::SetGranted(kPost, true);
    Request();
    EXPECT_EQ(Drained(), std::vector<std::string>{"granted " + kPost});
    EXPECT_EQ(AndroidPermissions::DialogCount(kPost), 3);
}

TEST_F(AndroidPermissionsTest, AHeldDialogWaitsForTheTest) {
    // With no scripted answer the dialog stays open and the callback waits.
    Request();
    EXPECT_TRUE(Drained().empty());
    // False means no dialog was open for that permission. The repeated call below gets it too, as
    // the first answer closed the dialog.
    EXPECT_FALSE(AndroidPermissions::AnswerOpenDialogs("android.permission.CAMERA", Answer::Grant));
    EXPECT_TRUE(AndroidPermissions::AnswerOpenDialogs(kPost, Answer::Grant));
    EXPECT_FALSE(AndroidPermissions::AnswerOpenDialogs(kPost, Answer::Grant));
    EXPECT_EQ(Drained(), std::vector<std::string>{"granted " + kPost});
}

TEST_F(AndroidPermissionsTest, PostNotificationsDoesNotExistBelowApiLevel33) {
    EXPECT_EQ(AndroidPermissions::ApiLevel(), 33);
    AndroidPermissions::SetApiLevel(32);
    // The level is shared with the device state, so code reading either one sees the same value.
    EXPECT_EQ(platform::java::AndroidDevice::Get().State().systemSdkInt, 32);
    // Below 33 even an explicit grant and a scripted Grant change nothing: the request ends as
    // "don't ask again" with no dialog.
    AndroidPermissions::SetGranted(kPost, true);
    EXPECT_FALSE(AndroidPermissions::HasUserAuthorizedPermission(kPost));
    AndroidPermissions::ScriptAnswer(kPost, Answer::Grant);
    Request();
    EXPECT_EQ(Drained(), std::vector<std::string>{"denied, don't ask again"});
    EXPECT_EQ(AndroidPermissions::DialogCount(kPost), 0);
}

}  // namespace
