/*
 * Carries requests to the native Apple sign-in and brings its answers back to the main thread.
 * Login and credential check each have one slot for the pending callback; a second login is
 * refused, while a second check waits in a routine for the slot to come free. The overloads
 * without a callback put their answers in a queue, and the listeners hear of them when
 * RunQueuedEvents is called.
 */
#include "Core/Runtime/Social/AppleSignIn.h"

#include "Runtime/Core/Utilities/Exception.h"
#include "engine/async/MainThread.h"
#include "engine/async/Routines.h"
#include "engine/loop/Clock.h"
#include "platform/apple/AppleSignInNative.h"

namespace {

// Groups the waiting checks, so a reset can end them.
const int kWaitsOwner = 0;

}  // namespace

void AppleSignIn::Login() { Login(TriggerOnLoginEvent); }

void AppleSignIn::Login(Callback callback) {
    // The filled slot is the mark of a login in progress, so this test relies on callers passing a
    // callback that is not empty.
    if (_loginCompletedCallback)
        throw Orvane::Platform::InvalidOperationException("Login called while another login is in progress");
    _getLoginTimeCheck.reset();
    // Stored before the native call, so that the answer finds it however soon it comes.
    _loginCompletedCallback = std::move(callback);
    platform::apple::AppleSignInNative::Get().StartLogin();
}

void AppleSignIn::GetCredentialState(const std::optional<std::string>& userID) {
    GetCredentialState(userID, TriggerCredentialStateEvent);
}

void AppleSignIn::GetCredentialState(const std::optional<std::string>& userID, Callback callback) {
    // Only a missing id is refused; an empty string goes on to the native side.
    if (!userID)
        throw Orvane::Platform::InvalidOperationException("Credential state fetch called without a user id.");
    if (!_credentialStateCallback) {
        _getCredentialStateTimeCheck.reset();
        StartCredentialState(*userID, std::move(callback));
        return;
    }
    engine::Routines::Start(engine::RoutineOwner{&kWaitsOwner, nullptr}, WaitForPendingCheck(*userID, std::move(callback)));
}

void AppleSignIn::StartCredentialState(const std::string& userID, Callback callback) {
    _credentialStateCallback = std::move(callback);
    platform::apple::AppleSignInNative::Get().StartCredentialState(userID);
}

// The id and callback are taken by value because the routine outlives the call that started it.
engine::Routine AppleSignIn::WaitForPendingCheck(std::string userID, Callback callback) {
    while (true) {
        const int64_t now = engine::Clock::UtcNowMilliseconds();
        if (!_getCredentialStateTimeCheck) _getCredentialStateTimeCheck = now;
        // The slot is tested before the time limit, so a wait that finds it free starts its check
        // even when the limit has passed.
        if (!_credentialStateCallback) {
            _getCredentialStateTimeCheck.reset();
            StartCredentialState(userID, std::move(callback));
            co_return;
        }
        // The start is in milliseconds, hence the factor: a wait begun at 10000 and looked at
        // again at 10016 has used 16 of callbackWaitingSeconds * 1000.
        if (now - *_getCredentialStateTimeCheck > callbackWaitingSeconds * 1000) {
            _getCredentialStateTimeCheck.reset();
            co_return;
        }
        // Gives up control between looks, so the main thread can deliver the answer that empties
        // the slot.
        co_yield nullptr;
    }
}

void AppleSignIn::LoginCompletedCallback(int32_t result, const UserInfo& info) {
    // The info is copied into the closure, since the caller's reference may be gone when the main
    // thread runs it.
    engine::MainThread::Dispatch([result, info] { CompleteLogin(result, info); });
}

void AppleSignIn::GetCredentialStateCallback(UserCredentialState state) {
    engine::MainThread::Dispatch([state] { CompleteCredentialState(state); });
}

void AppleSignIn::CompleteLogin(int32_t result, const UserInfo& info) {
    CallbackArgs args;
    // Any result other than 0 is a success and fills the user info; 0 takes over the error alone.
    if (result != 0) {
        args.userInfo.userId = info.userId;
        args.userInfo.email = info.email;
        args.userInfo.displayName = info.displayName;
        args.userInfo.idToken = info.idToken;
        args.userInfo.userDetectionStatus = info.userDetectionStatus;
    } else {
        args.error = info.error;
    }
    // Cleared before the call, so the callback may start the next login.
    const Callback callback = std::exchange(_loginCompletedCallback, nullptr);
    if (callback) callback(args);
}

void AppleSignIn::CompleteCredentialState(UserCredentialState state) {
    CallbackArgs args;
    args.credentialState = state;
    // Emptied before the call, so a check started from the callback goes out directly instead of
    // waiting.
    const Callback callback = std::exchange(_credentialStateCallback, nullptr);
    if (callback) callback(args);
}

void AppleSignIn::QueueRaise(std::shared_ptr<SignInWithAppleEvent>* event, const CallbackArgs& args) {
    // The listener is looked up when the raising runs: one set or cleared meanwhile counts.
    eventQueue.push_back([event, args] {
        if (*event) (*event)->Raise(args);
    });
}

void AppleSignIn::TriggerOnLoginEvent(const CallbackArgs& args) {
    // Tests whether an error is present, so even an empty one goes to onError.
    if (args.error) {
        TriggerOnErrorEvent(args);
    } else {
        QueueRaise(&onLogin, args);
    }
}

void AppleSignIn::TriggerCredentialStateEvent(const CallbackArgs& args) {
    if (args.error) {
        TriggerOnErrorEvent(args);
    } else {
        QueueRaise(&onCredentialState, args);
    }
}

void AppleSignIn::TriggerOnErrorEvent(const CallbackArgs& args) { QueueRaise(&onError, args); }

void AppleSignIn::RunQueuedEvents() {
    while (!eventQueue.empty()) {
        // Moved out and removed before it runs, so a listener may add to or clear the queue.
        // Events added meanwhile are raised in this same call.
        auto raise = std::move(eventQueue.front());
        eventQueue.pop_front();
        raise();
    }
}

void AppleSignIn::ResetForTests() {
    // A wait left running would find the emptied slot and start a native check. An answer already
    // on its way to the main thread finds no callback and does nothing.
    engine::Routines::StopAll(&kWaitsOwner);
    _loginCompletedCallback = nullptr;
    _credentialStateCallback = nullptr;
    eventQueue.clear();
    _getCredentialStateTimeCheck.reset();
    _getLoginTimeCheck.reset();
    onLogin.reset();
    onCredentialState.reset();
    onError.reset();
}
