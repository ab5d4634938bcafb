/*
 * Wraps the C client library in static functions over one process-wide state. First use sets up
 * the tables, the dispatcher and the log function, then initialises the library. Calls go directly
 * to the library, while its callbacks arrive on its own thread, copy their arguments and pass work
 * to the dispatcher, which is where listeners are normally called. Host information has to be set
 * before first use; after that a client goes from CreateClient through Connect and Request to
 * Dispose.
 */
#include "Runtime/Services/Quelmo/StaticQuelmoBinding.h"

#include <atomic>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "Runtime/Core/Utilities/AndroidActivityAccessor.h"
#include "Runtime/Services/Quelmo/MainQueueDispatcher.h"
#include "Runtime/Services/Quelmo/ServerErrorPayload.h"
#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "platform/java/JavaObject.h"

namespace Quelmo {
namespace {

// Used when a request cannot be sent. Failures that carry a library result code use that code's
// text instead, together with kInternalMessage.
constexpr const char* kInternalCode = "QLM-LIB-INT";
constexpr const char* kInternalMessage = "Internal Quelmo error";

// Lock order: initMutex is taken first, then the table or dispatcher mutex. Those two inner locks
// are not held together, and neither is held while a listener or dispatcher is called.
struct BindingState {
    // Guards the two client tables; read on the library thread, written on the main thread.
    std::mutex tableMutex;
    // Weak, so an entry does not keep its client alive; work for a client that has gone finds
    // nothing to lock.
    std::map<QuelmoClientHandle, std::weak_ptr<IQuelmoListener>> listeners;
    // The id that the library gave for the event handler, needed to remove it. Dispose also uses
    // this entry to tell whether a handle is known.
    std::map<QuelmoClientHandle, int32_t> handlerIds;

    std::mutex dispatcherMutex;
    std::shared_ptr<IQuelmoQueueDispatcher> dispatcher;

    // Atomic because Debug reads it on the library thread while SetLogLevel may write it
    // elsewhere.
    std::atomic<QuelmoLogLevel> logLevel{QuelmoLogLevel::Disable};

    // Initialisation runs on first use; a failed step is tried again at the next use.
    std::recursive_mutex initMutex;
    // Two flags, because the steps can fail separately. If library initialisation throws,
    // bindingReady is already true and libraryInitialised still false, and CreateClient tries only
    // that step again.
    bool bindingReady = false;
    bool libraryInitialised = false;
    QuelmoHostInfo host;
};

// Never destroyed: a client still alive when the process ends (the SDK left built) closes its
// native client in the static destructors, after a destroyed table would be gone.
BindingState& S() {
    static BindingState* state = new BindingState();
    return *state;
}

uint64_t HandleId(QuelmoClientHandle handle) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle)); }

// The binding's own trace lines; silent while the level is Disable, as it is in the game.
template <class... Args>
void Debug(std::string_view format, const Args&... args) {
    if (S().logLevel.load() == QuelmoLogLevel::Disable) return;
    engine::Log::Info(format, args...);
}

// Building a std::string from a null pointer is undefined, so null becomes empty text.
std::string NativeText(const char* text) { return text != nullptr ? std::string(text) : std::string(); }
std::string ResultCodeText(int32_t rc) { return NativeText(qc_client_rc_str(rc)); }

// Copies by length and not up to a terminator, so binary payloads with zero bytes stay whole. A
// null buffer, null data or a length of zero or less gives an empty string.
std::string CopyBuffer(const QuelmoBuffer* buffer) {
    if (buffer == nullptr || buffer->Data == nullptr || buffer->Len <= 0) return {};
    return std::string(buffer->Data, static_cast<size_t>(buffer->Len));
}

// Returns a copy, so the table lock is released before the listener is used; a listener may call
// Dispose, which takes the same lock. An unknown handle gives an empty pointer, which looks the
// same as an expired one.
std::weak_ptr<IQuelmoListener> FindListener(QuelmoClientHandle handle) {
    std::lock_guard lock(S().tableMutex);
    auto it = S().listeners.find(handle);
    return it != S().listeners.end() ? it->second : std::weak_ptr<IQuelmoListener>();
}

void DispatchWork(std::function<void()> work) {
    std::shared_ptr<IQuelmoQueueDispatcher> dispatcher;
    {
        std::lock_guard lock(S().dispatcherMutex);
        // The pointer is copied and the lock released before Dispatch, so a dispatcher that runs
        // work at once can still call back into the binding. With no dispatcher set, the work is
        // dropped.
        dispatcher = S().dispatcher;
    }
    if (dispatcher) dispatcher->Dispatch(std::move(work));
}

