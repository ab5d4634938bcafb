/*
 * Simulates Android's runtime permissions in memory, keeping one record per permission name behind
 * a single mutex. A request is settled from that record or counted as a dialog, which either takes
 * the scripted answer or stays open until AnswerOpenDialogs. Deliver updates the record for an
 * answer and posts the matching callback to the main thread. The API level lives in AndroidDevice,
 * and it is read before the mutex is taken.
 */
#include "platform/services/AndroidPermissions.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/async/MainThread.h"
#include "platform/java/AndroidDevice.h"

namespace platform::services {
namespace {

// The API level at which a runtime permission first exists.
int32_t IntroducedAt(const std::string& permission) {
    if (permission == AndroidPermissions::kPostNotifications) return 33;
    return 23;  // runtime permissions as such
}

struct PermissionState {
    bool granted = false;
    bool dontAskAgain = false;
    // Consulted only when a dialog opens. Changing it leaves the dialogs already in `open`
    // waiting.
    AndroidPermissions::Answer answer = AndroidPermissions::Answer::Hold;
    int requests = 0;
    // Counts only requests that got past the granted and don't-ask-again checks. With
    // DenyAndDontAskAgain scripted, two requests give requests = 2 and dialogs = 1.
    int dialogs = 0;
    std::vector<AndroidPermissions::Callbacks> open;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, PermissionState> permissions;
};

// Allocated once and never deleted, so it stays usable while other statics are destroyed at exit.
Registry& State() {
    static Registry* registry = new Registry();
    return *registry;
}

bool Exists(const std::string& permission) { return AndroidPermissions::ApiLevel() >= IntroducedAt(permission); }

// Applies an answer to the permission's state (under the lock) and queues the callback.
void Deliver(PermissionState& s, const std::string& permission, const AndroidPermissions::Callbacks& callbacks,
             AndroidPermissions::Answer answer) {
    std::function<void(const std::string&)> callback;
    switch (answer) {
    case AndroidPermissions::Answer::Grant:
        s.granted = true;
        s.dontAskAgain = false;
        callback = callbacks.granted;
        break;
    case AndroidPermissions::Answer::Deny:
        s.granted = false;
        callback = callbacks.denied;
        break;
    case AndroidPermissions::Answer::DenyAndDontAskAgain:
        s.granted = false;
        s.dontAskAgain = true;
        callback = callbacks.deniedAndDontAskAgain;
        break;
    case AndroidPermissions::Answer::Hold: return;
    }
    // The state has changed even when the caller left this callback empty. The callback is queued
    // rather than run here because the caller holds the mutex, which is not recursive: a callback
    // that asks for a permission again would deadlock.
    if (callback) engine::MainThread::Post([callback, permission] { callback(permission); });
}

}  // namespace

bool AndroidPermissions::HasUserAuthorizedPermission(const std::string& permission) {
    if (!Exists(permission)) return false;
    std::lock_guard lock(State().mutex);
    auto it = State().permissions.find(permission);
    return it != State().permissions.end() && it->second.granted;
}

void AndroidPermissions::RequestUserPermission(const std::string& permission, Callbacks callbacks) {
    const bool exists = Exists(permission);
    std::lock_guard lock(State().mutex);
    PermissionState& s = State().permissions[permission];
    ++s.requests;
    // Only the request count changes here. dontAskAgain stays as it was, so after the API level is
    // raised the same permission can still open a dialog.
    if (!exists) {
        // Unknown to this Android version: refused at once, and the system offers no rationale.
        if (callbacks.deniedAndDontAskAgain)
            engine::MainThread::Post([cb = callbacks.deniedAndDontAskAgain, permission] { cb(permission); });
        return;
    }
    if (s.granted) return Deliver(s, permission, callbacks, Answer::Grant);
    if (s.dontAskAgain) return Deliver(s, permission, callbacks, Answer::DenyAndDontAskAgain);
    ++s.dialogs;
    if (s.answer == Answer::Hold) {
        s.open.push_back(std::move(callbacks));
        return;
    }
    Deliver(s, permission, callbacks, s.answer);
}

int32_t AndroidPermissions::ApiLevel() { return java::AndroidDevice::Get().State().systemSdkInt; }

void AndroidPermissions::SetApiLevel(int32_t level) {
    java::AndroidDevice::Get().Script([level](java::AndroidDeviceState& s) { s.systemSdkInt = level; });
}

void AndroidPermissions::ScriptAnswer(const std::string& permission, Answer answer) {
    std::lock_guard lock(State().mutex);
    State().permissions[permission].answer = answer;
}

void AndroidPermissions::SetGranted(const std::string& permission, bool granted) {
    std::lock_guard lock(State().mutex);
    PermissionState& s = State().permissions[permission];
    s.granted = granted;
    s.dontAskAgain = false;
}

bool AndroidPermissions::AnswerOpenDialogs(const std::string& permission, Answer answer) {
    std::lock_guard lock(State().mutex);
    PermissionState& s = State().permissions[permission];
    // Hold is refused before the list is touched, so the waiting dialogs keep their callbacks.
    if (s.open.empty() || answer == Answer::Hold) return false;
    // One answer goes to every waiting request: three held requests answered with Grant post three
    // granted callbacks.
    auto open = std::move(s.open);
    s.open.clear();
    for (const auto& callbacks : open) Deliver(s, permission, callbacks, answer);
    return true;
}

int AndroidPermissions::RequestCount(const std::string& permission) {
    std::lock_guard lock(State().mutex);
    auto it = State().permissions.find(permission);
    return it == State().permissions.end() ? 0 : it->second.requests;
}

int AndroidPermissions::DialogCount(const std::string& permission) {
    std::lock_guard lock(State().mutex);
    auto it = State().permissions.find(permission);
    return it == State().permissions.end() ? 0 : it->second.dialogs;
}

bool AndroidPermissions::IsDontAskAgain(const std::string& permission) {
    std::lock_guard lock(State().mutex);
    auto it = State().permissions.find(permission);
    return it != State().permissions.end() && it->second.dontAskAgain;
}

void AndroidPermissions::ResetForTests() {
    std::lock_guard lock(State().mutex);
    // Open dialogs are dropped without calling their callbacks. Callbacks already posted still
    // run, and the API level keeps its value.
    State().permissions.clear();
}

}  // namespace platform::services
