#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform::services {

// The engine's Android runtime-permission interface, as the phone behaves:
// - a granted permission answers granted at once, without a dialog;
// - after "denied and don't ask again" every request answers that at once, without a dialog;
// - otherwise a dialog opens and the player's scripted answer comes back;
// - a permission newer than the device's API level (POST_NOTIFICATIONS below 33) does not exist
//   there: it is never granted, and a request answers denied and don't-ask-again at once.
// Answers reach the callbacks on the main thread, at the next drain of engine::MainThread.
// The API level is the device's (AndroidDevice's systemSdkInt), so the device-info classes and
// this interface always agree.
class AndroidPermissions {
public:
    static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

    struct Callbacks {
        std::function<void(const std::string& permission)> granted;
        std::function<void(const std::string& permission)> denied;
        std::function<void(const std::string& permission)> deniedAndDontAskAgain;
    };

    // What the player does with the dialog.
    enum class Answer { Grant, Deny, DenyAndDontAskAgain, Hold };

    static bool HasUserAuthorizedPermission(const std::string& permission);
    static void RequestUserPermission(const std::string& permission, Callbacks callbacks);

    // The device side, for tests.
    static int32_t ApiLevel();
    static void SetApiLevel(int32_t level);
    // The answer of the next dialogs of that permission (default Hold: the dialog stays open).
    static void ScriptAnswer(const std::string& permission, Answer answer);
    // The setting as the player left it in the system settings; false also clears don't-ask-again.
    static void SetGranted(const std::string& permission, bool granted);
    // Answers every open dialog of that permission; false when none is open.
    static bool AnswerOpenDialogs(const std::string& permission, Answer answer);
    static int RequestCount(const std::string& permission);
    static int DialogCount(const std::string& permission);
    static bool IsDontAskAgain(const std::string& permission);

    static void ResetForTests();
};

}  // namespace platform::services