// A throw must never cross back into the library, which is C.
template <class F>
void Guarded(const char* where, F&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        // Building or writing the log line can throw as well, and an exception leaving this
        // noexcept function would end the process.
        try {
            engine::Log::Write(engine::LogLevel::Error, std::string(where) + " - " + e.what());
        } catch (...) {
        }
    } catch (...) {
    }
}

// The name is copied before the library's string is freed. Only "json" selects Json; other names,
// and null, count as Protobuf.
ProtobufSerializer::SerializationFormat ReadSerializer(QuelmoClientHandle handle) {
    char* native = qc_client_serializer(handle);
    const std::string name = NativeText(native);
    qc_client_free_serializer(native);
    return name == "json" ? ProtobufSerializer::SerializationFormat::Json
                          : ProtobufSerializer::SerializationFormat::Protobuf;
}

QuelmoError InternalError(int32_t code) { return QuelmoError(ResultCodeText(code), kInternalMessage); }

// Callbacks handed to the library; they run on its thread, copy what they need and hand off.

void OnRequest(qc_client_t* client, uint32_t requestId, const QuelmoBuffer* response) noexcept {
    Guarded("OnRequest", [&] {
        // The response is copied now, since the work runs later. The client pointer serves only as
        // a table key when the work runs, so a reply for a client disposed in between finds no
        // listener and is dropped.
        DispatchWork([client, requestId, body = CopyBuffer(response)] {
            if (auto listener = FindListener(client).lock()) listener->OnRequestResponse(requestId, body);
        });
    });
}

void OnError(qc_client_t* client, uint32_t requestId, const QuelmoBindingError* error) noexcept {
    Guarded("OnError", [&] {
        // A missing error record is treated as a plain QC_RC_ERROR.
        const int32_t code = error != nullptr ? error->Code : QC_RC_ERROR;
        std::optional<QuelmoError> result;
        if (code == QC_RC_SERVER_ERROR) {
            std::string payload = CopyBuffer(&error->Buffer);
            // Parsed before the hand-off, because ReadSerializer asks the native client for its
            // format and that client may be destroyed by the time the work runs.
            result = ParseServerError(payload, ReadSerializer(client));
        }
        // Covers both the other result codes and a server error whose payload could not be parsed,
        // so the request still receives an error.
        if (!result) result = InternalError(code);
        DispatchWork([client, requestId, result = std::move(*result)] {
            if (auto listener = FindListener(client).lock()) listener->OnRequestError(requestId, result);
        });
    });
}

void OnPush(qc_client_t* client, const char* route, const QuelmoBuffer* payload) noexcept {
    Guarded("OnPush", [&] {
        std::string routeText = NativeText(route);
        std::string body = CopyBuffer(payload);
        // The listener is looked up here, on the library thread, so a push without one never
        // enters the queue. The work locks the weak pointer again, as the client may go away while
        // it waits.
        std::weak_ptr<IQuelmoListener> weak = FindListener(client);
        if (weak.expired()) {
            Debug("OnEvent - no listener fond for client ev={0}", HandleId(client));
            return;
        }
        DispatchWork([weak = std::move(weak), routeText = std::move(routeText), body = std::move(body)] {
            if (auto listener = weak.lock()) listener->OnUserDefinedPush(routeText, body);
        });
    });
}

// Translates a library event into listener states. Events without a case raise nothing.
void RaiseNetworkEvent(IQuelmoListener& listener, int32_t ev, const std::optional<std::string>& first,
                       const std::optional<std::string>& second) {
    // Absent texts become empty strings, so a NetworkError always has both.
    auto error = [&] { return std::optional<NetworkError>(NetworkError(first.value_or(""), second.value_or(""))); };
    switch (ev) {
        case QC_EV_CONNECTED:
            listener.OnNetworkEvent(QuelmoNetWorkState::Connected, std::nullopt);
            break;
        case QC_EV_CONNECT_ERROR:
        case QC_EV_CONNECT_FAILED:
            listener.OnNetworkEvent(QuelmoNetWorkState::FailToConnect, error());
            break;
        case QC_EV_DISCONNECTED:
            listener.OnNetworkEvent(QuelmoNetWorkState::Disconnected, std::nullopt);
            break;
        // Raises two events in this order, so a listener that watches only for Disconnected also
        // learns that the connection ended.
        case QC_EV_KICKED:
            listener.OnNetworkEvent(QuelmoNetWorkState::Kicked, std::nullopt);
            listener.OnNetworkEvent(QuelmoNetWorkState::Disconnected, std::nullopt);
            break;
        // Reports the same state as QC_EV_DISCONNECTED, but with an error, which lets a listener
        // tell a lost connection from an ordinary close.
        case QC_EV_CONNECTION_LOST:
            listener.OnNetworkEvent(QuelmoNetWorkState::Disconnected, error());
            break;
        case QC_EV_PROTOCOL_ERROR:
            listener.OnNetworkEvent(QuelmoNetWorkState::Error, error());
            break;
        default:
            break;
    }
}

