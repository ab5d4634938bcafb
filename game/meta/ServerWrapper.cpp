/*
 * Carries each server call as one shared request object, which the pending callbacks keep alive
 * until its outcome is handled. Outcomes reach the main thread through OnMain or Later, and their
 * steps run inside Guarded. Successful replies that arrive while a blocker bit is set wait in
 * blockedCallbacks until UnblockTimers clears the last bit; errors are not held.
 */
#include "game/meta/ServerWrapper.h"

#include "engine/async/MainThread.h"
#include "engine/log/Log.h"
#include "game/mission/App.h"
#include "game/mission/StaticUtils.h"
#include "game/presentation/ReconnectingModal.h"

bool ServerWrapper::ServerReady = false;
std::int32_t ServerWrapper::serverCallBlockerFlags = 0;
std::string ServerWrapper::sb;
std::vector<std::shared_ptr<ServerWrapper::RequestBase>> ServerWrapper::blockedCallbacks;

namespace {

// A null error gives empty text, so the log calls need no test of their own.
std::string MessageOf(const ServerWrapper::Error& error) { return error ? error->Message() : std::string(); }

}  // namespace

void ServerWrapper::BlockTimers(ServerCallBlockers inBlocker) {
    serverCallBlockerFlags |= static_cast<std::int32_t>(inBlocker);
}

void ServerWrapper::UnblockTimers(ServerCallBlockers inBlocker) {
    serverCallBlockerFlags &= ~static_cast<std::int32_t>(inBlocker);
    if (serverCallBlockerFlags != 0) return;
    while (!blockedCallbacks.empty()) {
        auto request = std::move(blockedCallbacks.back());
        // The entry leaves the list before its callback runs, so a callback that resets the
        // wrapper or unblocks again works only on the remaining entries. The local pointer keeps
        // this request alive meanwhile.
        blockedCallbacks.pop_back();
        Guarded(*request, [&request] { request->DeliverHeld(); });
    }
}

std::string ServerWrapper::MakeURL(const std::string& moduleName, const std::string& functionName) {
    // Emptied first so that nothing of the previous route remains; "tasks" and "updateTask" then
    // give "metagame.tasks.updateTask".
    sb.clear();
    sb.append("metagame.").append(moduleName).append(".").append(functionName);
    return sb;
}

void ServerWrapper::GenericRestartFailure(const Error& err) {
    engine::Log::Error("Error from Server -- Restarting\n{0}", MessageOf(err));
    App::ResetGame(true);
}

void ServerWrapper::ResetServerWrapper() {
    serverCallBlockerFlags = 0;
    // Only replies already held are dropped. A request still under way keeps its callbacks and
    // handles its outcome when it arrives.
    blockedCallbacks.clear();
}

void ServerWrapper::ResetForTests() {
    ServerReady = false;
    OnServerNeeded = nullptr;
    ResetServerWrapper();
    sb.clear();
}

void ServerWrapper::LogNotReady(const std::string& moduleName, const std::string& functionName) {
    engine::Log::Error("Server Not Ready. ABORTING: {0}.{1}", moduleName, functionName);
}

std::shared_ptr<const google::protobuf::Message> ServerWrapper::Body(const google::protobuf::Message* requestBody) {
    if (!requestBody) return StaticUtils::EmptyProto;
    // The caller's message may change or go away before the send; the request keeps its own copy.
    std::shared_ptr<google::protobuf::Message> copy(requestBody->New());
    // CopyFrom needs both messages to be of one type, which calling New on the source ensures.
    copy->CopyFrom(*requestBody);
    return copy;
}

std::shared_ptr<Orvane::Platform::Metagame::IMetagameConnection> ServerWrapper::Connection() {
    return App::GameServerConnection();
}

ServerWrapper::Error ServerWrapper::NoConnection() {
    return Orvane::Platform::MakeException<Orvane::Platform::Exception>("No game-server connection");
}

void ServerWrapper::OnMain(const std::shared_ptr<RequestBase>& request, std::function<void()> step) {
    engine::MainThread::Dispatch([request, step = std::move(step)] { Guarded(*request, step); });
}

// Send uses this when there is no connection, so the failure callback runs after the call has
// returned and not inside it.
void ServerWrapper::Later(const std::shared_ptr<RequestBase>& request, std::function<void()> step) {
    engine::MainThread::Post([request, step = std::move(step)] { Guarded(*request, step); });
}

// Ends every exception here, so one throwing callback does not keep UnblockTimers from delivering
// the other held replies. The second handler takes thrown values that do not derive from
// std::exception.
void ServerWrapper::Guarded(const RequestBase& request, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        engine::Log::Error("Unobserved exception in the server call to {0}: {1}", request.destination,
                           std::string(e.what()));
    } catch (...) {
        engine::Log::Error("Unobserved exception in the server call to {0}", request.destination);
    }
}

void ServerWrapper::Reconnected() { ReconnectingModal::Reconnected(); }

void ServerWrapper::RequestBase::OnError(const Error& error) {
    // Neither branch sends again; noRetry only chooses how the failure is logged. Both hand the
    // error to the failure callback if there is one.
    if (noRetry) {
        FinalFailure(error);
        return;
    }
    AttemptAccounting(error);
}

void ServerWrapper::RequestBase::AttemptAccounting(const Error& error) {
    if (!errors) errors.emplace();
    errors->push_back(error);
    ++attempts;
    // attempts < totalServerRetries + 1 never holds after the increment: no re-send.
    if (failure) {
        std::string text;
        // Numbering starts at 0, so a single failure is logged as "Attempt 0" followed by its
        // message.
        for (std::size_t i = 0; i < errors->size(); ++i)
            text += "Attempt " + std::to_string(i) + " " + MessageOf((*errors)[i]) + "\n";
        engine::Log::Error("Error Communicating with Server on route {1} : Attempts \n{0}", text, destination);
        failure(error);
        return;
    }
    engine::Log::Error("Server Comms failure: {1} {0}", MessageOf(error), destination);
}

void ServerWrapper::RequestBase::FinalFailure(const Error& error) {
    engine::Log::Error("Error Communicating with Server Error NO MORE ATTEMPTS TOTAL FAILURE :: Path {1} | {0}",
                       MessageOf(error), destination);
    // If the callback throws, the closing log line is skipped and Guarded logs the exception
    // instead.
    if (failure) failure(error);
    // No server error code is recorded on this path, so the code is empty.
    engine::Log::Error("Server Wrapper Failure [RESET DISABLED] {0} -- {1}", std::string(), MessageOf(error));
}
