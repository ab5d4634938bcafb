#pragma once

// Inside of the game-server client library: the client table, the library thread that runs
// every callback, and the seam to the in-process servers that stand behind it.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/TimerClock.h"
#include "platform/quelmo/QuelmoNative.h"

namespace platform::quelmo {

// What a request's callback receives: bytes on success, else a result code with its payload.
struct Outcome {
    int32_t code = QC_RC_OK;
    std::string bytes;
};

struct IncomingRequest {
    std::string route;
    std::string body;
    uint32_t requestId = 0;
    int32_t timeout = 0;
    std::string serializer;
};

struct ConnectRejection {
    int32_t event = QC_EV_CONNECT_FAILED;
    std::string first;
    std::string second;
};

struct ConnectAnswer {
    enum Kind { Accept, Reject, Hold } kind = Accept;
    ConnectRejection rejection;  // for Reject
};

// A server as the library sees it. Called on the library thread with no library lock held.
class ServerEndpoint {
public:
    virtual ~ServerEndpoint() = default;
    // Hold leaves the client connecting until AcceptHeldConnect or its connect timeout.
    virtual ConnectAnswer Connect(uint64_t client, const std::string& handshake) = 0;
    virtual void Request(uint64_t client, uint64_t seq, IncomingRequest request) = 0;
    // A held connect was accepted; called with the library's table lock held (the server must
    // not call back into the library from here).
    virtual void HeldConnectAccepted(uint64_t client) = 0;
    virtual void ClientGone(uint64_t client) = 0;
    virtual bool RefusesSends() const = 0;
};

inline qc_client_t* ToHandle(uint64_t id) { return reinterpret_cast<qc_client_t*>(static_cast<uintptr_t>(id)); }
inline uint64_t ToId(const qc_client_t* handle) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle)); }

struct LibInitRecord {
    bool called = false;
    int32_t logLevel = QC_LOG_DISABLE;
    std::optional<std::string> caFile;
    std::optional<std::string> caPath;
    bool assertCallback = false;
    std::string platform;
    std::string buildNumber;
    std::string appVersion;
};

struct CaFileRecord {
    std::string caFile;
    std::optional<std::string> caPath;
};

struct ClientInfo {
    bool tls = false;
    bool polling = false;
    bool reconnect = false;
    int32_t connTimeout = 0;
    std::string serializer;
    int32_t state = QC_ST_UNKNOWN;
    size_t eventHandlers = 0;
    bool pushHandler = false;
    size_t pendingRequests = 0;
};

class Core {
public:
    static Core& Get();

    // Entry points (any thread).
    int32_t InitLogFunction(qc_log_function_t fn);
    void LibInit(LibInitRecord record, qc_assert_callback_t assertCb);
    void SetDefaultLogLevel(int32_t level);
    qc_client_t* Create(bool tls, bool polling, bool reconnect, int32_t timeout);
    int32_t AddEventHandler(qc_client_t* handle, qc_event_cb_t cb, void* exData, qc_ex_data_destructor_t dtor);
    int32_t SetPushHandler(qc_client_t* handle, qc_push_cb_t cb);
    int32_t Connect(qc_client_t* handle, const char* host, int32_t port, const char* handshake);
    int32_t Disconnect(qc_client_t* handle);
    int32_t Request(qc_client_t* handle, const char* route, const char* data, int64_t len, uint32_t requestId,
                    int32_t timeout, qc_request_cb_t cb, qc_request_error_cb_t errorCb);
    int32_t State(qc_client_t* handle);
    std::string Serializer(qc_client_t* handle);
    int32_t RemoveEventHandler(qc_client_t* handle, int32_t handlerId);
    int32_t Destroy(qc_client_t* handle);
    void SetCaFile(const char* caFile, const char* caPath);

    // Server side (any thread): the work is queued to the library thread.
    bool RegisterServer(const std::string& address, std::weak_ptr<ServerEndpoint> server);
    void UnregisterServer(const std::string& address);
    void Complete(uint64_t client, uint64_t seq, Outcome outcome);
    void AcceptHeldConnect(uint64_t client);
    void Push(uint64_t client, std::string route, std::string bytes);
    // Ends the client's connection: pending requests fail with QC_RC_RESET, then the event.
    void EndConnection(uint64_t client, int32_t event, std::optional<std::string> first,
                       std::optional<std::string> second);
    void RaiseEvent(uint64_t client, int32_t event, std::optional<std::string> first,
                    std::optional<std::string> second);
    std::string ClientSerializer(uint64_t client);