void OnEvent(qc_client_t* client, int32_t ev, void* /*exData*/, const char* arg1, const char* arg2) noexcept {
    Guarded("OnEvent", [&] {
        Debug("OnEvent - pinvoke callback START | ev={0} client={1}", NativeText(qc_client_ev_str(ev)),
              HandleId(client));
        // The texts are copied because the library's pointers need not outlive this callback,
        // while the work runs later.
        std::optional<std::string> first = arg1 != nullptr ? std::optional<std::string>(arg1) : std::nullopt;
        std::optional<std::string> second = arg2 != nullptr ? std::optional<std::string>(arg2) : std::nullopt;
        if (first) Debug("OnEvent - msg={0}", *first);
        std::weak_ptr<IQuelmoListener> weak = FindListener(client);
        if (weak.expired()) {
            Debug("OnEvent - no listener fond for client ev={0}", HandleId(client));
            return;
        }
        DispatchWork([weak = std::move(weak), ev, first = std::move(first), second = std::move(second)] {
            if (auto listener = weak.lock()) RaiseNetworkEvent(*listener, ev, first, second);
            Debug("OnEvent - main thread END");
        });
        Debug("OnEvent - pinvoke callback END");
    });
}

// Writes at Info whatever the library's level was; the prefix carries that level. Levels without a
// case are dropped.
void LogFunction(int32_t level, const char* message) noexcept {
    const char* prefix = nullptr;
    switch (level) {
        case QC_LOG_DEBUG: prefix = "[DEBUG] "; break;
        case QC_LOG_INFO: prefix = "[INFO] "; break;
        case QC_LOG_WARN: prefix = "[WARN] "; break;
        case QC_LOG_ERROR: prefix = "[ERROR] "; break;
        default: return;
    }
    // Guarded is not used here, since it would answer a logging failure by logging again.
    try {
        engine::Log::Write(engine::LogLevel::Info, std::string(prefix) + NativeText(message));
    } catch (...) {
    }
}

void OnAssert(const char* /*expression*/, const char* /*file*/, int32_t /*line*/) noexcept {}

// The installed package's versionCode, read from the current activity over the Java bridge.
std::string AndroidBuildNumber() {
    using platform::java::JavaObject;
    const JavaObject& activity = Orvane::Platform::AndroidActivityAccessor::Instance().Context();
    JavaObject packageManager = activity.Call<JavaObject>("getPackageManager");
    std::string packageName = activity.Call<std::string>("getPackageName");
    // A flags value of 0 asks for the basic package information, which already includes
    // versionCode.
    JavaObject info = packageManager.Call<JavaObject>("getPackageInfo", packageName, int32_t{0});
    return std::to_string(info.Get<int32_t>("versionCode"));
}

// Caller holds initMutex.
void InitialiseLibrary() {
    BindingState& s = S();
    const std::string platform = StaticQuelmoBinding::PlatformName(s.host.Platform);
    // Only Android has a build number read from the package; other platforms send the fixed text
    // "1".
    const std::string buildNumber = s.host.Platform == RuntimePlatform::Android ? AndroidBuildNumber() : "1";
    qc_binding_lib_init(static_cast<int32_t>(s.logLevel.load()), nullptr, nullptr, &OnAssert, platform.c_str(),
                        buildNumber.c_str(), s.host.ApplicationVersion.c_str());
    // Set last, so a throw from the Java bridge above leaves it false and the step can be
    // repeated.
    s.libraryInitialised = true;
}

// First use: tables, level, dispatcher, log function, then the library.
void EnsureInitialised() {
    BindingState& s = S();
    std::lock_guard lock(s.initMutex);
    if (s.bindingReady) return;
    {
        std::lock_guard tables(s.tableMutex);
        s.listeners.clear();
        s.handlerIds.clear();
    }
    s.logLevel = QuelmoLogLevel::Disable;
    {
        // Fetched before dispatcherMutex is taken, so the dispatcher's own slot lock is not
        // acquired under it.
        auto main = MainQueueDispatcher::Instance();
        std::lock_guard dispatcherLock(s.dispatcherMutex);
        s.dispatcher = std::move(main);
    }
    // Thrown before bindingReady is set, so the next call repeats the whole setup.
    if (qc_binding_init_log_function(&LogFunction) != 0) throw QuelmoException("Cannot initialize log function");
    s.bindingReady = true;
    InitialiseLibrary();
}

