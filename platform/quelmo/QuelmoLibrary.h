#pragma once

// Controls and read-back of the client library for tests and the headless game: script the
// library's own failures and read back what the binding handed it.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/quelmo/QuelmoCore.h"
#include "platform/quelmo/QuelmoNative.h"

namespace platform::quelmo {

class QuelmoLibrary {
public:
    // qc_binding_create returns 0 while set.
    static void SetCreateFails(bool fails) { Core::Get().SetCreateFails(fails); }
    // What qc_binding_init_log_function returns; non-zero leaves the log function uninstalled.
    static void SetLogFunctionResult(int32_t rc) { Core::Get().SetLogFunctionResult(rc); }
    // Serializer name of clients created from now on ("protobuf" unless changed).
    static void SetDefaultSerializer(std::string name) { Core::Get().SetDefaultSerializer(std::move(name)); }
    static bool SetSerializer(qc_client_t* client, std::string name) {
        return Core::Get().SetClientSerializer(client, std::move(name));
    }
    // A line through the installed log function, on the library thread, subject to the default level.
    static void EmitLog(int32_t level, std::string text) {
        Core::Get().Post([level, text = std::move(text)] { Core::Get().Log(level, text); });
    }
    // The same, whatever the default level: for a consumer's handling of every level value.
    static void EmitLogUnfiltered(int32_t level, std::string text) {
        Core::Get().Post([level, text = std::move(text)] { Core::Get().CallLogFunction(level, text); });
    }
    // Calls the assert callback given to qc_binding_lib_init, on the library thread.
    static void RaiseAssert(std::string expression, std::string file, int32_t line) {
        Core::Get().CallAssert(expression, file, line);
    }

    static LibInitRecord LibInit() { return Core::Get().LibInitCapture(); }
    static std::optional<CaFileRecord> CaFile() { return Core::Get().CaFileCapture(); }
    static int32_t DefaultLogLevel() { return Core::Get().DefaultLogLevel(); }
    static std::optional<ClientInfo> Client(qc_client_t* client) { return Core::Get().Info(client); }
    static size_t LiveClients() { return Core::Get().LiveClients(); }

    // Waits (bounded) until the library thread has run everything queued so far; timers that are
    // not yet due do not count. False on time-out or when called on the library thread.
    static bool WaitIdle(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return Core::Get().WaitIdle(limit);
    }
    static bool OnLibraryThread() { return Core::Get().OnLibraryThread(); }

    // The clock that connect and request time-outs and delayed replies run on: a
    // ManualTimerClock lets a test move time by hand (its Advance queues what came due before it
    // returns); null is the system clock.
    static void SetClock(std::shared_ptr<engine::TimerClock> clock) { Core::Get().SetClock(std::move(clock)); }

    // Destroys every client (no callbacks), drops timers, goes back to the system clock and
    // clears the scripts and the CA capture. The log function, the log level and the init
    // record are process-wide, as the binding that installs them, and stay.
    static void ResetForTests() { Core::Get().ResetForTests(); }
};

}  // namespace platform::quelmo