    // Library thread.
    void Post(std::function<void()> task);
    // Runs the task once `delay` has passed on the library's clock.
    void PostAfter(std::chrono::milliseconds delay, std::function<void()> task);
    // The clock that time-outs and delayed replies are measured on; null is the system clock.
    // Timers already set keep their due times.
    void SetClock(std::shared_ptr<engine::TimerClock> clock);
    bool WaitIdle(std::chrono::milliseconds limit);
    bool OnLibraryThread() const { return std::this_thread::get_id() == threadId; }
    // Through the log function when the level passes the default level.
    void Log(int32_t level, const std::string& text);
    void CallLogFunction(int32_t level, const std::string& text);

    // Controls.
    void SetCreateFails(bool fails) { createFails = fails; }
    void SetLogFunctionResult(int32_t rc) { logFunctionResult = rc; }
    void SetDefaultSerializer(std::string name);
    bool SetClientSerializer(qc_client_t* handle, std::string name);
    void CallAssert(const std::string& expression, const std::string& file, int32_t line);
    LibInitRecord LibInitCapture();
    std::optional<CaFileRecord> CaFileCapture();
    int32_t DefaultLogLevel() const { return logLevel; }
    std::optional<ClientInfo> Info(qc_client_t* handle);
    size_t LiveClients();
    void ResetForTests();

private:
    Core();
    struct EventHandler {
        int32_t id = 0;
        qc_event_cb_t cb = nullptr;
        void* exData = nullptr;
        qc_ex_data_destructor_t destructor = nullptr;
    };
    struct Pending {
        uint32_t requestId = 0;
        qc_request_cb_t cb = nullptr;
        qc_request_error_cb_t errorCb = nullptr;
    };
    struct Client {
        bool tls = false;
        bool polling = false;
        bool reconnect = false;
        int32_t connTimeout = 0;
        std::string serializer;
        int32_t state = QC_ST_INITED;
        std::vector<EventHandler> handlers;
        int32_t nextHandlerId = 1;
        qc_push_cb_t push = nullptr;
        std::weak_ptr<ServerEndpoint> server;
        uint64_t epoch = 0;
        std::map<uint64_t, Pending> pending;
    };

    void Run();
    // Moves the timers that have come due to the task queue; caller holds queueMutex.
    void QueueDueTimers();
    void ConnectTask(uint64_t id, uint64_t epoch, std::string address, std::string handshake);
    void DisconnectTask(uint64_t id, uint64_t epoch);
    void ConnectTimeoutTask(uint64_t id, uint64_t epoch, const std::string& address);
    // When `applies` holds for the client: back to inited, unlinked from its server, the log line
    // ("client <id> " and `logText`), then FinishConnection. Caller holds no lock.
    void DropConnection(uint64_t id, const std::function<bool(const Client&)>& applies, int32_t logLevel,
                        const std::string& logText, int32_t event, const std::optional<std::string>& first,
                        const std::optional<std::string>& second);
    // Fails the given requests with QC_RC_RESET and fires the event; caller holds no lock.
    void FinishConnection(uint64_t id, std::map<uint64_t, Pending> pending, int32_t event,
                          const std::optional<std::string>& first, const std::optional<std::string>& second);
    void FireEvent(uint64_t id, int32_t event, const std::optional<std::string>& first,
                   const std::optional<std::string>& second);
    void CallRequestCallback(uint64_t id, const Pending& pending, const Outcome& outcome);

    // Guards the client table, the servers and the captures. Never held during a callback.
    std::mutex mutex;
    std::map<uint64_t, std::unique_ptr<Client>> clients;
    uint64_t nextClientId = 1;
    uint64_t nextSeq = 1;
    std::map<std::string, std::weak_ptr<ServerEndpoint>> servers;
    std::string defaultSerializer = "protobuf";
    LibInitRecord libInit;
    std::optional<CaFileRecord> caFile;
    qc_assert_callback_t assertCb = nullptr;

    // Held while a callback runs, so destroy and handler removal wait for it to finish.
    std::recursive_mutex delivery;

    std::atomic<qc_log_function_t> logFunction{nullptr};
    std::atomic<int32_t> logLevel{QC_LOG_DISABLE};
    std::atomic<bool> createFails{false};
    std::atomic<int32_t> logFunctionResult{QC_RC_OK};

    std::mutex queueMutex;
    std::condition_variable queueCv;
    std::condition_variable idleCv;
    std::deque<std::function<void()>> tasks;
    std::multimap<int64_t, std::function<void()>> timers;  // by due time on `clock`, in ms
    std::shared_ptr<engine::TimerClock> clock = std::make_shared<engine::SystemTimerClock>();
    int clockListener = 0;  // on a manual clock
    bool running = false;
    std::thread thread;
    std::thread::id threadId;
};

}  // namespace platform::quelmo