void RefuseNull(QuelmoClientHandle handle) {
    if (handle == nullptr) throw QuelmoNullHandleException();
}

}  // namespace

std::shared_ptr<IQuelmoQueueDispatcher> StaticQuelmoBinding::QueueDispatcher() {
    EnsureInitialised();
    std::lock_guard lock(S().dispatcherMutex);
    return S().dispatcher;
}

void StaticQuelmoBinding::QueueDispatcher(std::shared_ptr<IQuelmoQueueDispatcher> dispatcher) {
    // Must come first: setup installs the main queue dispatcher and would otherwise overwrite the
    // one given here at the next call.
    EnsureInitialised();
    std::lock_guard lock(S().dispatcherMutex);
    S().dispatcher = std::move(dispatcher);
}

QuelmoClientHandle StaticQuelmoBinding::CreateClient(bool enableTls, bool enablePolling, bool enableReconnect,
                                                     int32_t connTimeout, std::shared_ptr<IQuelmoListener> listener) {
    EnsureInitialised();
    {
        std::lock_guard lock(S().initMutex);
        // True only when an earlier attempt failed after the binding had been marked ready.
        if (!S().libraryInitialised) InitialiseLibrary();
    }
    QuelmoClientHandle handle =
        qc_binding_create(enableTls ? 1 : 0, enablePolling ? 1 : 0, enableReconnect ? 1 : 0, connTimeout);
    if (handle == nullptr) throw QuelmoException("Fail to create a client");
    const int32_t handlerId = qc_client_add_ev_handler(handle, &OnEvent, nullptr, nullptr);
    (void)qc_client_set_push_handler(handle, &OnPush);
    std::lock_guard lock(S().tableMutex);
    S().listeners[handle] = listener;
    S().handlerIds[handle] = handlerId;
    return handle;
}

void StaticQuelmoBinding::Connect(QuelmoClientHandle handle, const std::string& host, int32_t port,
                                  const std::optional<std::string>& handshakeOpts) {
    EnsureInitialised();
    RefuseNull(handle);
    // Absent and empty options both reach the library as null.
    const char* handshake = handshakeOpts && !handshakeOpts->empty() ? handshakeOpts->c_str() : nullptr;
    const int32_t rc = qc_client_connect(handle, host.c_str(), port, handshake);
    // Zero means only that the call was accepted; how the connection turns out arrives through
    // OnEvent.
    if (rc == 0) return;
    if (rc == QC_RC_INVALID_JSON) throw QuelmoException("Cannot connect: invalid handshake options json data");
    throw QuelmoException("Error when Connect was called");
}

void StaticQuelmoBinding::Disconnect(QuelmoClientHandle handle) {
    EnsureInitialised();
    RefuseNull(handle);
    (void)qc_client_disconnect(handle);
}

void StaticQuelmoBinding::SetCertificateName(const std::string& name) {
    EnsureInitialised();
    // Outside Android this path is given to the library as it is.
    const std::string shipped = engine::PathCombine(engine::Folders::StreamingAssetsPath(), name);
    std::string caFile = shipped;
    if (HostInfo().Platform == RuntimePlatform::Android) {
        // The shipped file lies inside the package, where the library cannot open it: it is
        // copied once to the persistent folder, and the preference keyed by the destination
        // remembers that.
        caFile = engine::PathCombine(engine::Folders::PersistentDataPath(), name);
        if (!engine::Prefs::HasKey(caFile)) {
            // A URL form is converted to a local path first, while a plain path is read directly.
            // If conversion or reading fails, bytes stays empty and the copy counts as failed.
            const bool isUrl = shipped.starts_with("jar:") || shipped.starts_with("file://");
            std::optional<std::string> source = isUrl ? engine::LocalPathOfUrl(shipped) : std::optional(shipped);
            std::optional<std::string> bytes = source ? engine::ReadFile(*source) : std::nullopt;
            if (bytes && engine::AtomicWrite(caFile, *bytes)) {
                engine::Prefs::SetInt(caFile, 1);
            } else {
                // Not marked as copied, so the next start tries again; the connection cannot
                // verify the server meanwhile and fails rather than going unchecked.
                engine::Log::Error("Cannot copy the CA file {0}", name);
            }
        }
    }
    // No handle is passed: the CA file is set for the library as a whole, not for one client.
    tr_uv_tls_set_ca_file(caFile.c_str(), nullptr);
}

