#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/message.h>

#include "Runtime/Core/Utilities/Exception.h"
#include "Runtime/Services/Metagame/IMetagameConnection.h"
#include "Runtime/Services/Quelmo/IQuelmoClient.h"

// The game's one road to the game server. Game code names a module and a function, hands over a
// request and optional callbacks; the reply or the error comes back on the main thread, never
// re-sent. Replies can be held back while a blocking activity runs.
class ServerWrapper {
public:
    // Reasons to hold success callbacks back; a bit set.
    enum class ServerCallBlockers : std::int32_t { Raid = 1 };

    using Error = Orvane::Platform::ExceptionPtr;
    using FailureCallback = std::function<void(const Error&)>;
    template <class TReply>
    using SuccessCallback = std::function<void(const TReply&)>;

    // Re-sends after a failed request: none, so every request is sent exactly once.
    static constexpr std::int32_t totalServerRetries = 0;

    // True once the login on the game-server connection has completed; every call is refused
    // while it is false.
    static bool ServerReady;
    // Run once (then cleared) by the next call refused because the gateway is not ready: after
    // a kick the game reconnects only when it needs the server again.
    static inline std::function<void()> OnServerNeeded;

    // Sends `requestBody` (none: an empty message) on "metagame.<module>.<function>"; the reply
    // is parsed as TReply.
    template <class TReply>
    static void ServerCall(const std::string& moduleName, const std::string& functionName,
                           const google::protobuf::Message* requestBody, SuccessCallback<TReply> successCallback = {},
                           FailureCallback failureCallback = {}, bool noRetry = false) {
        if (!ServerReady) {
            LogNotReady(moduleName, functionName);
            if (auto needed = std::exchange(OnServerNeeded, {})) needed();
            return;
        }
        Send<TReply>(moduleName, functionName, requestBody, std::move(successCallback), std::move(failureCallback),
                     noRetry, false);
    }
    template <class TReply>
    static void ServerCall(const std::string& moduleName, const std::string& functionName,
                           const google::protobuf::Message& requestBody, SuccessCallback<TReply> successCallback = {},
                           FailureCallback failureCallback = {}, bool noRetry = false) {
        ServerCall<TReply>(moduleName, functionName, &requestBody, std::move(successCallback), std::move(failureCallback),
                           noRetry);
    }

    // As ServerCall, without the ready test; its reply is never held back.
    template <class TReply>
    static void ServerCallBypassChecks(const std::string& moduleName, const std::string& functionName,
                                       const google::protobuf::Message* requestBody,
                                       SuccessCallback<TReply> successCallback = {},
                                       FailureCallback failureCallback = {}, bool noRetry = false) {
        Send<TReply>(moduleName, functionName, requestBody, std::move(successCallback), std::move(failureCallback),
                     noRetry, true);
    }

    // True when no blocker is active.
    static bool CanRunServerCalls() { return serverCallBlockerFlags == 0; }
    static void BlockTimers(ServerCallBlockers inBlocker);
    // Clears the bits; when none is left, delivers the held replies, newest first.
    static void UnblockTimers(ServerCallBlockers inBlocker);

    // "metagame." + moduleName + "." + functionName, built in the one shared builder.
    static std::string MakeURL(const std::string& moduleName, const std::string& functionName);

    // The common failure callback: logs and resets the game, reloading the main menu.
    static void GenericRestartFailure(const Error& err);

    // Clears every blocker and drops the held replies without delivering them.
    static void ResetServerWrapper();

    // Back to the state at process start.
    static void ResetForTests();

    // The replies waiting for the blockers to clear.
    static std::size_t HeldReplies() { return blockedCallbacks.size(); }
    static std::int32_t BlockerFlags() { return serverCallBlockerFlags; }

private:
    // One call, from ServerCall until its reply or error has been handled.
    struct RequestBase {
        virtual ~RequestBase() = default;
        virtual void DeliverHeld() = 0;

        FailureCallback failure;
        bool bypassChecks = false;
        std::shared_ptr<const google::protobuf::Message> requestBody;
        std::int32_t attempts = 0;
        std::string destination;
        std::optional<std::vector<Error>> errors;
        bool noRetry = false;

        void OnError(const Error& error);
        void AttemptAccounting(const Error& error);
        void FinalFailure(const Error& error);
    };

    template <class TReply>
    struct Request : RequestBase {
        SuccessCallback<TReply> success;
        std::optional<TReply> responseBody;

        void DeliverHeld() override {
            if (success && responseBody) success(*responseBody);
        }
    };

    template <class TReply>
    static void Send(const std::string& moduleName, const std::string& functionName,
                     const google::protobuf::Message* requestBody, SuccessCallback<TReply> successCallback,
                     FailureCallback failureCallback, bool noRetry, bool bypassChecks) {
        auto request = std::make_shared<Request<TReply>>();
        request->noRetry = noRetry;
        request->bypassChecks = bypassChecks;
        request->destination = MakeURL(moduleName, functionName);
        request->requestBody = Body(requestBody);
        request->success = std::move(successCallback);
        request->failure = std::move(failureCallback);

        auto connection = Connection();
        if (!connection) {
            Later(request, [request] { request->OnError(NoConnection()); });
            return;
        }
        // The outcome is handled on the main thread whichever thread the connection answers on.
        connection->Request(
            request->destination, Quelmo::QuelmoMessage(request->requestBody),
            Quelmo::DecoderFor<TReply>([request](const TReply& reply) {
                OnMain(request, [request, reply] { OnReply(request, reply); });
            }),
            [request](const Error& error) { OnMain(request, [request, error] { request->OnError(error); }); });
    }

    // The success step: the connection works; the reply is held while a blocker is active.
    template <class TReply>
    static void OnReply(const std::shared_ptr<Request<TReply>>& request, const TReply& reply) {
        Reconnected();
        if (!request->bypassChecks && !CanRunServerCalls()) {
            request->responseBody = reply;
            blockedCallbacks.push_back(request);
            return;
        }
        if (request->success) request->success(reply);
    }

    // Runs a step of the call on the main thread: inline there, else at the next drain. What the
    // step's callbacks throw ends the call and is logged; the gateway's state stays as it was.
    static void OnMain(const std::shared_ptr<RequestBase>& request, std::function<void()> step);
    // As OnMain, always at the next drain.
    static void Later(const std::shared_ptr<RequestBase>& request, std::function<void()> step);
    static void Guarded(const RequestBase& request, const std::function<void()>& step);

    static void LogNotReady(const std::string& moduleName, const std::string& functionName);
    static std::shared_ptr<const google::protobuf::Message> Body(const google::protobuf::Message* requestBody);
    static std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnection> Connection();
    static Error NoConnection();
    static void Reconnected();

    static std::int32_t serverCallBlockerFlags;
    static std::string sb;
    static std::vector<std::shared_ptr<RequestBase>> blockedCallbacks;
};

constexpr ServerWrapper::ServerCallBlockers operator|(ServerWrapper::ServerCallBlockers a,
                                                     ServerWrapper::ServerCallBlockers b) {
    return static_cast<ServerWrapper::ServerCallBlockers>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
