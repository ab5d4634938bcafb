#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Runtime/Core/Account/SignInWithApple.h"
#include "engine/async/Routine.h"

// The bridge to the device's native Sign in with Apple: starts a login or a credential-state
// check, keeps the one pending callback of each kind and turns the native completions into
// callback arguments. On Android the native calls are empty, so a started login or check stays
// pending for good. Main thread only: a completion from another thread is handed to it first.
class AppleSignIn {
public:
    using CallbackArgs = Orvane::Platform::Account::SignInWithApple::CallbackArgs;
    using Callback = std::function<void(const CallbackArgs&)>;
    using UserInfo = Orvane::Platform::Account::UserInfo;
    using UserCredentialState = Orvane::Platform::Account::UserCredentialState;
    using SignInWithAppleEvent = Orvane::Platform::Account::SignInWithAppleEvent;

    // How long a new credential-state check waits for a pending one before it is dropped.
    static constexpr int64_t callbackWaitingSeconds = 10;

    // A login whose outcome is raised as the login (or error) event.
    static void Login();
    // Throws Orvane::Platform::InvalidOperationException while another login is pending.
    static void Login(Callback callback);
    // A check whose outcome is raised as the credential-state (or error) event.
    static void GetCredentialState(const std::optional<std::string>& userID);
    // Throws Orvane::Platform::InvalidOperationException for a missing user id. While a check is
    // pending, this one waits (frame by frame) until that one is answered and then starts; after
    // more than `callbackWaitingSeconds` of waiting it is dropped and its callback never runs.
    static void GetCredentialState(const std::optional<std::string>& userID, Callback callback);

    // The native completions. A non-zero `result` is a signed-in user; zero carries the error.
    static void LoginCompletedCallback(int32_t result, const UserInfo& info);
    static void GetCredentialStateCallback(UserCredentialState state);

    static void TriggerOnLoginEvent(const CallbackArgs& args);
    static void TriggerCredentialStateEvent(const CallbackArgs& args);
    static void TriggerOnErrorEvent(const CallbackArgs& args);
    // Raises the queued events in order until none is left.
    static void RunQueuedEvents();

    // Listeners of the queued events; none until set.
    static inline std::shared_ptr<SignInWithAppleEvent> onLogin;
    static inline std::shared_ptr<SignInWithAppleEvent> onCredentialState;
    static inline std::shared_ptr<SignInWithAppleEvent> onError;

    static bool IsLoginPending() { return static_cast<bool>(_loginCompletedCallback); }
    static bool IsCredentialStatePending() { return static_cast<bool>(_credentialStateCallback); }
    static size_t QueuedEventCount() { return eventQueue.size(); }
    // Forgets pending callbacks, waits, queued events and listeners.
    static void ResetForTests();

private:
    static engine::Routine WaitForPendingCheck(std::string userID, Callback callback);
    static void StartCredentialState(const std::string& userID, Callback callback);
    static void CompleteLogin(int32_t result, const UserInfo& info);
    static void CompleteCredentialState(UserCredentialState state);
    static void QueueRaise(std::shared_ptr<SignInWithAppleEvent>* event, const CallbackArgs& args);

    static inline Callback _loginCompletedCallback;
    static inline Callback _credentialStateCallback;
    static inline std::deque<std::function<void()>> eventQueue;
    // Unix milliseconds of the injectable engine clock.
    static inline std::optional<int64_t> _getCredentialStateTimeCheck;
    static inline std::optional<int64_t> _getLoginTimeCheck;
};