void StaticQuelmoBinding::Request(QuelmoClientHandle handle, const std::string& route,
                                  const std::optional<std::string>& msg, uint32_t requestId, int32_t timeout) {
    EnsureInitialised();
    // A disposed client's handle is null: it must never reach the library.
    RefuseNull(handle);
    // An absent message gives null and length 0; a present but empty one gives a non-null pointer
    // and length 0.
    const char* data = msg ? msg->data() : nullptr;
    const int64_t len = msg ? static_cast<int64_t>(msg->size()) : 0;
    const int32_t rc =
        qc_binding_binary_request(handle, route.c_str(), data, len, requestId, timeout, &OnRequest, &OnError);
    if (rc == 0) return;
    Debug("request - failed to perform request {0}", ResultCodeText(rc));
    // Runs on the calling thread before Request returns, without the dispatcher, so the caller
    // must have registered its callbacks by now. Nothing is thrown for a refused send.
    if (auto listener = FindListener(handle).lock())
        listener->OnRequestError(requestId, QuelmoError(kInternalCode, "Failed to send request"));
}

QuelmoClientState StaticQuelmoBinding::State(QuelmoClientHandle handle) {
    EnsureInitialised();
    RefuseNull(handle);
    // The cast needs the enum's numbers to match the library's state numbers.
    return static_cast<QuelmoClientState>(qc_client_state(handle));
}

void StaticQuelmoBinding::Dispose(QuelmoClientHandle handle) {
    EnsureInitialised();
    int32_t handlerId = 0;
    {
        std::lock_guard lock(S().tableMutex);
        auto it = S().handlerIds.find(handle);
        // Checked before any native call, so a null, unknown or already disposed handle never
        // reaches the library from here.
        if (it == S().handlerIds.end())
            throw QuelmoClientNotFoundException("The given key was not present in the dictionary.");
        handlerId = it->second;
    }
    // Removing the handler waits for a callback in progress, which may take the table lock.
    (void)qc_client_rm_ev_handler(handle, handlerId);
    {
        std::lock_guard lock(S().tableMutex);
        // Erased before the client is destroyed, so queued replies that look the handle up find no
        // listener.
        S().listeners.erase(handle);
        S().handlerIds.erase(handle);
    }
    (void)qc_binding_destroy(handle);
}

ProtobufSerializer::SerializationFormat StaticQuelmoBinding::ClientSerializer(QuelmoClientHandle handle) {
    EnsureInitialised();
    RefuseNull(handle);
    return ReadSerializer(handle);
}

void StaticQuelmoBinding::SetLogLevel(QuelmoLogLevel level) {
    // Setup resets the level to Disable, so it has to run before the new level is stored.
    EnsureInitialised();
    qc_lib_set_default_log_level(static_cast<int32_t>(level));
    // Also switches the binding's own Debug lines on or off.
    S().logLevel = level;
}

// Does not trigger setup; before first use it returns Disable.
QuelmoLogLevel StaticQuelmoBinding::LogLevel() { return S().logLevel.load(); }

std::string StaticQuelmoBinding::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::OSXPlayer: return "mac";
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WindowsEditor: return "windows";
        case RuntimePlatform::IPhonePlayer: return "ios";
        case RuntimePlatform::Android: return "android";
        case RuntimePlatform::LinuxPlayer:
        case RuntimePlatform::LinuxEditor: return "linux";
        case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
    }
    // A platform without a case is named by its enum number in decimal.
    return std::to_string(static_cast<int32_t>(platform));
}

// Does not start setup, so it can run before first use, as it must for the platform and version to
// reach the library. A later call changes only what HostInfo returns.
void StaticQuelmoBinding::SetHostInfo(QuelmoHostInfo info) {
    std::lock_guard lock(S().initMutex);
    S().host = std::move(info);
}

QuelmoHostInfo StaticQuelmoBinding::HostInfo() {
    std::lock_guard lock(S().initMutex);
    return S().host;
}

void StaticQuelmoBinding::ResetForTests() {
    // Follows the same lock order as setup. Native clients are not closed here, and the next use
    // runs the whole initialisation again.
    BindingState& s = S();
    std::lock_guard lock(s.initMutex);
    {
        std::lock_guard tables(s.tableMutex);
        s.listeners.clear();
        s.handlerIds.clear();
    }
    {
        std::lock_guard dispatcherLock(s.dispatcherMutex);
        s.dispatcher.reset();
    }
    s.logLevel = QuelmoLogLevel::Disable;
    s.bindingReady = false;
    s.libraryInitialised = false;
    s.host = QuelmoHostInfo{};
}

}  // namespace Quelmo
